/*
 * Draws the active element of the shared editor state at the current zoom and turns clicks and
 * keys into changes of that state. A drawing pass paints the background, then the other
 * components, then the active one with its marks, so that nothing covers what is being edited.
 * Model coordinates become pixels by multiplying with the zoom and adding kMargin, and picking
 * takes the margin off again before it measures. Changes go straight into the objects of
 * CGlobalEdData; a broadcast message then lets the listeners bring the fields and lists up to
 * date.
 */
#include "editor/windows/CItemView.h"

#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "foundation/CRect/CRect.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URect32.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/MacRoman.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/help/VKToolTip.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
// Farther than any view reaches, and far from the ends of the int range.
constexpr std::int32_t kFarthestPixel = 1 << 29;

// A point far off the view (of a pasted or damaged piece) stays off the view: its pixel, and
// the pixels a cross or a label adds to it, must fit an int.
std::int32_t ViewPixel(double v)
{
    // The test is written the negative way round so that a NaN, which fails any comparison, also
    // lands here and comes out as -kFarthestPixel. A value of 1e12 gives 536870912, which leaves
    // ample room for the margin and label offsets added later.
    if (!(std::fabs(v) <= kFarthestPixel)) {
        return v > 0.0 ? kFarthestPixel : -kFarthestPixel;
    }
    // The fraction is cut off towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<std::int32_t>(v);
}

// The drawing pass's painter state, cleared again at the end.
class StPainterTarget
{
public:
    // The painter is one shared instance, so its view and clip must hold for exactly one drawing
    // pass. DrawSelf keeps this object in an inner block to bound that time.
    StPainterTarget(LView* view, const SRect32& clip)
    {
        C2DPainterIF* painter = C2DPainterIF::Instance();
        painter->SetTargetView(view);
        // The painter's rectangle is built from top, left, height and width, unlike SRect32, which
        // holds bottom and right.
        painter->SetClipRect(CRect(clip.top, clip.left, clip.bottom - clip.top, clip.right - clip.left));
        painter->SetClipping(true);
    }
    // Leaves the shared painter without a pointer to the view, even when drawing ends early by an
    // exception.
    ~StPainterTarget()
    {
        C2DPainterIF* painter = C2DPainterIF::Instance();
        painter->SetTargetView(nullptr);
        painter->SetClipping(false);
    }
    StPainterTarget(const StPainterTarget&) = delete;
    StPainterTarget& operator=(const StPainterTarget&) = delete;
};

// Takes a pointer to a member so that one test serves each preference flag; as long as no
// preferences exist, the option counts as off.
bool OptionOn(bool CKBEPrefs::*option)
{
    return CGlobalEdData::gdPrefs != nullptr && CGlobalEdData::gdPrefs->*option;
}

// Gives nullptr both without an active component and with one of another kind, so callers need a
// single test.
CPolyBIG* ActivePolygon()
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    return active != nullptr ? dynamic_cast<CPolyBIG*>(active) : nullptr;
}
} // namespace

CItemView::CItemView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : LView(paneInfo, viewInfo), LCommander(superCommander)
{
    // The rulers are still null here, so this only sizes the image; FinishCreate calls it again
    // once they are known.
    AdjustImageSize();
}

void CItemView::RegisterClass()
{
    // The factory receives the pane and view descriptions from the resource object and the
    // commander from the creation context.
    URegistrar::RegisterViewClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext& context) {
        return std::make_unique<CItemView>(object.paneInfo, UReanimator::ViewInfoOf(object), context.superCommander);
    });
}

void CItemView::FinishCreate()
{
    // The search climbs from the direct superview outwards and keeps the first match for each
    // ruler, so the nearest one wins. A ruler that is not found stays null, and the code that uses
    // the rulers tests for that.
    LView* super = GetSuperView();
    // The rulers stand beside the scroller that holds the view.
    for (LView* view = super; view != nullptr; view = view->GetSuperView()) {
        if (!mRuler1035) {
            mRuler1035 = dynamic_cast<CRulerPane*>(view->FindPaneByID(pane_Ruler1035));
        }
        if (!mRuler1034) {
            mRuler1034 = dynamic_cast<CRulerPane*>(view->FindPaneByID(pane_Ruler1034));
        }
        if (mRuler1034 && mRuler1035) {
            break;
        }
    }
    for (CRulerPane* ruler : {mRuler1034, mRuler1035}) {
        if (ruler) {
            ruler->SetLinkedView(this);
        }
    }
    // Now that the rulers are linked they also receive the zoom and the origin offset.
    AdjustImageSize();
}

std::int32_t CItemView::ImageSide()
{
    // A zoom of zero or less counts as 1, so that the image never collapses before the zoom has
    // been set. At zoom 0.25 the side is 3500 * 0.25 = 875 pixels.
    const double zoom = CGlobalEdData::gdItVwZoom > 0.0 ? CGlobalEdData::gdItVwZoom : 1.0;
    return static_cast<std::int32_t>(kWorkArea * zoom);
}

void CItemView::AdjustImageSize()
{
    // The margin counts on both sides: 875 pixels of work area make an image of 875 + 2 * 6 = 887.
    const std::int32_t side = ImageSide() + 2 * kMargin;
    ResizeImageTo(side, side, true);
    const double zoom = CGlobalEdData::gdItVwZoom > 0.0 ? CGlobalEdData::gdItVwZoom : 1.0;
    for (CRulerPane* ruler : {mRuler1034, mRuler1035}) {
        if (ruler) {
            ruler->SetZoom(zoom);
            // The rulers' zero must stand at the corner of the work area and not at the corner of
            // the image, hence the margin.
            ruler->SetOriginOffset(kMargin);
            ruler->Refresh();
        }
    }
}

void CItemView::ScrollImageBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    // The view scrolls first, so that the rulers are redrawn for the new position.
    LView::ScrollImageBy(dh, dv, refresh);
    for (CRulerPane* ruler : {mRuler1034, mRuler1035}) {
        if (ruler) {
            ruler->Refresh();
        }
    }
}

// --- Drawing

void CItemView::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    // The old clip is put back by hand at the end. The pass may only narrow it: the intersection
    // keeps the drawing inside both the frame and the area the caller allowed.
    const SRect32 savedClip = port->GetClipRect();
    port->SetClipRect(URect32::Intersection(frame, savedClip));
    {
        // The inner block ends before the port's clip is restored, so the painter has let go of
        // the view by then.
        StPainterTarget target(this, frame);
        DrawBackground(*port);
        if (CGlobalEdData::gdActiveCIG) {
            const bool outlinesOnly = OptionOn(&CKBEPrefs::outlinesOnly);
            // The active component is left out by this call and drawn after it, which puts it on
            // top whatever its index.
            DrawComponents();
            if (CGlobalEdData::gdActiveBIG) {
                DrawActiveComponent(*port, outlinesOnly);
                DrawJointLabels(*port);
            }
        }
    }
    port->SetClipRect(savedClip);
}

void CItemView::DrawBackground(IDrawPort& port)
{
    SRect32 frame;
    CalcLocalFrameRect(frame);
    port.PenNormal();
    port.RGBForeColor(kSurround);
    port.PaintRect(frame);
    const std::int32_t side = ImageSide();
    const std::int32_t m = kMargin;
    port.RGBForeColor(kWhite);
    port.PaintRect(SRect32{m, m, m + side, m + side});
    // One pixel further out at the top and the left only.
    port.RGBForeColor(kBlack);
    port.RGBBackColor(kWhite);
    // With black in front and white behind, the pattern gives a frame of alternating pixels.
    // PenNormal afterwards keeps it out of the drawing that follows.
    port.PenPat(kFramePattern);
    port.FrameRect(SRect32{m - 1, m - 1, m + side, m + side});
    port.PenNormal();
}

void CItemView::DrawComponents()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    // The joints are worked out for the whole element before its components are drawn.
    element->DefineAllJoints();
    const bool outlinesOnly = OptionOn(&CKBEPrefs::outlinesOnly);
    // Runs from the last index to the first, so that among the inactive components a lower index
    // lies on top.
    for (std::int32_t i = element->GetNumberOfBIGs() - 1; i >= 0; --i) {
        CBasicItemGeometry* component = element->GetBIGAtIndex(i);
        if (component != nullptr && component != CGlobalEdData::gdActiveBIG) {
            DrawComponentAt(*component, i, outlinesOnly);
        }
    }
}

void CItemView::DrawComponentAt(CBasicItemGeometry& component, std::int32_t index, bool outlinesOnly)
{
    CDrawingOptions options(CDrawingOptions::kDefaultTrackStyle, !outlinesOnly);
    // The colour hangs on the index in the element and repeats after ten: component 13 takes the
    // colour of component 3. Reordering components therefore changes their colours.
    options.lineColor = kComponentColors[index % 10];
    // The margin goes in as the origin, so the component's zoomed coordinates start at the corner
    // of the work area.
    const CPoint origin(kMargin, kMargin, 0.0);
    const double zoom = CGlobalEdData::gdItVwZoom;
    // The filling comes before the outline, which would otherwise be painted over.
    if (!outlinesOnly) {
        component.Paint(origin, zoom, 0.0, options);
    }
    component.Frame(origin, zoom, 0.0, options, false);
}

void CItemView::DrawActiveComponent(IDrawPort& port, bool outlinesOnly)
{
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    // No line colour is set here, unlike in DrawComponentAt; the active component takes the
    // default one of the options.
    CDrawingOptions options(CDrawingOptions::kDefaultTrackStyle, !outlinesOnly);
    const CPoint origin(kMargin, kMargin, 0.0);
    const double zoom = CGlobalEdData::gdItVwZoom;
    port.PenNormal();
    if (!outlinesOnly) {
        component->Paint(origin, zoom, 0.0, options);
    }
    component->Frame(origin, zoom, 0.0, options, false);
    port.PenNormal();
    if (OptionOn(&CKBEPrefs::centreCross)) {
        CPoint centre;
        component->GetCenter(centre, zoom, 0.0);
        // GetCenter is given the zoom but no origin, so the margin is added here. ViewPixel is
        // applied before the addition, which keeps the sum and the arms of the cross within an
        // int.
        DrawCross(port, ViewPixel(centre.x) + kMargin, ViewPixel(centre.y) + kMargin);
    }
    if (component->GetType() == CBasicItemGeometry::kPoly) {
        if (CPolyBIG* polygon = ActivePolygon()) {
            polygon->DrawPointHandles(origin, zoom, 0.0, true, &port);
            // The selected index is shared state and may come from a polygon with more points, so
            // it is checked against this one before its handle is drawn over the others.
            if (CGlobalEdData::gdSelectedPoint >= 0 && CGlobalEdData::gdSelectedPoint < polygon->GetNumberOfPoints()) {
                polygon->DrawPointHandle(CGlobalEdData::gdSelectedPoint, true, origin, zoom, 0.0, false, &port);
            }
        }
    }
}

void CItemView::DrawCross(IDrawPort& port, std::int32_t x, std::int32_t y)
{
    port.RGBForeColor(kBlack);
    port.MoveTo(x, y - 5);
    port.LineTo(x, y + 5);
    port.MoveTo(x - 5, y);
    port.LineTo(x + 5, y);
}

void CItemView::DrawJointLabels(IDrawPort& port)
{
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    const SInt32 type = component->GetType();
    if (!OptionOn(&CKBEPrefs::jointLabels) ||
        (type != CBasicItemGeometry::kStraight && type != CBasicItemGeometry::kCurve &&
         type != CBasicItemGeometry::kFlexTrack)) {
        return;
    }
    std::vector<CJoint*> joints;
    // An empty origin is passed, so the positions are relative to the work area, and the margin is
    // added when the label is placed.
    component->GetScaledJoints(CPoint(), CGlobalEdData::gdItVwZoom, 0.0, CGradeVector(), joints);
    // At most two joints are named, which also bounds the label: the longest, "(J2)", takes five
    // of the eight bytes with its terminator.
    for (std::size_t n = 0; n < joints.size() && n < 2; ++n) {
        if (joints[n] == nullptr) {
            continue;
        }
        const bool allowed = component->IsJointAllowed(static_cast<int>(n));
        char label[8];
        // Brackets mark a joint that may not be used: with the first allowed and the second not,
        // the labels read J1 and (J2).
        std::snprintf(label, sizeof label, allowed ? "J%d" : "(J%d)", static_cast<int>(n) + 1);
        const CPoint& at = joints[n]->GetAbsolutePos();
        const std::int32_t x = ViewPixel(at.x) + kMargin + 7;
        const std::int32_t y = ViewPixel(at.y) + kMargin + 7;
        port.PenMode(EPenMode::Or);
        // Characters are placed singly at a fixed advance of 7 pixels, so that each gets its own
        // outline: for a label at x 100 the J stands at 100 and the digit at 107. The boxes are 12
        // wide and overlap.
        for (std::int32_t m = 0; label[m] != '\0'; ++m) {
            const char character[2] = {label[m], '\0'};
            const SRect32 box{y - 10, x + 7 * m, y + 4, x + 7 * m + 12};
            // The outline face drawn as the character in black around it, one pixel each way.
            for (const SPoint32 offset : {SPoint32{-1, 0}, SPoint32{1, 0}, SPoint32{0, -1}, SPoint32{0, 1}}) {
                const SRect32 around{box.top + offset.v, box.left + offset.h, box.bottom + offset.v,
                                     box.right + offset.h};
                port.DrawTextBox(character, around, STextStyle{mLabelFont, 10.0, 0}, kBlack, EJustification::Left);
            }
            // The white face must come after the four black copies, which would otherwise cover
            // it.
            port.DrawTextBox(character, box, STextStyle{mLabelFont, 10.0, 0}, kWhite, EJustification::Left);
        }
        port.PenNormal();
    }
}

// --- Mouse

std::int32_t CItemView::NearestPolyPoint(CPolyBIG& polygon, const SPoint32& local, std::int32_t& outDistance)
{
    const double zoom = CGlobalEdData::gdItVwZoom;
    // An unturned polygon's points are its stored ones, scaled and moved: no copy of
    // thousands of points at every mouse move.
    std::vector<CPoint> turned;
    const bool unturned = polygon.GetAngle() == 0.0;
    if (!unturned) {
        // These points come back already turned, zoomed and shifted by the item's offset, so scale
        // is 1 and both shifts are 0 below. For an unturned polygon at zoom 2, a stored x of 5
        // with an offset of 10 gives 2 * 5 + 20 = 30.
        polygon.CalculateRotatedPointPositions(turned, zoom, 0.0);
    }
    const std::vector<CPoint>& points = unturned ? polygon.GetPoints() : turned;
    const double scale = unturned ? zoom : 1.0;
    const double dh = unturned ? zoom * polygon.GetItemXOffset() : 0.0;
    const double dv = unturned ? zoom * polygon.GetItemYOffset() : 0.0;
    std::int32_t best = 0;
    std::int32_t bestDistance = 0x7FFFFFFF;
    const double h = local.h - kMargin;
    const double v = local.v - kMargin;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = scale * points[i].x + dh - h;
        const double dy = scale * points[i].y + dv - v;
        const double distance = std::floor(std::sqrt(dx * dx + dy * dy));
        // The strict comparison keeps the first of equally near points. It also skips a NaN
        // distance and lets only values below 0x7FFFFFFF reach the cast. Without points the start
        // values remain: index 0 and distance 0x7FFFFFFF.
        if (distance < bestDistance) {
            bestDistance = static_cast<std::int32_t>(distance);
            best = static_cast<std::int32_t>(i);
        }
    }
    outDistance = bestDistance;
    return best;
}

void CItemView::ClickSelf(const SMouseDownEvent& mouseDown)
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    // The view takes the keyboard for any kind of active component, since the keys move and turn
    // them all; only the picking below needs a polygon.
    SwitchTarget(this);
    if (active->GetType() != CBasicItemGeometry::kPoly) {
        return;
    }
    CPolyBIG* polygon = ActivePolygon();
    if (polygon == nullptr) {
        VKUAlerts::ShowInternalError("CItemView -- Polygon expected, cast failed !?");
        return;
    }
    std::int32_t distance = 0;
    // The distance is not looked at: a click anywhere in the view selects the nearest point,
    // however far away.
    const std::int32_t nearest = NearestPolyPoint(*polygon, mouseDown.whereLocal, distance);
    // A click that picks the same point again sends no message, so the fields are not filled anew.
    if (nearest != CGlobalEdData::gdSelectedPoint) {
        CGlobalEdData::gdSelectedPoint = nearest;
        BroadcastMessage(msg_PolyPointSelected, nullptr);
    }
}

void CItemView::MouseWithin(const SPoint32& portPoint, const EventRecord& event)
{
    if (!OptionOn(&CKBEPrefs::polygonPointLabels)) {
        return;
    }
    CPolyBIG* polygon = ActivePolygon();
    // A polygon without points must stop here, because the index found below is used on the list
    // of points.
    if (polygon == nullptr || polygon->GetNumberOfPoints() == 0) {
        return;
    }
    SPoint32 local = portPoint;
    PortToLocalPoint(local);
    std::int32_t distance = 0;
    const std::int32_t nearest = NearestPolyPoint(*polygon, local, distance);
    // The tag's place is fixed when another point becomes the nearest, so the tag stays still
    // while the mouse moves about that point.
    if (nearest != mHoveredPoint) {
        mHoveredPoint = nearest;
        mHoverPosition = event.where;
    }
    if (distance < kHoverDistance) {
        std::string text;
        if (event.modifiers & optionKey) {
            // With Option held, the tag adds the point's position at the current zoom, not in
            // millimetres: at zoom 2, a point 50 mm from the left of the work area reads 100.0.
            std::vector<CPoint> points;
            polygon->CalculateRotatedPointPositions(points, CGlobalEdData::gdItVwZoom, 0.0);
            const CPoint& at = points[static_cast<std::size_t>(nearest)];
            text = UDisplayFormat::Format("%d (%.1f/%.1f)", nearest + 1, at.x, at.y);
        } else {
            text = std::to_string(nearest + 1);
        }
        VKToolTip::Instance().ShowTag(mHoverPosition.h, mHoverPosition.v, text);
    } else {
        // Forgetting the point makes the next approach, even to the same point, take a fresh place
        // for the tag.
        mHoveredPoint = -1;
    }
}

// --- Keys

void CItemView::MoveActiveComponent(double dx, double dy)
{
    if (CGlobalEdData::gdActiveBIG == nullptr) {
        return;
    }
    CGlobalEdData::gdActiveBIG->MoveItemBy(dx, dy);
    // The controller answers this message by updating its displays and marking the library as
    // modified, so a move must not go without it.
    BroadcastMessage(msg_ComponentMoved, nullptr);
}

void CItemView::TurnActiveComponent(bool back, const EventRecord& event)
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    if (back) {
        active->RotateBackBy(1.0);
    } else {
        active->RotateBy(1.0);
    }
    // The tag shows the angle read back from the component after the turn, at the mouse position
    // of the key event.
    VKToolTip::Instance().ShowTag(event.where.h, event.where.v,
                                  MacRoman::ToUtf8(VKUStr::FormatIndString(txt_TurnedAngleTag, active->GetAngle())));
    if (CGlobalEdData::gdActiveCIG) {
        // A turn can shift the component's extent, so the element is aligned before the message
        // goes out and the listeners read the final positions.
        CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    }
    BroadcastMessage(msg_ComponentMoved, nullptr);
}

bool CItemView::HandleKeyPress(const EventRecord& keyEvent)
{
    if (keyEvent.modifiers & cmdKey) {
        return LCommander::HandleKeyPress(keyEvent);
    }
    const std::uint8_t key = CharCodeOf(keyEvent);
    // Relies on the four arrow codes following one another, from left to down.
    const bool arrow = key >= char_LeftArrow && key <= char_DownArrow;
    // Desktops keep Control+arrows (Super here) for themselves: Alt+arrows stand for them.
    // Alt then says which key moves, not how far.
    const bool control = (keyEvent.modifiers & controlKey) != 0;
    const bool altAsControl = arrow && !control && (keyEvent.modifiers & optionKey) != 0;
    double step = 1.0;
    // Option is tested before Shift. With Control held the steps are 1 mm plain, 10 with Shift and
    // 100 with Option. With Alt standing for Control the step is 1, or 10 with Shift; 100 is not
    // reached that way.
    if ((keyEvent.modifiers & optionKey) && !altAsControl) {
        step = 100.0;
    } else if (keyEvent.modifiers & shiftKey) {
        step = 10.0;
    }
    const bool moving = control || altAsControl;
    switch (key) {
    case char_LeftArrow:
        if (moving) {
            MoveActiveComponent(-step, 0.0);
        }
        // An arrow without a moving key is still used up here, so it does not travel on to the
        // commander above.
        return true;
    case char_RightArrow:
        if (moving) {
            MoveActiveComponent(step, 0.0);
        } else if (LWindow* window = GetWindow()) {
            // Plain right arrow hands the keyboard to the component list, if the window has one
            // that can take commands.
            if (auto* list = dynamic_cast<LCommander*>(window->FindPaneByID(pane_ComponentList))) {
                SwitchTarget(list);
            }
        }
        return true;
    case char_UpArrow:
        if (moving) {
            MoveActiveComponent(0.0, -step);
        }
        return true;
    case char_DownArrow:
        if (moving) {
            MoveActiveComponent(0.0, step);
        }
        return true;
    case ' ':
        VKToolTip::Instance().HideTag();
        return true;
    case ',':
        // Comma turns forward and full stop turns back, one degree for each key press.
        TurnActiveComponent(false, keyEvent);
        return true;
    case '.':
        TurnActiveComponent(true, keyEvent);
        return true;
    default:
        return LCommander::HandleKeyPress(keyEvent);
    }
}

bool CItemView::ObeyCommand(CommandT command, void* ioParam)
{
    if (command == msg_TabSelect) {
        // Tab may give the view the keyboard only while there is an active component for its keys
        // to act on.
        return CGlobalEdData::gdActiveBIG != nullptr;
    }
    return LCommander::ObeyCommand(command, ioParam);
}

void CItemView::ActivateSelf()
{
    if (IsVisible()) {
        Refresh();
    }
}

void CItemView::DeactivateSelf()
{
    if (IsVisible()) {
        Refresh();
    }
}
