/*
 * Drives windows through a headless window system and checks activation, command targets, modal
 * blocking, painting, mouse tracking, closing and resizing. Events are either handed straight to a
 * window's handlers or played by a script, and the outcome is read from the window, the desktop,
 * the host or the beep count. Panes and trackers append to one global log, so a test can check
 * which hooks ran and in which order. The log is emptied in SetUp, after the base fixture has
 * prepared its own state.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/CHeadlessWindowSystem.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Shared by panes and trackers so that their calls appear in one order. Pane destructors write
// here too, so windows torn down at the end of a test leave entries behind.
std::vector<std::string> gLog;

// A drawn pane that logs what the window does to it.
class CLogPane : public LPane
{
public:
    CLogPane(const SPaneInfo& info, std::string name) : LPane(info), mName(std::move(name)) {}
    // Lets a test tell a window that is merely closed from one that has been destroyed with its
    // panes.
    ~CLogPane() override { gLog.push_back("~" + mName); }

    void MouseEnter(const SPoint32&, const EventRecord&) override { gLog.push_back(mName + " enter"); }
    void MouseLeave() override { gLog.push_back(mName + " leave"); }
    void EventMouseUp(const EventRecord&) override { gLog.push_back(mName + " up"); }

    // Whether a click that may only begin a drag takes it.
    bool dragSource = false;
    // Logs before answering, so the log shows that the pane was asked even when it declines.
    bool ClickToDragOnly(const SMouseDownEvent&) override
    {
        gLog.push_back(mName + " drag only");
        return dragSource;
    }

    // Counted, not logged, so that paints and clicks do not disturb tests that compare the whole
    // log.
    int draws = 0;
    int clicks = 0;
    // Not owned: the test keeps the tracker alive for as long as a gesture may use it. While it is
    // null, a click is only counted.
    ITracker* tracker = nullptr;

protected:
    void DrawSelf() override { ++draws; }
    void ClickSelf(const SMouseDownEvent& mouseDown) override
    {
        ++clicks;
        if (tracker != nullptr) {
            GetWindow()->StartTracking(tracker);
        }
    }

private:
    std::string mName;
};

class CLogTracker : public ITracker
{
public:
    // The point is written as h,v, so a move to {500, -30} reads "move 500,-30".
    void TrackMove(const SPoint32& point, const EventRecord&) override
    {
        gLog.push_back("move " + std::to_string(point.h) + "," + std::to_string(point.v));
    }
    void TrackRelease(const SPoint32& point, const EventRecord&) override
    {
        gLog.push_back("release " + std::to_string(point.h) + "," + std::to_string(point.v));
    }
    void TrackCancel() override { gLog.push_back("cancel"); }
};

class CWindowTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gLog.clear();
    }

    // The cast is unchecked and holds only while the fixture's windows are hosted by the headless
    // window system.
    static CHeadlessWindowHost& Host(LWindow& window) { return static_cast<CHeadlessWindowHost&>(window.GetHost()); }

    // The frame comes as top, left, bottom, right and is turned into the left, top, width, height
    // that Pane expects. The window owns the pane; the returned pointer is good until the window
    // or the pane is destroyed.
    static CLogPane* AddPane(LWindow& window, PaneIDT id, const SRect32& frame, const std::string& name)
    {
        auto pane = std::make_unique<CLogPane>(Pane(id, frame.left, frame.top, frame.Width(), frame.Height()), name);
        CLogPane* raw = pane.get();
        window.AdoptSubPane(std::move(pane));
        return raw;
    }

    // The handlers take the event and the point separately, so the tests pass the same point twice
    // and the two must agree.
    static EventRecord Mouse(LWindow& window, std::uint16_t what, const SPoint32& point)
    {
        return CEventScript::MakeMouseEvent(window, what, point, 0);
    }
};

TEST_F(CWindowTest, ShowingSelectingAndClosingMoveActivationAndTarget)
{
    LWindow first(Window(EWindowKind::Document, 1), nullptr);
    LWindow second(Window(EWindowKind::Document, 2), nullptr);
    first.Show();
    // The window's own active state and the pane state inherited from LView are separate queries,
    // and both have to follow activation.
    EXPECT_TRUE(first.IsWindowActive());
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(LCommander::GetTarget(), &first);

    second.Show();
    EXPECT_FALSE(first.IsWindowActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsWindowActive());
    EXPECT_EQ(LCommander::GetTarget(), &second);
    EXPECT_EQ(UDesktop::FetchTopRegular(), &second);

    first.Select();
    EXPECT_EQ(UDesktop::FetchTopRegular(), &first);
    EXPECT_TRUE(first.IsWindowActive());
    EXPECT_FALSE(second.IsWindowActive());
    EXPECT_EQ(LCommander::GetTarget(), &first);

    // A window the caller owns is only hidden by closing; the next one takes over.
    first.DoClose();
    // The window is a local variable here, so closing may not delete it; it stays valid and can
    // still be asked about its state.
    EXPECT_TRUE(first.IsClosed());
    EXPECT_FALSE(first.IsShown());
    EXPECT_TRUE(second.IsWindowActive());
    EXPECT_EQ(LCommander::GetTarget(), &second);
}

TEST_F(CWindowTest, AWindowGoesBackToTheCommanderItHadOnDuty)
{
    LWindow document(Window(EWindowKind::Document, 1), nullptr);
    auto field = std::make_unique<LEditText>(Pane(10, 10, 10, 100, 20), SEditTextInfo{}, &document);
    LEditText* rawField = field.get();
    document.AdoptSubPane(std::move(field));
    LWindow other(Window(EWindowKind::Document, 2), nullptr);
    document.Show();
    // Makes the field, not the window, the target at the moment the window loses activation.
    // Without this, the return below could not be told apart from simply targeting the window.
    LCommander::SwitchTarget(rawField);

    other.Show();
    EXPECT_EQ(LCommander::GetTarget(), &other);
    document.Select();
    // In the first test a window without such a field becomes the target itself; here the
    // commander that was on duty comes back instead.
    EXPECT_EQ(LCommander::GetTarget(), rawField);
}

TEST_F(CWindowTest, AClickInAPaletteLeavesTheDocumentsTargetAndReachesItsControls)
{
    LWindow document(Window(EWindowKind::Document, 1), nullptr);
    auto field = std::make_unique<LEditText>(Pane(10, 10, 10, 100, 20), SEditTextInfo{}, &document);
    LEditText* rawField = field.get();
    document.AdoptSubPane(std::move(field));
    document.Show();
    LCommander::SwitchTarget(rawField);

    LWindow palette(Window(EWindowKind::Floating, 2, SRect32{100, 600, 300, 700}), nullptr);
    auto button = std::make_unique<LPushButton>(Pane(20, 10, 10, 60, 20), SPushButtonInfo{77, "Go"});
    LPushButton* rawButton = button.get();
    palette.AdoptSubPane(std::move(button));
    palette.Show();

    // Counts only message 77, the value given to the button, so other messages do not affect the
    // result.
    struct CCount : LListener
    {
        int heard = 0;
        void ListenToMessage(MessageT message, void*) override { heard += message == 77 ? 1 : 0; }
    } listener;
    rawButton->AddListener(&listener);

    CEventScript script;
    script.ClickPane(palette, 20);
    // The work happens in the condition: each PlayNext call plays a step, and the loop ends when
    // it returns false.
    while (script.PlayNext()) {
    }
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(LCommander::GetTarget(), rawField);
    // Showing and clicking the palette deactivates nothing: both windows are active at once, with
    // the palette in front.
    EXPECT_TRUE(document.IsWindowActive());
    EXPECT_TRUE(palette.IsWindowActive());
    EXPECT_EQ(UDesktop::FetchTopWindow(), &palette);
}

TEST_F(CWindowTest, WindowsBehindAModalDialogTakeNoClicks)
{
    LWindow document(Window(EWindowKind::Document, 1), nullptr);
    CLogPane* pane = AddPane(document, 5, SRect32{0, 0, 50, 50}, "pane");
    document.Show();
    LWindow palette(Window(EWindowKind::Floating, 2), nullptr);
    palette.Show();
    LWindow dialog(Window(EWindowKind::Modal, 3), nullptr);
    dialog.Show();

    EXPECT_FALSE(document.HandleClick(Mouse(document, mouseDown, {10, 10}), {10, 10}));
    EXPECT_FALSE(palette.HandleClick(Mouse(palette, mouseDown, {10, 10}), {10, 10}));
    EXPECT_EQ(pane->clicks, 0);
    // One beep for each refused click. The number is absolute, so the test relies on the count
    // starting at zero.
    EXPECT_EQ(WindowSystem::DefaultInstance().GetBeepCount(), 2);
    EXPECT_TRUE(dialog.HandleClick(Mouse(dialog, mouseDown, {10, 10}), {10, 10}));

    // Hiding the dialog is enough to lift the block; it need not be closed or destroyed.
    dialog.Hide();
    EXPECT_TRUE(document.HandleClick(Mouse(document, mouseDown, {10, 10}), {10, 10}));
    EXPECT_EQ(pane->clicks, 1);
}

TEST_F(CWindowTest, BehindADialogThatTakesDragsAClickMayOnlyBeginADrag)
{
    LWindow document(Window(EWindowKind::Document, 1), nullptr);
    CLogPane* source = AddPane(document, 5, SRect32{0, 0, 50, 50}, "source");
    source->dragSource = true;
    AddPane(document, 6, SRect32{0, 60, 50, 110}, "other");
    document.Show();
    LWindow palette(Window(EWindowKind::Floating, 2), nullptr);
    AddPane(palette, 7, SRect32{0, 0, 50, 50}, "piece")->dragSource = true;
    palette.Show();
    LWindow dialog(Window(EWindowKind::Modal, 3), nullptr);
    dialog.Show();
    // The comparison further down covers the whole log, so it has to start empty after the windows
    // are set up.
    gLog.clear();

    // A dialog that takes none: nothing is asked.
    EXPECT_FALSE(document.HandleClick(Mouse(document, mouseDown, {10, 10}), {10, 10}));
    // The dialog does not take drags yet, so the click is refused before a pane is asked, although
    // source would offer one.
    EXPECT_TRUE(gLog.empty());

    dialog.SetTakesDragsFromBehind(true);
    // These are two separate questions: a drag may start in the document while the document still
    // counts as unreachable for ordinary clicks.
    EXPECT_TRUE(UDesktop::DragsMayLeave(&document));
    EXPECT_FALSE(UDesktop::WindowIsReachable(&document));
    EXPECT_TRUE(document.HandleClick(Mouse(document, mouseDown, {10, 10}), {10, 10}));
    EXPECT_TRUE(palette.HandleClick(Mouse(palette, mouseDown, {10, 10}), {10, 10}));
    // A pane that offers no drag takes nothing: the click is refused as before.
    EXPECT_FALSE(document.HandleClick(Mouse(document, mouseDown, {80, 10}), {80, 10}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"source drag only", "piece drag only", "other drag only"}));
    EXPECT_EQ(source->clicks, 0) << "the click itself never arrives";
    // The two refusals are the first click, made before drags were allowed, and the one on "other"
    // at h 80. The two clicks that began a drag make no sound.
    EXPECT_EQ(WindowSystem::DefaultInstance().GetBeepCount(), 2);
    EXPECT_FALSE(UDesktop::DragsMayLeave(&dialog)) << "the dialog itself takes every click";
}

TEST_F(CWindowTest, ASheetBlocksOnlyItsParent)
{
    LWindow parent(Window(EWindowKind::Document, 1), nullptr);
    LWindow other(Window(EWindowKind::Document, 2), nullptr);
    other.Show();
    parent.Show();
    // The sheet is given its parent here and has to be destroyed before it, which the order of
    // declaration ensures.
    LSheet sheet(Window(EWindowKind::Sheet, 3, SRect32{0, 0, 100, 200}), SDialogBoxInfo{}, nullptr, &parent);
    sheet.ShowOverParent();

    EXPECT_FALSE(UDesktop::WindowIsReachable(&parent));
    EXPECT_TRUE(UDesktop::WindowIsReachable(&other));
    SRect32 parentBounds = parent.GetGlobalBounds();
    SRect32 sheetBounds = sheet.GetGlobalBounds();
    // Showing the sheet places it: its top meets the top of the parent's content and it is centred
    // across. Only its size, 200 wide and 100 high, comes from the rectangle above.
    EXPECT_EQ(sheetBounds.top, parentBounds.top);
    EXPECT_EQ(sheetBounds.left + sheetBounds.Width() / 2, parentBounds.left + parentBounds.Width() / 2);
}

TEST_F(CWindowTest, RefreshesCoalesceIntoOneRequestAndOnePaint)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    CLogPane* first = AddPane(window, 5, SRect32{10, 10, 60, 60}, "first");
    CLogPane* second = AddPane(window, 6, SRect32{100, 100, 150, 150}, "second");
    window.Show();

    // Repeating the same request makes the count meaningful: it reaches the host once and the rest
    // fold into the request already waiting, whose area stays that of the first pane.
    for (int i = 0; i < 10000; ++i) {
        first->Refresh();
    }
    EXPECT_EQ(Host(window).GetInvalCalls(), 1);
    EXPECT_EQ(Host(window).GetInvalidRect(), (SRect32{10, 10, 60, 60}));

    CRecordingDrawPort port(SRect32{0, 0, 300, 400});
    StDrawPortSetter setter(&port);
    window.UpdatePort();
    EXPECT_EQ(first->draws, 1);
    // The second pane lies outside the invalid area, so it is skipped although it is visible.
    EXPECT_EQ(second->draws, 0);
    // The first paint used up the invalid area, so this one has nothing to draw and the count
    // stays at 1.
    window.UpdatePort();
    EXPECT_EQ(first->draws, 1);

    // After a paint, a refresh asks again.
    second->Refresh();
    EXPECT_EQ(Host(window).GetInvalCalls(), 2);
}

TEST_F(CWindowTest, ATrackerGetsEveryMoveAndTheReleaseUntilItEnds)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    CLogPane* pane = AddPane(window, 5, SRect32{10, 10, 60, 60}, "pane");
    CLogTracker tracker;
    pane->tracker = &tracker;
    window.Show();

    // The pane's ClickSelf starts the tracking, and from then on the host holds the mouse capture.
    window.HandleClick(Mouse(window, mouseDown, {20, 20}), {20, 20});
    EXPECT_TRUE(Host(window).IsCaptured());
    // This point is outside the window; it still goes to the tracker, because the gesture and not
    // the pane under the mouse decides who gets it.
    window.HandleMouseMoved(Mouse(window, nullEvent, {500, -30}), {500, -30});
    window.HandleMouseUp(Mouse(window, mouseUp, {510, -40}), {510, -40});
    EXPECT_FALSE(Host(window).IsCaptured());
    // The release before it ended the gesture, so this one goes to the pane under the point and
    // logs "pane up".
    window.HandleMouseUp(Mouse(window, mouseUp, {20, 20}), {20, 20});

    // Other keys are refused meanwhile: a command they give could take away what the gesture
    // holds. Escape breaks a gesture off.
    window.HandleClick(Mouse(window, mouseDown, {20, 20}), {20, 20});
    const std::int32_t beeps = WindowSystem::DefaultInstance().GetBeepCount();
    // Returns true although the key is refused: it counts as handled, so it goes no further, and
    // the user hears a beep. Comparing with the count taken just before keeps earlier beeps out of
    // the result.
    EXPECT_TRUE(window.HandleKeyDown(KeyEvent(0x33, char_Backspace)));
    EXPECT_TRUE(window.HandleKeyDown(KeyEvent(0x06, 'z', cmdKey)));
    EXPECT_EQ(WindowSystem::DefaultInstance().GetBeepCount(), beeps + 2);
    EXPECT_EQ(window.GetTracker(), &tracker);
    window.HandleKeyDown(KeyEvent(vkey_Escape, char_Escape));
    // Escape ends the gesture through TrackCancel and not TrackRelease, which is why the log
    // closes with "cancel".
    EXPECT_EQ(window.GetTracker(), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"move 500,-30", "release 510,-40", "pane up", "cancel"}));
}

TEST_F(CWindowTest, TheMouseEntersAndLeavesTheInnermostPane)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    AddPane(window, 5, SRect32{10, 10, 60, 60}, "a");
    AddPane(window, 6, SRect32{100, 100, 150, 150}, "b");
    window.Show();

    window.HandleMouseMoved(Mouse(window, nullEvent, {20, 20}), {20, 20});
    // Still inside pane a, so nothing is logged; enter and leave come only when the pane under the
    // mouse changes.
    window.HandleMouseMoved(Mouse(window, nullEvent, {30, 30}), {30, 30});
    window.HandleMouseMoved(Mouse(window, nullEvent, {120, 120}), {120, 120});
    // There is no further pane to enter, so leaving the window itself has to send the last leave.
    window.HandleMouseLeft(Mouse(window, nullEvent, {500, 500}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"a enter", "a leave", "b enter", "b leave"}));
}

TEST_F(CWindowTest, TheCloseBoxGoesThroughTheCloseCommandAndAnAdoptedWindowGoesAfterTheEvent)
{
    // Adopt takes over the ownership and returns a plain pointer, which must not be used once the
    // window has been destroyed.
    LWindow* window = LWindow::Adopt(std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr));
    AddPane(*window, 5, SRect32{0, 0, 10, 10}, "pane");
    window->Show();

    // An attachment that takes the close command keeps the window open.
    LAttachment keeper(cmd_Close, false);
    window->AddAttachment(&keeper);
    window->HandleCloseRequest();
    EXPECT_FALSE(window->IsClosed());
    // Without this the next close request would be stopped as well, and the window would stay
    // open.
    window->RemoveAttachment(&keeper);

    CEventScript script;
    // Running the request from inside the event loop matters: the window's own method is still on
    // the stack, so deleting the window during that turn would pull the object from under it.
    script.Then([window] { window->HandleCloseRequest(); });
    EventLoop::Get().PlayScript(&script);
    EXPECT_EQ(EventLoop::Get().RunOneTurn(), ELoopTurn::Handled);
    EXPECT_TRUE(gLog.empty()); // closed, not yet destroyed
    // The following turn carries out the deferred destruction, and the window takes its pane with
    // it.
    EventLoop::Get().RunOneTurn();
    EXPECT_EQ(gLog, (std::vector<std::string>{"~pane"}));
    EXPECT_TRUE(UDesktop::GetWindows().empty());
}

TEST_F(CWindowTest, ResizingTheWindowResizesTheBoundPanes)
{
    LWindow window(Window(EWindowKind::Document, 1, SRect32{100, 100, 300, 400}), nullptr);
    SPaneInfo info = Pane(5, 10, 10, 280, 180);
    // Bound on all four sides, the pane keeps its margin of 10 and takes up the change in size
    // itself.
    info.bindings = SBooleanRect{true, true, true, true};
    auto pane = std::make_unique<LPane>(info);
    LPane* raw = pane.get();
    window.AdoptSubPane(std::move(pane));

    // The new bounds are 400 x 300, so the pane grows from 280 x 180 to 380 x 280. The structure
    // adds 22 above the content, 50 - 22 = 28, and nothing on the other sides.
    window.DoSetBounds(SRect32{50, 60, 350, 460});
    EXPECT_EQ(window.GetGlobalBounds(), (SRect32{50, 60, 350, 460}));
    EXPECT_EQ(window.GetStructureBounds(), (SRect32{28, 60, 350, 460}));
    EXPECT_EQ(raw->GetFrameSize(), (SDimension32{380, 280}));

    // Never below the minimum size.
    window.DoSetBounds(SRect32{50, 60, 55, 65});
    // The request was for 5 x 5; both dimensions are raised to 64.
    EXPECT_EQ(window.GetFrameSize(), (SDimension32{64, 64}));
}
} // namespace

// The zoom box: the standard state is the frame filling the main screen's area for windows, 4
// pixels left free all round, and the next zoom gives the window back its own bounds. A window
// moved since it was zoomed goes to the standard state again, remembering where it was moved.
TEST_F(CWindowTest, TheZoomBoxGoesToTheStandardStateAndBackToTheUsersOwnBounds)
{
    // The second rectangle is the area left for windows and starts 20 below the screen's top. With
    // 4 free all round, the frame runs from 20 + 4 = 24 to 1000 - 4 = 996 down, and from 4 to 1596
    // across.
    WindowSystem::DefaultInstance().SetScreens({SScreenInfo{{0, 0, 1000, 1600}, {20, 0, 1000, 1600}}});
    WindowSystem::DefaultInstance().SetFrameWidths(SRect32{22, 1, 1, 1});
    const SRect32 own{100, 100, 300, 400};
    const SRect32 standardFrame{24, 4, 996, 1596};
    LWindow window(Window(EWindowKind::Document, 1, own), nullptr);
    window.Show();
    EXPECT_FALSE(window.IsZoomed());

    window.Zoom();
    EXPECT_TRUE(window.IsZoomed());
    EXPECT_EQ(window.GetStructureBounds(), standardFrame);
    // The frame is 1592 x 972. Taking off 1 on the left and right leaves 1590, and taking off 22
    // above and 1 below leaves 949.
    EXPECT_EQ(window.GetFrameSize(), (SDimension32{1590, 949})) << "the panes follow";
    window.Zoom();
    EXPECT_FALSE(window.IsZoomed());
    EXPECT_EQ(window.GetGlobalBounds(), own);

    window.Zoom();
    window.DoSetPosition(SPoint32{60, 50});
    // Moving the window is enough to end the zoomed state, even though its size is still the
    // zoomed one.
    EXPECT_FALSE(window.IsZoomed());
    // Read back after the move, because these bounds, not the original ones, are what the next
    // pair of zooms has to restore.
    const SRect32 moved = window.GetGlobalBounds();
    window.Zoom();
    EXPECT_EQ(window.GetStructureBounds(), standardFrame);
    window.Zoom();
    EXPECT_EQ(window.GetGlobalBounds(), moved);

    // A screen too small for the frame leaves the window as it is.
    WindowSystem::DefaultInstance().SetScreens({SScreenInfo{{0, 0, 20, 20}, {0, 0, 20, 20}}});
    window.Zoom();
    EXPECT_FALSE(window.IsZoomed());
    EXPECT_EQ(window.GetGlobalBounds(), moved);
}
