/*
 * Records an element's drawing, centred in a frame, into a new port that the caller owns.
 * CreatePict makes that port current, works out the centring offset from the element's bounding
 * box and calls DrawItem, which draws into whatever port is current. The two share the frame
 * margin: CreatePict subtracts it and DrawItem adds it back.
 */
#include "Source/Utilities/Geometry/CPictFromCDDItem.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/StColorPenState.h"

#include <cmath>

namespace
{
constexpr RGBColor kPictureFill{0xDD00, 0xDD00, 0xDD00};
constexpr RGBColor kPictureLine{0x2200, 0x2200, 0x2200};
constexpr double kPictureTextSize = 9.0;
} // namespace

std::unique_ptr<CRecordingDrawPort> CPictFromCDDItem::CreatePict(double zoom, const SRect32& frame, bool selected) const
{
    auto picture = std::make_unique<CRecordingDrawPort>(frame);
    StDrawPortSetter current(picture.get());
    DRect bounds;
    mPane->GetElement()->CalcBoundingBox(bounds, zoom);
    if (mPane->GetElement()->GetNumberOfBIGs() == 0) {
        bounds = {};
    }
    const auto top = static_cast<std::int64_t>(std::floor(bounds.top));
    const auto left = static_cast<std::int64_t>(std::floor(bounds.left));
    const auto bottom = static_cast<std::int64_t>(std::floor(bounds.bottom));
    const auto right = static_cast<std::int64_t>(std::floor(bounds.right));
    // Halves rounded towards minus infinity, as the shift did.
    const std::int64_t dh = ((left - right + frame.Width()) >> 1) - CDDItem::kFrameMargin;
    // With top 0, bottom 40 and a frame 100 high, (0 - 40 + 100) >> 1 = 30; once DrawItem has
    // added the margin back, the drawing position is 30 below the frame's top.
    const std::int64_t dv = ((top - bottom + frame.Height()) >> 1) - CDDItem::kFrameMargin;
    // This is the frame shifted by the offsets, not the element's own box; DrawItem reads only its
    // left and top.
    const DRect box{static_cast<double>(frame.top + dv), static_cast<double>(frame.left + dh),
                    static_cast<double>(frame.bottom + dv), static_cast<double>(frame.right + dh)};
    DrawItem(box, zoom, frame, selected);
    return picture;
}

void CPictFromCDDItem::DrawItem(const DRect& box, double zoom, const SRect32& frame, bool selected) const
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    StColorPenState saved(*port);
    SInt32 style = CDDItem::CurrentTrackStyle();
    // Swaps the outline bit for the centre line bit and keeps the other style bits.
    if (style & CDrawingOptions::kOutlineOnly) {
        style = (style & ~CDrawingOptions::kOutlineOnly) | CDrawingOptions::kCentreLine;
    }
    CDrawingOptions options(style, true);
    options.selected = selected;
    options.fillColor = kPictureFill;
    options.lineColor = kPictureLine;
    port->RGBForeColor(kPictureFill);
    // The background is the fill's complement, 0xFFFF - 0xDD00 = 0x22FF in each channel.
    port->RGBBackColor({0xFFFF - kPictureFill.red, 0xFFFF - kPictureFill.green, 0xFFFF - kPictureFill.blue});
    STextStyle text = port->GetTextStyle();
    text.size = kPictureTextSize;
    port->SetTextStyle(text);
    mPane->GetElement()->DrawInRect(frame,
                                    CPoint(box.left + CDDItem::kFrameMargin, box.top + CDDItem::kFrameMargin, 0.0),
                                    zoom, UUnits::GetPreferredUnit(), &options);
}
