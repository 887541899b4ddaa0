// The comparison dialog on real windows of its layout, over libraries written to files.
#include "LibraryDialogFixture.h"

#include "editor/dialogs/Comparison/CCompDataItem.h"
#include "editor/dialogs/Comparison/CCompDataItemComparator.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "platform/framework/LView.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtDataBrowserModel.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QTreeView>

#include <fstream>

using namespace ElementBuilders;

namespace
{
// Compares the open library with a second file and examines the resulting rows, icons, counts,
// detail panes and sort order. Tests that look inside the dialog queue their steps first and then
// call Compare, which runs them before it returns. Rows are addressed by their place in the list
// as shown, so sorting changes what an index means. The comparison object is shared by the whole
// process and carries the hide setting and the window bounds from one dialog to the next. Two
// tests leave the dialog out and build row items directly.
class CRailsetComparisonTest : public CLibraryDialogFixture
{
protected:
    void SetUp() override
    {
        CLibraryDialogFixture::SetUp();
        Script([] { return CRailsetComparison::Instance().GetDialog(); });
    }

    static CRailsetComparison& Comparison() { return CRailsetComparison::Instance(); }
    // Dereferenced without a test, so this belongs in a step that runs while the dialog is open.
    static CCompDBC& Browser() { return *Comparison().GetBrowser(); }
    static CCompDataItem& Row(std::size_t shown)
    {
        // The cast is unchecked and relies on the list holding nothing but comparison rows; at()
        // throws for an index past the last row.
        return static_cast<CCompDataItem&>(*Browser().GetItems().at(shown));
    }
    static std::vector<std::int32_t> RowNumbers()
    {
        // Collected in the order shown, so the numbers reveal how the list is sorted.
        std::vector<std::int32_t> numbers;
        for (LDataBrowserItem* item : Browser().GetItems()) {
            numbers.push_back(static_cast<CCompDataItem*>(item)->GetRowNumber());
        }
        return numbers;
    }
    static std::string PaneText(LWindow& window, PaneIDT pane) { return VKUPP::GetPaneDesc(&window, pane); }

    // Three pieces, written to "current.rset" and open.
    void OpenThreePieces()
    {
        std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
        pieces.push_back(StraightElement(188.0, "G1"));
        pieces.push_back(Turnout("WL 15"));
        pieces.push_back(Rectangle(30, 20));
        pieces.back()->SetName("Box");
        // The author equals the default of WriteOther, so a second file differs in its header only
        // when a test asks for it.
        OpenLibrary("current.rset", std::move(pieces)).SetAuthor("Anna");
        // Compare reads the current side from the library's file, so the pieces have to be on disk
        // first.
        SaveAndReopenLibrary();
    }

    // A library file of the pieces.
    std::filesystem::path WriteOther(const std::string& name,
                                     std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces,
                                     const std::string& author = "Anna")
    {
        CRailSet other(mFolder / name);
        other.SetAuthor(author);
        for (auto& piece : pieces) {
            // The pieces change owner here and end with the local library; what remains for the
            // comparison is the file.
            other.GetElements().push_back(std::move(piece));
        }
        // An ASSERT would not compile in a function that returns a value, so a failed save is
        // reported and the test goes on.
        EXPECT_TRUE(other.Save());
        return mFolder / name;
    }

    void Compare(const std::filesystem::path& compared)
    {
        // The compared file comes first and the open library's file second; swapping them would
        // exchange the two columns.
        Comparison().CompareRailsets(mApplication.get(), compared, mLibrary->GetFile());
    }
};

TEST_F(CRailsetComparisonTest, TheLibraryWithItsOwnFileIsIdenticalThroughout)
{
    OpenThreePieces();
    Do([](LWindow& window) {
        EXPECT_EQ(PaneText(window, pane_CmpMatchedCount), "3");
        EXPECT_EQ(PaneText(window, pane_CmpUnmatchedCount), "0");
        // Three pieces give three rows: with equal headers there is no header row.
        ASSERT_EQ(Browser().CountItems(), 3);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Row(i).GetRecord().result, CCIGCompRes::kIdentical) << Row(i).GetResultsText();
            for (DataBrowserPropertyID column : {CCompDataItem::kColumnCurrent, CCompDataItem::kColumnCompared}) {
                EXPECT_EQ(Browser().GetCellIcon(Row(i), column), CCompDataItem::IdenticalIcon());
            }
        }
        // In the order of the library, numbered from 1.
        EXPECT_EQ(RowNumbers(), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(Browser().GetCellText(Row(1), CCompDataItem::kColumnCompared), "WL 15");
        // The list's looks are set directly.
        EXPECT_NE(Browser().GetAttributes() & kDataBrowserAttributeListViewAlternatingRowColors, 0u);
        EXPECT_NE(Browser().GetAttributes() & kDataBrowserAttributeListViewDrawColumnDividers, 0u);
        EXPECT_EQ(Browser().GetTableViewHiliteStyle(), kDataBrowserTableViewFillHilite);
    });
    // A second step, so that the window has had a turn to lay out and draw its rows before the
    // picture is taken.
    Do([](LWindow&) {
        // Drawn: rows in alternating colours, a divider right of the number column.
        auto& imp = dynamic_cast<CQtDataBrowser&>(Browser().GetControlImp());
        QTreeView* view = imp.GetView();
        const QImage image = view->viewport()->grab().toImage();
        // (The first row is the current one, which the style may tint.)
        const QRect first = view->visualRect(imp.GetModel()->index(1, 0));
        const QRect second = view->visualRect(imp.GetModel()->index(2, 0));
        // An index without a visible place yields an empty rectangle, and the pixel positions
        // below would then point nowhere.
        ASSERT_FALSE(first.isEmpty());
        // Three pixels in from the right edge and halfway down lies background, clear of the text
        // and of the divider.
        EXPECT_NE(image.pixel(first.right() - 3, first.center().y()),
                  image.pixel(second.right() - 3, second.center().y()));
        // The right edge of a QRect is its last column of pixels inside, and that is where the
        // divider is drawn; three pixels further left the colour has to be another one.
        EXPECT_EQ(image.pixel(first.right(), first.center().y()), view->palette().color(QPalette::Mid).rgb());
        EXPECT_NE(image.pixel(first.right() - 3, first.center().y()), view->palette().color(QPalette::Mid).rgb());
        // A name cell shows its icon and its text.
        const QModelIndex name = imp.GetModel()->index(1, 1);
        EXPECT_EQ(imp.GetModel()->data(name, Qt::DisplayRole).toString(), QString("WL 15"));
        EXPECT_FALSE(imp.GetModel()->data(name, Qt::DecorationRole).isNull());
    });
    ClickOn(900);
    // The same file serves as both sides, and the steps queued above run inside this call.
    Compare(mLibrary->GetFile());
    EXPECT_EQ(Comparison().GetDialog(), nullptr);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(CGlobalEdData::gdModified);
}

TEST_F(CRailsetComparisonTest, HidingIdenticalRowsEmptiesTheListAndTheCheckBoxCountsFromTheNextComparison)
{
    OpenThreePieces();
    // Set before comparing, because the setting is applied while the list is filled. The count of
    // matched pieces still says 3 although no row is shown.
    Comparison().SetHideIdentical(true);
    Do([](LWindow& window) {
        EXPECT_EQ(Browser().CountItems(), 0);
        EXPECT_EQ(PaneText(window, pane_CmpMatchedCount), "3");
    });
    // On, then off again: the list stays as it was.
    ClickOn(pane_CmpHideIdentical);
    // The click changes the stored setting at once, yet the rows are not built again.
    Do([](LWindow& window) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&window, pane_CmpHideIdentical), 1);
        EXPECT_TRUE(Comparison().GetHideIdentical());
    });
    ClickOn(pane_CmpHideIdentical);
    Do([](LWindow&) { EXPECT_EQ(Browser().CountItems(), 0); });
    ClickOn(900);
    Compare(mLibrary->GetFile());
    EXPECT_FALSE(Comparison().GetHideIdentical());

    // The first Compare has used up the earlier steps, so the second one gets its own. Its list is
    // filled with the setting off and shows the three rows again.
    Do([](LWindow&) { EXPECT_EQ(Browser().CountItems(), 3); });
    ClickOn(900);
    Compare(mLibrary->GetFile());
}

TEST_F(CRailsetComparisonTest, TheHeaderRowLeadsAndShowsItsDifferencesWithoutElements)
{
    OpenThreePieces();
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    pieces.push_back(StraightElement(230.0, "G2"));
    // Author Bert against Anna is what makes the header row appear.
    const auto other = WriteOther("other.rset", std::move(pieces), "Bert");
    Do([](LWindow& window) {
        // Header, G1 identical, WL 15 and Box here only, G2 there only.
        EXPECT_EQ(RowNumbers(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
        // The header row is in neither count: five rows, of which G1 matches and WL 15, Box and G2
        // do not, giving 1 and 3.
        EXPECT_EQ(PaneText(window, pane_CmpMatchedCount), "1");
        EXPECT_EQ(PaneText(window, pane_CmpUnmatchedCount), "3");
        CCompDataItem& header = Row(0);
        for (DataBrowserPropertyID column : {CCompDataItem::kColumnCurrent, CCompDataItem::kColumnCompared}) {
            EXPECT_EQ(MacRoman::ToUtf8(Browser().GetCellText(header, column)), Text(300, 135));
            EXPECT_EQ(Browser().GetCellIcon(header, column), CCompDataItem::DifferentIcon());
        }
        // A piece on one side shows on that side only.
        EXPECT_EQ(Browser().GetCellText(Row(2), CCompDataItem::kColumnCompared), "");
        // An empty path means that the cell has no icon.
        EXPECT_EQ(Browser().GetCellIcon(Row(2), CCompDataItem::kColumnCompared), std::filesystem::path());
        EXPECT_EQ(Browser().GetCellIcon(Row(4), CCompDataItem::kColumnCompared), CCompDataItem::OneSideIcon());
        EXPECT_EQ(Browser().GetCellText(Row(4), CCompDataItem::kColumnCurrent), "");
        // Selected at the end of a step and examined in the next, which gives the detail panes a
        // turn to fill.
        Browser().SelectItem(&header);
    });
    Do([](LWindow& window) {
        EXPECT_EQ(PaneText(window, kPane_CmpDetailRes), Row(0).GetResultsText());
        EXPECT_NE(Row(0).GetResultsText().find("Bert"), std::string::npos);
        EXPECT_EQ(PaneText(window, kPane_CmpDetailDesc), "");
        for (PaneIDT preview : {kPane_CmpCurElmView, kPane_CmpCompElmView}) {
            // The header describes the library and not a piece, so both previews stay empty.
            EXPECT_EQ(dynamic_cast<CCIGPane&>(*window.FindPaneByID(preview)).GetElement(), nullptr);
        }
        // A piece's row shows its description and a copy of each side's piece.
        Browser().SelectItem(&Row(1));
    });
    Do([this](LWindow& window) {
        EXPECT_EQ(PaneText(window, kPane_CmpDetailDesc), "G1");
        const auto& preview = dynamic_cast<CCIGPane&>(*window.FindPaneByID(kPane_CmpCurElmView));
        ASSERT_NE(preview.GetElement(), nullptr);
        EXPECT_EQ(preview.GetElement()->GetName(), "G1");
        // Another address under the same name: the preview must not share the piece that the
        // library owns.
        EXPECT_NE(preview.GetElement(), mLibrary->GetElements()[0].get());
    });
    ClickOn(900);
    Compare(other);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CRailsetComparisonTest, FiveDifferencesSizeTheResultsTo91AndTheDetailViewTo121)
{
    OpenThreePieces();
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    // The first argument goes from 188 to 190 under the same name, so the two still pair up. With
    // the description, maker, availability and price that makes five differences in one row.
    auto changed = StraightElement(190.0, "G1");
    changed->SetDescription("Other text");
    changed->SetManufacturer("Other maker");
    changed->SetAvailability(2);
    changed->SetPrice(1999);
    pieces.push_back(std::move(changed));
    const auto other = WriteOther("other.rset", std::move(pieces));
    Do([](LWindow&) {
        ASSERT_EQ(Row(0).GetRecord().differences.size(), 5u);
        Browser().SelectItem(&Row(0));
    });
    Do([](LWindow& window) {
        // The sizes follow from the number of lines: five lines make the text 91 high, and the
        // view around it is 30 higher, at 121.
        EXPECT_EQ(window.FindPaneByID(kPane_CmpDetailRes)->GetFrameSize().height, 91);
        auto* view = dynamic_cast<LView*>(window.FindPaneByID(kPane_CmpDetailView));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetImageSize().height, 121);
        EXPECT_EQ(Comparison().GetShownDetailLines(), 5);
        // Each difference behind a bullet, ended by a carriage return.
        const std::string results = PaneText(window, kPane_CmpDetailRes);
        // The text is in Mac Roman, where the bullet is the single byte A5; that is why the first
        // two bytes are the bullet and the space.
        EXPECT_EQ(results.substr(0, 2), "\xA5 ");
        // One return for each difference, the last one included.
        EXPECT_EQ(std::count(results.begin(), results.end(), '\r'), 5);
    });
    ClickOn(900);
    Compare(other);
}

TEST_F(CRailsetComparisonTest, SortingByTheCurrentColumnPutsMissingPiecesFirstThenShorterNames)
{
    OpenThreePieces();
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    pieces.push_back(StraightElement(64.0, "G0.25"));
    pieces.push_back(StraightElement(230.0, "Zz"));
    // Together the files give five rows: G1 on both sides, WL 15 and Box on the current side,
    // G0.25 and Zz on the other.
    const auto other = WriteOther("other.rset", std::move(pieces));
    Do([](LWindow&) {
        Browser().SetSortProperty(CCompDataItem::kColumnCurrent);
        Browser().SetSortOrder(kDataBrowserOrderIncreasing);
        // The property and the order take effect on this call, so both are set before it.
        Browser().SortItems();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < 5; ++i) {
            names.push_back(Row(i).GetName());
        }
        // The two there only (no current piece) come first, by their rows' identity.
        std::vector<std::string> missing(names.begin(), names.begin() + 2);
        std::sort(missing.begin(), missing.end());
        EXPECT_EQ(missing, (std::vector<std::string>{"G0.25", "Zz"}));
        // Length decides before the alphabet: G1 has two characters, Box three and WL 15 five,
        // although Box would come first by its letters.
        EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()),
                  (std::vector<std::string>{"G1", "Box", "WL 15"}));
        // The number column, ascending, lists the highest number first.
        Browser().SetSortProperty(CCompDataItem::kColumnIndex);
        Browser().SortItems();
        EXPECT_EQ(RowNumbers(), (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    });
    ClickOn(900);
    Compare(other);
}

TEST_F(CRailsetComparisonTest, NamesOfOneLengthFollowTheLanguageOrderAndTiesAreBrokenByRow)
{
    // The records hold plain pointers to the pieces, so the pieces have to outlive the rows built
    // from them.
    CCIGCompRes a;
    auto b1 = StraightElement(10.0, "b");
    auto a1 = StraightElement(10.0, "A");
    a.currentCIG = b1.get();
    CCIGCompRes b;
    b.currentCIG = a1.get();
    // The row with b gets number 1 and the one with A number 2, so a comparison by row number
    // would give the opposite of what is expected below.
    CCompDataItem rowB(1, a, nullptr, nullptr, nullptr, nullptr, nullptr);
    CCompDataItem rowA(2, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    CCompDataItemComparator comparator;
    const DataBrowserPropertyID column = CCompDataItem::kColumnCurrent;
    // Tells the comparator which column the following comparisons are about; there is no key to
    // compare with here.
    comparator.CompareToKey(nullptr, 0, &column);
    const LDataBrowserItem* one = &rowA;
    const LDataBrowserItem* two = &rowB;
    EXPECT_LT(comparator.Compare(one, two, 0, 0), 0);
    EXPECT_GT(comparator.Compare(two, one, 0, 0), 0);
    // Both without a compared piece: never 0 for two rows.
    const DataBrowserPropertyID other = CCompDataItem::kColumnCompared;
    comparator.CompareToKey(nullptr, 0, &other);
    // Neither row has a compared piece, so the names cannot decide. A sort needs a strict order:
    // two different rows must not be equal, exchanging them must turn the sign, and a row equals
    // only itself.
    EXPECT_NE(comparator.Compare(one, two, 0, 0), 0);
    EXPECT_EQ(comparator.Compare(one, two, 0, 0), -comparator.Compare(two, one, 0, 0));
    EXPECT_EQ(comparator.Compare(one, one, 0, 0), 0);
}

TEST_F(CRailsetComparisonTest, AResultKindOutsideTheFourIsAnInternalErrorWithoutIcons)
{
    auto piece = StraightElement(10.0, "G1");
    CCIGCompRes record;
    record.currentCIG = piece.get();
    record.result = 7;
    CCompDataItem row(1, record, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Filled beforehand, so that the call can be seen to clear it.
    std::filesystem::path icon = "unchanged";
    EXPECT_EQ(row.GetDefaultIcon(&icon, CCompDataItem::kColumnCurrent), 0);
    EXPECT_TRUE(icon.empty());
    // A null target is answered with -50, while the unknown kind above still returned 0 with an
    // empty path.
    EXPECT_EQ(row.GetDefaultIcon(nullptr, CCompDataItem::kColumnCurrent), -50);
    const auto alerts = Alerts();
    // Building the row and asking twice for an icon give three alerts between them; the first
    // names the value 7.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_NE(alerts[0].find("|Unsupported comparison result (7)"), std::string::npos) << alerts[0];
}

TEST_F(CRailsetComparisonTest, APercentSignInThePathIsShownAsItIs)
{
    OpenThreePieces();
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    // If the path were used as a format string, %s and %d would ask for arguments that are not
    // there and the text would change.
    const auto other = WriteOther("100%s %d track.rset", std::move(pieces));
    Do([this, other](LWindow& window) {
        EXPECT_EQ(PaneText(window, pane_CmpComparedPath), "\"" + other.string() + "\"");
        EXPECT_EQ(PaneText(window, pane_CmpCurrentPath), "\"" + (mFolder / "current.rset").string() + "\"");
    });
    ClickOn(900);
    Compare(other);
}

TEST_F(CRailsetComparisonTest, AFileThatIsNoLibraryIsToldAndOpensNoDialog)
{
    OpenThreePieces();
    const auto garbage = mFolder / "notes.rset";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before Compare opens it.
    std::ofstream(garbage) << "These are no pieces.";
    Compare(garbage);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(130, 132)}));
    // Bounds are saved by a dialog that has been open, so their absence confirms that none was.
    EXPECT_FALSE(Comparison().HasSavedBounds());
}

TEST_F(CRailsetComparisonTest, LibrariesWithoutACommonPieceGiveTheirAlertAndClose)
{
    OpenThreePieces();
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    // X1 is built with the same 188 as G1 in the library, so an equal shape under another name
    // does not count as a common piece.
    pieces.push_back(StraightElement(188.0, "X1"));
    Compare(WriteOther("other.rset", std::move(pieces)));
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(80, 81)}));
    EXPECT_EQ(Comparison().GetDialog(), nullptr);
}

TEST_F(CRailsetComparisonTest, TheNextDialogOpensWhereTheLastOneWasLeft)
{
    OpenThreePieces();
    SRect32 moved;
    // The variable is captured by reference because this step fills it and the step of the second
    // comparison reads it; both run before the test ends.
    Do([&moved](LWindow& window) {
        const SRect32 bounds = window.GetGlobalBounds();
        // The edges move by different amounts, so position and size both change: 20 down and 30 to
        // the right, 60 - 20 = 40 higher and 80 - 30 = 50 wider.
        moved = SRect32{bounds.top + 20, bounds.left + 30, bounds.bottom + 60, bounds.right + 80};
        window.DoSetBounds(moved);
    });
    ClickOn(900);
    Compare(mLibrary->GetFile());
    Do([&moved](LWindow& window) {
        const SRect32 bounds = window.GetGlobalBounds();
        EXPECT_EQ(bounds.Width(), moved.Width());
        EXPECT_EQ(bounds.Height(), moved.Height());
        EXPECT_EQ(bounds.left, moved.left);
        EXPECT_EQ(bounds.top, moved.top);
    });
    ClickOn(900);
    Compare(mLibrary->GetFile());
}

TEST_F(CRailsetComparisonTest, TheCommandAsksForTheFileAndNeedsALibrary)
{
    // No library is open yet, so the command stops at its alert and never asks for a file.
    ULibraryCommands::CompareWithRailset(mApplication.get());
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(55, 56)}));
    OpenThreePieces();
    // Leaves just the entries of the next call, so that the two choosers can be counted.
    CServiceRecorder::Instance().Clear();
    // No file has been chosen for this call, so it ends after asking and needs no steps for a
    // dialog.
    ULibraryCommands::CompareWithRailset(mApplication.get());
    // The dialog starts in the open library's folder.
    const auto choosers = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_EQ(choosers[0].kind, "folder");
    EXPECT_EQ(std::filesystem::path(choosers[0].text), mLibrary->GetFile().parent_path());
    EXPECT_EQ(choosers[1].title, Text(300, 57));
    // Supplies the answer for the next request, after which the dialog opens and button 900 closes
    // it.
    ChooseFile(mLibrary->GetFile());
    ClickOn(900);
    ULibraryCommands::CompareWithRailset(mApplication.get());
    EXPECT_TRUE(Comparison().HasSavedBounds());
}
} // namespace
