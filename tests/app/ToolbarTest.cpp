// The toolbar: its segments and their layout, its command buttons and the enablers.
#include "ToolbarFixture.h"

#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "app/Toolbar/CTBEnablerAttachments.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/Toolbar/CToolbarCmdControl.h"
#include "app/UCommandTable.h"
#include "support/CEnglishTexts.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"
#include "ui/toolkit/toolbar/CToolbarRotateControl.h"

#include <string>
#include <vector>

namespace
{
// The pane of the command's toolbar button, as the command table places it.
PaneIDT ButtonOf(CommandT command)
{
    const SCommandRow* row = UCommandTable::Find(command);
    // The pane ID is worked out from the label of the command's row; 0 stands for a command
    // without a row.
    return row != nullptr ? CommandButtonPane(row->button.label) : 0;
}

void ShowOnly(CQVPrefs& prefs, std::vector<int> segments, bool large)
{
    // The order of this array is the segment numbering: 0 File, 1 View, 2 Edit, 3 Tools, 4
    // Elements, 5 Attributes. The numbers passed in index it directly, so they have to lie in 0 to
    // 5.
    bool* shows[] = {&prefs.toolbarShowFile,  &prefs.toolbarShowView,     &prefs.toolbarShowEdit,
                     &prefs.toolbarShowTools, &prefs.toolbarShowElements, &prefs.toolbarShowAttributes};
    for (bool* show : shows) {
        *show = false;
    }
    for (int id : segments) {
        *shows[id] = true;
    }
    prefs.toolbarLargeIcons = large;
}

// Records the commands that reach it as the target.
class CCommandRecorder : public LCommander
{
public:
    CCommandRecorder() : LCommander(nullptr) {}
    // Returning true for each command ends its way here, so nothing the recorder receives travels
    // on to another commander.
    bool ObeyCommand(CommandT command, void*) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<CommandT> commands;
};

// Gives the tests a toolbar of a chosen width and a way to send the status messages the enablers
// act on. The width has to be set before Build, because creating the toolbar lays the segments out
// in the width the window has then; later changes to the preferences take effect through
// ReconfigureToolbar.
class ToolbarTest : public CToolbarFixture
{
protected:
    void SetToolbarWidth(std::int32_t width)
    {
        SRect32 bounds = mToolbar->GetGlobalBounds();
        // The left edge stays and the right one moves, so the height is left to the toolbar's own
        // layout.
        bounds.right = bounds.left + width;
        mToolbar->DoSetBounds(bounds);
    }

    SPoint32 Location(std::int32_t segment) const { return Segment(segment)->GetLocationInSuperImage(); }

    // The status query of one command as the application passes it to its attachments.
    void TellStatus(CommandT command, bool enabled)
    {
        SCommandStatus status;
        status.command = command;
        // The status points at this function's own copy of the flag, which lives just as long as
        // the call; anything an attachment writes to it is dropped.
        status.enabled = &enabled;
        App().ExecuteAttachments(CTBControlEnablerAttachment::kMsgToolbarCommandStatus, &status);
    }
};

TEST_F(ToolbarTest, SegmentsAreSizedByTheirButtonsAndIconSize)
{
    struct SCase
    {
        bool large;
        int segment;
        // For example, File has seven buttons: small ones give 10 + 7 x 26 - 2 + 10 = 200, large
        // ones 10 + 7 x 42 - 2 + 10 = 312.
        SDimension32 size;
    };
    // 10 + n x (24 or 40 + 2) - 2 + 10 wide, 24 or 40 + 20 high.
    const SCase cases[] = {{false, 0, {200, 44}}, {true, 0, {312, 60}}, {false, 3, {330, 44}}, {true, 5, {102, 60}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.segment);
        SCOPED_TRACE(c.large);
        // Each case starts from a new window. The manager is reset while the old window still
        // exists, and the new one is registered and widened before Build fills it.
        CQVToolbarManager::Instance().Reset();
        mToolbar = nullptr;
        CStatusBar::Instance().Reset();
        mToolbar = LWindow::MakeWindow(CQVWindows::kToolbar, &App());
        CQVWindows::Instance().RegisterWindow(CQVWindows::kToolbar, mToolbar.get());
        // The widest case is 330, so at 2000 the segment stays in a single row and the height is
        // that row plus the 20 of the status line, such as 20 + 44 = 64.
        SetToolbarWidth(2000);
        Build([&](CQVPrefs& prefs) { ShowOnly(prefs, {c.segment}, c.large); });
        EXPECT_EQ(Segment(c.segment)->GetFrameSize(), c.size);
        EXPECT_EQ(ToolbarSize().height, 20 + c.size.height);
        // The first button: margin 10, square.
        const PaneIDT firstPane = CToolbarBuilder::GetSegmentButtons(c.segment)[0]->pane;
        LPane* first = Segment(c.segment)->FindPaneByID(firstPane);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetLocationInSuperImage(), (SPoint32{10, 10}));
        EXPECT_EQ(first->GetFrameSize().width, c.large ? 40 : 24);
    }
}

TEST_F(ToolbarTest, WithEverySegmentHiddenTheToolbarIsOnlyTheStatusLine)
{
    SetToolbarWidth(1000);
    Build([](CQVPrefs& prefs) { ShowOnly(prefs, {}, false); });
    EXPECT_EQ(ToolbarSize(), (SDimension32{1000, 20}));
    for (int id = 0; id < CToolbarBuilder::kSegmentCount; ++id) {
        // Hidden segments are created all the same and are just not visible, which is why
        // ReconfigureToolbar can show them later without the toolbar being created again.
        ASSERT_NE(Segment(id), nullptr);
        EXPECT_FALSE(Segment(id)->IsVisible());
    }
    // Showing them again grows the window; hiding them shrinks it.
    ShowOnly(App().Prefs(), {0, 1}, true);
    CQVToolbarManager::Instance().ReconfigureToolbar();
    // 80 is the status line's 20 plus one row of large icons, 40 + 20. File at 312 and View at 186
    // fit side by side in a width of 1000.
    EXPECT_EQ(ToolbarSize().height, 80);
    ShowOnly(App().Prefs(), {}, true);
    CQVToolbarManager::Instance().ReconfigureToolbar();
    EXPECT_EQ(ToolbarSize().height, 20);
}

TEST_F(ToolbarTest, SegmentsThatDoNotFitStartANewRow)
{
    SetToolbarWidth(400);
    // File 200, View 122, Edit 164 wide: Edit starts the second row.
    Build([](CQVPrefs& prefs) { ShowOnly(prefs, {0, 1, 2}, false); });
    // The first row takes 200 + 122 = 322 of the 400 pixels; Edit's 164 would bring it to 486, so
    // Edit moves down by the row height of 44.
    EXPECT_EQ(Location(0), (SPoint32{0, 0}));
    EXPECT_EQ(Location(1), (SPoint32{200, 0}));
    EXPECT_EQ(Location(2), (SPoint32{0, 44}));
    EXPECT_EQ(ToolbarSize(), (SDimension32{400, 20 + 44 + 44}));
    EXPECT_TRUE(Segment(2)->IsVisible());
    EXPECT_FALSE(Segment(3)->IsVisible());
}

TEST_F(ToolbarTest, AWindowNarrowerThanTheFirstSegmentLeavesTheFirstRowEmpty)
{
    SetToolbarWidth(150);
    Build([](CQVPrefs& prefs) { ShowOnly(prefs, {0}, false); });
    // The wrap makes no exception for the first segment of a row: 200 does not fit in 150, so File
    // moves down by 44 although nothing stands before it.
    EXPECT_EQ(Location(0), (SPoint32{0, 44}));
    EXPECT_EQ(ToolbarSize().height, 64);
}

TEST_F(ToolbarTest, ButtonsAreOfTheirRowsKindWithTheirLabels)
{
    Build();
    for (const STBButton& def : CToolbarBuilder::Buttons()) {
        SCOPED_TRACE(def.pane);
        // The window is pane 3000 itself: the buttons are looked for in the segments.
        CToolbarControl* button = nullptr;
        // The search stops at the first segment that holds the pane; a button found nowhere stays
        // null, which is right for the spare alone.
        for (int id = 0; id < CToolbarBuilder::kSegmentCount && button == nullptr; ++id) {
            button = dynamic_cast<CToolbarControl*>(Segment(id)->FindPaneByID(def.pane));
        }
        if (def.segment == tbseg_None) {
            // The spare belongs to no segment.
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), CEnglishTexts::Text(def.label.list, def.label.item));
        EXPECT_FALSE(button->GetLabel().empty());
        auto* command = dynamic_cast<CToolbarCmdControl*>(button);
        // The branches run from the particular to the general: the three panes with a control
        // class of their own come first, then the rows with a command, and last the tool buttons
        // and the rest, which have none.
        if (def.pane == pane_ColorButton) {
            EXPECT_NE(dynamic_cast<CToolbarColorCtrl*>(button), nullptr);
            EXPECT_EQ(dynamic_cast<CToolbarLineWidthCtrl*>(button), nullptr);
        } else if (def.pane == pane_LineWidthButton) {
            EXPECT_NE(dynamic_cast<CToolbarLineWidthCtrl*>(button), nullptr);
        } else if (def.pane == pane_RotateButton) {
            EXPECT_NE(dynamic_cast<CToolbarRotateControl*>(button), nullptr);
            EXPECT_EQ(button->GetValueMessage(), 3333);
        } else if (def.command != 0) {
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->GetCommand(), def.command);
            // A command button does not report to the application as a listener; its click goes to
            // the current target as a command. The buttons without a command, in the last branch,
            // do have the application as their listener.
            EXPECT_FALSE(button->HasListener(&App()));
        } else {
            EXPECT_EQ(command, nullptr);
            // Just the tool buttons stay pressed, so a button must be a toggle exactly when its
            // pane lies in the tool range, both ends included.
            EXPECT_EQ(button->IsToggle(), def.pane >= CToolMode::kFirstToolButtonID &&
                                              def.pane <= CToolMode::kFirstToolButtonID + CToolMode::kLastUserTool);
            EXPECT_TRUE(button->HasListener(&App()));
        }
    }
}

// Each button's label follows from its command, tool or control, in the order the segments
// show them.
TEST_F(ToolbarTest, EachButtonShowsTheLabelOfItsCommandOrTool)
{
    Build();
    struct SCase
    {
        PaneIDT pane;
        const char* label;
    };
    const SCase cases[] = {
        {ButtonOf(cmd_New), "New Worksheet"},
        {ButtonOf(cmd_Open), "Open Worksheet"},
        {ButtonOf(cmd_Clear), "Delete Selection"},
        {pane_UndoButton, "Undo"},
        {pane_RedoButton, "Redo"},
        {ButtonOf(cmd_Group), "Group"},
        {ButtonOf(cmd_EditElement), "Edit Element"},
        {pane_RotateButton, "Rotate Elements (hold for an angle)"},
        {CToolMode::kFirstToolButtonID + kToolArrow, "Arrow: select and move elements"},
        {CToolMode::kFirstToolButtonID + kToolLine, "Line"},
        {pane_LineWidthButton, "Line Width (hold to choose a width)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Searching from the window works for these panes, as none of them shares the window's own
        // ID of 3000.
        auto* button = dynamic_cast<CToolbarControl*>(Pane(c.pane));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), c.label);
    }
    // The File segment's order, as it has always been.
    std::vector<std::string> file;
    // The labels are compared as one list, so a button that is added, missing or moved makes the
    // test fail.
    for (const STBButton* button : CToolbarBuilder::GetSegmentButtons(CToolbarBuilder::kSegmentFile)) {
        file.push_back(CEnglishTexts::Text(button->label.list, button->label.item));
    }
    EXPECT_EQ(file, (std::vector<std::string>{"Open Worksheet", "Save Worksheet", "New Worksheet", "Close Worksheet",
                                              "Print", "Part List", "Stock"}));
}

TEST_F(ToolbarTest, ACommandButtonHasTheTargetProcessItsCommand)
{
    Build();
    CCommandRecorder target;
    // The recorder takes the application's place as the target, so that the clicks below show what
    // a button sends and where.
    LCommander::SwitchTarget(&target);
    dynamic_cast<LControl*>(Pane(ButtonOf(cmd_PartList)))->SimulateHotSpotClick(1);
    dynamic_cast<LControl*>(Pane(ButtonOf(cmd_MoveDialog)))->SimulateHotSpotClick(1);
    // A tool button tells the application, not the target.
    dynamic_cast<LControl*>(Pane(CToolMode::kFirstToolButtonID + kToolHand))->SimulateHotSpotClick(1);
    // The recorder is a local object, so the target is handed back to the application before it
    // goes out of scope.
    LCommander::SwitchTarget(&App());
    // The click on the hand tool must leave no entry here; its effect shows in the tool mode
    // instead.
    EXPECT_EQ(target.commands, (std::vector<CommandT>{cmd_PartList, cmd_MoveDialog}));
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolHand);
}

TEST_F(ToolbarTest, CommandButtonsFollowTheStatusOfTheirCommand)
{
    Build();
    // Buttons of a floating window follow their commands while it is shown (and so active).
    mToolbar->Show();
    mToolbar->HandleActivation(true);
    ASSERT_TRUE(Pane(ButtonOf(cmd_Group))->IsActive());
    LPane* group = Pane(ButtonOf(cmd_Group));
    LPane* ungroup = Pane(ButtonOf(cmd_Ungroup));
    // Each message concerns one command: switching Group off must leave Ungroup enabled, and the
    // next two messages then swap the two states.
    TellStatus(cmd_Group, false);
    EXPECT_FALSE(group->IsEnabled());
    EXPECT_TRUE(ungroup->IsEnabled());
    TellStatus(cmd_Ungroup, false);
    TellStatus(cmd_Group, true);
    EXPECT_TRUE(group->IsEnabled());
    EXPECT_FALSE(ungroup->IsEnabled());
    // A hidden segment's buttons are left as they are.
    ShowOnly(App().Prefs(), {0}, false);
    CQVToolbarManager::Instance().ReconfigureToolbar();
    // The message would enable the button were it shown, so its remaining disabled proves that the
    // message passed it by.
    TellStatus(cmd_Ungroup, true);
    EXPECT_FALSE(ungroup->IsEnabled());
}

TEST_F(ToolbarTest, UndoAndRedoButtonsFollowTheUndoAttachmentSeparately)
{
    Build();
    // The enablers below are given a button and a flag but no undo attachment, so the shared
    // instance takes the place of the fixture's own. Posted actions then reach the one that the
    // enablers consult.
    App().RemoveAttachment(&mUndoer);
    CQVUndoAttachment* undoer = CQVUndoAttachment::Instance();
    App().AddAttachment(undoer);
    LControl* undo = dynamic_cast<LControl*>(Pane(3309));
    LControl* redo = dynamic_cast<LControl*>(Pane(3310));
    // The flag chooses the side an enabler follows: false for undo, true for redo.
    App().AdoptAttachment(std::make_unique<CTBUndoCtrlEnablerAttachment>(undo, false));
    App().AdoptAttachment(std::make_unique<CTBUndoCtrlEnablerAttachment>(redo, true));

    // The true in this message does not decide anything for these two buttons: with no action
    // posted, both have to go off.
    TellStatus(2320, true);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    std::vector<CDDItem*> circles = AddCircles(1);
    // The move is given the worksheet and an offset but no element, so the circle is selected
    // beforehand.
    circles[0]->Select(1);
    App().PostAction(std::make_unique<CIVA_MoveItemVec>(&Worksheet(), 10.0, 0.0));
    TellStatus(2320, true);
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    // Undoing the only action turns the pair round: nothing is left to undo, and the move can be
    // redone.
    App().ProcessCommand(cmd_Undo);
    TellStatus(2320, true);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_TRUE(redo->IsEnabled());

    // The shared instance is detached before it is deleted, so the application keeps no pointer to
    // a deleted attachment. The fixture's undoer then goes back for the teardown.
    App().RemoveAttachment(undoer);
    CQVUndoAttachment::DeleteInstance();
    App().AddAttachment(&mUndoer);
}

TEST_F(ToolbarTest, DrawingAPolygonDisablesTheColourAndLineWidthButtons)
{
    Build();
    LControl* color = dynamic_cast<LControl*>(Pane(3338));
    LControl* width = dynamic_cast<LControl*>(Pane(3339));
    App().AdoptAttachment(std::make_unique<CTBColorCtrlEnablerAttachment>(color));
    App().AdoptAttachment(std::make_unique<CTBLWCtrlEnablerAttachment>(width));
    std::vector<CDDItem*> circles = AddCircles(1);
    circles[0]->Select(1);

    TellStatus(2320, true);
    EXPECT_TRUE(color->IsEnabled());
    EXPECT_TRUE(width->IsEnabled());
    // Setting the static directly puts the enablers in the state of a drawing under way, without
    // clicking out a polygon.
    CDDItem::sActiveItem = circles[0];
    TellStatus(2320, true);
    EXPECT_FALSE(color->IsEnabled());
    EXPECT_FALSE(width->IsEnabled());
    // The static outlives the test, so it is cleared here; it would otherwise go on pointing at a
    // circle that is gone once the worksheet is released below.
    CDDItem::sActiveItem = nullptr;
    TellStatus(2320, true);
    EXPECT_TRUE(color->IsEnabled());
    EXPECT_TRUE(width->IsEnabled());

    // No worksheet: no colour to give, but a line width to choose for new shapes.
    EData.edWorksheet.reset();
    TellStatus(2320, true);
    EXPECT_FALSE(color->IsEnabled());
    EXPECT_TRUE(width->IsEnabled());
}
} // namespace
