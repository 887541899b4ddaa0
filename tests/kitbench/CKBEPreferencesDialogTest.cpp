// The preferences dialog through its real widgets, and the file it leaves.
#include "LibraryDialogFixture.h"

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Preferences/CKBEPreferencesDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cstring>
#include <fstream>
#include <iterator>

using PrefsDialog = CKBEPreferencesDialog;

namespace
{
// Queues the steps of a user with Do and ClickOn, then calls Execute, which opens the dialog and
// lets the steps play out inside it. The outcome is compared in three places: Execute's return
// value, the values in mPrefs and the raw bytes of the preferences file. Steps have to be queued
// before Execute, and anything read from the file has to wait until it has returned.
class CKBEPreferencesDialogTest : public CLibraryDialogFixture
{
protected:
    void SetUp() override
    {
        CLibraryDialogFixture::SetUp();
        Script([] { return PrefsDialog::Instance().GetDialog(); });
        // Without a file from an earlier run, any bytes found later were written by this test's
        // dialog.
        std::filesystem::remove(CKBEPrefs::StandardFile(false));
    }
    bool Execute() { return PrefsDialog::Instance().Execute(mApplication.get()); }

    // The preferences file's bytes; empty when there is none.
    static std::vector<std::uint8_t> FileBytes()
    {
        std::ifstream in(CKBEPrefs::StandardFile(false), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A 32-bit field of the record, in the processor's order.
    static std::int32_t RecordInt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
    {
        std::int32_t value = 0;
        // Copied rather than cast, since the offset need not be aligned for an int; the length is
        // not checked here.
        std::memcpy(&value, bytes.data() + CKBEPrefs::kHeaderSize + offset, sizeof value);
        return value;
    }
};

TEST_F(CKBEPreferencesDialogTest, ConfirmingNoDeletionsDisablesTheComponentQuestionAndOKKeepsIt)
{
    Do([](LWindow& window) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&window, pane_PrefConfirmDeletions), 1);
        EXPECT_TRUE(window.FindPaneByID(pane_PrefConfirmComponentDeletions)->IsEnabled());
        // The minimum list zoom of 25 percent is the third item.
        EXPECT_EQ(VKUPP::GetPopupItem(&window, pane_PrefMinListZoom), 3);
    });
    // The box asks for confirmation while the preference stores the opposite, so going from 1 to 0
    // here ends as noDeletionConfirmation true and a byte of 1 at offset 392.
    ClickOn(pane_PrefConfirmDeletions);
    Do([](LWindow& window) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&window, pane_PrefConfirmDeletions), 0);
        EXPECT_FALSE(window.FindPaneByID(pane_PrefConfirmComponentDeletions)->IsEnabled());
        // The first item stands for 50 percent, the number later found in mPrefs and at offset
        // 412.
        VKUPP::SetPopupItem(&window, pane_PrefMinListZoom, 1, false);
    });
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_TRUE(mPrefs->noDeletionConfirmation);
    EXPECT_EQ(mPrefs->minListZoom, 50);
    EXPECT_GE(mHost.updates, 1);
    const auto bytes = FileBytes();
    ASSERT_GT(bytes.size(), CKBEPrefs::kHeaderSize + 412);
    EXPECT_EQ(bytes[CKBEPrefs::kHeaderSize + 392], 1);
    EXPECT_EQ(RecordInt(bytes, 412), 50);
}

TEST_F(CKBEPreferencesDialogTest, CancelKeepsTheLanguageAndStillRewritesTheFile)
{
    mPrefs->language = 1;
    Do([](LWindow& window) { EXPECT_FALSE(window.FindPaneByID(pane_PrefLanguageNote)->IsVisible()); });
    Do([](LWindow& window) { VKUPP::SetPopupItem(&window, pane_PrefLanguage, 2, false); });
    // The note that the language comes with the next start.
    Do([](LWindow& window) { EXPECT_TRUE(window.FindPaneByID(pane_PrefLanguageNote)->IsVisible()); });
    ClickOn(pane_PrefHideIdentical);
    ClickOn(901);
    EXPECT_FALSE(Execute());
    EXPECT_EQ(mPrefs->language, 1);
    EXPECT_FALSE(mPrefs->hideIdentical);
    const auto bytes = FileBytes();
    // The field at 396 takes four bytes and so ends just before offset 400.
    ASSERT_GT(bytes.size(), CKBEPrefs::kHeaderSize + 400);
    // The file holds the language from before the dialog, not item 2 picked in it.
    EXPECT_EQ(RecordInt(bytes, 396), 1);
    EXPECT_EQ(bytes[CKBEPrefs::kHeaderSize + 391], 0);
    EXPECT_EQ(mHost.updates, 0);
}

TEST_F(CKBEPreferencesDialogTest, OKTakesTheLanguageAndTheStartUpChoices)
{
    // One choice a turn, as the user makes them.
    for (PaneIDT popup : {pane_PrefLanguage, pane_PrefStartupAction, pane_PrefWindowPlacement}) {
        // The popup is captured by value because the step runs after the loop has moved on.
        Do([popup](LWindow& window) { VKUPP::SetPopupItem(&window, popup, 2, false); });
    }
    ClickOn(pane_PrefFullPaths);
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(mPrefs->language, 2);
    EXPECT_EQ(mPrefs->startupAction, 2);
    EXPECT_EQ(mPrefs->windowPlacement, 2);
    EXPECT_TRUE(mPrefs->fullPaths);
    EXPECT_EQ(RecordInt(FileBytes(), 396), 2);
}
} // namespace
