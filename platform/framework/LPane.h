#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LAttachable.h"

#include <atomic>
#include <cstdint>
#include <string>

class LView;
class LWindow;

using PaneIDT = std::int32_t;

// Which edges of a pane's frame follow the same edges of its superview's frame when that
// is resized: both edges of a direction stretch the pane, one edge moves it.
struct SBooleanRect
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

struct SPaneInfo
{
    PaneIDT paneID = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool visible = true;
    bool enabled = true;
    SBooleanRect bindings{};
    std::int32_t left = 0; // frame location in the superview's image
    std::int32_t top = 0;
    std::int32_t userCon = 0;
};

// A rectangle of a window that draws itself and takes clicks, drawn and hit-tested by our
// own code (only windows and standard controls are toolkit widgets).
//
// Coordinates: port coordinates are those of the window (or of whatever draws the root
// view); a view's image coordinates count from the top-left of its image, which scrolls
// under its frame. A pane's frame is kept in its superview's image, and its local
// coordinates are that image's; a view's own local coordinates are its image coordinates
// (ports are 32-bit, so no origin offsets are needed). A pane in no view is a root: its
// frame and local coordinates are port coordinates.
//
// States: visible, enabled and active each hold only while the superview holds them too;
// a root holds them by its own flags.
class LPane : public virtual LAttachable
{
public:
    LPane();
    explicit LPane(const SPaneInfo& info);
    ~LPane() override;

    PaneIDT GetPaneID() const { return mPaneID; }
    void SetPaneID(PaneIDT paneID);
    std::int32_t GetUserCon() const { return mUserCon; }
    void SetUserCon(std::int32_t userCon) { mUserCon = userCon; }
    // This pane or, for a view, the first pane with the id below it in depth-first order;
    // null when none. A window answers from an index of its tree.
    virtual LPane* FindPaneByID(PaneIDT paneID);

    LView* GetSuperView() const { return mSuperView; }

    // Text and value, for the panes that have them (controls); Mac Roman text.
    virtual std::string GetDescriptor() const { return std::string(); }
    virtual void SetDescriptor(const std::string& text) {}
    virtual std::int32_t GetValue() const { return 0; }
    virtual void SetValue(std::int32_t value) {}

    // Frame
    SDimension32 GetFrameSize() const { return mFrameSize; }
    SPoint32 GetLocationInSuperImage() const { return mLocation; }
    // The frame's top-left in port coordinates.
    SPoint32 GetFrameLocation() const;
    SRect32 CalcPortFrameRect() const;
    // The frame in local coordinates; answers whether any part of it is revealed through
    // the superviews (the test that drawing code uses to skip hidden panes).
    bool CalcLocalFrameRect(SRect32& outRect) const;
    // The part of the frame that the superviews let through, in port coordinates.
    SRect32 GetRevealedRect() const;

    void PlaceInSuperImageAt(std::int32_t h, std::int32_t v, bool refresh);
    virtual void MoveBy(std::int32_t dh, std::int32_t dv, bool refresh);
    void ResizeFrameTo(std::int32_t width, std::int32_t height, bool refresh);
    virtual void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh);
    SBooleanRect GetFrameBinding() const { return mBindings; }
    void SetFrameBinding(const SBooleanRect& bindings) { mBindings = bindings; }
    // The superview's frame changed size: follow it as the bindings say.
    virtual void AdaptToSuperFrameSize(std::int32_t dWidth, std::int32_t dHeight, bool refresh);
    // The superview's image moved in the port by (dh, dv), by scrolling or by a move of
    // a view above: panes placed by the toolkit (controls) move their widgets.
    virtual void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv) {}

    // Coordinate conversions (points in place).
    virtual void PortToLocalPoint(SPoint32& ioPoint) const;
    virtual void LocalToPortPoint(SPoint32& ioPoint) const;

    // Hit testing, points in port coordinates.
    bool PointIsInFrame(std::int32_t h, std::int32_t v) const;
    // Whether the pane's shape holds the point; the frame by default. A shape lies inside
    // the frame (as everything drawn does): a view asks only panes whose frame holds the point.
    virtual bool Contains(std::int32_t h, std::int32_t v) const;
    // Whether a click at the point is this pane's; the frame by default, never outside it.
    virtual bool IsHitBy(std::int32_t h, std::int32_t v);
    // The innermost visible subpane holding the point; null for a plain pane.
    virtual LPane* FindDeepSubPaneContaining(std::int32_t h, std::int32_t v) const { return nullptr; }

    // States
    void Show();
    void Hide();
    bool IsVisible() const { return mVisible; }
    void Enable();
    void Disable();
    bool IsEnabled() const { return mEnabled; }
    void Activate();
    void Deactivate();
    bool IsActive() const { return mActive; }

    // Drawing: into the current port (UDrawPort::Current); a pane that is not visible,
    // not revealed or outside the update rectangle (port coordinates, null: all) draws
    // nothing. Attachments see msg_DrawOrPrint first.
    virtual void Draw(const SRect32* updatePortRect);
    // Sets the current port's origin so that local coordinates draw in place and clips
    // to the revealed frame; false when there is no port or nothing is revealed.
    virtual bool FocusDraw();
    // Asks for the revealed frame (or a local rectangle of it) to be drawn again. Without
    // a window above, nobody is asked and nothing happens.
    void Refresh();
    void RefreshRect(const SRect32& localRect);
    // Passes the request up; the window at the top turns it into a repaint.
    virtual void InvalPortRect(const SRect32& portRect);

    // Mouse. Click converts the point to local coordinates, counts clicks, lets the
    // attachments see msg_Click and then ClickSelf.
    virtual void Click(SMouseDownEvent& mouseDown);
    // A click in a window that a modal dialog taking drags blocks (UDesktop::DragsMayLeave):
    // the pane may begin a drag of what it shows, and changes nothing else. True when it took
    // the click. A view hands it on as it hands on clicks.
    virtual bool ClickToDragOnly(const SMouseDownEvent& mouseDown) { return false; }
    // Cursor: attachments see msg_AdjustCursor, then AdjustMouseSelf.
    virtual void AdjustMouse(const SPoint32& portPoint, const EventRecord& event);
    virtual void MouseWithin(const SPoint32& portPoint, const EventRecord& event) {}
    virtual void EventMouseUp(const EventRecord& event) {}
    // The mouse came over the pane (the innermost visible pane under it) or left it.
    virtual void MouseEnter(const SPoint32& portPoint, const EventRecord& event) {}
    virtual void MouseLeave() {}
    // The scroll wheel over the pane (pixels; positive dv shows what lies below); false
    // passes it to the superview.
    virtual bool HandleScrollWheel(const SPoint32& portPoint, std::int32_t dh, std::int32_t dv,
                                   const EventRecord& event)
    {
        return false;
    }

    // The innermost visible pane the mouse is over in the active window, kept by the window
    // for MouseEnter and MouseLeave; null when none (a pane being destroyed is forgotten).
    static LPane* GetPaneUnderMouse();
    static void SetPaneUnderMouse(LPane* pane);

    // The window at the root of this pane's tree, or null while it is in none.
    LWindow* GetWindow() const;

    // Clicks on the same pane within the double-click time and 4 pixels of the last one
    // count up (2 double, 3 triple).
    static std::int16_t GetClickCount();
    static LPane* GetLastPaneClicked();
    // Null makes the next click a first click.
    static void SetLastPaneClicked(LPane* pane);
    static void SetDoubleClickTicks(std::uint32_t ticks);

protected:
    virtual void DrawSelf() {}
    virtual void ClickSelf(const SMouseDownEvent& mouseDown) {}
    virtual void AdjustMouseSelf(const SPoint32& portPoint, const EventRecord& event);
    virtual void AdjustCursor(const SPoint32& portPoint, const EventRecord& event) {}

    // Called when the state really changes (also when the superview's state changes it).
    virtual void ShowSelf() {}
    virtual void HideSelf() {}
    virtual void EnableSelf() {}
    virtual void DisableSelf() {}
    virtual void ActivateSelf() {}
    virtual void DeactivateSelf() {}

    // The effective states changed: a view passes that on to its subpanes.
    virtual void StatesChanged() {}
    // The pane went into another view, or a view above it did (so its window may have
    // changed): panes placed by the toolkit (controls) attach their widgets again. A view
    // passes it on to its subpanes.
    virtual void SuperViewChanged() {}

private:
    friend class LView;

    // The image location in port coordinates of the view this pane lives in.
    SPoint32 GetSuperImageLocation() const;
    // The frame in local coordinates.
    SRect32 LocalFrameRect() const;
    // An id in this pane's tree or the depth-first order of its panes changed: passed up to
    // the root, where a window keeps an index of the ids.
    virtual void PaneIDsChanged();
    // A frame moved or changed size, an image scrolled or a pane changed views, anywhere:
    // every view's remembered image location and revealed rectangle may be out of date.
    static void GeometryChanged() { sGeometryChanges.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t GeometryChanges() { return sGeometryChanges.load(std::memory_order_relaxed); }
    // Recomputes the effective states from the flags and the superview's states.
    void UpdateStates();
    void UpdateClickCount(const SMouseDownEvent& mouseDown);

    // Counts GeometryChanged; atomic, since panes may be built on a worker thread.
    static std::atomic<std::uint64_t> sGeometryChanges;

    PaneIDT mPaneID = 0;
    std::int32_t mUserCon = 0;
    LView* mSuperView = nullptr;
    SPoint32 mLocation;
    SDimension32 mFrameSize;
    SBooleanRect mBindings;
    // The pane's own flags, and the states in effect (flag and superview).
    bool mShown = true;
    bool mEnabledFlag = true;
    bool mActiveFlag = true;
    bool mVisible = true;
    bool mEnabled = true;
    bool mActive = true;
};
