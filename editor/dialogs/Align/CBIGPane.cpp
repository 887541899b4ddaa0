/*
 * Draws one component of an element in a sunken well, at the zoom that fits the whole element, and
 * marks one of its joints. DrawSelf gets the origin and zoom from CalcPlacement, paints and frames
 * the component, then asks CalcMarkRect where the mark goes. CalcMarkRect works out the same
 * placement again, so mark and drawing agree. Without a component and an element only the empty
 * well appears. Drawing moves the joints of the borrowed component for a moment, so DrawSelf has
 * to put them back through the element.
 */
#include "editor/dialogs/Align/CBIGPane.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CRect/DRect.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Info/CCIGPane.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kLargestDivisor = 20;
constexpr std::int32_t kMargin = 2;
constexpr double kSmallestMarkHalf = 2.5;
// The weight of the new colour in each channel under Blend mode: 0x8800 of 0xFFFF is about 53
// percent, so the track still shows through the mark.
constexpr RGBColor kBlend{0x8800, 0x8800, 0x8800};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};

SRect32 Inset(const SRect32& r, std::int32_t by)
{
    return SRect32{r.top + by, r.left + by, r.bottom - by, r.right - by};
}

} // namespace

CBIGPane::CBIGPane(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
}

CBIGPane::CBIGPane(const SPaneInfo& paneInfo, CBasicItemGeometry* component, CCompositeItemGeometry* element)
    : LPane(paneInfo), mComponent(component), mElement(element)
{
}

void CBIGPane::RegisterClass()
{
    // A pane built from a layout has neither component nor element; SetComponent must follow
    // before it shows more than the well.
    URegistrar::RegisterPaneClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<CBIGPane>(object.paneInfo);
    });
}

void CBIGPane::SetComponent(CBasicItemGeometry* component, CCompositeItemGeometry* element)
{
    mComponent = component;
    mElement = element;
}

// Tries the zooms from large to small and measures the box at each. In a well 104 wide the box
// must stay below 100: an element 250 wide gives 250, 125 and then 83.3, so the zoom is 1/3 if the
// height fits too. A box of exactly 100 is refused.
double CBIGPane::FitZoom(CCompositeItemGeometry& element, std::int32_t wellWidth, std::int32_t wellHeight)
{
    for (int k = 1; k < kLargestDivisor; ++k) {
        DRect box;
        element.CalcBoundingBox(box, 1.0 / k);
        if (box.right - box.left < wellWidth - 2 * kMargin && box.bottom - box.top < wellHeight - 2 * kMargin) {
            return 1.0 / k;
        }
    }
    // This last zoom is returned unmeasured, so a very large element can still reach past the
    // well.
    return 1.0 / kLargestDivisor;
}

// On false the three results keep the values the caller gave them.
bool CBIGPane::CalcPlacement(double& outLeft, double& outTop, double& outZoom)
{
    SRect32 frame;
    if (mComponent == nullptr || mElement == nullptr || !CalcLocalFrameRect(frame)) {
        return false;
    }
    const SRect32 well = Inset(frame, kWellInset);
    outZoom = FitZoom(*mElement, well.Width(), well.Height());
    DRect box;
    mElement->CalcBoundingBox(box, outZoom);
    // Both edges are rounded before subtracting, so the size matches the pixels the box covers.
    // With a well from 5 to 109 and a box from -10 to 50, the width is 60 and the origin 5 + 2 +
    // 20 + 10 = 37; the box then runs from 27 to 87, 22 pixels from either edge.
    const std::int32_t width = VKUNum::d2i(box.right) - VKUNum::d2i(box.left);
    const std::int32_t height = VKUNum::d2i(box.bottom) - VKUNum::d2i(box.top);
    // The box centred in the well, 2 pixels in from its edges; the drawing origin lies where
    // the element's own origin falls.
    outLeft = well.left + kMargin + (well.Width() - width - 2 * kMargin) / 2 - VKUNum::d2i(box.left);
    outTop = well.top + kMargin + (well.Height() - height - 2 * kMargin) / 2 - VKUNum::d2i(box.top);
    return true;
}

bool CBIGPane::CalcMarkRect(SRect32& outRect)
{
    double left = 0.0;
    double top = 0.0;
    double zoom = 1.0;
    if ((mMarkedJoint != 0 && mMarkedJoint != 1) || !CalcPlacement(left, top, zoom)) {
        return false;
    }
    std::vector<CJoint*> joints;
    // Asked for at position zero and at the drawing's zoom, the joints come relative to the
    // drawing origin; adding left and top gives local coordinates.
    mComponent->GetScaledJoints(CPoint::ZeroPos, zoom, 0.0, CGradeVector::ZeroGrade, joints);
    // A component with fewer joints than the marked index gets no mark.
    if (joints.size() <= static_cast<std::size_t>(mMarkedJoint)) {
        return false;
    }
    const CPoint joint = joints[static_cast<std::size_t>(mMarkedJoint)]->GetAbsolutePos();
    const double x = left + joint.x;
    const double y = top + joint.y;
    // The mark grows with the scaled gauge but never falls below 5 pixels across. A gauge of 16.5
    // at zoom 1/3 gives 1.83, so 2.5 is used; around x = 40 the casts cut 37.5 and 42.5 to 37 and
    // 42, and the rectangle runs from 38 to 43.
    const double half = std::max(mComponent->GetGauge() / 3.0 * zoom, kSmallestMarkHalf);
    outRect = SRect32{static_cast<std::int32_t>(y - half) + 1, static_cast<std::int32_t>(x - half) + 1,
                      static_cast<std::int32_t>(y + half) + 1, static_cast<std::int32_t>(x + half) + 1};
    return true;
}

void CBIGPane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    CCIGPane::DrawWell(*port, Inset(frame, kWellInset));
    double left = 0.0;
    double top = 0.0;
    double zoom = 1.0;
    if (!CalcPlacement(left, top, zoom)) {
        return;
    }
    // This origin is in pixels, while DefineJoints takes it divided by the zoom, in the element's
    // unscaled units: 30 at zoom 1/2 becomes 60.
    const CPoint origin(left, top, 0.0);
    // The outline marks the track ends where the joints lie: for the drawing they lie where
    // the pane draws, and afterwards back where the element is.
    mComponent->DefineJoints(CPoint(left / zoom, top / zoom, 0.0), 0.0, CGradeVector::ZeroGrade, 1);
    // The fill pass paints nothing with fill off; the outline is black.
    CDrawingOptions options(CDrawingOptions::kDefaultTrackStyle, false);
    options.lineColor = kBlack;
    port->PenNormal();
    port->RGBForeColor(kBlack);
    mComponent->Paint(origin, zoom, 0.0, options);
    port->PenNormal();
    port->RGBForeColor(kBlack);
    mComponent->Frame(origin, zoom, 0.0, options, true);
    // No return may come between DefineJoints and this call, or the component would keep joints
    // that lie in the pane's coordinates.
    mElement->DefineAllJoints();

    SRect32 mark;
    if (!CalcMarkRect(mark)) {
        return;
    }
    port->PenNormal();
    port->OpColor(kBlend);
    port->RGBBackColor(kWhite);
    port->PenMode(EPenMode::Blend);
    port->RGBForeColor(kMarkFill);
    if (mReference) {
        port->PaintRect(mark);
    } else {
        port->PaintOval(mark);
    }
    // Back to Copy before framing, or the red edge would be blended like the fill.
    port->PenMode(EPenMode::Copy);
    port->RGBForeColor(kMarkFrame);
    if (mReference) {
        port->FrameRect(mark);
    } else {
        port->FrameOval(mark);
    }
}

void CBIGPane::ActivateSelf()
{
    Refresh();
}

void CBIGPane::DeactivateSelf()
{
    Refresh();
}
