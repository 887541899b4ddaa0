// The part-list dialog through its real window: what it lists, prices, currency, selection.
#include "AppFixture.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Stock/CPartlist.h"
#include "Source/Stock/CStock.h"
#include "app/QuorvelCommands.h"
#include "app/Stock/CPartlistDialog.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IClipboard.h"
#include "support/DataBrowserEditing.h"
#include "support/DialogScript.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Plays scripted steps against the modal part-list dialog and checks the rows it shows, the
// preferences it writes, and the prices, currencies and selection of the worksheet's pieces. A
// test fills the worksheet and perhaps the stock, sets the list mode, queues steps on a script and
// then calls Run, which returns once the dialog has closed. The steps must therefore be queued
// before Run, and the last one clicks a button that closes the dialog. The stock, the
// application's preferences and EData outlive a single test, so SetUp and TearDown reset the
// stock, the preferences and the pointer to them.
class PartlistDialogTest : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        // The stock is a singleton, so entries left by an earlier test would change which pieces
        // count as missing in this one.
        CStock::DeleteInstance();
        // A bare pointer into the application: it can be set only after the base SetUp, and
        // TearDown clears it before the application is taken down.
        EData.edPrefs = &App().Prefs();
        // A copy by value, because the tests and the dialog's mode pop-up write straight into the
        // application's preferences.
        mSavedPrefs = std::make_unique<CQVPrefs>(App().Prefs());
    }

    void TearDown() override
    {
        // Must come before the base TearDown, while App() can still be used.
        App().Prefs() = *mSavedPrefs;
        EData.edPrefs = nullptr;
        CStock::DeleteInstance();
        CAppFixture::TearDown();
    }

    // Two pieces G1 at 2.50 and one G2 at 1.10 in the currency, and a circle.
    void AddPieces(tCurrencyCode currency)
    {
        // Prices are in hundredths, so 250 is 2.50 and the whole set costs 2 * 250 + 110 = 610.
        // mPieces keeps this order: indexes 0 and 2 are G1, index 1 is G2.
        for (const auto& [name, price, y] : {std::tuple{"G1", 250, 100.0}, {"G2", 110, 300.0}, {"G1", 250, 500.0}}) {
            auto e = ElementBuilders::StraightElement(188.0, name);
            e->SetManufacturer("Maker");
            e->SetPrice(price);
            e->SetCurrency(currency);
            mPieces.push_back(Add(*e, 100.0, y));
        }
        // The circle is not kept in mPieces. The expected lists name only G1 and G2, so they also
        // prove that it gets no row.
        Add(*ElementBuilders::Circle(10.0), 500.0, 100.0);
    }

    static void AddToStock(const std::string& productNr, SInt32 count)
    {
        auto e = ElementBuilders::StraightElement(188.0, productNr);
        auto entry = std::make_unique<CCountedCIG>(e.get(), count);
        CStock::Instance()->AddElement(entry);
    }

    // Dereferences the browser without a check, so call this from a script step, while the dialog
    // is open.
    static CCIGBrowser& Browser() { return *CPartlistDialog::Instance().GetBrowser(); }
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        for (const auto& item : Browser().GetBrowserItems()) {
            names.push_back(item->GetRow()->GetName());
        }
        return names;
    }
    // Searches the part list itself, not the browser, and returns the first row of that name, or
    // null. Pieces with the same name share one row, so "G1" stands for two pieces.
    static CCountedCIG* RowOf(const std::string& name)
    {
        for (CCountedCIG* row : CPartlistDialog::Instance().GetPartlist()->GetRows()) {
            if (row->GetName() == name) {
                return row;
            }
        }
        return nullptr;
    }
    // (price, currency) of the pieces on the worksheet, in order.
    std::vector<std::pair<SInt32, SInt32>> Prices() const
    {
        // Read from the worksheet's elements, not from the dialog's rows, so the result shows what
        // has reached the pieces and can also be used after the dialog has closed.
        std::vector<std::pair<SInt32, SInt32>> prices;
        for (const CDDItem* piece : mPieces) {
            prices.emplace_back(piece->GetElement()->GetPrice(), piece->GetElement()->GetCurrency());
        }
        return prices;
    }

    // The unused parameter makes the caller build a script first; without one, nothing would
    // answer the modal dialog.
    void Run(CPlayedDialogScript&) { CPartlistDialog::Instance().Execute(&App(), &Worksheet()); }

    static CDialogScript::TDialog Dialog()
    {
        // A function rather than a window, because the script is built before Execute opens the
        // dialog and has to look the window up later.
        return [] { return CPartlistDialog::Instance().GetDialog(); };
    }

    std::vector<CDDItem*> mPieces;
    std::unique_ptr<CQVPrefs> mSavedPrefs;
};

TEST_F(PartlistDialogTest, ListsWhatTheStockLacksOrEveryPiece)
{
    AddPieces(131);
    // Five in stock cover both G1 pieces, so none is missing. G2 has no stock, so its one piece is
    // the whole list.
    AddToStock("G1", 5);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kOnlyRequired;
    CPlayedDialogScript script(Dialog());
    script.Do([](LWindow& dialog) {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"G2"}));
        EXPECT_TRUE(dialog.FindPaneByID(CPartlistDialog::kStockNote1)->IsVisible());
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, CPartlistDialog::kMode), 2);
        EXPECT_EQ(dialog.FindPaneByID(CPartlistDialog::kStatus)->GetDescriptor(),
                  VKUStr::FormatIndString(txt_PartlistStatusOneEach, 1, 1,
                                          CPartlistDialog::Instance().GetPartlist()->GetTotalPriceText().c_str()));
        // Checked in the next step, once the dialog has dealt with the new mode.
        VKUPP::SetPopupItem(&dialog, CPartlistDialog::kMode, 1, false);
    });
    script.Do([this](LWindow& dialog) {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"G1", "G2"}));
        EXPECT_FALSE(dialog.FindPaneByID(CPartlistDialog::kStockNote1)->IsVisible());
        // The mode reaches the preferences while the dialog is still open, without OK.
        EXPECT_EQ(App().Prefs().plDisplayOnlyRequired, CPartlist::kAllParts);
    });
    // 901 is Cancel and 900 is OK.
    script.ClickOn(901);
    Run(script);
}

// The note under the list of missing pieces is true of it (a piece the stock holds some of is
// listed with what the stock lacks) and marks it with nothing that no row carries.
TEST_F(PartlistDialogTest, TheStockNoteSaysWhatTheCountsLeaveOut)
{
    AddPieces(131);
    AddToStock("G1", 1);
    AddToStock("G2", 1);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kOnlyRequired;
    CPlayedDialogScript script(Dialog());
    script.Do([](LWindow& dialog) {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"G1"}));
        // Two pieces needed less one in stock leaves 1. For G2, 1 - 1 = 0, so it has no row.
        EXPECT_EQ(RowOf("G1")->GetCount(), 1);
        const LPane* mark = dialog.FindPaneByID(CPartlistDialog::kStockNote1);
        EXPECT_TRUE(mark->IsVisible());
        EXPECT_EQ(mark->GetDescriptor().find('*'), std::string::npos) << mark->GetDescriptor();
        EXPECT_EQ(dialog.FindPaneByID(CPartlistDialog::kStockNote2)->GetDescriptor(),
                  "Pieces the stock holds are not counted.");
    });
    script.ClickOn(901);
    Run(script);
}

TEST_F(PartlistDialogTest, TheThirdCurrencyGoesToEveryRowAndPieceAndOKMarksTheChange)
{
    AddPieces(129);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kAllParts;
    CPlayedDialogScript script(Dialog());
    script.Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, CPartlistDialog::kCurrency), 1);
        // Code 129 shows as item 1, and choosing item 3 gives code 131.
        VKUPP::SetPopupItem(&dialog, CPartlistDialog::kCurrency, 3, false);
    });
    script.Do([](LWindow&) {
        for (const CCountedCIG* row : CPartlistDialog::Instance().GetPartlist()->GetRows()) {
            EXPECT_EQ(row->GetCurrency(), 131);
        }
    });
    script.ClickOn(900);
    Run(script);
    // Only the currency code changes; the amounts are not converted, so 250 stays 250.
    EXPECT_EQ(Prices(), (std::vector<std::pair<SInt32, SInt32>>{{250, 131}, {110, 131}, {250, 131}}));
    EXPECT_TRUE(EData.edModified);
}

TEST_F(PartlistDialogTest, ChoosingRowsAndTheModeThenOKLeavesTheLayoutUnmodified)
{
    AddPieces(131);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kAllParts;
    CPlayedDialogScript script(Dialog());
    script.Do([](LWindow&) {
        // Selecting a row, moving to another and clearing the selection pass through the same
        // browser that edits prices, so none of it may count as an edit.
        Browser().SelectElement(RowOf("G1"));
        Browser().SelectElement(RowOf("G2"));
        Browser().SetSelectedItems({});
    });
    script.Do([](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, CPartlistDialog::kMode, 2, false); });
    script.Do([](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, CPartlistDialog::kMode, 1, false); });
    // Closed with OK, not Cancel, so an unmodified layout cannot be the result of changes being
    // undone.
    script.ClickOn(900);
    Run(script);
    EXPECT_EQ(Prices(), (std::vector<std::pair<SInt32, SInt32>>{{250, 131}, {110, 131}, {250, 131}}));
    EXPECT_FALSE(EData.edModified);
}

TEST_F(PartlistDialogTest, CancelAfterEditingAPriceRestoresEveryPiece)
{
    AddPieces(131);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kAllParts;
    CPlayedDialogScript script(Dialog());
    script.Do([](LWindow&) {
        CCountedCIG* row = RowOf("G1");
        // A failed ASSERT leaves only this step; the script and the rest of the test go on.
        ASSERT_NE(row, nullptr);
        Browser().SelectElement(row);
        // "9.99" becomes 999 hundredths. The row stands for both G1 pieces, so one edit must
        // change indexes 0 and 2.
        TypeIntoCell(Browser(), Browser().FindItemForElement(row), CCIGBrowser::kColumnPrice, "9.99");
    });
    script.Do([this](LWindow&) {
        // Applied at once, to both pieces, with the row still selected.
        EXPECT_EQ(Prices(), (std::vector<std::pair<SInt32, SInt32>>{{999, 131}, {110, 131}, {999, 131}}));
        ASSERT_NE(Browser().GetSelectedElement(), nullptr);
        EXPECT_EQ(Browser().GetSelectedElement()->GetName(), "G1");
    });
    script.ClickOn(901);
    Run(script);
    EXPECT_EQ(Prices(), (std::vector<std::pair<SInt32, SInt32>>{{250, 131}, {110, 131}, {250, 131}}));
    EXPECT_FALSE(EData.edModified);
    // The usage list has the prices back too.
    CPartlist again(&Worksheet(), CStock::Instance());
    // Counts all pieces whatever the stock holds. Had the edit survived, the total would be 2 *
    // 999 + 110 = 2108 instead of 610.
    again.SetMode(CPartlist::kAllParts);
    EXPECT_EQ(again.GetTotalPrice(), 2 * 250 + 110);
}

TEST_F(PartlistDialogTest, SelectInWorksheetSelectsTheRowsPieces)
{
    AddPieces(131);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kAllParts;
    // G2 starts out selected, so the final check shows that the command replaces the old selection
    // instead of adding to it.
    mPieces[1]->Select(1);
    CPlayedDialogScript script(Dialog());
    // No row is chosen yet, so this click must bring up the message and nothing more is asked of
    // it.
    script.ClickOn(CPartlistDialog::kSelectInWorksheet);
    script.Do([](LWindow&) {
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].text, VKUStr::GetCStrFromIndString(ProgramText(169)));
        Browser().SelectElement(RowOf("G1"));
    });
    script.ClickOn(CPartlistDialog::kSelectInWorksheet);
    script.Do([this](LWindow&) { EXPECT_EQ(SelectionOf(mPieces), (std::vector<bool>{true, false, true})); });
    script.ClickOn(901);
    Run(script);
}
// The question has three answers: a file, the clipboard, or Cancel (Escape), which exports
// nothing and leaves the clipboard as it was.
TEST_F(PartlistDialogTest, ExportsToAFileOrTheClipboardAsTheUserChooses)
{
    AddPieces(131);
    App().Prefs().plDisplayOnlyRequired = CPartlist::kAllParts;
    App().Prefs().plEnumerateParts = true;
    CTempFolder folder;
    const auto file = folder / "parts.txt";
    // Button 1; then button 2 (the headless question takes "not 1, but 2"); then none: 3.
    CServiceRecorder::Instance().QueueAnswer(true);
    CServiceRecorder::Instance().QueueChosenFile(file);
    CServiceRecorder::Instance().QueueAnswer(false);
    CServiceRecorder::Instance().QueueAnswer(true);
    Clipboard::Get().PutText("old");
    CPlayedDialogScript script(Dialog());
    script.ClickOn(CPartlistDialog::kExport);
    script.Do([&file](LWindow&) {
        std::vector<std::string> lines;
        CPartlistDialog::Instance().GetPartlist()->GetAsStringList(lines, true);
        std::string text;
        for (const std::string& line : lines) {
            // The strings are joined with nothing between them, as the export is expected to write
            // them. They are in MacRoman, while the file and the clipboard hold UTF-8.
            text += line;
        }
        EXPECT_EQ(ReadFileText(file), MacRoman::ToUtf8(text));
        EXPECT_EQ(Clipboard::Get().GetText(), "old");
    });
    script.ClickOn(CPartlistDialog::kExport);
    script.Do([&file](LWindow&) {
        // The file still holds the first export, so both targets must receive the same text.
        EXPECT_EQ(Clipboard::Get().GetText(), ReadFileText(file));
        // A new marker, because the clipboard now holds the export and a third one written there
        // by mistake would look the same.
        Clipboard::Get().PutText("kept");
    });
    script.ClickOn(CPartlistDialog::kExport);
    script.Do([](LWindow&) {
        EXPECT_EQ(Clipboard::Get().GetText(), "kept");
        const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().kind, MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(ProgramText(1186))));
    });
    script.ClickOn(901);
    Run(script);
}
} // namespace
