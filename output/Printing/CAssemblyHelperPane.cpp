/*
 * Draws one circular page-joining mark, scaled entirely from the height and width of its frame.
 * DrawSelf first derives the font size that DrawNumber reads, then draws the circle, its two
 * diagonals and the numbers, and last fills two opposite quarters. The edge direction decides
 * whether the numbers stand one above the other or side by side.
 */
#include "output/Printing/CAssemblyHelperPane.h"

#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/DrawTypes.h"
#include "platform/framework/IDrawPort.h"

#include <cmath>
#include <numbers>

namespace
{
// The point turned about the centre by degrees, rounded to whole dots.
SPoint32 Rotated(double x, double y, double cx, double cy, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const double dx = x - cx;
    const double dy = y - cy;
    // With y growing downwards, a positive angle turns clockwise on the page.
    return SPoint32{std::int32_t(std::lround(cx + dx * std::cos(radians) - dy * std::sin(radians))),
                    std::int32_t(std::lround(cy + dx * std::sin(radians) + dy * std::cos(radians)))};
}
} // namespace

CAssemblyHelperPane::CAssemblyHelperPane(const SPaneInfo& paneInfo, int thisPage, int otherPage, bool horizontalEdge)
    : LPane(paneInfo), mHorizontalEdge(horizontalEdge), mOtherPage(otherPage), mThisPage(thisPage)
{
}

CAssemblyHelperPane::~CAssemblyHelperPane() = default;

void CAssemblyHelperPane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    const double x0 = frame.left;
    const double y0 = frame.top;
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = x0 + w / 2.0;
    const double cy = y0 + h / 2.0;
    const double u = h / 10.0;
    // Must be set before the DrawNumber calls. A frame less than 4 dots high gives 0, and the
    // numbers are then left out.
    mFontSize = std::int16_t(std::floor(h * 0.25));
    const std::string other = VKUStr::Format("%d", mOtherPage);
    const std::string self = VKUStr::Format("%d", mThisPage);

    port->PenNormal();
    port->RGBForeColor({0, 0, 0});
    port->FrameOval(frame);
    for (double turn : {-45.0, 45.0}) {
        // Starts 2 dots inside the leftmost point and joins it to its opposite, which makes a
        // diagonal. In a 188-dot frame at 45 degrees the line runs from (29, 29) to (159, 159).
        const SPoint32 from = Rotated(x0 + 2.0, cy, cx, cy, turn);
        const SPoint32 to = Rotated(x0 + 2.0, cy, cx, cy, turn + 180.0);
        port->MoveTo(from.h, from.v);
        port->LineTo(to.h, to.v);
    }
    if (mHorizontalEdge) {
        // The upper half lies on this page and so names the other one; the lower half lies on the
        // other page and names this one.
        DrawNumber(std::int32_t(x0), std::int32_t(y0 + 3.0 * u), std::int32_t(w), other);
        DrawNumber(std::int32_t(x0), std::int32_t(y0 + 9.2 * u), std::int32_t(w), self);
        port->PaintArc(frame, 45, 90);
        port->PaintArc(frame, 225, 90);
    } else {
        // Each number gets half the width less one tenth of the height, which keeps both clear of
        // the seam: 94 - 18.8 gives 75 dots in a 188-dot frame.
        const std::int32_t half = std::int32_t(w / 2.0 - u);
        DrawNumber(std::int32_t(x0), std::int32_t(y0 + 6.0 * u), half, other);
        DrawNumber(std::int32_t(cx + u), std::int32_t(y0 + 6.0 * u), half, self);
        port->PaintArc(frame, 315, 90);
        port->PaintArc(frame, 135, 90);
    }
}

void CAssemblyHelperPane::DrawNumber(std::int32_t x, std::int32_t baseline, std::int32_t width, const std::string& text)
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr || mFontSize <= 0) {
        return;
    }
    // The size is in printer dots already: the port draws sizes as device pixels.
    const STextStyle style{kFontFamily, double(mFontSize), 0};
    // The box reaches one font size above the baseline and a quarter below it: size 47 at baseline
    // 56 spans 9 to 67.
    const SRect32 box{baseline - mFontSize, x, baseline + mFontSize / 4, x + width};
    port->DrawTextBox(text, box, style, {0, 0, 0}, EJustification::Center);
}
