/*
 * Runs a sorted two-column browser in a Qt window and checks that the browser, its model and the
 * tree view agree on order, selection, editing, column widths and removed rows. The fixture builds
 * one window with three rows and keeps plain pointers to the parts inside it. Clicks are played as
 * scripts through the event loop, while keys go straight to an open editor. Results are read from
 * the browser, the view and the messages a listener collected. Column fitting waits for the loop's
 * turn or a paint, so a test lets one happen before it reads a fitted width.
 */
#include "support/DataBrowserRows.h"
#include "support/WindowFixture.h"

#include "platform/framework/IControlImp.h"
#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LListener.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtDataBrowserModel.h"
#include "platform/qt/CQtEventScript.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr DataBrowserPropertyID kName = kRowName;
constexpr DataBrowserPropertyID kCount = kRowCount;
using CRow = CTestRow;
using CRowComparator = CTestRowComparator;

// Writes the browser's messages down as text, in the order they come, so that a test can compare
// the whole sequence at once. Messages not named in the chain below leave the word null and are
// dropped.
class CHeard : public LListener
{
public:
    std::vector<std::string> heard;
    void ListenToMessage(MessageT message, void* ioParam) override
    {
        const char* what = message == kDataBrowserItemSelected        ? "selected "
                           : message == kDataBrowserItemDeselected    ? "deselected "
                           : message == kDataBrowserEditStarted       ? "edit started "
                           : message == kDataBrowserEditStopped       ? "edit stopped "
                           : message == kDataBrowserItemDoubleClicked ? "double-clicked "
                                                                      : nullptr;
        if (what != nullptr) {
            // The casts hold because the rows of these tests are CRow or derived from it. The name
            // is copied into the entry, which therefore outlives its row.
            heard.push_back(what + static_cast<CRow*>(static_cast<LDataBrowserItem*>(ioParam))->name);
        }
    }
};

class CQtDataBrowserTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document, 1, SRect32{100, 100, 400, 500}), nullptr);
        SDataBrowserInfo info;
        // The widths 150 and 80 add up to the 230 that the fitting tests take off the viewport's
        // width. Only Count carries the mutable flag, and the editing test works in that column.
        info.columns = {{kName, kDataBrowserTextType, kDataBrowserListViewDefaultColumnFlags, "Name", 150},
                        {kCount, kDataBrowserTextType,
                         kDataBrowserListViewDefaultColumnFlags | kDataBrowserPropertyIsMutable, "Count", 80}};
        // At most one row is selected, and a click can't take the last selection away. Removing
        // the selected row still can.
        info.selectionFlags = kDataBrowserSelectOnlyOne | kDataBrowserNeverEmptySelectionSet;
        // The window takes ownership in the next statement; mBrowser stays behind as a plain
        // pointer for the tests.
        mBrowser = new LDataBrowser(Pane(7, 10, 10, 300, 250), info, mWindow.get());
        mWindow->AdoptSubPane(std::unique_ptr<LPane>(mBrowser));
        mWindow->Show();
        mBrowser->SetComparator(std::make_unique<CRowComparator>());
        mBrowser->SetSortProperty(kName);
        for (auto [name, count] : {std::pair{"Points", 3}, std::pair{"Curves", 12}, std::pair{"Straights", 7}}) {
            mBrowser->AddItem(std::make_unique<CRow>(name, count));
        }
        // Added after the rows and the sort are in place, so that what it hears comes from the
        // test's own steps.
        mBrowser->AddListener(&mHeard);
        // A cast to a reference throws when the control has another implementation, so no test
        // goes on with a wrong view or model.
        auto& imp = dynamic_cast<CQtDataBrowser&>(mBrowser->GetControlImp());
        mView = imp.GetView();
        mModel = imp.GetModel();
    }

    void TearDown() override
    {
        // The browser still has mHeard as its listener. Members are destroyed in reverse order,
        // mHeard before mWindow, so the window is closed here while the listener still exists.
        mWindow.reset();
        CWindowFixture::TearDown();
    }

    // The names in the view's rows, top to bottom.
    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        // Asks the model and not the painted view, so the order can be read before the rows are
        // laid out.
        for (int row = 0; row < mModel->rowCount(); ++row) {
            names.push_back(mModel->index(row, 0).data().toString().toStdString());
        }
        return names;
    }

    // The window's port point in the middle of a cell, or of a column's header.
    SPoint32 PortPointOf(const QModelIndex& index) const
    {
        // visualRect answers in the viewport's coordinates, not the view's, hence the viewport as
        // the widget to map from.
        return ToPort(mView->viewport(), mView->visualRect(index).center());
    }
    SPoint32 HeaderPoint(int section) const
    {
        QHeaderView* header = mView->header();
        // With the columns at 150 and 80, the middle of section 1 is at 150 + 40 = 190 in the
        // header.
        return ToPort(header, QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                     header->height() / 2));
    }
    SPoint32 ToPort(QWidget* widget, const QPoint& point) const
    {
        // mapTo needs the widget to lie inside the host. The host's own coordinates are taken as
        // the window's port.
        QPoint port = widget->mapTo(static_cast<QWidget*>(mWindow->GetHost().GetNativeHandle()), point);
        return SPoint32{port.x(), port.y()};
    }
    // Gives the first row of that name, or null when there is none.
    CRow* RowNamed(const std::string& name) const
    {
        for (LDataBrowserItem* item : mBrowser->GetItems()) {
            if (static_cast<CRow*>(item)->name == name) {
                return static_cast<CRow*>(item);
            }
        }
        return nullptr;
    }

    // Runs the loop until a turn finds nothing more to handle, so the effects of the whole script
    // are in place on return. The script belongs to the caller and is taken out of the loop before
    // that.
    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    // The open editor (closed ones wait hidden for their deletion).
    QLineEdit* OpenEditor() const
    {
        for (QLineEdit* editor : mView->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }

    // Sends the press and the release directly to the widget, so neither the focus nor a running
    // loop matters, and the outcome can be checked right after the call.
    static void SendKey(QWidget* widget, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        // The editor commits its text in a call it posts to itself.
        QCoreApplication::sendPostedEvents();
    }

    // Owns the browser and, through it, the view and the model. The three plain pointers below are
    // good only until this is reset.
    std::unique_ptr<LWindow> mWindow;
    LDataBrowser* mBrowser = nullptr;
    QTreeView* mView = nullptr;
    CQtDataBrowserModel* mModel = nullptr;
    CHeard mHeard;
};

TEST_F(CQtDataBrowserTest, TheViewShowsTheComparatorsOrderAndAHeaderClickSortsByItsColumn)
{
    ASSERT_NE(mView, nullptr);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Curves", "Points", "Straights"}));

    CQtEventScript script;
    script.QtClick(*mWindow, HeaderPoint(1));
    Play(script);
    EXPECT_EQ(mBrowser->GetSortProperty(), kCount);
    // By count the rows are 3, 7 and 12, so a first click on a new column sorts upwards.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Points", "Straights", "Curves"}));
    EXPECT_EQ(mView->header()->sortIndicatorSection(), 1);

    // Again on the same column: the other way round.
    CQtEventScript again;
    again.QtClick(*mWindow, HeaderPoint(1));
    Play(again);
    EXPECT_EQ(mBrowser->GetSortOrder(), kDataBrowserOrderDecreasing);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Curves", "Straights", "Points"}));
}

TEST_F(CQtDataBrowserTest, ClicksSelectOneRowAndTheLastSelectedRowStays)
{
    CQtEventScript script;
    // All three points are worked out before the first click is played. That works because
    // selecting a row doesn't move any: Curves, Points and Straights stay at 0, 1 and 2.
    script.QtClick(*mWindow, PortPointOf(mModel->index(1, 0)));
    script.QtClick(*mWindow, PortPointOf(mModel->index(2, 1)));
    // Command-click on the selected row would leave none selected.
    script.QtClick(*mWindow, PortPointOf(mModel->index(2, 0)), Qt::ControlModifier);
    Play(script);

    // The old row is reported as deselected before the new one is selected, and the Command-click
    // adds no message.
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"selected Points", "deselected Points", "selected Straights"}));
    EXPECT_EQ(mBrowser->GetSelectedItems(), (std::vector<LDataBrowserItem*>{RowNamed("Straights")}));
    // The view keeps a selection of its own, which has to match the browser's.
    QModelIndexList shown = mView->selectionModel()->selectedRows();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(CQtDataBrowserModel::ItemOf(shown.front()), RowNamed("Straights"));
}

TEST_F(CQtDataBrowserTest, AnEditedCellReachesItsItemAndMovesTheRowAndEscapeKeepsTheOldValue)
{
    // Sorted by count, an edit of the count can move its row: 3, 7, 12 becomes 7, 12, 42, and
    // Points goes from the first place to the last.
    mBrowser->SetSortProperty(kCount);
    CRow* points = RowNamed("Points");
    ASSERT_TRUE(mBrowser->OpenEditSession(points, kCount));
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "3");
    editor->setText("42");
    SendKey(editor, Qt::Key_Return);

    EXPECT_FALSE(mBrowser->IsEditing());
    EXPECT_EQ(points->count, 42);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Straights", "Curves", "Points"}));
    EXPECT_EQ(mModel->index(2, 1).data().toString().toStdString(), "42");

    CRow* curves = RowNamed("Curves");
    ASSERT_TRUE(mBrowser->OpenEditSession(curves, kCount));
    // Looked up again because the first session's editor is closed and may already be deleted.
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("1");
    SendKey(editor, Qt::Key_Escape);
    EXPECT_FALSE(mBrowser->IsEditing());
    EXPECT_EQ(curves->count, 12);
    // An edit that is kept and one that is dropped send the same two messages; only the item's
    // value tells them apart.
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"edit started Points", "edit stopped Points",
                                                      "edit started Curves", "edit stopped Curves"}));
}

TEST_F(CQtDataBrowserTest, RoomTheColumnsLeaveGoesToAColumnWhoseTextIsCut)
{
    // Name 150, count 80: the short names fit.
    EXPECT_EQ(mView->columnWidth(0), 150);
    // 230 is 150 + 80, the columns as the browser has them. In a viewport 290 wide, room would be
    // 60 and the name column would grow to 210.
    const int room = mView->viewport()->width() - 230;
    ASSERT_GT(room, 0);
    mBrowser->AddItem(std::make_unique<CRow>("Straights and curves of the yard beyond the station", 1));
    // Rows changed: the columns are fitted when the view paints next.
    mView->grab();
    EXPECT_EQ(mView->columnWidth(0), 150 + room) << "the name takes all the room there is";
    EXPECT_EQ(mView->columnWidth(1), 80);
    EXPECT_EQ(mBrowser->GetColumnWidth(kName), 150) << "the browser keeps its own width";
    // Without the long name the column is as the browser has it again.
    mBrowser->RemoveItem(RowNamed("Straights and curves of the yard beyond the station"));
    mView->grab();
    EXPECT_EQ(mView->columnWidth(0), 150);
}

// A list filled row by row fits its columns once, when the changes of the event loop's turn
// are done; a narrower view hands out its room again from what the rows were measured to need.
TEST_F(CQtDataBrowserTest, ColumnsFitOnceTheRowsOfATurnSettleAndAgainInANarrowerView)
{
    for (int row = 0; row < 200; ++row) {
        mBrowser->AddItem(std::make_unique<CRow>("Ballast " + std::to_string(row), row));
    }
    const std::string longName = "Straights and curves of the yard beyond the station";
    mBrowser->AddItem(std::make_unique<CRow>(longName, 1));
    EXPECT_EQ(mView->columnWidth(0), 150) << "not fitted while the rows are still coming";
    QCoreApplication::processEvents();
    const int room = mView->viewport()->width() - 230;
    ASSERT_GT(room, 0);
    EXPECT_EQ(mView->columnWidth(0), 150 + room);

    // A narrower view: less room, all of it to the cut name.
    mBrowser->ResizeFrameBy(-20, 0, true);
    QCoreApplication::processEvents();
    // Count keeps its 80 and the name gets the rest. No row changed here, so the narrower view
    // alone has to bring about the new fit.
    EXPECT_EQ(mView->columnWidth(0), mView->viewport()->width() - 80);

    mBrowser->RemoveItem(RowNamed(longName));
    QCoreApplication::processEvents();
    EXPECT_EQ(mView->columnWidth(0), 150);
}

// A row that counts the view's questions about its flags, which it asks of every row it
// lays out.
class CCountedRow : public CRow
{
public:
    using CRow::CRow;
    // One count shared by all rows, so a test sets it to zero just before the step it measures.
    static inline int sFlagsAsked = 0;
    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override
    {
        // Only reads of the flag are counted. The call then goes on to CRow, so the row behaves
        // like any other.
        if (!setValue && property == kDataBrowserItemIsActiveProperty) {
            ++sFlagsAsked;
        }
        return CRow::GetSetData(property, data, setValue);
    }
};

// A new sort of a shown list keeps the fitted columns without laying every row out at once
// for the sort indicator: the rows take the room they took, and the view lays them out when
// it paints.
TEST_F(CQtDataBrowserTest, ASortKeepsTheFittedColumnsWithoutLayingTheRowsOutAtOnce)
{
    // The counts run against the names: row 0 has 500 and row 499 has 1. Sorted by count, "Ballast
    // 499" comes first and the long name, with 1000, last.
    for (int row = 0; row < 500; ++row) {
        mBrowser->AddItem(std::make_unique<CCountedRow>("Ballast " + std::to_string(row), 500 - row));
    }
    const std::string longName = "Straights and curves of the yard beyond the station";
    mBrowser->AddItem(std::make_unique<CCountedRow>(longName, 1000));
    // The fitting and the first painting are finished here, so the count below starts from a
    // settled view.
    QCoreApplication::processEvents();
    mView->grab();
    const int fitted = mView->columnWidth(0);
    ASSERT_GT(fitted, 150);

    CCountedRow::sFlagsAsked = 0;
    mBrowser->SetSortProperty(kCount);
    // The list holds 504 rows, and laying them all out would ask at least once for each. The limit
    // of 50 leaves room for questions about a few rows.
    EXPECT_LT(CCountedRow::sFlagsAsked, 50) << "the sort laid the rows out";
    EXPECT_EQ(mView->columnWidth(0), fitted);
    // The sorted rows are laid out by this paint, which must not change the width either.
    mView->grab();
    EXPECT_EQ(mView->columnWidth(0), fitted);
    EXPECT_EQ(ShownNames().front(), "Ballast 499");
    EXPECT_EQ(ShownNames().back(), longName);
    EXPECT_TRUE(mView->header()->isSortIndicatorShown());
    EXPECT_EQ(mView->header()->sortIndicatorSection(), 1);

    // Rows removed in the turn of a sort are laid out for the fitting as before.
    mBrowser->RemoveItem(RowNamed(longName));
    mBrowser->SetSortProperty(kName);
    QCoreApplication::processEvents();
    mView->grab();
    EXPECT_EQ(mView->columnWidth(0), 150);
}

TEST_F(CQtDataBrowserTest, RowsLeaveTheViewBeforeTheirItemsGo)
{
    mBrowser->SelectItem(RowNamed("Points"));
    // The plain pointer leaves the row with the test, unlike the unique_ptr form used elsewhere.
    // Destroying the row has to take it out of the browser and the model, bringing 4 rows back to
    // 3.
    auto borrowed = std::make_unique<CRow>("Ballast", 1);
    mBrowser->AddItem(borrowed.get());
    EXPECT_EQ(mModel->rowCount(), 4);
    borrowed.reset();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Curves", "Points", "Straights"}));
    mBrowser->RemoveItem(RowNamed("Points"));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Curves", "Straights"}));
    // Points was the selected row. Its removal leaves nothing selected in the view, in spite of
    // the never-empty flag, and no neighbour takes its place.
    EXPECT_TRUE(mView->selectionModel()->selectedRows().isEmpty());
    mBrowser->RemoveAllItems();
    EXPECT_EQ(mModel->rowCount(), 0);
    // The view paints what is left without touching a freed item.
    mView->grab();
}
} // namespace
