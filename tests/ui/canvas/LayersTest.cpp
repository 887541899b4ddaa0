/*
 * Drives the layer palette, in the window built from the program's layouts, against the
 * worksheet's layer list. Most tests change the layers, have the palette rebuild from them, then
 * read back the rows, the button states and the messages a listener heard. The last ones send Qt
 * clicks and keys through the event loop to the tree view inside the list control. The palette is
 * reached through a shared instance, so what SetUp registers, installs and listens to has to be
 * undone in TearDown.
 */
#include "ui/canvas/ToolsFixture.h"

#include "support/ProgramLayouts.h"

#include "Source/Layers/CLayerList.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LControlPane.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Layers/CLayerListItem.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Services/CQVActionWindows.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeView>

namespace
{
// Keeps the messages in the order they came, so a test can check both that one was sent and that
// none was; the data pointer is ignored.
class CHeard : public LListener
{
public:
    std::vector<MessageT> messages;
    void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
};

// The document window, which takes the keys while it is the target.
class CKeyWindow : public LWindow
{
public:
    using LWindow::LWindow;
    std::vector<std::uint8_t> keys;
    // Keeps the character code alone and reports each key as handled, so it ends here.
    bool HandleKeyPress(const EventRecord& keyEvent) override
    {
        keys.push_back(std::uint8_t(keyEvent.message & charCodeMask));
        return true;
    }
};

class LayersTest : public CToolsFixture
{
protected:
    void SetUp() override
    {
        CToolsFixture::SetUp();
        // The layouts come first because the palette window is built from them. A failed assertion
        // here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(UseProgramLayouts());
        mPaletteWindow = CLayerPalette::MakeWindow(mApplication.get());
        ASSERT_NE(mPaletteWindow, nullptr);
        CQVWindows::Instance().RegisterWindow(CQVWindows::kLayerPalette, mPaletteWindow.get());
        ActionWindows::Install(&mActionWindows);
        Palette().AddListener(&mHeard);
    }

    void TearDown() override
    {
        // The listener is taken off while the palette still exists, and the window is unregistered
        // before it is destroyed, since CQVWindows was given its bare pointer.
        Palette().RemoveListener(&mHeard);
        ActionWindows::Install(nullptr);
        CLayerPalette::DeleteInstance();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kLayerPalette);
        mPaletteWindow.reset();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CToolsFixture::TearDown();
    }

    // These tests need the palette itself, which SetUp makes, not a replacement from the base
    // fixture.
    bool WantsLayerPaletteStandIn() const override { return false; }

    static CLayerPalette& Palette() { return CLayerPalette::Instance(); }
    static CLayerList& Layers() { return *Worksheet().GetLayerList(); }

    // Layers named A, B, ... (the worksheet's first layer is A), the one at active selected.
    static void MakeLayers(int count, int active)
    {
        Layers().GetLayerAtIndex(0)->SetName("A");
        for (int i = 1; i < count; ++i) {
            // Names repeat after 26 layers: i = 25 gives Z and i = 26 gives A again, so in the
            // cases with 98 and 99 layers a name does not identify a layer.
            Layers().AddLayer(std::string(1, char('A' + i % 26)).c_str());
        }
        Layers().SetActiveLayer(active);
        // Comes last, so that the rows and buttons are built from the final names and the final
        // active layer.
        Palette().RebuildFromLayerList(&Layers());
    }

    // One digit for each button in the order add, up, down, delete, 1 when enabled: "1011" means
    // that only Up is off.
    std::string Buttons() const
    {
        std::string state;
        for (PaneIDT id : {CLayerPalette::kAddButtonID, CLayerPalette::kUpButtonID, CLayerPalette::kDownButtonID,
                           CLayerPalette::kDeleteButtonID}) {
            state += mPaletteWindow->FindPaneByID(id)->IsEnabled() ? '1' : '0';
        }
        return state;
    }

    // The names from top to bottom as the list shows them, with "<" after a selected row, so one
    // comparison covers both order and selection.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        CLayerListControl* list = Palette().GetList();
        for (LDataBrowserItem* item : list->GetItems()) {
            rows.push_back(list->GetCellText(*item, kLayerNameProperty) + (item->IsSelected() ? "<" : ""));
        }
        return rows;
    }

    // Clicks the control directly, without the event loop, so its effects can be checked straight
    // after. The id must belong to a control in the palette window, as the cast is not checked.
    void Press(PaneIDT button)
    {
        dynamic_cast<LControlPane*>(mPaletteWindow->FindPaneByID(button))->SimulateHotSpotClick(1);
    }

    std::unique_ptr<LWindow> mPaletteWindow;
    // Installed by address, so it has to outlive the time between SetUp and the null install in
    // TearDown.
    CQVActionWindows mActionWindows;
    CHeard mHeard;
};
} // namespace

TEST_F(LayersTest, TheWindowIsBuiltFromItsLayoutWithItsTexts)
{
    EXPECT_EQ(mPaletteWindow->GetDescriptor(), "Layers");
    EXPECT_TRUE(mPaletteWindow->IsFloating());
    EXPECT_TRUE(mPaletteWindow->GetInfo().hideOnSuspend);
    EXPECT_EQ(mPaletteWindow->GetMinimumSize(), (SDimension32{220, 120}));
    EXPECT_EQ(mPaletteWindow->GetFrameSize(), (SDimension32{220, 240}));
    EXPECT_EQ(Palette().GetList(), mPaletteWindow->FindPaneByID(CLayerPalette::kListID));
    const std::pair<PaneIDT, const char*> buttons[] = {{CLayerPalette::kAddButtonID, "Add"},
                                                       {CLayerPalette::kUpButtonID, "Up"},
                                                       {CLayerPalette::kDownButtonID, "Down"},
                                                       {CLayerPalette::kDeleteButtonID, "Delete"}};
    for (const auto& [id, title] : buttons) {
        auto* button = dynamic_cast<LControlPane*>(mPaletteWindow->FindPaneByID(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->GetDescriptor(), title);
        // A button's value message equals its pane ID.
        EXPECT_EQ(button->GetValueMessage(), id);
        // The window opens at 220 by 240, so a button reaching past these edges would be cut off.
        const SRect32 frame = button->CalcPortFrameRect();
        EXPECT_LE(frame.right, 220) << id;
        EXPECT_LE(frame.bottom, 240) << id;
    }
}

TEST_F(LayersTest, TheButtonsFollowTheLayersAndTheActiveOne)
{
    struct SCase
    {
        int layers;
        int active;
        const char* buttons; // add, up, down, delete
    };
    // A single layer can be neither moved nor deleted. Index 0 is the top, so Up is off there, and
    // Down is off at the last index. With 99 layers Add is off as well, while 98 still allow one
    // more: {99, 98} is full and at the bottom, hence "0101".
    const SCase cases[] = {
        {1, 0, "1000"}, {3, 0, "1011"}, {3, 1, "1111"}, {3, 2, "1101"}, {98, 5, "1111"}, {99, 98, "0101"},
    };
    for (const SCase& c : cases) {
        // MakeLayers adds to the layers already there, so each case needs a new worksheet to reach
        // its exact count.
        EData.edWorksheet = std::make_unique<CWorksheet>();
        MakeLayers(c.layers, c.active);
        EXPECT_EQ(Buttons(), c.buttons) << c.layers << " layers, active " << c.active;
    }
    Palette().ClearLayerList();
    EXPECT_EQ(Buttons(), "0000");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LayersTest, ARowChosenBecomesTheActiveLayerAndADoubleClickAsksToRenameIt)
{
    MakeLayers(3, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B", "C<"}));
    CLayerListControl* list = Palette().GetList();
    // Calls the control's own selection handler with the first row, in place of a mouse click.
    list->ImpSelectionChanged({list->GetItems()[0]});
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "A");
    EXPECT_EQ(Buttons(), "1011");
    // Choosing a row changes the active layer without telling the listener; only the double-click
    // below sends a message.
    EXPECT_TRUE(mHeard.messages.empty());

    list->ImpDoubleClicked(list->GetItems()[1]);
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "B");
    EXPECT_EQ(mHeard.messages, std::vector<MessageT>{CLayerPalette::msg_RenameLayer});
}

TEST_F(LayersTest, UpAndDownMoveTheActiveLayerAndTheOtherButtonsAskTheApplication)
{
    MakeLayers(3, 1);
    Press(CLayerPalette::kUpButtonID);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"B<", "A", "C"}));
    EXPECT_EQ(Buttons(), "1011");
    // B is at index 0 after the Up, so two presses take it through index 1 to index 2. It stays
    // active all the way, which is why the second press still moves B and not its neighbour.
    Press(CLayerPalette::kDownButtonID);
    Press(CLayerPalette::kDownButtonID);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "C", "B<"}));
    EXPECT_EQ(Buttons(), "1101");
    // The moves are done without a message, whereas Add and Delete below are passed on as requests
    // to the listener.
    EXPECT_TRUE(mHeard.messages.empty());

    Press(CLayerPalette::kAddButtonID);
    Press(CLayerPalette::kDeleteButtonID);
    EXPECT_EQ(mHeard.messages, (std::vector<MessageT>{CLayerPalette::msg_AddLayer, CLayerPalette::msg_DeleteLayer}));
    // Without a list the palette hears nothing.
    Palette().ClearLayerList();
    mHeard.messages.clear();
    Press(CLayerPalette::kAddButtonID);
    EXPECT_TRUE(mHeard.messages.empty());
}

// Each row shows an eye while its layer is visible and a padlock while it is locked, in
// columns of their whole width beside a name that needs no horizontal scrolling.
TEST_F(LayersTest, TheFlagColumnsShowAnEyeForAVisibleAndAPadlockForALockedLayer)
{
    MakeLayers(4, 0);
    // The four rows cover each combination of the two flags: visible, hidden, visible and locked,
    // hidden and locked. The table of expected icons below follows the same order.
    Layers().GetLayerAtIndex(1)->SetVisible(false);
    Layers().GetLayerAtIndex(2)->SetLocked(true);
    Layers().GetLayerAtIndex(3)->SetVisible(false);
    Layers().GetLayerAtIndex(3)->SetLocked(true);
    // The flags were set on the layers themselves, after MakeLayers had filled the list.
    Palette().RebuildFromLayerList(&Layers());
    mPaletteWindow->Show();

    CLayerListControl* list = Palette().GetList();
    QTreeView* view = dynamic_cast<CQtDataBrowser&>(list->GetControlImp()).GetView();
    ASSERT_NE(view, nullptr);
    const int eye = 0;
    const int padlock = 1;
    // The same index is used for the list's columns and for the Qt model's, so the order is
    // settled before any cell is read.
    ASSERT_EQ(list->GetColumns()[eye].property, kLayerVisibleProperty);
    ASSERT_EQ(list->GetColumns()[padlock].property, kLayerLockedProperty);
    const struct
    {
        bool eye;
        bool padlock;
    } rows[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        LDataBrowserItem& item = *list->GetItems()[std::size_t(row)];
        // Only the file name is compared, and an empty path stands for a cell without an icon.
        EXPECT_EQ(list->GetCellIcon(item, kLayerVisibleProperty).filename(),
                  rows[row].eye ? "Eye.png" : std::filesystem::path());
        EXPECT_EQ(list->GetCellIcon(item, kLayerLockedProperty).filename(),
                  rows[row].padlock ? "Padlock.png" : std::filesystem::path());
        for (const auto& [column, shown] : {std::pair{eye, rows[row].eye}, std::pair{padlock, rows[row].padlock}}) {
            const QModelIndex cell = view->model()->index(row, column);
            const QIcon icon = view->model()->data(cell, Qt::DecorationRole).value<QIcon>();
            // A cell without an icon yields a null pixmap, so this checks what the view can draw
            // and not just the path the list reports.
            EXPECT_EQ(!icon.pixmap(16, 16).isNull(), shown) << "column " << column;
            EXPECT_FALSE(view->model()->data(cell, Qt::CheckStateRole).isValid()) << "no tick";
            EXPECT_GE(view->visualRect(cell).width(), 24) << "the whole column, column " << column;
            EXPECT_EQ(view->visualRect(cell).width(), view->columnWidth(column)) << "column " << column;
        }
    }
    // The header's length is the sum of the column widths; as long as it fits the viewport, no
    // horizontal scrolling is needed.
    EXPECT_LE(view->header()->length(), view->viewport()->width());
    mPaletteWindow->Hide();
}

TEST_F(LayersTest, EnterGoesOnFromTheList)
{
    MakeLayers(2, 0);
    CLayerListControl* list = Palette().GetList();
    const EventRecord enter = MakeKeyEvent(0, 3, 0, 0);
    // The window above the list has nothing for Enter either: not handled.
    EXPECT_FALSE(list->HandleKeyPress(enter));
    // The key leaves the active layer as it was.
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "A");
}

TEST_F(LayersTest, AClickInTheListSelectsItsRowAndLeavesTheTargetWithTheDocumentWindow)
{
    MakeLayers(3, 0);
    SWindowInfo info;
    info.kind = EWindowKind::Document;
    info.bounds = SRect32{300, 300, 700, 900};
    CKeyWindow document(info, mApplication.get());
    document.Show();
    document.Select();
    mPaletteWindow->Show();
    // Showing the palette must not have taken the target already, or the check after the click
    // would prove nothing about the click.
    ASSERT_EQ(LCommander::GetTarget(), &document);

    QTreeView* view = dynamic_cast<CQtDataBrowser&>(Palette().GetList()->GetControlImp()).GetView();
    ASSERT_NE(view, nullptr);
    // Column 2 holds the name, after the eye and the padlock. The cell's centre is in viewport
    // coordinates and is mapped to the window's native widget, because the scripted click is given
    // relative to the window.
    const QPoint row = view->viewport()->mapTo(static_cast<QWidget*>(mPaletteWindow->GetHost().GetNativeHandle()),
                                               view->visualRect(view->model()->index(2, 2)).center());
    CQtEventScript script;
    script.QtClick(*mPaletteWindow, SPoint32{row.x(), row.y()});
    // Keys typed while the palette is in front still belong to the document window.
    script.QtKey(*mPaletteWindow, Qt::Key_Up);
    script.QtKey(*mPaletteWindow, Qt::Key_Delete);
    // The events are only collected up to here; they are delivered by the turns below, which go on
    // until one is not handled.
    EventLoop::Get().PlayScript(&script);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    // The script is a local object, so the event loop must let go of it before the test returns.
    EventLoop::Get().PlayScript(nullptr);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B", "C<"}));
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "C");
    EXPECT_EQ(LCommander::GetTarget(), &document);
    // Had the list taken the Up key, the selection would have moved from C to B and the document
    // window would have received only the Delete.
    EXPECT_EQ(document.keys, (std::vector<std::uint8_t>{char_UpArrow, char_FwdDelete}));
    mPaletteWindow->Hide();
}

// A click on a row's eye hides its layer, a click on the place of its padlock locks it, each
// as the Layers menu does it (the same actions); the rows keep the height of their icons when
// the first row shows none.
TEST_F(LayersTest, AClickOnTheEyeOrThePadlockHidesOrLocksTheLayerAndRowsKeepTheirHeight)
{
    MakeLayers(3, 0);
    mPaletteWindow->Show();
    QTreeView* view = dynamic_cast<CQtDataBrowser&>(Palette().GetList()->GetControlImp()).GetView();
    ASSERT_NE(view, nullptr);
    // Measured while the first row still shows its eye, to compare with after that icon has gone.
    const int rowHeight = view->visualRect(view->model()->index(0, 2)).height();
    // Plays a script of one click and runs the loop until nothing more is handled, so the layers
    // and rows can be checked as soon as it returns.
    auto click = [&](int row, int column) {
        const QPoint at = view->viewport()->mapTo(static_cast<QWidget*>(mPaletteWindow->GetHost().GetNativeHandle()),
                                                  view->visualRect(view->model()->index(row, column)).center());
        CQtEventScript script;
        script.QtClick(*mPaletteWindow, SPoint32{at.x(), at.y()});
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    };

    click(0, 0);
    EXPECT_FALSE(Layers().GetLayerAtIndex(0)->GetIsVisible());
    EXPECT_FALSE(Layers().GetLayerAtIndex(0)->GetLocked());
    // The first layer is now hidden and unlocked, so its row has no icon at all, yet no row may
    // shrink.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(view->visualRect(view->model()->index(row, 2)).height(), rowHeight) << "row " << row;
    }
    click(1, 1);
    EXPECT_TRUE(Layers().GetLayerAtIndex(1)->GetLocked());
    EXPECT_TRUE(Layers().GetLayerAtIndex(1)->GetIsVisible());
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "B") << "the row clicked is the active one";
    EXPECT_TRUE(mHeard.messages.empty());

    // A click on the name only chooses the row.
    click(2, 2);
    EXPECT_TRUE(Layers().GetLayerAtIndex(2)->GetIsVisible());
    EXPECT_FALSE(Layers().GetLayerAtIndex(2)->GetLocked());
    mPaletteWindow->Hide();
}
