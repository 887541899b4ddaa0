/*
 * Turns the public drawing calls into calls of the Std bottlenecks, using the pen state kept in
 * mState. Lines go to StdLine or StdLines, shapes are packed into an SShape for StdShape, and text
 * and images are checked before StdText and StdImage. An open polygon changes this: line calls
 * then append to mPoly, and the other drawing calls reach no bottleneck. OpenPoly starts that
 * recording and ClosePoly hands the points over.
 */
#include "platform/framework/IDrawPort.h"

#include "platform/framework/CDrawImage.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"

#include <algorithm>

// The pen's location stays as well as the colours, so a following LineTo still starts where the
// last one ended.
void IDrawPort::PenNormal()
{
    mState.size = {1, 1};
    mState.mode = EPenMode::Copy;
    mState.pattern = SPattern::Black();
}

void IDrawPort::Move(std::int32_t dh, std::int32_t dv)
{
    MoveTo(mState.location.h + dh, mState.location.v + dv);
}

void IDrawPort::LineTo(std::int32_t h, std::int32_t v)
{
    SPoint32 from = mState.location;
    SPoint32 to{h, v};
    // For example, with the pen at (0, 0), LineTo(10, 0) and LineTo(10, 10) record (0, 0), (10,
    // 0), (10, 10): the second call finds its start already at the end of the list and adds only
    // its own end.
    if (mPolyOpen) {
        // The first line of a polygon starts it at the pen; a move in between joins up.
        if (mPoly.points.empty() || !(mPoly.points.back() == from)) {
            mPoly.points.push_back(from);
        }
        mPoly.points.push_back(to);
    } else {
        StdLine(from, to);
    }
    // The pen moves while recording too; the next call compares this location with the polygon's
    // last point.
    mState.location = to;
}

void IDrawPort::PolylineTo(const SPoint32* points, std::size_t count)
{
    if (mPolyOpen) {
        // As LineTo records each: the pen's point where it does not end the polygon, then
        // every point; in one go, since areas are recorded this way at every repaint.
        if (count == 0) {
            // Leaves before the pen's point is added, so an empty call does not change the
            // polygon, and points[count - 1] below is never read with a count of 0.
            return;
        }
        if (mPoly.points.empty() || !(mPoly.points.back() == mState.location)) {
            mPoly.points.push_back(mState.location);
        }
        mPoly.points.insert(mPoly.points.end(), points, points + count);
        mState.location = points[count - 1];
    } else if (count > 0) {
        // The pen still stands at the start of the run during this call; it jumps to the last
        // point only afterwards.
        StdLines(mState.location, points, count);
        mState.location = points[count - 1];
    }
}

// Each line starts where the one before ended: with three points it draws from to to[0], to[0] to
// to[1], then to[1] to to[2]. A port that overrides this must keep to the same joins.
void IDrawPort::StdLines(SPoint32 from, const SPoint32* to, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        StdLine(i == 0 ? from : to[i - 1], to[i]);
    }
}

void IDrawPort::Line(std::int32_t dh, std::int32_t dv)
{
    LineTo(mState.location.h + dh, mState.location.v + dv);
}

// Drops whatever an unfinished recording held. The pen stays put, and its location is recorded
// only once a line is drawn, so moves alone leave the polygon empty.
void IDrawPort::OpenPoly()
{
    mPoly.points.clear();
    mPolyOpen = true;
}

// The points are returned as recorded; no closing line back to the first one is added.
SPolygon32 IDrawPort::ClosePoly()
{
    mPolyOpen = false;
    SPolygon32 poly = std::move(mPoly);
    // A moved-from container has unspecified contents, so it is emptied explicitly.
    mPoly.points.clear();
    return poly;
}

void IDrawPort::DrawShape(EShapeVerb verb, const SShape& shape)
{
    if (!mPolyOpen) {
        StdShape(verb, shape, nullptr);
    }
}

void IDrawPort::FillShape(const SShape& shape, const SPattern& pattern)
{
    if (!mPolyOpen) {
        StdShape(EShapeVerb::Fill, shape, &pattern);
    }
}

SRect32 IDrawPort::DrawTextBox(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                               const RGBColor& color, EJustification justification, double angle)
{
    // The layout is made even when nothing will be drawn, since the returned extent depends on it;
    // callers get the same rectangle while a polygon is being recorded.
    STextBoxLayout layout = UTextBox::Layout(TextMeasurer::Get(), macRomanText, box, style, justification);
    if (!mPolyOpen && !layout.lines.empty()) {
        StdText(macRomanText, box, style, color, justification, angle, layout);
    }
    return UTextBox::Extent(layout, {box.left, box.top}, angle);
}

// StdImage relies on these checks and does not have to repeat them. Opacity above 1 is accepted
// and limited, so 1.5 draws as 1.0, while 0 or less draws nothing.
void IDrawPort::DrawImage(const CDrawImage& image, const SRect32& box, double opacity, EImageScaling scaling)
{
    // !(opacity > 0) also refuses a NaN.
    if (mPolyOpen || image.IsNull() || box.IsEmpty() || !(opacity > 0.0)) {
        return;
    }
    StdImage(image, box, std::min(opacity, 1.0), scaling);
}

// This and the calls below only build the shape; DrawShape and FillShape decide whether it is
// drawn.
void IDrawPort::FrameRoundRect(const SRect32& r, SDimension32 corner)
{
    DrawShape(EShapeVerb::Frame, RoundRectShape(r, corner));
}

void IDrawPort::PaintRoundRect(const SRect32& r, SDimension32 corner)
{
    DrawShape(EShapeVerb::Paint, RoundRectShape(r, corner));
}

void IDrawPort::EraseRoundRect(const SRect32& r, SDimension32 corner)
{
    DrawShape(EShapeVerb::Erase, RoundRectShape(r, corner));
}

void IDrawPort::InvertRoundRect(const SRect32& r, SDimension32 corner)
{
    DrawShape(EShapeVerb::Invert, RoundRectShape(r, corner));
}

void IDrawPort::FillRoundRect(const SRect32& r, SDimension32 corner, const SPattern& pattern)
{
    FillShape(RoundRectShape(r, corner), pattern);
}

void IDrawPort::FrameArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle)
{
    DrawShape(EShapeVerb::Frame, ArcShape(r, startAngle, arcAngle));
}

void IDrawPort::PaintArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle)
{
    DrawShape(EShapeVerb::Paint, ArcShape(r, startAngle, arcAngle));
}

void IDrawPort::EraseArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle)
{
    DrawShape(EShapeVerb::Erase, ArcShape(r, startAngle, arcAngle));
}

void IDrawPort::InvertArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle)
{
    DrawShape(EShapeVerb::Invert, ArcShape(r, startAngle, arcAngle));
}

void IDrawPort::FillArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle, const SPattern& pattern)
{
    FillShape(ArcShape(r, startAngle, arcAngle), pattern);
}

SShape IDrawPort::RectShape(EShapeKind kind, const SRect32& r)
{
    SShape shape;
    shape.kind = kind;
    shape.rect = r;
    return shape;
}

// Does its own check for an open polygon because it calls StdShape directly, not through DrawShape
// or FillShape. The port receives a reference to mPolyShape, which the next polygon overwrites, so
// a port that keeps shapes for later has to copy them.
void IDrawPort::DrawPoly(EShapeVerb verb, const SPolygon32& poly, const SPattern* fillPattern)
{
    if (mPolyOpen) {
        return;
    }
    mPolyShape.kind = EShapeKind::Poly;
    mPolyShape.polygon.points.assign(poly.points.begin(), poly.points.end());
    // The pattern is passed on for Fill alone, which keeps StdShape's promise whatever the caller
    // handed in.
    StdShape(verb, mPolyShape, verb == EShapeVerb::Fill ? fillPattern : nullptr);
}

SShape IDrawPort::ArcShape(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle)
{
    SShape shape = RectShape(EShapeKind::Arc, r);
    shape.startAngle = startAngle;
    shape.arcAngle = arcAngle;
    return shape;
}

SShape IDrawPort::RoundRectShape(const SRect32& r, SDimension32 corner)
{
    SShape shape = RectShape(EShapeKind::RoundRect, r);
    shape.corner = corner;
    return shape;
}
