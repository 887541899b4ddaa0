/*
 * Joins a pane tree, a commander and a host window into one object and keeps them in step. Host
 * events enter through the Handle methods, which pass them to the current tracker if there is one,
 * and otherwise to panes, commanders or the desktop's window list. Calls going the other way, such
 * as bounds, title and invalidation, are stored or merged here before they reach the host. The
 * tracker, the closed flag and the pending invalid area are shared by many methods, so the order
 * in which they are cleared and callbacks are made matters.
 */
#include "platform/framework/LWindow.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/URect32.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// The static is made on the first call, so a maker can be installed at any point of program start.
// The reference lets SetWindowMaker replace the same object that MakeWindow reads.
LWindow::TWindowMaker& WindowMaker()
{
    static LWindow::TWindowMaker maker;
    return maker;
}

SPaneInfo PaneInfoOf(const SWindowInfo& info)
{
    SPaneInfo pane;
    pane.paneID = info.windowID;
    pane.width = info.bounds.Width();
    pane.height = info.bounds.Height();
    pane.userCon = info.userCon;
    return pane;
}

// The image starts as large as the frame. HandleBoundsChanged later changes both by the same
// amounts, which keeps that relation.
SViewInfo ViewInfoOf(const SWindowInfo& info)
{
    SViewInfo view;
    view.imageSize = SDimension32{info.bounds.Width(), info.bounds.Height()};
    return view;
}

// Only a is tested for being empty: the caller must pass a non-empty b, as InvalPortRect does by
// returning early on an empty area.
SRect32 UnionOf(const SRect32& a, const SRect32& b)
{
    if (a.IsEmpty()) {
        return b;
    }
    return SRect32{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::max(a.right, b.right)};
}

// An empty outer rectangle encloses nothing, so the first invalidation after a paint is not
// mistaken for one already asked for.
bool Encloses(const SRect32& outer, const SRect32& inner)
{
    return !outer.IsEmpty() && inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The standard state (the zoom box's) leaves this much of the screen free around the window.
constexpr std::int32_t kStandardStateMargin = 4;

// A maximum of 0 or less sets no limit. The minimum is applied last and wins over a smaller
// maximum: size 50 with minimum 64 and maximum 40 becomes 40, then 64.
std::int32_t Pinned(std::int32_t size, std::int32_t minimum, std::int32_t maximum)
{
    if (maximum > 0) {
        size = std::min(size, maximum);
    }
    return std::max(size, minimum);
}

// A contextual click goes to the attachments of the pane under it, then of each of its
// superviews, until one takes it (a contextual menu).
bool OfferContextClick(LWindow& window, SMouseDownEvent& mouseDown)
{
    // Where no subpane contains the point, the walk starts at the window itself, so its own
    // attachments are still offered the click.
    LPane* pane = window.FindDeepSubPaneContaining(mouseDown.wherePort.h, mouseDown.wherePort.v);
    for (pane = pane != nullptr ? pane : &window; pane != nullptr; pane = pane->GetSuperView()) {
        // Local coordinates differ from pane to pane, so the point is worked out afresh from the
        // port point for each one, not from the previous pane's result.
        mouseDown.whereLocal = mouseDown.wherePort;
        pane->PortToLocalPoint(mouseDown.whereLocal);
        // ExecuteAttachments answers false when an attachment took the message, which ends the
        // walk.
        if (!pane->ExecuteAttachments(msg_ContextClick, &mouseDown)) {
            return true;
        }
    }
    return false;
}

// Every control pane below the view follows a move of the port (scroll or resize).
void TellFrameChanged(LView& view)
{
    // A scroll by zero moves nothing but still travels down the tree as a notice that positions in
    // the port may have changed.
    view.AdaptToSuperScroll(0, 0);
}
} // namespace

LWindow::LWindow(const SWindowInfo& info, LCommander* superCommander)
    : LView(PaneInfoOf(info), ViewInfoOf(info)), LCommander(superCommander), mInfo(info)
{
    // The host is made before the window enters the desktop's list, because most methods here use
    // mHost without testing it. Classes derived from this one are not yet constructed at this
    // point.
    mHost = WindowSystem::Get().MakeHost(*this, mInfo);
    // Inactive until the window list activates it.
    Deactivate();
    UDesktop::AddWindow(this);
}

// The order counts: the tracker is cancelled while the host still exists, and the pane under the
// mouse is forgotten before the base class destroys the panes. The target moves up the chain
// before the owned commanders go, and those are cleared while this window is still a whole
// commander they can detach from.
LWindow::~LWindow()
{
    if (mTracker != nullptr) {
        CancelTracking();
    }
    if (LPane* under = LPane::GetPaneUnderMouse(); under != nullptr && under->GetWindow() == this) {
        LPane::SetPaneUnderMouse(nullptr);
    }
    UDesktop::RemoveWindow(this);
    if (IsOnDuty()) {
        LCommander::SwitchTarget(GetSuperCommander());
    }
    mOwnedCommanders.clear();
}

LWindow* LWindow::CreateWindow(std::int32_t layoutID, LCommander* superCommander)
{
    return Adopt(MakeWindow(layoutID, superCommander));
}

std::unique_ptr<LWindow> LWindow::MakeWindow(std::int32_t layoutID, LCommander* superCommander)
{
    const TWindowMaker& maker = WindowMaker();
    if (!maker) {
        return nullptr;
    }
    std::unique_ptr<LWindow> window = maker(layoutID, superCommander);
    // The maker may have finished the window already. Finishing here, after construction, lets the
    // virtual FinishCreateSelf reach the derived class.
    if (window && !window->mFinished) {
        window->FinishCreate();
    }
    return window;
}

void LWindow::SetWindowMaker(TWindowMaker maker)
{
    WindowMaker() = std::move(maker);
}

LWindow* LWindow::Adopt(std::unique_ptr<LWindow> window)
{
    if (!window) {
        return nullptr;
    }
    // Set before ownership moves on, since DoClose reads it to decide whether the window is to be
    // deleted or just hidden.
    window->mAdopted = true;
    return UDesktop::AdoptWindow(std::move(window));
}

LCommander* LWindow::AdoptSubCommander(std::unique_ptr<LCommander> commander)
{
    LCommander* raw = commander.get();
    if (raw != nullptr) {
        // A commander that already has a superior keeps its place in the chain; the window then
        // only owns it.
        if (raw->GetSuperCommander() == nullptr) {
            raw->SetSuperCommander(this);
        }
        mOwnedCommanders.push_back(std::move(commander));
    }
    return raw;
}

void LWindow::FinishCreate()
{
    if (mFinished) {
        return;
    }
    // Set before the hook runs, so a FinishCreateSelf that calls Show or FinishCreate does not
    // start it a second time.
    mFinished = true;
    FinishCreateSelf();
}

void LWindow::SetDescriptor(const std::string& macRomanTitle)
{
    mInfo.title = macRomanTitle;
    mHost->SetTitle(macRomanTitle);
}

void LWindow::SetModifiedMark(bool modified)
{
    mModifiedMark = modified;
    mHost->SetModifiedMark(modified);
}

SRect32 LWindow::GetGlobalBounds() const
{
    return mHost->GetGlobalBounds();
}

SRect32 LWindow::GetStructureBounds() const
{
    SRect32 content = mHost->GetGlobalBounds();
    // This rectangle holds four thicknesses, not a position. With content top 40 and frame top 22,
    // the structure's top is 18.
    SRect32 frame = mHost->GetFrameWidths();
    return SRect32{content.top - frame.top, content.left - frame.left, content.bottom + frame.bottom,
                   content.right + frame.right};
}

void LWindow::DoSetBounds(const SRect32& globalContent)
{
    SRect32 bounds = globalContent;
    // The top-left stays put and the limits move the right and bottom edges: left 40 and right 70
    // with a minimum width of 64 give right 104.
    bounds.right = bounds.left + Pinned(bounds.Width(), mInfo.minimumSize.width, mInfo.maximumSize.width);
    bounds.bottom = bounds.top + Pinned(bounds.Height(), mInfo.minimumSize.height, mInfo.maximumSize.height);
    mHost->SetGlobalBounds(bounds);
    // The pane tree is resized here without waiting for the host to report. A later report of the
    // same size finds no difference and stops early.
    HandleBoundsChanged(bounds);
}

void LWindow::DoSetPosition(const SPoint32& globalTopLeft)
{
    SRect32 bounds = GetGlobalBounds();
    DoSetBounds(URect32::Offset(bounds, globalTopLeft.h - bounds.left, globalTopLeft.v - bounds.top));
}

void LWindow::SetMinMaxSize(const SDimension32& minimum, const SDimension32& maximum)
{
    // Takes effect at the next DoSetBounds; the present size is left as it is.
    mInfo.minimumSize = minimum;
    mInfo.maximumSize = maximum;
}

void LWindow::Zoom()
{
    if (IsZoomed()) {
        // A copy, because the reset on the next line destroys the stored value.
        const SRect32 user = *mUserBounds;
        mUserBounds.reset();
        DoSetBounds(user);
        return;
    }
    const SRect32 user = GetGlobalBounds();
    // The user's bounds are read before this call moves the window, and are stored only when it
    // succeeds, so a failed zoom does not overwrite what was remembered.
    if (TakeStandardState()) {
        mUserBounds = user;
    }
}

bool LWindow::TakeStandardState()
{
    const SRect32 standard = CalcStandardBounds();
    if (standard.IsEmpty()) {
        return false;
    }
    DoSetBounds(standard);
    // What the host made of them: a window held to its minimum size is zoomed all the same.
    mZoomedBounds = GetGlobalBounds();
    return true;
}

bool LWindow::IsZoomed() const
{
    // The state is compared rather than flagged: moving or resizing the window ends it with no
    // further bookkeeping, and the next Zoom then takes the new bounds as the user's.
    return mUserBounds && GetGlobalBounds() == mZoomedBounds;
}

SRect32 LWindow::CalcStandardBounds() const
{
    const std::vector<SScreenInfo> screens = WindowSystem::Get().GetScreens();
    if (screens.empty()) {
        return {};
    }
    const SRect32& available = screens.front().available;
    const SRect32 frame = mHost->GetFrameWidths();
    // The result is the content, so the frame is taken off as well as the margin. On an area of
    // 1200 by 800 from (0, 0), with a frame of 22 at the top and 0 elsewhere, it gives top 26,
    // left 4, bottom 796, right 1196.
    return SRect32{available.top + kStandardStateMargin + frame.top, available.left + kStandardStateMargin + frame.left,
                   available.bottom - kStandardStateMargin - frame.bottom,
                   available.right - kStandardStateMargin - frame.right};
}

void LWindow::Show()
{
    if (!mFinished) {
        FinishCreate();
    }
    // A window its caller owns survives DoClose and may be shown again, after which it has to
    // accept clicks and another close.
    mClosed = false;
    // A window zoomed while hidden takes its standard state again: the window system knows its
    // frame only once it is shown.
    const bool zoomedWhileHidden = !mHost->IsShown() && IsZoomed();
    mHost->Show();
    if (zoomedWhileHidden) {
        // mUserBounds is not touched, so the next Zoom still returns to the bounds from before the
        // first one.
        TakeStandardState();
    }
    UDesktop::WindowShown(this);
}

void LWindow::Hide()
{
    // The gesture ends while the window is still visible and in its place in the list.
    if (mTracker != nullptr) {
        CancelTracking();
    }
    mHost->Hide();
    UDesktop::WindowHidden(this);
}

bool LWindow::IsShown() const
{
    return mHost->IsShown();
}

void LWindow::Select()
{
    UDesktop::SelectDeskWindow(this);
}

void LWindow::SetWindowActive(bool active)
{
    // Repeated calls do nothing, so the panes and the hooks see one call for each real change.
    if (active == mWindowActive) {
        return;
    }
    mWindowActive = active;
    if (active) {
        Activate();
        ActivateWindowSelf();
    } else {
        // A gesture cannot go on in an inactive window; its tracker is told before the panes are
        // deactivated.
        if (mTracker != nullptr) {
            CancelTracking();
        }
        Deactivate();
        DeactivateWindowSelf();
    }
}

void LWindow::AttemptClose()
{
    if (AllowClose()) {
        DoClose();
    }
}

void LWindow::DoClose()
{
    // Guards against a second close, which would schedule the deletion twice.
    if (mClosed) {
        return;
    }
    Hide();
    mClosed = true;
    if (mAdopted) {
        // Deletion is put off because the call may come from a method of this window or one of its
        // panes, which still has to return.
        UDesktop::ScheduleDelete(this);
    }
}

bool LWindow::ObeyCommand(CommandT command, void* ioParam)
{
    // Without a close box the command is not taken here and goes on up the chain.
    if (command == cmd_Close && mInfo.hasCloseBox) {
        AttemptClose();
        return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
}

void LWindow::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                std::string& outName)
{
    if (command == cmd_Close) {
        outEnabled = mInfo.hasCloseBox && IsShown();
        return;
    }
    LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool LWindow::HandleKeyPress(const EventRecord& keyEvent)
{
    constexpr std::uint16_t kOtherModifiers = cmdKey | optionKey | controlKey;
    // Shift is left out of the mask because it only reverses the direction. Tab with Command,
    // Option or Control is treated as an ordinary key.
    if (CharCodeOf(keyEvent) == char_Tab && (keyEvent.modifiers & kOtherModifiers) == 0) {
        for (LCommander* sub : GetSubCommanders()) {
            // The first group that manages to move the target ends the search; when none does, the
            // key goes on to the commander chain.
            if (auto* group = dynamic_cast<LTabGroup*>(sub);
                group != nullptr && group->RotateTarget((keyEvent.modifiers & shiftKey) != 0)) {
                return true;
            }
        }
    }
    return LCommander::HandleKeyPress(keyEvent);
}

LPane* LWindow::FindPaneByID(PaneIDT paneID)
{
    if (!mPaneIDIndexValid) {
        // The first question after a change is answered by a plain walk, which also clears the
        // flag. A second question with no change between builds the index, and later ones just
        // look it up.
        if (std::exchange(mPaneIDsChangedSinceFind, false)) {
            return LView::FindPaneByID(paneID);
        }
        mPaneIDIndex.clear();
        // Whether a pane is a view is asked of its class once: a large layout's element panes
        // are nearly all of the panes, and a cast that fails walks the class tree each time.
        std::unordered_map<std::type_index, bool> viewClasses;
        // Depth first, the view before its subpanes, as LView::FindPaneByID walks; the first
        // pane with an id keeps it.
        std::vector<LPane*> pending{this};
        while (!pending.empty()) {
            LPane* pane = pending.back();
            pending.pop_back();
            // try_emplace leaves an existing entry alone, which is what makes the first pane win
            // when an id occurs twice.
            mPaneIDIndex.try_emplace(pane->GetPaneID(), pane);
            auto [viewClass, added] = viewClasses.try_emplace(typeid(*pane), false);
            if (added) {
                viewClass->second = dynamic_cast<const LView*>(pane) != nullptr;
            }
            if (viewClass->second) {
                // The static cast is valid because the class of this pane has passed the dynamic
                // cast, now or for an earlier pane of the same class.
                const std::vector<LPane*>& subPanes = static_cast<const LView*>(pane)->GetSubPanes();
                // Pushed in reverse since the vector is popped from its end: subpanes A, B, C go
                // in as C, B, A, so A and everything below it is visited before B.
                pending.insert(pending.end(), subPanes.rbegin(), subPanes.rend());
            }
        }
        mPaneIDIndexValid = true;
    }
    auto found = mPaneIDIndex.find(paneID);
    return found != mPaneIDIndex.end() ? found->second : nullptr;
}

void LWindow::PaneIDsChanged()
{
    // The map keeps its old pointers, possibly to panes already destroyed, until it is rebuilt.
    // This flag is what keeps them from being read.
    mPaneIDIndexValid = false;
    mPaneIDsChangedSinceFind = true;
}

void LWindow::InvalPortRect(const SRect32& portRect)
{
    SRect32 area = URect32::Intersection(portRect, CalcPortFrameRect());
    // An area already covered by what was asked for since the last paint needs no further call to
    // the host.
    if (area.IsEmpty() || Encloses(mPendingInval, area)) {
        return;
    }
    // The pending area is one bounding rectangle: (0, 0, 10, 10) and (20, 20, 30, 30) become (0,
    // 0, 30, 30), and the space between is repainted too.
    mPendingInval = UnionOf(mPendingInval, area);
    mHost->InvalPortRect(mPendingInval);
}

void LWindow::UpdatePort()
{
    mHost->UpdatePort();
}

void LWindow::StartTracking(ITracker* tracker)
{
    // A different tracker replaces the old one only after that has been told to cancel. Starting
    // with null cancels as well and gives up the mouse capture.
    if (mTracker != nullptr && mTracker != tracker) {
        CancelTracking();
    }
    mTracker = tracker;
    mHost->CaptureMouse(tracker != nullptr);
}

void LWindow::CancelTracking()
{
    // Forgotten before it is told, so a TrackCancel that calls StopTracking or CancelTracking in
    // turn does not reach the same tracker again.
    ITracker* tracker = std::exchange(mTracker, nullptr);
    mHost->CaptureMouse(false);
    if (tracker != nullptr) {
        tracker->TrackCancel();
    }
}

void LWindow::KeepRelease(const EventRecord& event, const SPoint32& portPoint)
{
    mKeptRelease = SKeptRelease{event, portPoint};
}

bool LWindow::DeliverKeptRelease()
{
    // With no tracker the release stays kept, ready for one that starts later.
    if (!mKeptRelease || mTracker == nullptr) {
        return false;
    }
    // Taken out as a local copy first: HandleMouseUp gets references to it, and the member is
    // already empty should the tracker ask again.
    const SKeptRelease release = *std::exchange(mKeptRelease, std::nullopt);
    HandleMouseUp(release.event, release.portPoint);
    return true;
}

void LWindow::StopTracking(ITracker* tracker)
{
    // A tracker that has been replaced cannot end its successor's gesture or release the capture
    // that one relies on.
    if (mTracker == tracker && tracker != nullptr) {
        mTracker = nullptr;
        mHost->CaptureMouse(false);
    }
}

void LWindow::HandleUpdate(const SRect32& updatePortRect)
{
    // Refreshes asked for while drawing make another paint.
    mPendingInval = SRect32{};
    // Drawing comes after the pending area is emptied; otherwise InvalPortRect would take a
    // refresh asked for by a pane now as already covered, and drop it.
    Draw(&updatePortRect);
}

bool LWindow::HandleClick(const EventRecord& event, const SPoint32& portPoint)
{
    // A release kept from an earlier gesture must not end the one this click may begin.
    mKeptRelease.reset();
    if (LApplication* application = LApplication::GetApplication(); application != nullptr && !mClosed) {
        SWindowClickEvent click{this, portPoint, event};
        // The application's attachments see the click before the modal test and may take it even
        // for a blocked window.
        if (!application->ExecuteAttachments(msg_Event, &click)) {
            return true;
        }
    }
    if (mClosed || !UDesktop::WindowIsReachable(this)) {
        if (!mClosed && UDesktop::DragsMayLeave(this) && DragOnlyClick(event, portPoint)) {
            return true;
        }
        WindowSystem::Get().Beep();
        return false;
    }
    if (mTracker != nullptr) {
        CancelTracking();
    }
    if (IsRegular() && (!mWindowActive || UDesktop::FetchTopRegular() != this)) {
        UDesktop::SelectDeskWindow(this);
        // Without getSelectClick the click that brings a regular window forward stops here and
        // reaches no pane.
        if (!mInfo.getSelectClick) {
            return false;
        }
    } else if (!IsRegular() && UDesktop::GetWindows().front() != this) {
        // Floating and pop-up windows come forward too, but the same click still goes on to their
        // panes.
        UDesktop::SelectDeskWindow(this);
    }
    SMouseDownEvent mouseDown;
    mouseDown.wherePort = portPoint;
    mouseDown.macEvent = event;
    // What the click does (select, place, drag) may change what the commands can do.
    LCommander::SetUpdateCommandStatus(true);
    // A Control-click that no attachment takes continues below as an ordinary click.
    if ((event.modifiers & controlKey) != 0 && OfferContextClick(*this, mouseDown)) {
        return true;
    }
    Click(mouseDown);
    LCommander::SetUpdateCommandStatus(true);
    return true;
}

// Neither selects the window nor brings it forward, so the dialog blocking it stays in front
// whatever the pane answers.
bool LWindow::DragOnlyClick(const EventRecord& event, const SPoint32& portPoint)
{
    if (mTracker != nullptr) {
        CancelTracking();
    }
    SMouseDownEvent mouseDown;
    mouseDown.wherePort = portPoint;
    mouseDown.whereLocal = portPoint;
    mouseDown.macEvent = event;
    return ClickToDragOnly(mouseDown);
}

void LWindow::HandleMouseMoved(const EventRecord& event, const SPoint32& portPoint)
{
    // During a gesture the tracker gets the moves alone: the pane under the mouse and the cursor
    // are left as they were.
    if (mTracker != nullptr) {
        mTracker->TrackMove(portPoint, event);
        return;
    }
    LPane* pane = FindDeepSubPaneContaining(portPoint.h, portPoint.v);
    if (pane == nullptr && PointIsInFrame(portPoint.h, portPoint.v)) {
        pane = this;
    }
    LPane* old = LPane::GetPaneUnderMouse();
    if (pane != old) {
        // Recorded before the callbacks, so MouseLeave and MouseEnter already find the new pane
        // when they ask. The old pane may lie in another window.
        LPane::SetPaneUnderMouse(pane);
        if (old != nullptr) {
            old->MouseLeave();
        }
        if (pane != nullptr) {
            pane->MouseEnter(portPoint, event);
        }
    }
    if (pane != nullptr) {
        // The cursor is settled from the window downwards, while MouseWithin goes straight to the
        // deepest pane.
        AdjustMouse(portPoint, event);
        pane->MouseWithin(portPoint, event);
    }
}

void LWindow::HandleMouseLeft(const EventRecord& event)
{
    LPane* old = LPane::GetPaneUnderMouse();
    // The mouse may already have entered another window, whose pane must not be forgotten by a
    // late report from this one.
    if (old != nullptr && old->GetWindow() == this) {
        LPane::SetPaneUnderMouse(nullptr);
        old->MouseLeave();
    }
}

void LWindow::HandleMouseUp(const EventRecord& event, const SPoint32& portPoint)
{
    LCommander::SetUpdateCommandStatus(true);
    // The tracker is cleared before it is told, so TrackRelease can start a new gesture without
    // cancelling itself. The release then goes to no pane.
    if (ITracker* tracker = std::exchange(mTracker, nullptr)) {
        mHost->CaptureMouse(false);
        tracker->TrackRelease(portPoint, event);
        return;
    }
    LPane* pane = FindDeepSubPaneContaining(portPoint.h, portPoint.v);
    (pane != nullptr ? pane : this)->EventMouseUp(event);
}

bool LWindow::HandleKeyDown(const EventRecord& event)
{
    if (mTracker != nullptr) {
        if (CharCodeOf(event) == char_Escape) {
            CancelTracking();
            return true;
        }
        // Not while the mouse gesture runs: a command the key gives could take away what the
        // gesture holds (delete the element its tape or drag points into). The old platform's
        // tracking loops never read the keys either.
        WindowSystem::Get().Beep();
        return true;
    }
    LCommander* target = LCommander::GetTarget();
    LApplication* application = LApplication::GetApplication();
    // Without an application object the key goes directly to the target, or to this window when
    // there is no target.
    const bool handled = application != nullptr ? application->DispatchKeyDown(event)
                                                : (target != nullptr ? target : this)->ProcessKeyPress(event);
    // Keys select, move and delete as well as commands do.
    LCommander::SetUpdateCommandStatus(true);
    return handled;
}

bool LWindow::HandleWheel(const EventRecord& event, const SPoint32& portPoint, std::int32_t dh, std::int32_t dv)
{
    if (!UDesktop::WindowIsReachable(this)) {
        return false;
    }
    LPane* pane = FindDeepSubPaneContaining(portPoint.h, portPoint.v);
    for (; pane != nullptr; pane = pane->GetSuperView()) {
        // A disabled pane is passed over, but its superviews are still asked.
        if (pane->IsEnabled() && pane->HandleScrollWheel(portPoint, dh, dv, event)) {
            return true;
        }
    }
    return false;
}

void LWindow::HandleActivation(bool active)
{
    // Deactivation reported by the window system changes nothing here; windows are deactivated
    // through SetWindowActive.
    if (!active || mClosed) {
        return;
    }
    // The program is resumed first, so the test below sees the activation state that follows from
    // it.
    if (!UDesktop::IsProgramActive()) {
        UDesktop::Resume();
    }
    // A regular window must be both foremost and active to need nothing more; for the other kinds
    // being active is enough, as they have no single front window.
    bool alreadyInFront = IsRegular() ? UDesktop::FetchTopRegular() == this && mWindowActive : mWindowActive;
    if (!alreadyInFront && UDesktop::WindowIsReachable(this)) {
        UDesktop::DeskWindowActivated(this);
    }
}

void LWindow::HandleCloseRequest()
{
    if (!UDesktop::WindowIsReachable(this)) {
        WindowSystem::Get().Beep();
        return;
    }
    // Sent as a command so that the close box and a close command given elsewhere follow one
    // route.
    ProcessCommand(cmd_Close, nullptr);
}

void LWindow::HandleBoundsChanged(const SRect32& globalContent)
{
    // Recorded even for a plain move, which returns below without touching the panes.
    mInfo.bounds = globalContent;
    SDimension32 size = GetFrameSize();
    std::int32_t dWidth = globalContent.Width() - size.width;
    std::int32_t dHeight = globalContent.Height() - size.height;
    if (dWidth == 0 && dHeight == 0) {
        return;
    }
    // Image and frame grow by the same difference, both without refreshing, so that one Refresh at
    // the end covers it all. From 300 by 400 to 340 by 400 the changes are 40 and 0.
    ResizeImageBy(dWidth, dHeight, false);
    ResizeFrameBy(dWidth, dHeight, false);
    TellFrameChanged(*this);
    Refresh();
}

void LWindow::PutOnDuty(LCommander* newTarget)
{
    // Keeps the newest target as the one to restore, so selecting the window later returns to the
    // same commander.
    mLatentSub = newTarget;
}

void LWindow::TakeOffDuty()
{
    // The target is still the old one: the window comes back to it when selected again.
    mLatentSub = LCommander::GetTarget();
}
