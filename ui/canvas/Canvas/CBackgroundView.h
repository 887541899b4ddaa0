#pragma once

#include "Source/Layouts/LayoutIds.h"
#include "foundation/CPoint/CPoint.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LMarqueeReceiver.h"
#include "platform/framework/LView.h"
#include "ui/canvas/Canvas/CAutoScrollingDragAndDrop.h"
#include "ui/canvas/CanvasIds.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CCanvasAppender;
class CCompositeItemGeometry;
class CDDItem;
class CElementPaneCanvas;
class CGradeVector;
class CGroup;
class CJoint;
class LMarqueeTask;

// The canvas of the worksheet window: a view whose image is the open worksheet at its zoom
// (image = model millimetres x zoom) and whose subpanes are the element panes, subpane i
// showing element i - 1 of the worksheet, with the overlay pane last. It draws the background
// itself, hands the mouse to the current tool (CToolMode, CCanvasTool), takes element and
// file drops with joint snapping, and receives marquee selections.
class CBackgroundView : public LView, public CAutoScrollingDragAndDrop, public LMarqueeReceiver, public LBroadcaster
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("BgVw");
    static constexpr PaneIDT kPaneID = 1001;

    // Flavours a drag may carry onto the canvas; kNoFlavour while none was accepted.
    static constexpr FourCharCode kElementFlavour = MakeFourCharCode("RElm");
    static constexpr FourCharCode kFileFlavour = MakeFourCharCode("hfs ");
    static constexpr FourCharCode kNoFlavour = MakeFourCharCode("????");

    CBackgroundView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Frees the dragged-joints list; the joints and panes it points to are not its own.
    ~CBackgroundView() override;

    static void RegisterClass();

    // --- Zoom and scrolling
    // The model point at the centre of the visible area at the zoom (below 0.001: the
    // worksheet's current zoom).
    void GetVisibleCenter(CPoint& outCenter, double zoom) const;
    void ScrollToCenterOn(const CPoint& center);
    // After the worksheet's zoom changed from oldZoom: resizes the image and keeps the
    // model point that was centred in the centre.
    void ApplyZoom(double oldZoom);

    // --- Drawing order
    // Subpane index of the pane; -1 without superview, 0 when not among the subpanes.
    std::int32_t GetPaneIndexForItem(CDDItem* item) const;
    std::int32_t MoveItemToFront(CDDItem* item);
    std::int32_t MoveItemToBack(CDDItem* item);
    void MoveItemAndPaneToIndex(CDDItem* item, std::int32_t newIndex, std::int32_t& ioOldIndex);

    // --- Placing elements
    // A copy of the element, centred at the click (port point), inserted undoably.
    void CreateNewItem(const SPoint32& portClick, CCompositeItemGeometry* element);
    // A copy of the source's element at the target joint, inserted undoably; false when
    // nothing was inserted.
    bool AppendItem(CJoint* target, std::int32_t index, CDDItem* source, const CGradeVector* grade);

    // The element that tool mode 13 places at the next click; the canvas owns it.
    void SetHeldElement(std::unique_ptr<CCompositeItemGeometry> element);
    CCompositeItemGeometry* GetHeldElement() const { return mHeldElement.get(); }
    std::unique_ptr<CCompositeItemGeometry> TakeHeldElement();
    // A shape just begun by a tool: inside the worksheet it takes the current colour and fill,
    // becomes the shape being drawn (CDDItem::sActiveItem) and is inserted undoably; outside,
    // status 25 and the beep. Whether it was placed.
    bool PlaceNewShape(std::unique_ptr<CDDItem> pane);
    // The shape being drawn, if any, is finished: it takes the current fill and the
    // information window shows it.
    void FinishDrawnShape();

    SPoint32 GetLastMouseImagePoint() const { return mLastMouseImagePoint; }
    SPoint32 GetLastMousePoint() const { return mLastMousePoint; }
    bool IsOffscreenRendering() const { return mOffscreenRendering; }
    void SetOffscreenRendering(bool on) { mOffscreenRendering = on; }

    // --- The class library's mouse and drawing
    void Click(SMouseDownEvent& mouseDown) override;
    // The element drawn on top at the point, though the canvas behind the dialog that asks
    // takes no clicks.
    bool ClickToDragOnly(const SMouseDownEvent& mouseDown) override;
    void EventMouseUp(const EventRecord& event) override;
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;
    // The canvas's own cursor for the tool; an element pane that leaves the cursor to the
    // canvas calls it directly, as AdjustMouse would find that pane again.
    void AdjustMouseSelf(const SPoint32& portPoint, const EventRecord& event) override;
    void Draw(const SRect32* updatePortRect) override;
    // Puts the pane just below the current last subpane, so the overlay stays on top.
    void AddSubPane(LPane* subPane) override;

    // --- What the tools ask of the canvas
    SPoint32 PortToImage(const SPoint32& portPoint) const;
    double CurrentZoom() const;
    // The worksheet's active layer is unlocked and visible.
    static bool ActiveLayerIsUsable();
    // Waits for the mouse to move or the button to come up; true when it moved.
    bool WaitMouseMoved(const SMouseDownEvent& mouseDown);
    // Whether the click being handled already cancelled the joint selection of a locked
    // program (a click outside the joint selection tool's own).
    bool ClickEndedJointSelection() const { return mClickEndedJointSelection; }

    // --- Marquee receiver
    LView* GetTargetView() const override;
    bool CheckSelectionChanged(const LMarqueeTask& task, const SRect32& oldMarquee, const SRect32& newMarquee) override;
    void UpdateSelection(const LMarqueeTask& task, const SRect32& oldMarquee, const SRect32& newMarquee) override;

    // --- Drag and drop
    bool ItemIsAcceptable(LDragTask& drag, ItemReference item) override;
    void HiliteDropArea(LDragTask& drag) override;
    void EnterDropArea(LDragTask& drag, bool dragHasLeftSender) override;
    void LeaveDropArea(LDragTask& drag) override;
    bool ReceiveDragItem(LDragTask& drag, DragAttributes attributes, ItemReference item,
                         const SRect32& localItemBounds) override;
    void AdjustDragInput(SPoint32& ioGlobalMouse, std::uint16_t& ioModifiers, LDragTask& drag) override;
    // Makes AdjustDragInput run for the drag.
    void InstallDragInputHandler(LDragTask& drag);
    void FetchDraggedItemInfo(LDragTask& drag);
    bool GetItemVecFromDrag(LDragTask& drag, ItemReference item, std::size_t size,
                            std::vector<std::unique_ptr<CDDItem>>& outPanes);
    bool GetGroupVecFromDrag(LDragTask& drag, ItemReference item, const std::vector<CDDItem*>& panes,
                             std::vector<std::unique_ptr<CGroup>>& outGroups);
    void ReinstallItemVecFromDrag(std::vector<CDDItem*> panes, bool deselect);
    void ReceiveElementDrag(LDragTask& drag, ItemReference item, const SRect32& localItemBounds);
    void ReceiveUnsnappedItems(std::vector<std::unique_ptr<CDDItem>>& panes,
                               std::vector<std::unique_ptr<CGroup>>& groups, const SRect32& localItemBounds,
                               bool isNew);
    void ReceiveDragForSnappedItem(std::vector<std::unique_ptr<CDDItem>>& panes, const SRect32& localItemBounds,
                                   bool isNew);
    void ReceiveDragWithHFSType(LDragTask& drag, ItemReference item);

    bool IsInsideDropArea() const { return mInsideDropArea; }
    bool IsSnapped() const { return mSnapped; }
    bool IsTrackingElementDrag() const { return mTrackingElementDrag; }
    std::int32_t GetSnapTargetIndex() const { return mSnapTargetIndex; }
    std::int32_t GetDraggedJointIndex() const { return mDraggedJointIndex; }
    FourCharCode GetAcceptedFlavour() const { return mAcceptedFlavour; }
    const std::vector<CJoint*>& GetDraggedJoints() const { return mDraggedJoints; }
    CCompositeItemGeometry* GetDraggedElement() const { return mDraggedElement.get(); }

    // Makes the canvas the one that appends at joints (CanvasAppender) and the one the
    // element panes drag over and hand their cursor and hover to (ElementPaneCanvas) while
    // it lives.
    void InstallAppender();
    // Whether the mouse button is down over the canvas (from its click to the mouse-up).
    bool IsButtonDown() const { return mButtonDown; }

    // Cancels a running joint selection and clears the joints' highlights (a click beside
    // every joint, or Escape).
    static void CancelJointSelection();
    // Ends every gesture that lives from one event to the next and points into the open
    // layout, before the layout goes (closed, replaced by another, or asked about first): an
    // element drag, the mouse gesture the window tracks (a point dragged, a shape sized, the
    // tape, the hand), the joints being picked, the tool's own (a polygon or line being drawn)
    // and the tape still shown. Each ends as Escape or its mouse-up would end it, in the layout
    // it began in; nothing of it reaches the next one.
    static void EndLayoutGestures();

protected:
    void DrawSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

private:
    class CCanvasTracker;

    // The draw pass of one update rectangle, with the painter and the semaphore held.
    void DrawPass(const SRect32& updatePortRect);
    // Follows the mouse until the button comes up: moves go to MouseWithin, the release to
    // EventMouseUp (an element pane under the mouse must not take them).
    void TrackMouseUntilRelease();

    // Drag state (set on entering, cleared on leaving or dropping).
    bool mInsideDropArea = false;
    bool mSnapped = false;
    bool mTrackingElementDrag = false;
    bool mOffscreenRendering = false;
    // Indices into the joints manager's list, which a big layout takes past 16 bits.
    std::int32_t mSnapTargetIndex = -1;
    std::int32_t mDraggedJointIndex = 0;
    FourCharCode mAcceptedFlavour = kNoFlavour;
    // Image pixels, for the cursor-position display.
    SPoint32 mLastMouseImagePoint{};
    // Pixels: the mouse inside the dragged element, and the drag's start in the image.
    SPoint32 mDragOffset{};
    SPoint32 mDragStartPoint{};
    // Port points.
    SPoint32 mLastMousePoint{};
    // Free joints of the dragged element, relative to its origin (not owned).
    std::vector<CJoint*> mDraggedJoints;
    std::unique_ptr<CCompositeItemGeometry> mDraggedElement;
    std::unique_ptr<CCompositeItemGeometry> mHeldElement;
    std::unique_ptr<CCanvasTracker> mTracker;
    std::unique_ptr<CCanvasAppender> mAppender;
    std::unique_ptr<CElementPaneCanvas> mPaneCanvas;
    bool mButtonDown = false;
    bool mClickEndedJointSelection = false;
    // A drawing pass is running.
    bool mDrawing = false;
};
