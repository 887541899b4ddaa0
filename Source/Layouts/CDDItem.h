#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CCompositeItemGeometry;
class CGroup;
class CJoint;
class LAction;
class LView;
struct EventRecord;
struct SMouseDownEvent;

// The pane of one worksheet element: a lightweight pane of the class library inside the
// canvas that owns a private copy of its element. It keeps the element's selection state,
// its group link and its display name, draws the element at the worksheet's zoom, decides
// whether a point hits it, registers the element's joints while it is part of the worksheet,
// and serialises itself for the clipboard and drags as a 16-byte header and the element's
// raw block.
//
// Frame: the element's box at the worksheet's zoom widened by 20 pixels, its top-left 10
// pixels left of and above the element's origin pixel, so the element has a 10-pixel margin.
// The open worksheet and the canvas are those of the editing state (EData).
class CDDItem : public LPane
{
public:
    // The header before the element raw block: drag offset (16-bit v, h), frame size (16-bit
    // width, height), record size, pane index, all in the processor's byte order.
    static constexpr std::size_t kRawHeaderSize = 16;
    static constexpr int kFrameMargin = 10;
    // AddToWorksheet: leave the pane on top.
    static constexpr std::int32_t kKeepOnTop = -3;
    // The pane index of a pane that never had one recorded (no subpane has it).
    static constexpr std::int32_t kNoPaneIndex = -1;

    // Copies the element and places the copy at (x, y) (z stays the element's). With a
    // superview the pane is installed into the editing state's canvas (InstallInCanvas).
    CDDItem(LView* superview, double x, double y, const CCompositeItemGeometry* element);
    // A pane in no view that takes the element itself (a layout being read).
    explicit CDDItem(std::unique_ptr<CCompositeItemGeometry> element);
    // A pane of the other's element, position and superview.
    explicit CDDItem(const CDDItem* other);
    // Paste and drop: a pane from one raw record (header and element raw block) of bytes that
    // any program can have placed. Null after an alert when the record is cut short or its
    // element block is damaged; consumed receives the record's size (header plus the rebuilt
    // element's raw block), the step to the next record.
    static std::unique_ptr<CDDItem> FromRawRecord(LView* superview, const void* record, std::size_t size,
                                                  std::size_t* consumed = nullptr);
    // Registered joints leave the registry (and their connections); otherwise only the
    // connections are released. Then the element goes and the pane leaves its group.
    ~CDDItem() override;
    CDDItem(const CDDItem&) = delete;
    CDDItem& operator=(const CDDItem&) = delete;

    CCompositeItemGeometry* GetElement() const { return mElement.get(); }

    // --- Worksheet and canvas

    // Into the canvas when there is one (frame sized and placed at the element's position),
    // joints registered, and the worksheet's active layer for an element without a layer.
    void InstallInCanvas();
    // Appends the pane to the open worksheet and installs it; an index other than kKeepOnTop
    // within the canvas's subpanes (the last, the overlay, excepted) moves pane and element
    // there. With reconnect the close free joints are connected. Then only this pane (with
    // its group) is selected. Null when no worksheet is open (the pane is deleted).
    static CDDItem* AddToWorksheet(std::unique_ptr<CDDItem> pane, std::int32_t paneIndex, bool reconnect,
                                   std::int32_t mode);
    // Takes the pane out of the open worksheet and the canvas and unregisters its joints;
    // the caller owns it then (null when it was not in the worksheet).
    std::unique_ptr<CDDItem> RemoveFromWorksheet(std::int32_t mode);
    // The frame at the element's origin pixel minus the margin, sized to the element.
    void PlaceAtPixelPosition();

    // --- Geometry (millimetres; pixels = millimetres x zoom)

    void GetPosition(CPoint& out) const;
    // The origin pixel, rounded; (-1, -1) without an open worksheet.
    void GetPixelPosition(SPoint32& out) const;
    void GetScaledPosition(CPoint& out) const;
    // The centre of the element's box at zoom 1, added to the element's position (relative
    // false) or to the point's own x and y.
    void GetCenter(CPoint& io, bool relative) const;
    // Frame size: the box at the worksheet zoom (or the one given, in pixels) plus 20.
    void ResizeFrameToGeometry(const SRect32* box = nullptr);
    // The frame an element's pane takes at the zoom, in image pixels: the element's origin
    // pixel (rounded) and its box's size (rounded), with the margin all round.
    static SRect32 FrameAtZoom(CCompositeItemGeometry& element, double zoom);
    // The element's box at zoom 1, placed at the point (or the element's position), lies
    // within the worksheet's extent.
    bool IsInsideWorksheet(const CPoint* at = nullptr) const;
    bool IsInsideWorksheetAt(double x, double y) const;
    static bool FitsAtLeftEdge(const CPoint& point, const DRect& box);
    static bool FitsAtTopEdge(const CPoint& point, const DRect& box);

    // --- Moves, turns and joint snapping (millimetres, degrees)
    //
    // mode 2 confines the element to the worksheet: a move that would take it out is refused
    // and changes nothing, and so is a turn whose centring move would. mode 1 never refuses.
    // Unless quiet, the read-out tag shows the new position or angle at the element. Each
    // keeps frame, joint registration and screen in step; the joints of a moved or turned
    // element leave their connections (the caller connects close joints afterwards).

    bool MoveTo(double x, double y, bool quiet, std::int32_t mode);
    // Pixels of the worksheet's zoom; false without an open worksheet.
    bool MoveToPixel(std::int32_t h, std::int32_t v, bool quiet, std::int32_t mode);
    bool MoveBy(double dx, double dy, bool quiet, std::int32_t mode);
    bool MoveByPixels(std::int32_t dh, std::int32_t dv, bool quiet, std::int32_t mode);
    using LPane::MoveBy;
    // Turns about the centre of the element's box, which stays in place. The angle is
    // stored within (-180, 180]. Outside a view only the angle changes, and false is returned.
    bool RotateTo(double angle, bool quiet, std::int32_t mode);
    bool RotateBy(double delta, bool quiet, std::int32_t mode);
    // Whether RotateTo (angle) with mode 2 would be made; changes nothing at all.
    bool CanRotateTo(double angle);
    // Turns by delta about the pivot (a selection turned as a whole).
    bool RotateAround(double delta, const CPoint& pivot, bool quiet, std::int32_t mode);
    // Turns and moves the element so that its joint number index (among all its joints when
    // freeOnly is 0, among the free ones otherwise) lies on the target and points against
    // it, and connects the two. A joint more than 0.1 mm lower or higher than the target
    // makes the element level at the target's height. When the element would leave the
    // worksheet nothing changes and false is returned. An index outside the joints ends the
    // program ("Bad Index").
    bool SnapToJoint(CJoint* target, std::int32_t index, std::int32_t freeOnly);
    // SnapToJoint with own's index among all the element's joints; an internal-error alert
    // and false when own is not one of them.
    bool SnapToJointOf(CJoint* target, CJoint* own);
    // The flex track's control points replaced (cut to maxLength along the curve when that
    // is above 0, which becomes its maximum length); a generic flex track is named anew. The
    // track keeps its first point where it was, and a connected end is snapped back onto
    // its neighbour (end 1 before end 0). Broadcasts msg_UpdateInfoWindow.
    void ReplaceFlexPoints(const std::vector<CPoint>& points, double maxLength);

    // --- Joints (each handed out with this pane as its owner)

    void GetJoints(std::vector<CJoint*>& out, bool all);
    void RegisterJoints();
    void UnregisterJoints();
    bool HasRegisteredJoints() const { return mJointsRegistered; }
    // Takes the joints of all the panes out of the registry in one pass over it (one pane
    // at a time would walk the whole registry once per pane).
    static void UnregisterJointsOf(const std::vector<CDDItem*>& items);
    void DisconnectJoints();

    // --- Selection, colour, height, name, group

    // mode 2 draws at once (refresh otherwise). The other elements of the group's whole
    // tree follow unless the pane's group is the one excepted.
    void Select(std::int32_t mode, CGroup* except = nullptr);
    void Deselect(std::int32_t mode, CGroup* except = nullptr);
    bool IsSelected() const { return mSelected; }
    // Marquee (port coordinates): a pane on no layer or a hidden or locked one is deselected
    // and the answer is whether it had been selected. Otherwise inside is whether the element
    // (or, for a grouped one, its whole group tree) lies in the rectangle; with replace the
    // flag becomes inside, else it is set when inside. True when the flag changed. One
    // marquee step passes the same groupAnswers to every pane, so a group tree is measured
    // once per step rather than once per member.
    using TGroupAnswers = std::unordered_map<const CGroup*, bool>;
    bool SelectIfInRect(const SRect32& rect, bool replace, TGroupAnswers* groupAnswers = nullptr);
    // The element's pixel box (the frame less the margin; a flex track's most current box)
    // lies inside the rectangle (port coordinates).
    bool IsContainedInRect(const SRect32& rect) const;
    const RGBColor& GetColor() const;
    void SetColor(const RGBColor& colour);
    void SetZPosition(double z);
    // The element's prefixed name (prefix, separator and name under the worksheet's settings).
    const std::string& UpdateNameBuffer();
    const std::string& GetNameBuffer() const { return mName; }
    CGroup* GetGroup() const { return mGroup; }
    void SetGroup(CGroup* group) { mGroup = group; }

    // --- Raw form

    std::int32_t GetPaneIndex() const { return mPaneIndex; }
    void SetPaneIndex(std::int32_t index) { mPaneIndex = index; }
    // The index among the canvas's subpanes; unchanged outside the canvas.
    void UpdatePaneIndex();
    SPoint32 GetDragOffset() const { return mDragOffset; }
    void SetDragOffset(const SPoint32& offset) { mDragOffset = offset; }
    // Header and element raw block.
    std::size_t GetRawRecordSize() const;
    // Writes GetRawRecordSize() bytes and returns the address after them.
    void* GetRawRecord(void* buffer) const;

    // --- Drawing and hit testing

    // The element at the zoom into the current port (black on white, normal pen first).
    void DrawElement(double zoom);
    // Only while the current tool clicks element panes (port coordinates).
    bool IsHitBy(std::int32_t h, std::int32_t v) override;
    // The pixel test, under the worksheet-elements semaphore, while the canvas takes clicks
    // and its tool does not look through the elements.
    bool PointIsOnElement(std::int32_t h, std::int32_t v) const;
    // The pixel test alone: the element is drawn at the point on a usable layer, whatever
    // the canvas's state.
    bool PointIsOnShape(std::int32_t h, std::int32_t v) const;
    bool Contains(std::int32_t h, std::int32_t v) const override { return PointIsOnElement(h, v); }
    // The index of the point handle near the mouse (port coordinates), -1 for none.
    int MouseIsCloseToPolyPoint(const SPoint32& mouse) const;

    // The track style elements are drawn with: the open worksheet's (defaults without one).
    static SInt32 CurrentTrackStyle();

    // --- Mouse interaction (port coordinates)

    // The canvas's current tool acts on the click (IElementPaneCanvas).
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    // A piece that can be owned (a library piece or a flexible track) may be dragged, as a
    // copy, onto the stock's list while that dialog is up; the layout stays as it is.
    bool ClickToDragOnly(const SMouseDownEvent& mouseDown) override;
    // Selection click, double and triple click, and, when the tool allows it, the start of a
    // drag of the selection or of a polygon point.
    void HandleClickSelect(const SMouseDownEvent& mouseDown, bool mayDrag);
    // Whether a click at the joint appends the palette piece there.
    bool CanAppendAtJoint(const CJoint* joint, const EventRecord& event) const;
    // The free joint of the element within the pick radius of the mouse (nearest; on equal
    // distances the later one); null and index -1 for none. With remember it also becomes
    // sLastFoundJoint (cleared first).
    CJoint* FindJointAtPoint(const SPoint32& mouse, std::int32_t& outIndex, bool remember);
    // Both go to the canvas's current tool.
    void AdjustCursor(const SPoint32& portPoint, const EventRecord& event) override;
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;
    // The read-out tag with the element's name and description; a generic piece other than a
    // flexible track has none.
    void ShowNameTag();
    // The end of a point drag: one undoable edit of the points.
    void EventMouseUp(const EventRecord& event) override;
    // A point drag broken off: the points as they were, nothing posted.
    void CancelPolyPointDrag();
    // The mouse as a point of the polygon (component coordinates) for point index (-1: a
    // point after the last); false outside the worksheet. Shift squares the segment to the
    // neighbouring point while a point is being dragged.
    bool MousePosToPolyPt(const SPoint32& mouse, const EventRecord& event, CPoint& out, std::int32_t index);
    // One step of a point drag: the point follows the mouse within the worksheet; a flex
    // track's free end snaps onto a free joint at its height.
    void HandleDrag_MovePolyPt(const SPoint32& mouse, const EventRecord& event, std::int32_t index);

    // Drags the selection (built by the installed element drag maker).
    void PerformDragOperation(const SPoint32& mouse, const EventRecord& event);
    // Out of worksheet, registry and canvas into sDetachedItems, with the drag offset.
    void DetachForDrag(const SPoint32& mouse);
    // After a cancelled or refused drag the pane goes back where it was, selected.
    void RestoreAfterDrag(std::int16_t result, bool trash);
    static void DeleteDetachedItems();
    // A detached pane handed back to a drop that puts the dragged panes themselves back
    // (a move inside their window); null when the pane is not detached.
    static std::unique_ptr<CDDItem> ReclaimDetached(CDDItem* pane);
    static std::size_t CountDetachedItems();
    // A negative index leaves the active point as it is.
    static void SetActivePolyPoint(std::int32_t index);
    static std::int32_t GetActivePolyPoint();
    static CJoint* GetLastFoundJoint();
    // Its layout goes: the joint must not be taken for one of the next.
    static void ForgetLastFoundJoint();

    // The panes' messages go out through this broadcaster.
    static LBroadcaster& sBroadcaster;
    // The pane being shaped by the mouse (a dragged polygon point, a shape being drawn);
    // null when none.
    static CDDItem* sActiveItem;

protected:
    void DrawSelf() override;

private:
    SRect32 ElementPixelBox() const;
    void SetSelected(bool selected, std::int32_t mode, CGroup* except);
    // Unregisters the joints when they are registered; how many left the registry.
    int TakeJointsOut();
    bool Turn(double angle, const CPoint* pivot, double delta, bool quiet, std::int32_t mode);
    void RefreshWithOverlay();
    // The read-out tag at the element's centre (the text is UTF-8).
    void ShowTag(const std::string& text);

    std::unique_ptr<CCompositeItemGeometry> mElement;
    CGroup* mGroup = nullptr;
    std::string mName;
    bool mSelected = false;
    SPoint32 mDragOffset;
    std::int32_t mPaneIndex = kNoPaneIndex;
    bool mJointsRegistered = false;
    // The polygon's points when a point drag began (for its undo).
    std::vector<CPoint> mSavedPolyPoints;
};
