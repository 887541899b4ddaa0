/*
 * Runs the canvas on which a worksheet is drawn and edited. It paints the sheet under the element
 * panes, which are its subpanes, and hands mouse gestures to the current tool of CToolMode,
 * tracking them until release. Pane positions count from 1 and element positions from 0 in the
 * same order, so a change to one order must be made to the other. New elements become panes that
 * are posted as insert actions. The open worksheet, the current canvas and a running drag are
 * shared through EData, and the shape being drawn through CDDItem::sActiveItem.
 */
#include "ui/canvas/Canvas/CBackgroundView.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_InsertItem.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/LMarqueeTask.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UMouseWait.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/Program.h"
#include "platform/system/services/IStatusText.h"
#include "ui/canvas/Canvas/CCanvasAppender.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Drag/CElementPaneCanvas.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Painters/CWSBackgroundPainter.h"
#include "ui/canvas/Painters/UColorScheme.h"
#include "ui/canvas/Tape/CTapeMeasure.h"
#include "ui/canvas/Tools/CCanvasTool.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/Tools/UToolSupport.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// The arrow of the old platform's theme cursors, as CQVMouseCursor knows it.
constexpr std::int32_t kThemeArrow = 0;

// The pointer is borrowed and null while no worksheet is open, which callers have to test.
CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

// The painter's target and semaphore 0 for one drawing pass, given back on every way out.
class StCanvasDrawPass
{
public:
    StCanvasDrawPass(LView* canvas, const CRect& clip, bool& drawing) : mDrawing(drawing)
    {
        // The flag is the canvas's own, held by reference, and is raised before the wait so that a
        // nested Draw sees it and turns back.
        mDrawing = true;
        C2DPainterIF* painter = C2DPainterIF::Instance();
        painter->SetTargetView(canvas);
        painter->SetClipRect(clip);
        painter->SetClipping(true);
        CQVMPSemaphores::Instance().Wait(CQVMPSemaphores::kElementDrawing);
    }
    ~StCanvasDrawPass()
    {
        CQVMPSemaphores::Instance().Signal(CQVMPSemaphores::kElementDrawing);
        C2DPainterIF* painter = C2DPainterIF::Instance();
        painter->SetClipping(false);
        painter->SetTargetView(nullptr);
        mDrawing = false;
    }
    // A copy would signal the semaphore a second time when it is destroyed.
    StCanvasDrawPass(const StCanvasDrawPass&) = delete;
    StCanvasDrawPass& operator=(const StCanvasDrawPass&) = delete;

private:
    bool& mDrawing;
};

} // namespace

// Hands the moves of a gesture that began on the canvas to the canvas itself.
class CBackgroundView::CCanvasTracker : public ITracker
{
public:
    explicit CCanvasTracker(CBackgroundView& canvas) : mCanvas(canvas) {}
    void TrackMove(const SPoint32& portPoint, const EventRecord& event) override
    {
        mCanvas.MouseWithin(portPoint, event);
    }
    void TrackRelease(const SPoint32&, const EventRecord& event) override { mCanvas.EventMouseUp(event); }
    // A cancelled gesture just lowers the button flag: the tool gets no MouseUp, and MouseWithin
    // stops passing it moves.
    void TrackCancel() override { mCanvas.mButtonDown = false; }

private:
    CBackgroundView& mCanvas;
};

// The canvas is its own drop pane, so auto-scrolling moves this very view. The window argument can
// be null because the base constructor ignores it and finds the window through the pane.
CBackgroundView::CBackgroundView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo), CAutoScrollingDragAndDrop(nullptr, this),
      mPaneCanvas(std::make_unique<CElementPaneCanvas>(this))
{
    // Element panes follow the tools from the start.
    mPaneCanvas->Install();
}

CBackgroundView::~CBackgroundView()
{
    // The window tracks through a bare pointer, so it has to let go before the tracker is
    // destroyed with this canvas.
    if (mTracker) {
        if (LWindow* window = GetWindow()) {
            window->StopTracking(mTracker.get());
        }
    }
    mDraggedJoints.clear();
    // Another canvas may have installed its own appender since; uninstalling is right only while
    // ours is the current one. The same holds for edCanvas below.
    if (mAppender && &CanvasAppender::Get() == mAppender.get()) {
        CanvasAppender::Install(nullptr);
    }
    if (EData.edCanvas == this) {
        EData.edCanvas = nullptr;
    }
}

void CBackgroundView::RegisterClass()
{
    URegistrar::RegisterViewClass(kClassID, {}, [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<CBackgroundView>(o.paneInfo, UReanimator::ViewInfoOf(o));
    });
}

// The appender is made once and installed again at each call, so calling this makes the canvas the
// current target for appended elements.
void CBackgroundView::InstallAppender()
{
    if (!mAppender) {
        mAppender = std::make_unique<CCanvasAppender>(*this);
    }
    CanvasAppender::Install(mAppender.get());
    mPaneCanvas->Install();
}

void CBackgroundView::SetHeldElement(std::unique_ptr<CCompositeItemGeometry> element)
{
    mHeldElement = std::move(element);
}

// Ownership passes to the caller and the member is left null, so a second call returns null.
std::unique_ptr<CCompositeItemGeometry> CBackgroundView::TakeHeldElement()
{
    return std::move(mHeldElement);
}

// Without a worksheet the zoom is 1.0, which lets callers multiply and divide by it without a test
// of their own.
double CBackgroundView::CurrentZoom() const
{
    const CWorksheet* worksheet = OpenWorksheet();
    return worksheet ? worksheet->GetZoomFactor() : 1.0;
}

SPoint32 CBackgroundView::PortToImage(const SPoint32& portPoint) const
{
    // A view's local coordinates are its image coordinates.
    SPoint32 image = portPoint;
    PortToLocalPoint(image);
    return image;
}

// A missing worksheet, layer list or active layer counts as unusable, just like a locked or hidden
// layer.
bool CBackgroundView::ActiveLayerIsUsable()
{
    const CWorksheet* worksheet = OpenWorksheet();
    const CLayer* layer =
        worksheet && worksheet->GetLayerList() ? worksheet->GetLayerList()->GetActiveLayer() : nullptr;
    return layer && !layer->GetLocked() && layer->GetIsVisible();
}

// --- Zoom and scrolling

void CBackgroundView::GetVisibleCenter(CPoint& outCenter, double zoom) const
{
    // A zoom under 0.001, such as 0, asks for the current one and also keeps the divisions below
    // away from zero.
    if (zoom < 0.001) {
        zoom = CurrentZoom();
    }
    SRect32 frame;
    CalcLocalFrameRect(frame);
    // The frame is in image pixels, and dividing by the zoom gives worksheet units: from 100 to
    // 500 at zoom 2 the centre is 300 / 2 = 150.
    outCenter.x = (frame.left + (frame.right - frame.left) / 2) / zoom;
    outCenter.y = (frame.top + (frame.bottom - frame.top) / 2) / zoom;
}

void CBackgroundView::ScrollToCenterOn(const CPoint& center)
{
    const double zoom = CurrentZoom();
    const SDimension32 frame = GetFrameSize();
    const SDimension32 image = GetImageSize();
    // Never before the sheet's start, and a sheet that fits the frame lies at its top-left:
    // the rulers then start at the sheet's origin and none of it is cut off.
    const auto place = [](std::int32_t target, std::int32_t imageSize, std::int32_t frameSize) {
        return imageSize <= frameSize ? 0 : std::max(0, target);
    };
    // Reverses GetVisibleCenter: centre 150 at zoom 2 is pixel 300, and half of a 400-pixel frame
    // taken off puts the left edge at 100.
    ScrollImageTo(place(static_cast<std::int32_t>(zoom * center.x) - frame.width / 2, image.width, frame.width),
                  place(static_cast<std::int32_t>(zoom * center.y) - frame.height / 2, image.height, frame.height),
                  false);
    Refresh();
}

// Expects the worksheet to hold the new zoom already; the old one is passed in because it is
// needed to read the centre the user was looking at.
void CBackgroundView::ApplyZoom(double oldZoom)
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    CPoint center;
    // Must come before the resize and the scroll, which change the frame this centre is read from.
    GetVisibleCenter(center, oldZoom);
    const double zoom = worksheet->GetZoomFactor();
    // The image takes its new size before the scroll, since ScrollToCenterOn compares image and
    // frame sizes to place the sheet.
    ResizeImageTo(static_cast<std::int32_t>(worksheet->Settings().width * zoom),
                  static_cast<std::int32_t>(worksheet->Settings().height * zoom), false);
    ScrollToCenterOn(center);
    CTapeMeasure::Instance().ZoomChanged();
}

// --- Drawing order

std::int32_t CBackgroundView::GetPaneIndexForItem(CDDItem* item) const
{
    CErr::CheckNull(item, __PRETTY_FUNCTION__, "Element invalid");
    // A pane that is in no view has no place in the order; callers treat -1 like an index that was
    // not found.
    if (!item->GetSuperView()) {
        return -1;
    }
    return GetSubPaneIndex(item);
}

// Returns the pane's index from before the move, or -1 when nothing was moved.
std::int32_t CBackgroundView::MoveItemToFront(CDDItem* item)
{
    const std::int32_t index = GetPaneIndexForItem(item);
    CWorksheet* worksheet = OpenWorksheet();
    if (index <= 0 || !worksheet) {
        VKUAlerts::ShowInternalError("Requested element unknown in superview unsupported.");
        return -1;
    }
    worksheet->MoveItemToEnd(item);
    // The place before the last is the front for elements, because AddSubPane keeps the last place
    // for the first pane added.
    MoveSubPane(index, CountSubPanes() - 1);
    Refresh();
    return index;
}

std::int32_t CBackgroundView::MoveItemToBack(CDDItem* item)
{
    const std::int32_t index = GetPaneIndexForItem(item);
    CWorksheet* worksheet = OpenWorksheet();
    if (index <= 0 || !worksheet) {
        VKUAlerts::ShowInternalError("Requested element unknown in superview unsupported.");
        return -1;
    }
    worksheet->MoveItemToBegin(item);
    // Index 1 is the first pane and matches the start of the worksheet's element list.
    MoveSubPane(index, 1);
    Refresh();
    return index;
}

void CBackgroundView::MoveItemAndPaneToIndex(CDDItem* item, std::int32_t newIndex, std::int32_t& ioOldIndex)
{
    // A pane outside the canvas stops here: moving on would move its element alone and
    // break the order shared by panes and elements.
    if (!item || !item->GetSuperView()) {
        VKUAlerts::ShowInternalError("MoveItemAndPaneToIndex() called for item not inside the BGV");
        ioOldIndex = -1;
        return;
    }
    // With five subpanes the valid targets are 1 to 4; the fifth place is not open to elements.
    if (newIndex > CountSubPanes() - 1 || newIndex < 1) {
        VKUAlerts::ShowInternalError("Invalid index in MoveItemAndPaneToIndex()");
        ioOldIndex = -1;
        return;
    }
    // A negative old index asks for a lookup, and the value found goes back to the caller, who can
    // use it to undo the move.
    if (ioOldIndex < 0) {
        ioOldIndex = GetPaneIndexForItem(item);
    }
    CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet || !MoveSubPane(ioOldIndex, newIndex)) {
        return;
    }
    // Done after the pane has moved, so a refused pane move leaves the elements alone too. Pane
    // index 3 is element index 2.
    worksheet->MoveItemToIndex(item, newIndex - 1);
    Refresh();
}

// Each pane added after the first goes in just before the last, so the first one added stays at
// the end: P, then X and Y, gives X, Y, P.
void CBackgroundView::AddSubPane(LPane* subPane)
{
    LView::AddSubPane(subPane);
    if (CountSubPanes() > 1) {
        MoveSubPane(CountSubPanes(), CountSubPanes() - 1);
    }
}

// --- Drawing

void CBackgroundView::Draw(const SRect32* updatePortRect)
{
    SRect32 area = CalcPortFrameRect();
    // The image exporter's pass covers the whole frame, whatever the window asked for.
    const SRect32* update = mOffscreenRendering ? nullptr : updatePortRect;
    if (update) {
        area.left = std::max(area.left, update->left);
        area.top = std::max(area.top, update->top);
        area.right = std::min(area.right, update->right);
        area.bottom = std::min(area.bottom, update->bottom);
        // An update wholly outside the frame leaves an empty or inverted rectangle, and then there
        // is nothing to draw.
        if (area.right <= area.left || area.bottom <= area.top) {
            return;
        }
    }
    // A pass that an alert's event loop would start inside this one would wait for the
    // semaphore this pass holds: the window draws again once this pass is over.
    if (mDrawing) {
        InvalPortRect(area);
        return;
    }
    // An unknown colour scheme is reported here, before the pass, so that its alert never
    // runs an event loop while the semaphore is held.
    if (const CWorksheet* worksheet = OpenWorksheet()) {
        RGBColor grid;
        RGBColor background;
        UColorScheme::GetSchemeColors(worksheet->Settings().colorScheme, grid, background);
    }
    const SPoint32 image = GetImageLocation();
    // The clip is in image coordinates, and CRect takes top, left, height and width. With the
    // image's top at -200, an area starting at 50 is clipped from 250.
    const CRect clip(area.top - image.v, area.left - image.h, area.Height(), area.Width());
    // The pass lasts to the end of the method, so it covers the background as well as the subpanes
    // drawn by LView::Draw.
    StCanvasDrawPass pass(this, clip, mDrawing);
    LView::Draw(update);
}

void CBackgroundView::DrawSelf()
{
    if (IDrawPort* port = UDrawPort::Current()) {
        port->PenNormal();
    }
    SRect32 frame;
    CalcLocalFrameRect(frame);
    const SDimension32 image = GetImageSize();
    // The image size is the sheet's size at the current zoom, so this is where the sheet or the
    // frame ends, whichever comes first.
    const std::int32_t right = std::min(frame.right, image.width);
    const std::int32_t bottom = std::min(frame.bottom, image.height);
    CWSBackgroundPainter painter(this);
    if (!OpenWorksheet()) {
        if (right < frame.right || bottom < frame.bottom) {
            painter.PaintOutside(frame);
        }
        return;
    }
    // Grey only beside and below the worksheet: the background covers the rest, and filling
    // the whole frame twice cost a large part of a full repaint.
    const std::int32_t worksheetRight = std::max(right, frame.left);
    // This strip takes the full height and the one below stops at its left edge. For an 800 by 600
    // frame at the origin and a 500 by 400 sheet they are 500 to 800 over the whole height, then 0
    // to 500 from 400 down, so the corner is filled once.
    if (right < frame.right) {
        painter.PaintOutside(SRect32{frame.top, worksheetRight, frame.bottom, frame.right});
    }
    if (bottom < frame.bottom) {
        painter.PaintOutside(SRect32{std::max(bottom, frame.top), frame.left, frame.bottom, worksheetRight});
    }
    painter.DrawBackground(frame.left, frame.top, right, bottom);
    painter.DrawWorksheetFrame(CWSBackgroundPainter::kRightBottomEdges, frame.left, frame.top, right, bottom,
                               image.width, image.height);
}

void CBackgroundView::ActivateSelf()
{
    Refresh();
}

void CBackgroundView::DeactivateSelf()
{
    Refresh();
}

// --- Mouse

bool CBackgroundView::WaitMouseMoved(const SMouseDownEvent& mouseDown)
{
    // Any move at all begins the gesture.
    return UMouseWait::WaitMouseMoved(GetWindow(), mouseDown.wherePort, 1);
}

// Called once a tool has accepted a click; from then on moves and the release come through the
// tracker.
void CBackgroundView::TrackMouseUntilRelease()
{
    mButtonDown = true;
    LWindow* window = GetWindow();
    if (!window) {
        return;
    }
    if (!mTracker) {
        mTracker = std::make_unique<CCanvasTracker>(*this);
    }
    window->StartTracking(mTracker.get());
    // Comes after StartTracking so that a release the window has kept finds the tracker in place
    // and the gesture can end.
    window->DeliverKeptRelease();
}

bool CBackgroundView::ClickToDragOnly(const SMouseDownEvent& mouseDown)
{
    const std::vector<LPane*>& panes = GetSubPanes();
    // Runs from the last subpane back, so that where elements overlap the one in front decides.
    // The test uses the drawn shape, not the pane's frame, and hidden elements are passed over.
    for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
        auto* element = dynamic_cast<CDDItem*>(*it);
        if (element != nullptr && element->IsVisible() &&
            element->PointIsOnShape(mouseDown.wherePort.h, mouseDown.wherePort.v)) {
            return element->ClickToDragOnly(mouseDown);
        }
    }
    return false;
}

void CBackgroundView::Click(SMouseDownEvent& mouseDown)
{
    CToolMode& tools = CToolMode::Instance();
    LPane* hit = FindSubPaneHitBy(mouseDown.wherePort.h, mouseDown.wherePort.v);
    // A pending mode is ended before the mode and tool are read below, so that the click is
    // handled by the restored tool.
    if (tools.HasPendingMode()) {
        tools.RestoreMode();
        CQVAppLocker::Instance().Unlock();
    }
    const tToolMode mode = tools.GetMode();
    CCanvasTool* tool = tools.GetCurrentTool();
    mClickEndedJointSelection = false;
    if (tools.HasSavedMode()) {
        tools.ResetPendingMode();
    } else if (CQVAppLocker::Instance().IsLocked()) {
        // A click while the application is locked, with no temporary tool in force, ends the joint
        // selection; the flag records that this click did it.
        CancelJointSelection();
        mClickEndedJointSelection = true;
    }
    // A mode saved already is left alone, as the temporary hand would be a second one on top of
    // it.
    if ((mouseDown.macEvent.modifiers & cmdKey) && !tools.HasSavedMode()) {
        // The hand for as long as the button is down, over the elements too.
        tools.SetTemporaryMode(kToolHand);
        // Read again, because the tool fetched above belongs to the mode before the hand.
        tool = tools.GetCurrentTool();
    } else if (hit) {
        // The element's pane handles its own click; the tool's ClickCanvas is for clicks on empty
        // canvas or with the hand.
        hit->Click(mouseDown);
        return;
    }
    // LPane::Click receives the event by non-const reference, so a copy keeps the port position
    // for the tool and for mLastMousePoint.
    const SMouseDownEvent portEvent = mouseDown;
    LPane::Click(mouseDown);
    mLastMousePoint = portEvent.wherePort;
    if (!tool) {
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Whoopsie -- CBackgroundView::Click() doesn't know what to do..\r(origToolMode: %d)", mode));
        return;
    }
    // Tools that finish their work within the click return false, and no tracking starts.
    if (tool->ClickCanvas(*this, portEvent)) {
        TrackMouseUntilRelease();
    }
}

// Clearing the selector is not enough: the elements' joints carry flags of their own, which are
// reset across the worksheet.
void CBackgroundView::CancelJointSelection()
{
    CJointSelector::Instance().SelectJoint(nullptr);
    if (const CWorksheet* worksheet = OpenWorksheet()) {
        UItemVecOperations::ResetJointFlags(worksheet->GetElements());
    }
}

// Brings everything a gesture may have left open to rest: drag, tracking, joint selection,
// temporary tool, held element and tape. Each part is tested first, so calling it with nothing in
// progress or without a canvas is allowed.
void CBackgroundView::EndLayoutGestures()
{
    if (EData.edDragTask != nullptr) {
        // Dropped nowhere: its panes go with their layout.
        EData.edDragTask->CancelDrag();
    }
    // Works on the current canvas from EData, not on this object, and may find none.
    auto* canvas = dynamic_cast<CBackgroundView*>(EData.edCanvas);
    LWindow* window = canvas != nullptr ? canvas->GetWindow() : nullptr;
    // What the window tracks ends first: its cancel still finds what it points into (a point
    // dragged goes back to where it was).
    if (window != nullptr && window->GetTracker() != nullptr) {
        window->CancelTracking();
    }
    CToolMode& tools = CToolMode::Instance();
    if (CJointSelector::Instance().GetMode() != CJointSelector::kNoSelection) {
        CJointSelector::Instance().Cancel();
        if (const CWorksheet* worksheet = OpenWorksheet()) {
            UItemVecOperations::ResetJointFlags(worksheet->GetElements());
        }
    }
    // A temporary tool: the hand of a command-drag whose mouse-up will not come, a flex track
    // waiting to be placed.
    if (tools.HasSavedMode()) {
        // The pending mark is cleared before the saved mode returns, so that the next click does
        // not try to restore a mode again.
        tools.ResetPendingMode();
        tools.RestoreMode();
    }
    // Fetched after the restore, so EndGesture reaches the tool that remains in force.
    if (CCanvasTool* tool = tools.GetCurrentTool(); tool != nullptr && canvas != nullptr) {
        tool->EndGesture(*canvas);
    }
    if (canvas != nullptr) {
        canvas->mButtonDown = false;
        canvas->mHeldElement.reset();
    }
    CTapeMeasure::Instance().EndMeasurement();
    CDDItem::ForgetLastFoundJoint();
}

void CBackgroundView::EventMouseUp(const EventRecord& event)
{
    CToolMode& tools = CToolMode::Instance();
    mButtonDown = false;
    LView::EventMouseUp(event);
    // Ends the hand of a command-drag. The tool is looked up afterwards, so MouseUp goes to the
    // restored tool.
    if (tools.HasSavedMode()) {
        tools.RestoreMode();
    }
    if (CCanvasTool* tool = tools.GetCurrentTool()) {
        tool->MouseUp(*this);
    } else {
        FinishDrawnShape();
    }
    LCommander::SetUpdateCommandStatus(true);
}

void CBackgroundView::FinishDrawnShape()
{
    // Set by PlaceNewShape when the shape was begun; with no shape in progress there is nothing to
    // finish.
    CDDItem* shape = CDDItem::sActiveItem;
    if (!shape) {
        return;
    }
    shape->GetElement()->SetFillMode(EData.edFillFlag);
    shape->Refresh();
    // Clearing the pointer closes the shape: a further call returns early, and the pane itself is
    // not freed here.
    CDDItem::sActiveItem = nullptr;
    // The information window last saw the shape as it was begun.
    BroadcastMessage(msg_UpdateInfoWindow);
}

void CBackgroundView::MouseWithin(const SPoint32& portPoint, const EventRecord& event)
{
    if (!IsVisible() || !IsActive()) {
        return;
    }
    CCanvasTool* tool = CToolMode::Instance().GetCurrentTool();
    // While a drag task runs, moves belong to it and the tool gets none, even though the button is
    // down.
    if (mButtonDown && !EData.edDragTask) {
        // Moves to the same point are dropped unless the tool acts while the mouse rests, as
        // DragsInPlace tells.
        if (portPoint == mLastMousePoint && !(tool && tool->DragsInPlace())) {
            return;
        }
        mLastMousePoint = portPoint;
        if (tool) {
            tool->DragOnCanvas(*this, portPoint, event);
        }
    } else {
        // The tape stays shown after the mouse-up until the mouse next moves over the canvas.
        CTapeMeasure::Instance().EndMeasurement();
    }
    const SPoint32 image = PortToImage(portPoint);
    // Compares image points, not port points: after a scroll the same mouse position lies over
    // another part of the sheet and the display has to follow.
    if (!(image == mLastMouseImagePoint)) {
        mLastMouseImagePoint = image;
        CCursorPosDisplay::Instance().ShowPoint(image.h, image.v);
    }
}

void CBackgroundView::AdjustMouseSelf(const SPoint32&, const EventRecord&)
{
    if (const CCanvasTool* tool = CToolMode::Instance().GetCurrentTool()) {
        tool->AdjustCanvasCursor(*this);
    } else {
        CQVMouseCursor::Instance().SetThemeCursor(kThemeArrow);
    }
}

// --- Placing elements

void CBackgroundView::CreateNewItem(const SPoint32& portClick, CCompositeItemGeometry* element)
{
    // The element is checked before anything is changed; the active layer is not tested here,
    // unlike in AppendItem.
    if (!element || !OpenWorksheet()) {
        VKUAlerts::ShowInternalError("Item not supplied or invalid worksheet reference.");
        return;
    }
    const double zoom = CurrentZoom();
    element->AlignComponentsLeftTop(nullptr);
    DRect box;
    element->CalcBoundingBox(box, zoom);
    // Centres the element on the click: click 300 and a box 80 wide put the left edge at 260. If
    // that is also 260 in the image, zoom 2 makes it 130 on the sheet.
    SPoint32 topLeft{static_cast<std::int32_t>(portClick.h - (box.right - box.left) * 0.5),
                     static_cast<std::int32_t>(portClick.v - (box.bottom - box.top) * 0.5)};
    topLeft = PortToImage(topLeft);
    const double x = VKUNum::d2i(topLeft.h / zoom);
    const double y = VKUNum::d2i(topLeft.v / zoom);
    auto pane = std::make_unique<CDDItem>(nullptr, x, y, element);
    // A piece that does not fit is turned away before the insert action exists, so there is no
    // command to undo.
    if (!pane->IsInsideWorksheet()) {
        UToolSupport::ShowStatus(txt_OutsideWorksheet);
        UToolSupport::Beep();
        return;
    }
    pane->SetColor(EData.edColor);
    pane->GetElement()->SetFillMode(EData.edFillFlag);
    // What the status line said belongs to what was done before: only the joints the piece
    // connects, if any, are told about it.
    StatusText::Get().Print(std::string());
    // The action takes over the pane, so nothing may touch it through this pointer afterwards.
    LCommander::PostToChain(std::make_unique<CIA_InsertItem>(std::move(pane), true, false));
}

bool CBackgroundView::AppendItem(CJoint* target, std::int32_t index, CDDItem* source, const CGradeVector* grade)
{
    // An unusable layer or a missing target fails silently; the refusals below tell the user why.
    if (!ActiveLayerIsUsable() || !target) {
        return false;
    }
    if (!source) {
        UToolSupport::ShowStatus(txt_NothingToAppend);
        UToolSupport::Beep();
        return false;
    }
    std::vector<CJoint*> free;
    // Without a free joint on the source there is nothing to connect with, which is checked before
    // a new pane is made.
    source->GetJoints(free, false);
    if (free.empty()) {
        VKUAlerts::ShowAlertStr(kNoFreeJointTitle, kNoFreeJointText);
        return false;
    }
    if (!target->IsActive()) {
        UToolSupport::ShowStatus(txt_JointNotFree);
        UToolSupport::Beep();
        return false;
    }
    bool autoColour = true;
    VKUPrefsValue::ReadValue("QVAutoColorize", Program::Identity().identifier, autoColour);
    // The index chooses among several free joints; with a single one it is ignored and joint 0 is
    // used.
    const int j = free.size() > 1 ? index : 0;
    std::unique_ptr<CDDItem> pane = UConnectRails::AppendItem(target, j, source->GetElement(), autoColour);
    if (!pane) {
        UToolSupport::ShowStatus(txt_OutsideWorksheet);
        UToolSupport::Beep();
        return false;
    }
    CCompositeItemGeometry* element = pane->GetElement();
    // With a grade the new piece also takes over the source's height; without one it gets a
    // default grade, so that none is carried over from the source.
    if (grade) {
        pane->SetZPosition(source->GetElement()->GetPosition().z);
        element->SetGrade(*grade);
    } else {
        element->SetGrade(CGradeVector());
    }
    // Runs after height and grade are set and before the action takes the pane, because the
    // element pointer is borrowed from it.
    element->DefineAllJoints();
    LCommander::PostToChain(std::make_unique<CIA_InsertItem>(std::move(pane), true, false));
    return true;
}

// --- Shapes

bool CBackgroundView::PlaceNewShape(std::unique_ptr<CDDItem> pane)
{
    if (!pane->IsInsideWorksheet()) {
        UToolSupport::ShowStatus(txt_OutsideWorksheet);
        UToolSupport::Beep();
        return false;
    }
    pane->SetColor(EData.edColor);
    pane->GetElement()->SetFillMode(EData.edFillFlag);
    // Taken before the pane moves into the action. Moving the unique_ptr leaves the object where
    // it is, so the pointer still serves the drag that sizes the shape and FinishDrawnShape.
    CDDItem::sActiveItem = pane.get();
    LCommander::PostToChain(std::make_unique<CIA_InsertItem>(std::move(pane), false, false));
    return true;
}

// --- Marquee receiver

LView* CBackgroundView::GetTargetView() const
{
    return GetSuperView();
}

bool CBackgroundView::CheckSelectionChanged(const LMarqueeTask&, const SRect32& oldMarquee, const SRect32& newMarquee)
{
    return !(oldMarquee == newMarquee);
}

void CBackgroundView::UpdateSelection(const LMarqueeTask& task, const SRect32&, const SRect32& newMarquee)
{
    // Shift extends the selection; without it the marquee's content replaces what was selected.
    const bool replace = (task.GetEventModifiers() & shiftKey) == 0;
    // The marquee lies in the superview's local coordinates; the panes test port ones.
    SRect32 portMarquee = newMarquee;
    if (LView* target = GetTargetView()) {
        SPoint32 topLeft{newMarquee.left, newMarquee.top};
        SPoint32 bottomRight{newMarquee.right, newMarquee.bottom};
        target->LocalToPortPoint(topLeft);
        target->LocalToPortPoint(bottomRight);
        // SRect32 is ordered top, left, bottom, right, hence v before h.
        portMarquee = SRect32{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    }
    bool changed = false;
    // One set of answers is shared by the panes of this step, and a new one is begun at the next.
    CDDItem::TGroupAnswers groupAnswers;
    for (LPane* pane : GetSubPanes()) {
        if (auto* item = dynamic_cast<CDDItem*>(pane)) {
            // The call stands left of the "or" on purpose: the other way round, the first change
            // would short-circuit it and the remaining panes would not be updated.
            changed = item->SelectIfInRect(portMarquee, replace, &groupAnswers) || changed;
        }
    }
    CCursorPosDisplay::Instance().ShowSize(newMarquee);
    // Each pane whose selection changed refreshed its own frame: repainting the whole canvas
    // on such a step would take most of its time. The height profile shows the selection too.
    if (LWindow* window = changed ? GetWindow() : nullptr) {
        // The profile pane is optional; a window without one is simply skipped.
        if (LPane* profile = window->FindPaneByID(kHeightProfilePane)) {
            profile->Refresh();
        }
    }
}
