#pragma once

#include "platform/framework/IWindowHost.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ITracker;

enum class EWindowKind
{
    Document, // a regular window: takes the commander target when selected
    Floating, // a palette: floats above documents, never takes the target from them
    Modal,    // an application-modal dialog: windows behind it take no clicks
    Sheet,    // a dialog attached to a document window (LSheet), modal to that window
    PopUp     // a borderless window that closes when the mouse goes elsewhere (menus, pickers)
};

// The settings of a window: what a layout file or code gives when it makes one. Bounds are
// the content rectangle in global coordinates; a width or height of 0 in the minimum
// allows any size, in the maximum no limit.
struct SWindowInfo
{
    PaneIDT windowID = 0;
    EWindowKind kind = EWindowKind::Document;
    std::string title{}; // Mac Roman
    SRect32 bounds{40, 40, 340, 440};
    SDimension32 minimumSize{64, 64};
    SDimension32 maximumSize{};
    bool hasCloseBox = true;
    bool hasTitleBar = true;
    bool resizable = true;
    bool zoomable = false;
    bool targetable = true;     // takes the commander target when it is the active regular window
    bool showOnCreate = false;  // shown by the creator once built (a layout's "visible")
    bool hideOnSuspend = false; // floating windows hide while the program is in the background
    // Ticks the window has to stay still before a click that selected it is also a click
    // in its content; false: such a click only selects.
    bool getSelectClick = false;
    std::int32_t userCon = 0;
};

// A window: the root view of a pane tree drawn in one toolkit window (its host), and a
// commander of the chain. Its frame is the content area: location (0, 0) in port
// coordinates, size the content's size.
//
// Made in code (a constructor) or from a layout (LWindow::CreateWindow, through the maker
// the layout reader installs); either way the panes are added afterwards and the creator
// shows the window.
//
// The window list: every window in existence, front to back (UDesktop). Selecting a regular
// window brings it in front of the other regular windows, activates it and deactivates the
// one before, and makes it (or the commander it last had on duty, its latent sub-commander)
// the target. Floating windows stay in front of the regular ones, are active while the
// program is, and never take the target: a click in a palette leaves the document's
// chain on duty.
//
// Ownership: a window made by a caller is the caller's (a std::unique_ptr); a window given
// to the class library with Adopt is owned by it and destroyed by DoClose (after the event
// that closed it has been handled). DoClose on a window the caller owns hides it.
class LWindow : public LView, public LCommander
{
public:
    LWindow(const SWindowInfo& info, LCommander* superCommander);
    ~LWindow() override;

    // Makes a window from the program's layout with this id (null when the layout has none,
    // or no maker is installed). The window is adopted by the class library.
    static LWindow* CreateWindow(std::int32_t layoutID, LCommander* superCommander);
    // The same, owned by the caller.
    static std::unique_ptr<LWindow> MakeWindow(std::int32_t layoutID, LCommander* superCommander);
    using TWindowMaker = std::function<std::unique_ptr<LWindow>(std::int32_t layoutID, LCommander* superCommander)>;
    // Installed by the layout reader; an empty maker removes it.
    static void SetWindowMaker(TWindowMaker maker);

    // Hands the window to the class library, which destroys it when it is closed or at the
    // end of the program. Answers the window.
    static LWindow* Adopt(std::unique_ptr<LWindow> window);
    bool IsAdopted() const { return mAdopted; }

    // Owns a commander that is not a pane (a tab group made by a layout) for as long as
    // the window lives.
    LCommander* AdoptSubCommander(std::unique_ptr<LCommander> commander);

    // Called once the pane tree is built (by the layout reader, or by Show when nobody did):
    // the window's classes finish what needs the panes (a dialog finds its buttons).
    void FinishCreate();
    bool IsCreationFinished() const { return mFinished; }

    EWindowKind GetKind() const { return mInfo.kind; }
    bool IsFloating() const { return mInfo.kind == EWindowKind::Floating; }
    bool IsModal() const { return mInfo.kind == EWindowKind::Modal || mInfo.kind == EWindowKind::Sheet; }
    bool IsRegular() const { return mInfo.kind != EWindowKind::Floating && mInfo.kind != EWindowKind::PopUp; }
    const SWindowInfo& GetInfo() const { return mInfo; }
    bool HasCloseBox() const { return mInfo.hasCloseBox; }
    IWindowHost& GetHost() const { return *mHost; }

    // Title, Mac Roman (descriptor of the window).
    std::string GetDescriptor() const override { return mInfo.title; }
    void SetDescriptor(const std::string& macRomanTitle) override;
    // Whether the title shows the document's unsaved-changes mark.
    void SetModifiedMark(bool modified);
    bool HasModifiedMark() const { return mModifiedMark; }

    // Bounds in global coordinates: the content, and the structure (content and frame).
    SRect32 GetGlobalBounds() const;
    SRect32 GetStructureBounds() const;
    // Moves and resizes the content; the pane tree follows the new size (bindings).
    void DoSetBounds(const SRect32& globalContent);
    void DoSetPosition(const SPoint32& globalTopLeft);
    SDimension32 GetMinimumSize() const { return mInfo.minimumSize; }
    void SetMinMaxSize(const SDimension32& minimum, const SDimension32& maximum);

    // The zoom box: the window between its standard state, the frame filling the main
    // screen's area for windows less a small margin, and the user's own bounds. Zoom takes a
    // window in its standard state back to the bounds it had before, and any other window to
    // its standard state, remembering its bounds.
    void Zoom();
    // The last zoom took the window to its standard state, and it was not moved or resized
    // since.
    bool IsZoomed() const;
    // The content bounds of the standard state with the window's frame as it is now; empty
    // without a screen, or on one too small for the frame.
    SRect32 CalcStandardBounds() const;

    // Visibility and order. Show and Hide keep the window's place in the list; Select
    // brings it to the front of its layer and activates it (see above).
    void Show();
    void Hide();
    bool IsShown() const;
    void Select();
    // The window is the active one (a regular window in front, or any floater while the
    // program is active).
    bool IsWindowActive() const { return mWindowActive; }

    // Closing. AttemptClose asks (AttemptQuitSelf-like hook, a document asks to save) and
    // closes when allowed; DoClose closes without asking. The close command (cmd_Close, a
    // click in the close box) calls AttemptClose.
    virtual void AttemptClose();
    virtual void DoClose();
    bool IsClosed() const { return mClosed; }

    // The commander that gets the target when this window is selected: the last commander
    // below it that was on duty, else the window itself.
    LCommander* GetLatentSub() const { return mLatentSub; }
    void SetLatentSub(LCommander* sub) { mLatentSub = sub; }

    // The chain of command: the close command; status of the close command. Tab goes to
    // the window's tab groups while the window itself is the target.
    bool ObeyCommand(CommandT command, void* ioParam) override;
    bool HandleKeyPress(const EventRecord& keyEvent) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;

    // The first pane with the id in depth-first order, the window first, as a view finds it.
    // Asked again with no change to the tree between, the window answers from an index.
    LPane* FindPaneByID(PaneIDT paneID) override;

    // Invalidation goes to the host, which coalesces it into one paint.
    void InvalPortRect(const SRect32& portRect) override;
    // Paints what is invalid now.
    void UpdatePort();

    // --- Mouse tracking. The tracker is borrowed; it ends with the release or a cancel.
    void StartTracking(ITracker* tracker);
    void CancelTracking();
    // Forgets the tracker without telling it (it is being destroyed).
    void StopTracking(ITracker* tracker);
    ITracker* GetTracker() const { return mTracker; }
    // A tracker that only waited for the first move can take the release as well, when the
    // move and the release come in one batch (a quick flick, a loaded machine): it keeps the
    // release here, and the tracker that goes on with the gesture takes it with
    // DeliverKeptRelease, else it would wait for a release that has gone by. A new click
    // forgets it.
    void KeepRelease(const EventRecord& event, const SPoint32& portPoint);
    // Hands a kept release to the tracker now tracking; true when there was one.
    bool DeliverKeptRelease();

    // --- What the host reports. Each catches nothing: the host's entry points guard them.

    // Draws the pane tree for the update rectangle (port coordinates) into the current
    // drawing port (UDrawPort), which the host has set up on its content.
    void HandleUpdate(const SRect32& updatePortRect);
    // A mouse-down in the content (event.where global, portPoint in port coordinates):
    // selects the window when it is not active (and, for a regular window without
    // getSelectClick, stops there), then lets the pane tree take the click. Refused with a
    // beep behind a modal window. Answers whether a pane took it.
    bool HandleClick(const EventRecord& event, const SPoint32& portPoint);
    // The mouse moved (button up: cursor and MouseWithin; down: the tracker).
    void HandleMouseMoved(const EventRecord& event, const SPoint32& portPoint);
    // The mouse left the window's content.
    void HandleMouseLeft(const EventRecord& event);
    // The button came up (the tracker, or the pane under it as EventMouseUp).
    void HandleMouseUp(const EventRecord& event, const SPoint32& portPoint);
    // A key went down while this window had the window system's focus; keys go to the
    // commander target (see LApplication::DispatchKeyDown). Answers whether it was handled.
    bool HandleKeyDown(const EventRecord& event);
    // The scroll wheel: offered to the pane under the point, then its superviews, until one
    // scrolls (pixels; positive dv scrolls the image up, showing what is below).
    bool HandleWheel(const EventRecord& event, const SPoint32& portPoint, std::int32_t dh, std::int32_t dv);
    // The window system activated or deactivated this window (focus from elsewhere).
    void HandleActivation(bool active);
    // The user asked the window system to close the window (close box, window menu).
    void HandleCloseRequest();

    // A modal window that takes drags begun in the windows it blocks (the stock's list takes
    // pieces from the palette and the worksheet): a click there may begin a drag
    // (LPane::ClickToDragOnly) and nothing else.
    void SetTakesDragsFromBehind(bool takes) { mTakesDragsFromBehind = takes; }
    bool TakesDragsFromBehind() const { return mTakesDragsFromBehind; }

    // The user resized or moved the window; bounds are the new global content.
    void HandleBoundsChanged(const SRect32& globalContent);

protected:
    void PutOnDuty(LCommander* newTarget) override;
    void TakeOffDuty() override;
    // Called after the window was activated or deactivated (the panes already were).
    virtual void ActivateWindowSelf() {}
    virtual void DeactivateWindowSelf() {}
    // Asked by AttemptClose; false keeps the window open.
    virtual bool AllowClose() { return true; }
    virtual void FinishCreateSelf() {}

private:
    friend class UDesktop;
    void SetWindowActive(bool active);
    // False when the screen has no room for the standard state.
    bool TakeStandardState();
    void PaneIDsChanged() override;
    // A click in this window while a modal dialog that takes drags blocks it: the pane a
    // click there would go to may begin a drag. True when it took the click.
    bool DragOnlyClick(const EventRecord& event, const SPoint32& portPoint);

    SWindowInfo mInfo;
    std::unique_ptr<IWindowHost> mHost;
    std::vector<std::unique_ptr<LCommander>> mOwnedCommanders;
    LCommander* mLatentSub = nullptr;
    ITracker* mTracker = nullptr;
    struct SKeptRelease
    {
        EventRecord event;
        SPoint32 portPoint;
    };
    std::optional<SKeptRelease> mKeptRelease;
    SRect32 mPendingInval;
    // The bounds the window had before it was zoomed to its standard state, and the bounds
    // the zoom gave it (as the host took them).
    std::optional<SRect32> mUserBounds;
    SRect32 mZoomedBounds;
    // The first pane of each id in the tree; made when an id is asked for with no change
    // since the question before, so that building a tree and asking in turn stays linear.
    std::unordered_map<PaneIDT, LPane*> mPaneIDIndex;
    bool mPaneIDIndexValid = false;
    bool mPaneIDsChangedSinceFind = true;
    bool mAdopted = false;
    bool mFinished = false;
    bool mClosed = false;
    bool mModifiedMark = false;
    bool mWindowActive = false;
    bool mTakesDragsFromBehind = false;
};
