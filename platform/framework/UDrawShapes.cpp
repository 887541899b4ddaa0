#include "platform/framework/UDrawShapes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.141592653589793;

using Contour = std::vector<SPointD>;

double SignedArea(const Contour& c)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const SPointD& a = c[i];
        const SPointD& b = c[(i + 1) % c.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.0;
}

SRect32 Inset(const SRect32& r, SDimension32 pen)
{
    return {r.top + pen.height, r.left + pen.width, r.bottom - pen.height, r.right - pen.width};
}

Contour RectContour(const SRect32& r)
{
    return {{double(r.left), double(r.top)},
            {double(r.right), double(r.top)},
            {double(r.right), double(r.bottom)},
            {double(r.left), double(r.bottom)}};
}

// Enough segments that the chord never strays more than a twentieth of a pixel.
int SegmentsForFullTurn(double radius)
{
    if (radius <= 0.05) {
        return 8;
    }
    double step = std::acos(1.0 - 0.05 / radius);
    return std::clamp(int(std::ceil(2.0 * kPi / step)), 16, 4096);
}

// Points of the ellipse inscribed in r from start over sweep degrees (0 up, clockwise),
// both ends included.
void AppendEllipseArc(Contour& out, const SRect32& r, double start, double sweep)
{
    double cx = (r.left + r.right) / 2.0;
    double cy = (r.top + r.bottom) / 2.0;
    double rx = r.Width() / 2.0;
    double ry = r.Height() / 2.0;
    int n = std::max(1, int(std::ceil(SegmentsForFullTurn(std::max(rx, ry)) * std::abs(sweep) / 360.0)));
    for (int i = 0; i <= n; ++i) {
        double a = (start + sweep * i / n) * kPi / 180.0;
        out.push_back({cx + rx * std::sin(a), cy - ry * std::cos(a)});
    }
}

Contour Ellipse(const SRect32& r)
{
    Contour c;
    AppendEllipseArc(c, r, 0.0, 360.0);
    c.pop_back(); // the last point repeats the first
    return c;
}

Contour RoundRect(const SRect32& r, SDimension32 corner)
{
    double rx = std::min(corner.width, r.Width()) / 2.0;
    double ry = std::min(corner.height, r.Height()) / 2.0;
    if (rx <= 0.0 || ry <= 0.0) {
        return RectContour(r);
    }
    // Four quarter ovals, clockwise from the top-right corner; the straight edges join them.
    Contour c;
    const double centres[4][2] = {{r.right - rx, r.top + ry},
                                  {r.right - rx, r.bottom - ry},
                                  {r.left + rx, r.bottom - ry},
                                  {r.left + rx, r.top + ry}};
    int n = std::max(2, SegmentsForFullTurn(std::max(rx, ry)) / 4);
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= n; ++i) {
            double a = (90.0 * k + 90.0 * i / n) * kPi / 180.0;
            c.push_back({centres[k][0] + rx * std::sin(a), centres[k][1] - ry * std::cos(a)});
        }
    }
    return c;
}

Contour Wedge(const SRect32& r, double start, double sweep)
{
    Contour c{{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0}};
    AppendEllipseArc(c, r, start, sweep);
    return c;
}

// The pen's rectangle stamped at every pixel of the line, as the old ports stepped along
// it (one pixel per step of the longer axis, both ends included), gathered into runs of
// stamps that share a row (or a column): each run is one rectangle. Only the steps whose
// stamp can reach limit are made, so a line far longer than the port costs no more.
void AppendPenRuns(SCoverage& cov, SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32* limit)
{
    std::int64_t dx = std::int64_t(to.h) - from.h;
    std::int64_t dy = std::int64_t(to.v) - from.v;
    bool xMajor = std::abs(dx) >= std::abs(dy);
    std::int64_t major = xMajor ? dx : dy;
    std::int64_t minor = xMajor ? dy : dx;
    std::int64_t majorStart = xMajor ? from.h : from.v;
    std::int64_t minorStart = xMajor ? from.v : from.h;
    std::int64_t lo = std::min<std::int64_t>(0, major);
    std::int64_t hi = std::max<std::int64_t>(0, major);
    if (limit) {
        std::int64_t penMajor = xMajor ? pen.width : pen.height;
        std::int64_t limLo = (xMajor ? limit->left : limit->top) - penMajor + 1 - majorStart;
        std::int64_t limHi = (xMajor ? limit->right : limit->bottom) - majorStart;
        lo = std::max(lo, limLo);
        hi = std::min(hi, limHi);
    }
    // The minor coordinate at step i, rounded half up: minorStart + round(i * minor / major),
    // in 128 bits since both factors may span the whole 32-bit range.
    auto minorAt = [&](std::int64_t i) {
        if (major == 0) {
            return minorStart;
        }
        __int128 absMajor = major < 0 ? -__int128(major) : __int128(major);
        __int128 num = 2 * __int128(i) * minor * (major < 0 ? -1 : 1) + absMajor;
        __int128 den = 2 * absMajor;
        __int128 q = num / den;
        if (num % den != 0 && num < 0) {
            --q; // floor, not truncation
        }
        return minorStart + std::int64_t(q);
    };
    auto addRun = [&](std::int64_t a, std::int64_t b, std::int64_t m) {
        double x0 = double(xMajor ? majorStart + a : m);
        double y0 = double(xMajor ? m : majorStart + a);
        double x1 = double(xMajor ? majorStart + b + pen.width : m + pen.width);
        double y1 = double(xMajor ? m + pen.height : majorStart + b + pen.height);
        cov.contours.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    };
    if (lo > hi) {
        return;
    }
    std::int64_t runStart = lo;
    std::int64_t runMinor = minorAt(lo);
    for (std::int64_t i = lo + 1; i <= hi; ++i) {
        std::int64_t m = minorAt(i);
        if (m != runMinor) {
            addRun(runStart, i - 1, runMinor);
            runStart = i;
            runMinor = m;
        }
    }
    addRun(runStart, hi, runMinor);
}

void AddPositive(SCoverage& cov, Contour c)
{
    UDrawShapes::MakePositive(c);
    cov.contours.push_back(std::move(c));
}

void AddHole(SCoverage& cov, Contour c)
{
    UDrawShapes::MakePositive(c);
    std::reverse(c.begin(), c.end());
    cov.contours.push_back(std::move(c));
}

SCoverage FrameShape(const SShape& s, SDimension32 pen, const SRect32* limit)
{
    SCoverage cov;
    if (s.kind == EShapeKind::Poly) {
        const auto& pts = s.polygon.points;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            AppendPenRuns(cov, pts[i], pts[i + 1], pen, limit);
        }
        return cov;
    }
    if (s.rect.IsEmpty()) {
        return cov;
    }
    SRect32 inner = Inset(s.rect, pen);
    switch (s.kind) {
    case EShapeKind::Rect:
        AddPositive(cov, RectContour(s.rect));
        if (!inner.IsEmpty()) {
            AddHole(cov, RectContour(inner));
        }
        break;
    case EShapeKind::Oval:
        AddPositive(cov, Ellipse(s.rect));
        if (!inner.IsEmpty()) {
            AddHole(cov, Ellipse(inner));
        }
        break;
    case EShapeKind::RoundRect: {
        AddPositive(cov, RoundRect(s.rect, s.corner));
        SDimension32 innerCorner{std::max(0, s.corner.width - 2 * pen.width),
                                 std::max(0, s.corner.height - 2 * pen.height)};
        if (!inner.IsEmpty()) {
            AddHole(cov, RoundRect(inner, innerCorner));
        }
        break;
    }
    case EShapeKind::Arc: {
        if (s.arcAngle == 0) {
            break;
        }
        double sweep = std::clamp(double(s.arcAngle), -360.0, 360.0);
        if (inner.IsEmpty()) {
            AddPositive(cov, Wedge(s.rect, s.startAngle, sweep));
            break;
        }
        // The band of the oval's outline between the two angles.
        Contour band;
        AppendEllipseArc(band, s.rect, s.startAngle, sweep);
        Contour back;
        AppendEllipseArc(back, inner, s.startAngle, sweep);
        band.insert(band.end(), back.rbegin(), back.rend());
        AddPositive(cov, std::move(band));
        break;
    }
    case EShapeKind::Poly:
        break;
    }
    return cov;
}
} // namespace

void UDrawShapes::MakePositive(std::vector<SPointD>& contour)
{
    if (SignedArea(contour) < 0.0) {
        std::reverse(contour.begin(), contour.end());
    }
}

SCoverage UDrawShapes::Line(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32* limit)
{
    SCoverage cov;
    if (pen.width > 0 && pen.height > 0) {
        AppendPenRuns(cov, from, to, pen, limit);
        // Runs of neighbouring rows (or columns) overlap only when the pen is thicker
        // than one pixel across the line.
        bool xMajor = std::abs(std::int64_t(to.h) - from.h) >= std::abs(std::int64_t(to.v) - from.v);
        cov.rects = true;
        cov.disjoint = (xMajor ? pen.height : pen.width) == 1;
    }
    return cov;
}

SCoverage UDrawShapes::Shape(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32* limit)
{
    if (verb == EShapeVerb::Frame) {
        if (pen.width <= 0 || pen.height <= 0) {
            return {};
        }
        return FrameShape(shape, pen, limit);
    }
    SCoverage cov;
    if (shape.kind == EShapeKind::Poly) {
        if (shape.polygon.points.size() >= 3) {
            Contour c;
            for (SPoint32 p : shape.polygon.points) {
                c.push_back({double(p.h), double(p.v)});
            }
            cov.contours.push_back(std::move(c));
            cov.evenOdd = true;
        }
        return cov;
    }
    if (shape.rect.IsEmpty()) {
        return cov;
    }
    switch (shape.kind) {
    case EShapeKind::Rect:
        AddPositive(cov, RectContour(shape.rect));
        cov.rects = cov.disjoint = true;
        break;
    case EShapeKind::Oval:
        AddPositive(cov, Ellipse(shape.rect));
        break;
    case EShapeKind::RoundRect:
        AddPositive(cov, RoundRect(shape.rect, shape.corner));
        break;
    case EShapeKind::Arc:
        if (shape.arcAngle != 0) {
            AddPositive(cov, Wedge(shape.rect, shape.startAngle, std::clamp(double(shape.arcAngle), -360.0, 360.0)));
        }
        break;
    case EShapeKind::Poly:
        break;
    }
    return cov;
}
