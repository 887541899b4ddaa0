// Pasting into the library editor's text fields with the X server's clipboard and selection
// empty, holding text, text with line breaks and a NUL, a picture only or a type the program
// does not read, by every way a person pastes: the program answers after each, and the text,
// only the text, arrives in the library it saves. Its one multi-line field is the library's
// description; the author stands for the one-line fields. Text cut to a field's limit rings the
// X server's bell: the program beeps through the platform, not into a recorder.
#include "kitbench_xcb/KitbenchSamples.h"
#include "program_driver/FieldPasting.h"
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_driver/SelectionOwner.h"

#include "Source/TrackLibraries/LibraryTestSupport.h"
#include "editor/dialogs/KitbenchDialogIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace KitbenchPasteTests
{
struct SLibraryTexts
{
    std::string author;
    std::string description;
};

std::optional<SLibraryTexts> ReadTexts(const fs::path& file)
{
    LibraryTest::COneLayer layers;
    CRailSet library(file);
    if (library.Load() != CRailSet::kLoadOK) {
        return std::nullopt;
    }
    return SLibraryTexts{library.GetAuthor(), library.GetDescription()};
}

// The library's properties, as the resources lay them out, and the program that shows them.
class KitbenchPasteOnXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath("kitbench"))) << CProgramDriver::ProgramPath("kitbench");
        mResources = MenuResources::ReadResources("kbe");
        mProperties = MenuResources::DialogLayoutOf(mResources, win_LibraryProperties);
        ASSERT_TRUE(mProperties != nullptr && mProperties->ok) << "no Library Properties with OK in the resources";
    }

    // The program started on a copy of the sample library, with the library's properties shown
    // (Ctrl+I): that dialog, or nothing (the test has failed).
    std::optional<SXWindow> ShowProperties(CProgramDriver& driver) const
    {
        const std::optional<SXWindow> main =
            driver.StartWith(KitbenchSamples::SampleLibrary(), KitbenchSamples::kH0Library);
        if (!main) {
            ADD_FAILURE() << driver.Report("no window names the library");
            return std::nullopt;
        }
        driver.WaitForWindowsToSettle();
        driver.KeyOn(*main, "ctrl+i");
        const std::optional<SXWindow> dialog = driver.WaitForWindow(mProperties->title);
        if (!dialog) {
            ADD_FAILURE() << driver.Report("no " + mProperties->title);
            return std::nullopt;
        }
        driver.WaitForWindowsToSettle();
        return dialog;
    }

    MenuResources::SResources mResources;
    const MenuResources::SDialogLayout* mProperties = nullptr;
};

TEST_F(KitbenchPasteOnXTest, TheDescriptionAndAOneLineFieldTakeTextAndOnlyTextByEveryGesture)
{
    EXPECT_EQ(FieldPasting::DialogsWithMultiLineFields(mResources), std::set<int>{win_LibraryProperties})
        << "a multi-line field in another dialog needs its rows here";

    CSelectionOwner selections;
    CProgramDriver driver("kitbench");
    const std::optional<SXWindow> dialog = ShowProperties(driver);
    ASSERT_TRUE(dialog.has_value());
    const std::optional<SLibraryTexts> before = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(before.has_value()) << "the library does not load";
    // The fields, and where the library keeps each one's text.
    const std::vector<FieldPasting::SDialogField> fields = {{pane_PropAuthor, "author", "A"},
                                                            {pane_PropDescription, "description", "D"}};
    const std::string SLibraryTexts::*kept[] = {&SLibraryTexts::author, &SLibraryTexts::description};
    const auto pasted = FieldPasting::PasteIntoDialog(driver, selections, *dialog, *mProperties, fields);
    ASSERT_TRUE(pasted.has_value());
    ASSERT_PROGRAM_WELL(driver);

    ASSERT_TRUE(driver.SaveAndWait()) << driver.Report("the library was not saved");
    const std::optional<SLibraryTexts> after = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(after.has_value()) << "the saved library does not load";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(FieldPasting::CheckPasted((*before).*kept[i], (*after).*kept[i], (*pasted)[i]), "") << fields[i].name;
    }

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}

// A paste longer than the room the author's limit leaves goes in as far as it fits, with the
// system beep, heard as the X server's bell; a paste that fits rings nothing.
TEST_F(KitbenchPasteOnXTest, APastePastTheLimitIsCutWithTheSystemBeep)
{
    const auto author =
        std::find_if(mProperties->textFields.begin(), mProperties->textFields.end(),
                     [](const MenuResources::STextFieldPane& field) { return field.id == pane_PropAuthor; });
    ASSERT_NE(author, mProperties->textFields.end()) << "no author field in the layout";
    ASSERT_GT(author->maxChars, 0) << "the author field has no limit";

    CSelectionOwner selections;
    CProgramDriver driver("kitbench");
    const std::optional<SXWindow> dialog = ShowProperties(driver);
    ASSERT_TRUE(dialog.has_value());
    const std::optional<SLibraryTexts> before = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(before.has_value()) << "the library does not load";
    const std::size_t room = std::size_t(author->maxChars) - before->author.size();
    ASSERT_GT(room, 2U) << "the sample's author leaves no room";

    driver.Click(author->frame.translated(dialog->frame.topLeft()).center());
    driver.KeyOn(*dialog, "End");
    ASSERT_TRUE(driver.WaitUntilHandled()) << driver.Report("the program stopped answering");
    const std::string fits = "ab";
    // Digits, so that where it was cut shows.
    std::string tooLong;
    for (std::size_t i = 0; i < room; ++i) {
        tooLong += char('0' + i % 10);
    }
    int rings = driver.BellRings();
    for (const std::string& pasted : {fits, tooLong}) {
        SCOPED_TRACE(pasted.size());
        ASSERT_TRUE(selections.Hold(CSelectionOwner::Text(pasted))) << "the selections did not change hands";
        driver.KeyOn(*dialog, "ctrl+v");
        ASSERT_TRUE(driver.WaitUntilHandled()) << driver.Report("the program stopped answering");
        // The second is two characters past the room the first left.
        EXPECT_EQ(driver.BellRings(), rings + (pasted == tooLong ? 1 : 0));
        rings = driver.BellRings();
    }
    driver.Click(MenuResources::ButtonPoint(*dialog, *mProperties, *mProperties->ok));
    ASSERT_TRUE(driver.WaitForNoWindow(mProperties->title)) << driver.Report("the dialog stayed after its OK");
    ASSERT_TRUE(driver.SaveAndWait()) << driver.Report("the library was not saved");
    const std::optional<SLibraryTexts> after = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(after.has_value()) << "the saved library does not load";
    EXPECT_EQ(after->author, before->author + fits + tooLong.substr(0, room - fits.size()));

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}
} // namespace KitbenchPasteTests
