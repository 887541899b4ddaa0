// The stock dialog through its real window: drops, counts, removing, importing, OK and Cancel.
#include "AppFixture.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/StockMessages.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "app/Stock/CStockDialog.h"
#include "platform/framework/LDragTask.h"
#include "support/DataBrowserEditing.h"
#include "support/DialogScript.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "ui/canvas/Browser/CCIGBrowser.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Runs the stock dialog against a temporary bundle holding one library, Lib A.rset, with the
// pieces G1 and G2, and a stock file in a second temporary folder. Each test queues its steps in a
// CPlayedDialogScript, and Execute then opens the dialog and plays them while it is up, until a
// click on 900 (OK) or 901 (Cancel) closes it. The steps work on the stock and railset singletons,
// so SetUp and TearDown discard these around every test. File choices, answers and alerts pass
// through CServiceRecorder.
class StockDialogTest : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        std::filesystem::create_directories(mBundle / "Railsets");
        // The variable is set before the singletons are reset below, so that the railset folder is
        // next built from this bundle.
        mBundleEnv = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.Path().c_str());
        CRailSet library(mBundle / "Railsets" / "Lib A.rset");
        library.SetManufacturer("Maker A");
        for (const char* productNr : {"G1", "G2"}) {
            auto element = ElementBuilders::StraightElement(188, productNr);
            element->SetManufacturer("Maker A");
            library.GetElements().push_back(std::move(element));
        }
        // The library must be on disk before the railset folder is read again. A failure here ends
        // SetUp and the test body is skipped.
        ASSERT_TRUE(library.Save());
        mLibrary = library.GetName();
        CRailsetFolder::ResetInstance();
        CStock::DeleteInstance();
        // The temporary folder has no Stock.xml yet, so each test begins with an empty stock, and
        // a later save goes to this path.
        Stock().Load((mFolder / "Stock.xml").string());
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        // The singletons go while the bundle and its variable still exist; the temporary folders
        // are removed only when the fixture itself is destroyed.
        CStock::DeleteInstance();
        CRailsetFolder::ResetInstance();
        mBundleEnv.reset();
        CAppFixture::TearDown();
    }

    // Fetched anew at each call, because SetUp and TearDown delete the instance and a kept
    // reference would dangle.
    static CStock& Stock() { return *CStock::Instance(); }
    static CCIGBrowser& Browser() { return *CStockDialog::Instance().GetBrowser(); }

    using tItems = std::vector<std::tuple<std::string, SInt32>>;
    // Reduces the stock to pairs of name and count, so that a test can compare all of it in one
    // expectation, such as G1 with 2.
    static tItems Items()
    {
        tItems items;
        std::vector<CCountedCIG*> rows;
        Stock().GetElements(rows);
        for (const CCountedCIG* row : rows) {
            items.emplace_back(row->GetName(), row->GetCount());
        }
        return items;
    }

    // Fills the stock directly, without the dialog. The library name has to be set, since
    // FindElement looks a piece up by library and product number together.
    void AddToStock(const std::string& productNr, SInt32 count)
    {
        auto element = ElementBuilders::StraightElement(188, productNr);
        element->SetRailsetName(mLibrary);
        auto entry = std::make_unique<CCountedCIG>(element.get(), count);
        Stock().AddElement(entry);
    }

    // An element of the library dragged from the worksheet onto the list.
    void Drop(const std::string& productNr)
    {
        auto element = ElementBuilders::StraightElement(188, productNr);
        element->SetRailsetName(mLibrary);
        CDDItem pane(nullptr, 10.0, 10.0, element.get());
        EventRecord down{};
        LDragTask drag(down);
        drag.AddFlavor(1, CCIGBrowser::kElementFlavor, UItemVecOperations::ItemVectorToRawMem({&pane}),
                       flavorSenderOnly);
        // Hands the drag straight to the browser, with no mouse tracking. A failed assertion
        // leaves only this helper, and the calling step goes on.
        ASSERT_TRUE(Browser().ReceiveDragItem(drag, 0, drag.GetItemReference(1), SRect32{}));
    }

    // Types the count into the row's count cell and leaves it.
    static void EditCount(CCountedCIG* row, const std::string& text)
    {
        Browser().SelectElement(row);
        TypeIntoCell(Browser(), Browser().FindItemForElement(row), CCIGBrowser::kColumnCount, text);
    }

    // True only while both notes are visible; one hidden note is enough for false. The dialog must
    // contain both panes, as the lookups are not checked for null.
    static bool NotesShown(LWindow& dialog)
    {
        return dialog.FindPaneByID(CStockDialog::kEmptyNote1)->IsVisible() &&
               dialog.FindPaneByID(CStockDialog::kEmptyNote2)->IsVisible();
    }

    // Gives the script a function to ask for the dialog rather than a pointer, because the dialog
    // does not exist until Execute opens it.
    static CDialogScript::TDialog Dialog()
    {
        return [] { return CStockDialog::Instance().GetDialog(); };
    }

    CTempFolder mBundle;
    CTempFolder mFolder;
    // Held by pointer so that the variable can be set in the middle of SetUp and taken back in
    // TearDown.
    std::unique_ptr<CScopedEnv> mBundleEnv;
    std::string mLibrary;
};

TEST_F(StockDialogTest, DroppingOnePieceTwiceCountsItTwice)
{
    {
        // Nothing is played yet: the steps below are queued here and run inside Execute.
        CPlayedDialogScript script(Dialog());
        script.Do([](LWindow& dialog) { EXPECT_TRUE(NotesShown(dialog)); });
        script.Do([this](LWindow&) { Drop("G1"); });
        script.Do([](LWindow& dialog) {
            EXPECT_EQ(Items(), (tItems{{"G1", 1}}));
            EXPECT_FALSE(NotesShown(dialog));
            // The first drop opened the new row's count for editing.
            EXPECT_TRUE(Browser().IsEditing());
            // Ends the editing begun by the first drop, so that the check after the second drop
            // can tell whether that one opened a cell too.
            Browser().CloseEditSession();
        });
        script.Do([this](LWindow&) { Drop("G1"); });
        script.Do([](LWindow& dialog) {
            // The second drop finds the row of the same piece and raises its count from 1 to 2,
            // without a second row and without opening the cell.
            EXPECT_EQ(Items(), (tItems{{"G1", 2}}));
            EXPECT_EQ(Browser().GetBrowserItems().size(), 1u);
            EXPECT_FALSE(Browser().IsEditing());
            // The numbers are two pieces of one product.
            EXPECT_EQ(dialog.FindPaneByID(CStockDialog::kStatus)->GetDescriptor(),
                      VKUStr::FormatIndString(kStockStatusOneProductText, 2, 1));
        });
        // Every script has to finish with a closing click, because Execute does not return while
        // the dialog is open.
        script.ClickOn(900);
        CStockDialog::Instance().Execute(&App());
    }
    EXPECT_EQ(CStockDialog::Instance().GetDialog(), nullptr);
    // OK saved it.
    const std::string saved = ReadFileText(mFolder / "Stock.xml");
    // The piece, its library and the count are matched as one run of text, so the 2 is sure to
    // belong to G1.
    EXPECT_NE(saved.find("<ProductNr>G1</ProductNr><Railset>" + mLibrary + "</Railset><Count>2</Count>"),
              std::string::npos)
        << saved;
}

TEST_F(StockDialogTest, ACountEditedToZeroRemovesThePiece)
{
    AddToStock("G1", 3);
    AddToStock("G2", 1);
    CPlayedDialogScript script(Dialog());
    // The row is looked up when the step runs, not when it is queued, and so comes from the stock
    // as it is then.
    script.Do([this](LWindow&) { EditCount(Stock().FindElement(mLibrary, "G2"), "0"); });
    script.Do([](LWindow&) {
        // Zero takes the row out of both stock and list, rather than leaving G2 with a count of 0.
        EXPECT_EQ(Items(), (tItems{{"G1", 3}}));
        EXPECT_EQ(Browser().GetBrowserItems().size(), 1u);
    });
    script.ClickOn(901);
    CStockDialog::Instance().Execute(&App());
}

TEST_F(StockDialogTest, CancelAfterAnImportLeavesTheStockAsItsFileHasIt)
{
    AddToStock("G1", 3);
    // Writes G1 with 3 to Stock.xml. This file is what the stock is compared with after Cancel.
    ASSERT_TRUE(Stock().Save());
    const auto file = mFolder / "import.csv";
    // The columns are separated by tabs in spite of the csv suffix. The library name must be that
    // of the bundle's library for G2 to be matched to it.
    WriteFileText(file, "Product Number\tTrack Library\tCount\nG2\t" + mLibrary + "\t5\n");
    // Queued before the dialog opens, so that the import finds its file choice waiting.
    CServiceRecorder::Instance().QueueChosenFile(file);
    {
        CPlayedDialogScript script(Dialog());
        script.ClickOn(CStockDialog::kImport);
        script.Do([](LWindow&) {
            // The import replaced the stock.
            EXPECT_EQ(Items(), (tItems{{"G2", 5}}));
            EXPECT_EQ(Browser().GetBrowserItems().size(), 1u);
            ASSERT_FALSE(Alerts().empty());
            // The 1 counts imported entries, not pieces: G2 came in with a count of 5.
            EXPECT_EQ(Alerts().back().text, VKUStr::FormatIndString(kStockOneImportedText, 1, "CSV"));
        });
        script.ClickOn(901);
        CStockDialog::Instance().Execute(&App());
    }
    // Cancel undoes the import in memory as well: G2 is gone and G1 is back with its 3.
    EXPECT_EQ(Items(), (tItems{{"G1", 3}}));
}

TEST_F(StockDialogTest, RemovingAndClearing)
{
    AddToStock("G1", 3);
    AddToStock("G2", 1);
    CPlayedDialogScript script(Dialog());
    // Nothing selected: the user is told.
    script.ClickOn(CStockDialog::kRemove);
    script.Do([this](LWindow&) {
        // SetUp cleared the recorder, so this one alert comes from the Remove click with nothing
        // selected.
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].text, VKUStr::GetCStrFromIndString(ProgramText(317)));
        Browser().SelectElement(Stock().FindElement(mLibrary, "G1"));
    });
    script.ClickOn(CStockDialog::kRemove);
    script.Do([](LWindow& dialog) {
        // Remove takes the whole entry, all 3 of G1, not one piece of it.
        EXPECT_EQ(Items(), (tItems{{"G2", 1}}));
        EXPECT_EQ(Browser().GetBrowserItems().size(), 1u);
        EXPECT_FALSE(NotesShown(dialog));
        // Clearing asks first: No keeps the stock, Yes empties it.
        CServiceRecorder::Instance().QueueAnswer(false);
    });
    script.ClickOn(CStockDialog::kClear);
    script.Do([](LWindow&) {
        EXPECT_EQ(Items(), (tItems{{"G2", 1}}));
        // The answer has to be queued in a step before the click, as the question takes it while
        // the click is being handled.
        CServiceRecorder::Instance().QueueAnswer(true);
    });
    script.ClickOn(CStockDialog::kClear);
    script.Do([](LWindow& dialog) {
        EXPECT_TRUE(Items().empty());
        EXPECT_TRUE(Browser().GetBrowserItems().empty());
        EXPECT_TRUE(NotesShown(dialog));
    });
    script.ClickOn(900);
    CStockDialog::Instance().Execute(&App());
}
TEST_F(StockDialogTest, ExportsGetTheirSuffixInTheSaveDialogAndWriteErrorsAreTold)
{
    AddToStock("G1", 3);
    const auto file = mFolder / "mine.csv";
    // The two choices are used up in order, this one by the first export and the missing folder by
    // the second.
    CServiceRecorder::Instance().QueueChosenFile(file, 0);
    // A folder that is not there cannot take the file.
    CServiceRecorder::Instance().QueueChosenFile(mFolder / "gone" / "Stock.csv", 0);
    CPlayedDialogScript script(Dialog());
    script.ClickOn(CStockDialog::kExport);
    script.Do([&file](LWindow&) {
        // The same header, column order and tabs as in the file the import test reads.
        EXPECT_EQ(ReadFileText(file), "Product Number\tTrack Library\tCount\nG1\tLib A.rset\t3\n");
        const auto requests = CServiceRecorder::Instance().EntriesOf("chooser");
        ASSERT_FALSE(requests.empty());
        EXPECT_NE(requests.back().text.find("csv"), std::string::npos) << requests.back().text;
        // A successful export shows no alert, so the single one expected after the second export
        // can only come from the failed write.
        EXPECT_TRUE(Alerts().empty());
    });
    script.ClickOn(CStockDialog::kExport);
    script.Do([](LWindow&) {
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].text, VKUStr::GetCStrFromIndString(ProgramText(164)));
    });
    script.ClickOn(901);
    CStockDialog::Instance().Execute(&App());
}
} // namespace
