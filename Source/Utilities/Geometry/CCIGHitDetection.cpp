#include "Source/Utilities/Geometry/CCIGHitDetection.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "foundation/CErr/CErr.h"

#include <cmath>

namespace
{
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
// Pixels of pen per whole zoom step.
constexpr double kPenPerZoom = 5.0;
} // namespace

CCIGHitDetection::CCIGHitDetection(CCompositeItemGeometry* element, SInt32 trackStyle)
    : mElement(element), mTrackStyle(trackStyle), mPixel({1, 1})
{
    CErr::CheckNull(element, "CCIGHitDetection::CCIGHitDetection(CCompositeItemGeometry*, int)",
                    "No element given for hit-testing");
}

bool CCIGHitDetection::IsHit(double x, double y, double zoom)
{
    StDrawPortSetter current(&mPixel);
    DrawForHitTest(x, y, zoom);
    const RGBColor pixel = mPixel.GetPixel(0, 0);
    return pixel.red != kWhite.red || pixel.green != kWhite.green || pixel.blue != kWhite.blue;
}

void CCIGHitDetection::DrawForHitTest(double x, double y, double zoom)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    port->RGBBackColor(kWhite);
    port->EraseRect({0, 0, 1, 1});
    CDrawingOptions options(mTrackStyle, true);
    options.fillColor = kBlack;
    const auto pen = static_cast<std::int32_t>(std::trunc(std::trunc(zoom) * kPenPerZoom));
    port->PenSize(pen, pen);
    const CPoint offset(1.0 - x, 1.0 - y, 0.0);
    // Joint decorations are drawn at the joints' worksheet positions: for the drawing the
    // element stands where the offset puts it. Formerly they stayed at the worksheet's
    // origin, so every point tested hit an element whose joint lay near that corner.
    const CPoint position = mElement->GetPosition();
    const bool moveJoints = zoom > 0.0;
    if (moveJoints) {
        mElement->SetPosition({offset.x / zoom, offset.y / zoom, position.z});
        mElement->DefineAllJoints();
    }
    mElement->PaintComponents(offset, zoom, options);
    mElement->FrameComponents(offset, zoom, options, false);
    if (moveJoints) {
        mElement->SetPosition(position);
        mElement->DefineAllJoints();
    }
    port->PenSize(1, 1);
}
