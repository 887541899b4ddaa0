#include "Source/Utilities/Drawing/C2DPainterIF.h"

#include "Source/Utilities/Drawing/CLineClipper.h"
#include "Source/Utilities/Drawing/CPolygonClipper.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"

#include <algorithm>

C2DPainterIF* C2DPainterIF::Instance()
{
    static C2DPainterIF sInstance;
    return &sInstance;
}

void C2DPainterIF::Reset()
{
    mTargetView = nullptr;
    mPen = CPoint();
    mClipping = false;
    SetClipRect(CRect(0.0, 0.0, 1.0, 1.0));
}

void C2DPainterIF::MoveTo(double x, double y)
{
    mPen.SetPos(x, y);
}

namespace
{
// Pixels this far out lie off every port. Far beyond it the difference of two coordinates (the
// width of a shape, the run of a line) no longer fits 32 bits, which a huge circle or polygon
// of a damaged file or clipboard would otherwise reach.
constexpr std::int32_t kFarthestPixel = 1 << 29;

// Inline in every loop over points (the compiler left these calls out of line): drawing rounds
// and converts every point it draws.
[[gnu::always_inline]] inline std::int32_t Pixel(double v)
{
    return std::clamp(VKUNum::d2i(v), -kFarthestPixel, kFarthestPixel);
}

[[gnu::always_inline]] inline void ToLocal(const LView* view, double x, double y, SPoint32& out)
{
    const std::int32_t h = Pixel(x);
    const std::int32_t v = Pixel(y);
    if (view) {
        view->ImageToLocalPoint(SPoint32{h, v}, out);
    } else {
        // Each coordinate stored alone: a point made first and copied whole would be read
        // back before its two stores had settled, at every point drawn.
        out.h = h;
        out.v = v;
    }
}
} // namespace

void C2DPainterIF::ModelToLocal(double x, double y, SPoint32& out) const
{
    ToLocal(mTargetView, x, y, out);
}

void C2DPainterIF::MakeRect(SRect32& out, double x1, double y1, double x2, double y2) const
{
    SPoint32 topLeft;
    SPoint32 bottomRight;
    ModelToLocal(x1, y1, topLeft);
    ModelToLocal(x2, y2, bottomRight);
    out = SRect32{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

bool C2DPainterIF::MakeClippedRect(SRect32& out, double x1, double y1, double x2, double y2) const
{
    if (mClipping) {
        const CRect r(y1, x1, y2 - y1, x2 - x1);
        if (!mClipRect.Contains(r) && !mClipRect.Intersects(r)) {
            return false;
        }
    }
    MakeRect(out, x1, y1, x2, y2);
    return true;
}

void C2DPainterIF::LineTo(double x, double y)
{
    CPoint start = mPen;
    CPoint end(x, y, 0.0);
    mPen.SetPos(x, y);
    if (mClipping && !CLineClipper::ClipLine(start, end, mClipRect)) {
        return;
    }
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    SPoint32 from;
    SPoint32 to;
    ModelToLocal(start.x, start.y, from);
    ModelToLocal(end.x, end.y, to);
    port->MoveTo(from.h, from.v);
    port->LineTo(to.h, to.v);
}

bool C2DPainterIF::ToPixels(const std::vector<CPoint>& points, const CPoint& offset, bool closed)
{
    const std::size_t count = points.size();
    if (count < 2) {
        return false;
    }
    // Most polylines lie wholly inside the clip: moved and made pixels in one pass, as the
    // general way below would move, keep and round them.
    std::vector<SPoint32>& pixels = mPixels;
    pixels.resize(count);
    const double dx = offset.x;
    const double dy = offset.y;
    const LView* view = mTargetView;
    bool inside = true;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = points[i].x + dx;
        const double y = points[i].y + dy;
        inside = inside && (!mClipping || mWindow.Keeps(x, y));
        ToLocal(view, x, y, pixels[i]);
    }
    if (inside) {
        if (mClipping && closed) {
            const CPoint first(points.front().x + dx, points.front().y + dy, 0.0);
            const CPoint last(points.back().x + dx, points.back().y + dy, 0.0);
            if (CPolygonClipper::NeedsClosing(first, last)) {
                pixels.push_back(pixels.front());
            }
        }
        return true;
    }
    // In a list kept from the last polyline: elements draw many, each a few points.
    std::vector<CPoint>& moved = mMoved;
    moved.assign(points.begin(), points.end());
    UPointVec::MovePointVec(moved, offset);
    CPolygonClipper clipper;
    clipper.ClipPolygon(moved, mClipRect, closed);
    if (moved.size() < 2) {
        return false;
    }
    pixels.resize(moved.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        ToLocal(mTargetView, moved[i].x, moved[i].y, pixels[i]);
    }
    return true;
}

void C2DPainterIF::DrawPolyline(const std::vector<CPoint>& points, const CPoint& offset, bool closed)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port || !ToPixels(points, offset, closed)) {
        return;
    }
    // Handed to the port as one polyline: its lines share the port's state.
    const std::vector<SPoint32>& pixels = mPixels;
    port->MoveTo(pixels[0].h, pixels[0].v);
    port->PolylineTo(pixels.data() + 1, pixels.size() - 1);
}

void C2DPainterIF::PaintPolygon(const std::vector<CPoint>& points, const CPoint& offset)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    // The polygon a DrawPolyline between OpenPoly and ClosePoly records (every pixel point,
    // nothing when fewer than two are left), with the port's pen where the recording leaves
    // it; made here, in lists kept for the next, since every element paints its areas so.
    mPolygon.points.clear();
    if (ToPixels(points, offset, true)) {
        mPolygon.points.assign(mPixels.begin(), mPixels.end());
        port->MoveTo(mPixels.back().h, mPixels.back().v);
    }
    port->PaintPoly(mPolygon);
}
