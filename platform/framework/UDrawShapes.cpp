#include "platform/framework/UDrawShapes.h"

#include "platform/framework/UThinLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace
{
constexpr double kPi = 3.141592653589793;

using Contour = std::vector<SPointD>;

// From the first point: far from the origin the products of whole coordinates would lose
// the area of a small contour, and its sign with it.
double SignedArea(const Contour& c)
{
    if (c.empty()) {
        return 0.0;
    }
    const SPointD o = c[0];
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        const double ax = c[i].x - o.x;
        const double ay = c[i].y - o.y;
        const double bx = c[i + 1].x - o.x;
        const double by = c[i + 1].y - o.y;
        sum += ax * by - bx * ay;
    }
    return sum / 2.0;
}

// In 64 bits: a pen as wide as a damaged file can ask for would overflow the sides.
SRect32 Inset(const SRect32& r, SDimension32 pen)
{
    auto side = [](std::int64_t v) {
        return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    };
    return {side(std::int64_t(r.top) + pen.height), side(std::int64_t(r.left) + pen.width),
            side(std::int64_t(r.bottom) - pen.height), side(std::int64_t(r.right) - pen.width)};
}

Contour RectContour(const SRect32& r)
{
    return {{double(r.left), double(r.top)},
            {double(r.right), double(r.top)},
            {double(r.right), double(r.bottom)},
            {double(r.left), double(r.bottom)}};
}

// The whole plane of 32-bit pixels, for callers that give no limit.
constexpr SRect32 kEverywhere{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};

// A rectangle less the inner one, as disjoint bands: the top and bottom ones across the
// whole width, the sides between them. The whole rectangle when nothing is left inside.
std::vector<SRect32> FrameRects(const SRect32& r, const SRect32& inner)
{
    if (inner.IsEmpty()) {
        return {r};
    }
    return {{r.top, r.left, inner.top, r.right},
            {inner.top, r.left, inner.bottom, inner.left},
            {inner.top, inner.right, inner.bottom, r.right},
            {inner.bottom, r.left, r.bottom, r.right}};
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

// Joint circles and markers come in a few sizes; a drawing of ovals of every size up to a
// hundred pixels needs about as many entries.
constexpr std::size_t kMaxArcSampleEntries = 128;

// The sine and cosine of each of the n + 1 angles from start over sweep degrees.
void ComputeSinCos(double start, double sweep, int n, std::vector<SPointD>& out)
{
    out.clear();
    for (int i = 0; i <= n; ++i) {
        double a = (start + sweep * i / n) * kPi / 180.0;
        out.push_back({std::sin(a), std::cos(a)});
    }
}

const std::vector<SPointD>& SinCos(double start, double sweep, int n, SArcSamples& samples)
{
    const bool wholeTurn = start == 0.0 && sweep == 360.0;
    if (wholeTurn && std::size_t(n) < samples.wholeTurns.size() && samples.wholeTurns[std::size_t(n)] != 0) {
        return samples.entries[samples.wholeTurns[std::size_t(n)] - 1].sinCos;
    }
    if (!wholeTurn) {
        for (const SArcSamples::SEntry& e : samples.entries) {
            if (e.segments == n && e.start == start && e.sweep == sweep) {
                return e.sinCos;
            }
        }
    }
    std::size_t at = samples.entries.size();
    if (at < kMaxArcSampleEntries) {
        samples.entries.emplace_back();
    } else {
        at = samples.oldest;
        samples.oldest = (samples.oldest + 1) % kMaxArcSampleEntries;
        const SArcSamples::SEntry& old = samples.entries[at];
        if (old.start == 0.0 && old.sweep == 360.0) {
            samples.wholeTurns[std::size_t(old.segments)] = 0;
        }
    }
    SArcSamples::SEntry& e = samples.entries[at];
    e.start = start;
    e.sweep = sweep;
    e.segments = n;
    ComputeSinCos(start, sweep, n, e.sinCos);
    if (wholeTurn) {
        if (samples.wholeTurns.size() <= std::size_t(n)) {
            samples.wholeTurns.resize(std::size_t(n) + 1, 0);
        }
        samples.wholeTurns[std::size_t(n)] = std::uint32_t(at + 1);
    }
    return e.sinCos;
}

// The segments of a whole turn of an oval whose larger side is that many pixels, from those
// kept in samples where they can be.
int SegmentsForSide(std::int64_t side, SArcSamples* samples)
{
    constexpr std::int64_t kMostKept = 4096;
    if (!samples || side > kMostKept) {
        return SegmentsForFullTurn(double(side) / 2.0);
    }
    std::vector<int>& kept = samples->segmentsForSide;
    if (kept.size() <= std::size_t(side)) {
        kept.resize(std::size_t(side) + 1, 0);
    }
    int& n = kept[std::size_t(side)];
    if (n == 0) {
        n = SegmentsForFullTurn(double(side) / 2.0);
    }
    return n;
}

// The ellipse inscribed in r, sampled from start over sweep degrees (0 up, clockwise): its
// centre and radii, and the sines and cosines of its points' angles (in samples, or in own).
struct SEllipseArc
{
    double cx;
    double cy;
    double rx;
    double ry;
    const std::vector<SPointD>* sinCos;

    SPointD At(std::size_t i) const { return {cx + rx * (*sinCos)[i].x, cy - ry * (*sinCos)[i].y}; }
};

SEllipseArc EllipseArc(const SRect32& r, double start, double sweep, SArcSamples* samples, std::vector<SPointD>& own)
{
    // In 64 bits and doubles: the sides of rectangles far out would overflow.
    const std::int64_t width = std::int64_t(r.right) - r.left;
    const std::int64_t height = std::int64_t(r.bottom) - r.top;
    const int n =
        std::max(1, int(std::ceil(SegmentsForSide(std::max(width, height), samples) * std::abs(sweep) / 360.0)));
    if (!samples) {
        ComputeSinCos(start, sweep, n, own);
    }
    return {(double(r.left) + double(r.right)) / 2.0, (double(r.top) + double(r.bottom)) / 2.0, double(width) / 2.0,
            double(height) / 2.0, samples ? &SinCos(start, sweep, n, *samples) : &own};
}

// Points of the ellipse inscribed in r from start over sweep degrees, both ends included.
void AppendEllipseArc(Contour& out, const SRect32& r, double start, double sweep, SArcSamples* samples)
{
    std::vector<SPointD> own;
    const SEllipseArc arc = EllipseArc(r, start, sweep, samples, own);
    const std::size_t from = out.size();
    out.resize(from + arc.sinCos->size());
    for (std::size_t i = 0; i < arc.sinCos->size(); ++i) {
        out[from + i] = arc.At(i);
    }
}

// The points of an oval from the sines and cosines of their angles, the same sums as
// SEllipseArc::At, into out in order or, for a hole, the other way round. From plain pointers
// the compiler knows the points do not overlap the samples and makes one point at a time.
void SampleOvalOneByOne(const SPointD* sc, SPointD* out, std::size_t n, const SEllipseArc& arc, bool reversed)
{
    const double cx = arc.cx;
    const double cy = arc.cy;
    const double rx = arc.rx;
    const double ry = arc.ry;
    if (reversed) {
        for (std::size_t i = 0; i < n; ++i) {
            out[n - 1 - i] = {cx + rx * sc[i].x, cy - ry * sc[i].y};
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = {cx + rx * sc[i].x, cy - ry * sc[i].y};
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Two points at a time. cy + (-ry) y is cy - ry y to the bit, so both coordinates take one
// product and one sum.
__attribute__((target("avx"))) void SampleOvalTwoByTwo(const SPointD* sc, SPointD* out, std::size_t n,
                                                       const SEllipseArc& arc, bool reversed)
{
    const __m256d centre = _mm256_setr_pd(arc.cx, arc.cy, arc.cx, arc.cy);
    const __m256d radii = _mm256_setr_pd(arc.rx, -arc.ry, arc.rx, -arc.ry);
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m256d p = _mm256_add_pd(centre, _mm256_mul_pd(radii, _mm256_loadu_pd(&sc[i].x)));
        if (reversed) {
            _mm256_storeu_pd(&out[n - 2 - i].x, _mm256_permute2f128_pd(p, p, 1));
        } else {
            _mm256_storeu_pd(&out[i].x, p);
        }
    }
    // The last point, if n is odd, here rather than by SampleOvalOneByOne: a tail call
    // leaves this function without clearing the vector registers' upper halves, and the
    // plain arithmetic after it then runs at a fraction of its speed.
    for (; i < n; ++i) {
        out[reversed ? n - 1 - i : i] = {arc.cx + arc.rx * sc[i].x, arc.cy - arc.ry * sc[i].y};
    }
}
#endif

void SampleOval(const SPointD* sc, SPointD* out, std::size_t n, const SEllipseArc& arc, bool reversed)
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx")) {
        SampleOvalTwoByTwo(sc, out, n, arc, reversed);
        return;
    }
#endif
    SampleOvalOneByOne(sc, out, n, arc, reversed);
}

// The oval's points into c, whose list is reused, clockwise from the top, or the same points
// the other way round as a hole.
SOvalContour MakeEllipse(Contour& c, const SRect32& r, SArcSamples* samples, bool hole)
{
    std::vector<SPointD> own;
    const SEllipseArc arc = EllipseArc(r, 0.0, 360.0, samples, own);
    const std::size_t n = arc.sinCos->size() - 1; // the last point repeats the first
    c.resize(n);
    SampleOval(arc.sinCos->data(), c.data(), n, arc, hole);
    // The cosine falls from 1 at the top (the first point) to -1 half way round (n >= 16):
    // the points run down to there and up again. An odd n has two points about half way.
    std::size_t bottom = n / 2;
    if (n % 2 != 0 && arc.At(bottom + 1).y > arc.At(bottom).y) {
        ++bottom;
    }
    return hole ? SOvalContour{r, n - 1, n - 1 - bottom, true} : SOvalContour{r, 0, bottom, false};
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

Contour Wedge(const SRect32& r, double start, double sweep, SArcSamples* samples)
{
    Contour c{{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0}};
    AppendEllipseArc(c, r, start, sweep, samples);
    return c;
}

// The steps of a line whose minor offset lies in [low, high], for a line of steps first to last
// whose minor offset at step i is floor((2 i c + d) / 2d), i.e. i c / d rounded half up (d > 0,
// |c| <= d; c = 0 for a line without length). The offset never falls (c >= 0) or never rises
// (c < 0) along the line, so the steps form one range; empty when first > last.
template <typename Int>
std::pair<std::int64_t, std::int64_t> StepsWithMinorIn(Int low, Int high, Int c, Int d, std::int64_t first,
                                                       std::int64_t last)
{
    if (c == 0) {
        return low <= 0 && 0 <= high ? std::pair{first, last} : std::pair{std::int64_t(1), std::int64_t(0)};
    }
    Int from;
    Int to;
    if (c > 0) {
        from = CeilDiv<Int>(2 * d * low - d, 2 * c);
        to = CeilDiv<Int>(2 * d * high + d, 2 * c) - 1;
    } else {
        from = FloorDiv<Int>(2 * d * high + d, 2 * c) + 1;
        to = FloorDiv<Int>(2 * d * low - d, 2 * c);
    }
    return {std::int64_t(std::clamp<Int>(from, Int(first), Int(last) + 1)),
            std::int64_t(std::clamp<Int>(to, Int(first) - 1, Int(last)))};
}

// ceil(n / den) or floor(n / den) (den > 0) for a numerator that moves by the same step
// each time, kept with its remainder so that each next one needs no division.
struct SStepQuotient
{
    std::int64_t q = 0;
    std::int64_t rest = 0; // ceil: q den - n; floor: n - q den; both in [0, den)
    std::int64_t den = 1;
    std::int64_t stepQ = 0; // the step's quotient and remainder as the kind rounds
    std::int64_t stepRest = 0;
    bool ceil = true;

    static SStepQuotient Ceil(std::int64_t n, std::int64_t den, std::int64_t step)
    {
        SStepQuotient s;
        s.ceil = true;
        s.den = den;
        s.q = CeilDiv<std::int64_t>(n, den);
        s.rest = s.q * den - n;
        s.stepQ = FloorDiv<std::int64_t>(step, den);
        s.stepRest = step - s.stepQ * den;
        return s;
    }
    static SStepQuotient Floor(std::int64_t n, std::int64_t den, std::int64_t step)
    {
        SStepQuotient s = Ceil(0, den, step);
        s.ceil = false;
        s.q = FloorDiv<std::int64_t>(n, den);
        s.rest = n - s.q * den;
        return s;
    }
    // The quotient of the numerator moved by the step.
    void Next()
    {
        q += stepQ;
        if (ceil) {
            // q den - (n + step) = rest - stepRest
            rest -= stepRest;
            if (rest < 0) {
                ++q;
                rest += den;
            }
        } else {
            // (n + step) - q den = rest + stepRest
            rest += stepRest;
            if (rest >= den) {
                ++q;
                rest -= den;
            }
        }
    }
};

// The rectangle of a line's rows from minor0 up to minor1 across its longer axis and from a
// up to b along it.
SRect32 RunRect(bool xMajor, std::int32_t minor0, std::int32_t minor1, std::int32_t a, std::int32_t b)
{
    return xMajor ? SRect32{minor0, a, minor1, b} : SRect32{a, minor0, b, minor1};
}

// AppendPenRects for a line it walks (IsWalkedThin): the same rectangles in the same order,
// one for each row's run.
void AppendThinPenRects(const SLineSteps& line, const SRect32& limit, std::vector<SRect32>& out)
{
    const bool xMajor = line.xMajor;
    WalkThinLine(line, limit, [&](std::int32_t row, std::int32_t a, std::int32_t b) {
        out.push_back(RunRect(xMajor, row, row + 1, a, b));
    });
}

// The pen's rectangle stamped at every pixel of the line, as the old ports stepped along it
// (one pixel per step of the longer axis, both ends included, the other coordinate rounded
// half up), as one rectangle per row of the shorter axis (a row, or a column for a steep
// line), rows that run alike merged: the stamps whose pen covers a row join up along it, so
// each row is one span and no two rectangles overlap. Only the rows and the part of each
// that lie within limit are made, so neither a line far longer than the port nor a pen far
// wider costs more than the rows of limit.
void AppendPenRects(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32& limit, std::vector<SRect32>& out)
{
    const SLineSteps line(from, to);
    if (IsWalkedThin(line, pen)) {
        AppendThinPenRects(line, limit, out);
        return;
    }
    const bool xMajor = line.xMajor;
    const std::int64_t major = line.major;
    const std::int64_t majorStart = line.majorStart;
    const std::int64_t minorStart = line.minorStart;
    const std::int64_t penMajor = xMajor ? pen.width : pen.height;
    const std::int64_t penMinor = xMajor ? pen.height : pen.width;
    // Step i lies at majorStart + i, i from first to last; its minor offset from minorStart
    // is i * minor / major rounded half up, that is floor((2 i c + d) / 2d).
    const std::int64_t first = std::min<std::int64_t>(0, major);
    const std::int64_t last = std::max<std::int64_t>(0, major);
    const std::int64_t d = line.d;
    const std::int64_t c = line.c;
    // |i| <= d and |c| <= d: below 2^30 the numerator fits 64 bits, and 128-bit division is slow.
    const bool shortLine = d < (std::int64_t(1) << 30);
    auto offsetAt = [&](std::int64_t i) {
        return shortLine ? FloorDiv<std::int64_t>(2 * i * c + d, 2 * d)
                         : std::int64_t(FloorDiv<__int128>(2 * __int128(i) * c + d, 2 * d));
    };
    // The rows (as offsets from minorStart) that some stamp covers, cut to limit.
    const std::int64_t rowLow = std::max<std::int64_t>(std::min(offsetAt(first), offsetAt(last)),
                                                       (xMajor ? limit.top : limit.left) - minorStart);
    const std::int64_t rowHigh = std::min<std::int64_t>(std::max(offsetAt(first), offsetAt(last)) + penMinor - 1,
                                                        (xMajor ? limit.bottom : limit.right) - 1 - minorStart);
    const std::int64_t spanLow = xMajor ? limit.left : limit.top;
    const std::int64_t spanHigh = xMajor ? limit.right : limit.bottom;
    // 64 bits hold 2 d k for the usual lengths and rows; far ones take 128.
    constexpr std::int64_t kSmall = std::int64_t(1) << 30;
    const bool small = d < kSmall && std::abs(rowLow) < kSmall && std::abs(rowHigh) < kSmall && penMinor < kSmall;
    auto emitBand = [&](std::int64_t row0, std::int64_t row1, std::int64_t a, std::int64_t b) {
        out.push_back(RunRect(xMajor, std::int32_t(minorStart + row0), std::int32_t(minorStart + row1 + 1),
                              std::int32_t(a), std::int32_t(b)));
    };
    std::int64_t openRow = 0;
    std::int64_t openA = 0;
    std::int64_t openB = 0;
    bool open = false;
    // Small lines step the two ends of each row's steps from row to row without dividing:
    // a division per end and row cost more than the rest of the line's work.
    SStepQuotient fromStep;
    SStepQuotient toStep;
    const bool stepped = small && c != 0 && rowLow <= rowHigh;
    if (stepped) {
        const std::int64_t low = rowLow - penMinor + 1;
        if (c > 0) {
            fromStep = SStepQuotient::Ceil(2 * d * low - d, 2 * c, 2 * d);
            toStep = SStepQuotient::Ceil(2 * d * rowLow + d, 2 * c, 2 * d);
        } else {
            // By -2c > 0: the numerators fall by 2d a row.
            fromStep = SStepQuotient::Floor(-(2 * d * rowLow + d), -2 * c, -2 * d);
            toStep = SStepQuotient::Floor(-(2 * d * low - d), -2 * c, -2 * d);
        }
    }
    for (std::int64_t row = rowLow; row <= rowHigh; ++row) {
        std::int64_t i0;
        std::int64_t i1;
        if (stepped) {
            // As StepsWithMinorIn: from the two quotients, clamped to the line's steps.
            i0 = std::clamp(c > 0 ? fromStep.q : fromStep.q + 1, first, last + 1);
            i1 = std::clamp(c > 0 ? toStep.q - 1 : toStep.q, first - 1, last);
            fromStep.Next();
            toStep.Next();
        } else {
            const std::int64_t low = row - penMinor + 1;
            std::tie(i0, i1) = small ? StepsWithMinorIn<std::int64_t>(low, row, c, d, first, last)
                                     : StepsWithMinorIn<__int128>(low, row, c, d, first, last);
        }
        const std::int64_t a = std::max(spanLow, majorStart + i0);
        const std::int64_t b = std::min(spanHigh, majorStart + i1 + penMajor);
        const bool empty = i0 > i1 || a >= b;
        if (open && (empty || a != openA || b != openB)) {
            emitBand(openRow, row - 1, openA, openB);
            open = false;
        }
        if (!empty && !open) {
            open = true;
            openRow = row;
            openA = a;
            openB = b;
        }
    }
    if (open) {
        emitBand(openRow, rowHigh, openA, openB);
    }
}

// Rectangles on the pixel grid as a coverage of their own.
void AppendRects(SCoverage& cov, const std::vector<SRect32>& rects)
{
    for (const SRect32& r : rects) {
        cov.contours.push_back(RectContour(r));
    }
    cov.rects = true;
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

// A polygon's area into cov, whose lists are reused, filled by parity as the old ports
// painted polygons; nothing for fewer than three points. Whatever cov held before is gone,
// the ovals' notes included.
void SetPolygon(SCoverage& cov, const SPolygon32& polygon)
{
    cov.rects = cov.disjoint = false;
    cov.ovals.clear();
    cov.evenOdd = polygon.points.size() >= 3;
    if (!cov.evenOdd) {
        cov.contours.clear();
        return;
    }
    cov.contours.resize(1);
    Contour& c = cov.contours[0];
    c.clear();
    for (SPoint32 p : polygon.points) {
        c.push_back({double(p.h), double(p.v)});
    }
}

// The oval, with the inner one as its hole unless that is empty, in the lists cov holds
// already: ovals come many at a time. Clockwise from the top is the adding way round already.
void SetOval(SCoverage& cov, const SRect32& outer, const SRect32& inner, SArcSamples* samples)
{
    const bool hole = !inner.IsEmpty();
    cov.contours.resize(hole ? 2 : 1);
    cov.ovals.resize(hole ? 2 : 1);
    cov.ovals[0] = MakeEllipse(cov.contours[0], outer, samples, false);
    if (hole) {
        cov.ovals[1] = MakeEllipse(cov.contours[1], inner, samples, true);
    }
}

SCoverage FrameShape(const SShape& s, SDimension32 pen, const SRect32* limit, SArcSamples* samples)
{
    SCoverage cov;
    if (s.kind == EShapeKind::Poly) {
        // The sides overlap where they meet: the rectangles are not disjoint.
        std::vector<SRect32> rects;
        const auto& pts = s.polygon.points;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            AppendPenRects(pts[i], pts[i + 1], pen, limit ? *limit : kEverywhere, rects);
        }
        AppendRects(cov, rects);
        return cov;
    }
    if (s.rect.IsEmpty()) {
        return cov;
    }
    SRect32 inner = Inset(s.rect, pen);
    switch (s.kind) {
    case EShapeKind::Rect:
        AppendRects(cov, FrameRects(s.rect, inner));
        cov.disjoint = true;
        break;
    case EShapeKind::Oval:
        SetOval(cov, s.rect, inner, samples);
        break;
    case EShapeKind::RoundRect: {
        AddPositive(cov, RoundRect(s.rect, s.corner));
        SDimension32 innerCorner{
            std::int32_t(std::max<std::int64_t>(0, std::int64_t(s.corner.width) - 2 * std::int64_t(pen.width))),
            std::int32_t(std::max<std::int64_t>(0, std::int64_t(s.corner.height) - 2 * std::int64_t(pen.height)))};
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
            AddPositive(cov, Wedge(s.rect, s.startAngle, sweep, samples));
            break;
        }
        // The band of the oval's outline between the two angles.
        Contour band;
        AppendEllipseArc(band, s.rect, s.startAngle, sweep, samples);
        Contour back;
        AppendEllipseArc(back, inner, s.startAngle, sweep, samples);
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

void UDrawShapes::ShapeInto(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32* limit,
                            SArcSamples* samples, SCoverage& out)
{
    if (shape.kind == EShapeKind::Poly && verb != EShapeVerb::Frame) {
        // In the lists out holds already: elements paint their areas as polygons, many at
        // every repaint.
        SetPolygon(out, shape.polygon);
        return;
    }
    if (shape.kind != EShapeKind::Oval) {
        out = Shape(verb, shape, pen, limit, samples);
        return;
    }
    out.evenOdd = out.rects = out.disjoint = false;
    const bool frame = verb == EShapeVerb::Frame;
    if (shape.rect.IsEmpty() || (frame && (pen.width <= 0 || pen.height <= 0))) {
        out.contours.clear();
        out.ovals.clear();
        return;
    }
    SetOval(out, shape.rect, frame ? Inset(shape.rect, pen) : SRect32{}, samples);
}

void UDrawShapes::MakePositive(std::vector<SPointD>& contour)
{
    if (SignedArea(contour) < 0.0) {
        std::reverse(contour.begin(), contour.end());
    }
}

void UDrawShapes::LineRects(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32& limit,
                            std::vector<SRect32>& out)
{
    if (pen.width > 0 && pen.height > 0 && !limit.IsEmpty()) {
        AppendPenRects(from, to, pen, limit, out);
    }
}

SCoverage UDrawShapes::Line(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32* limit)
{
    std::vector<SRect32> rects;
    LineRects(from, to, pen, limit ? *limit : kEverywhere, rects);
    SCoverage cov;
    AppendRects(cov, rects);
    cov.disjoint = true;
    return cov;
}

bool UDrawShapes::RectPixels(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32& limit,
                             std::vector<SRect32>& out)
{
    if (shape.kind != EShapeKind::Rect) {
        return false;
    }
    if (shape.rect.IsEmpty() || (verb == EShapeVerb::Frame && (pen.width <= 0 || pen.height <= 0))) {
        return true;
    }
    const std::vector<SRect32> parts =
        verb == EShapeVerb::Frame ? FrameRects(shape.rect, Inset(shape.rect, pen)) : std::vector<SRect32>{shape.rect};
    for (const SRect32& r : parts) {
        const SRect32 cut{std::max(r.top, limit.top), std::max(r.left, limit.left), std::min(r.bottom, limit.bottom),
                          std::min(r.right, limit.right)};
        if (!cut.IsEmpty()) {
            out.push_back(cut);
        }
    }
    return true;
}

SCoverage UDrawShapes::Shape(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32* limit,
                             SArcSamples* samples)
{
    if (verb == EShapeVerb::Frame) {
        if (pen.width <= 0 || pen.height <= 0) {
            return {};
        }
        return FrameShape(shape, pen, limit, samples);
    }
    SCoverage cov;
    if (shape.kind == EShapeKind::Poly) {
        SetPolygon(cov, shape.polygon);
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
        SetOval(cov, shape.rect, SRect32{}, samples);
        break;
    case EShapeKind::RoundRect:
        AddPositive(cov, RoundRect(shape.rect, shape.corner));
        break;
    case EShapeKind::Arc:
        if (shape.arcAngle != 0) {
            AddPositive(
                cov, Wedge(shape.rect, shape.startAngle, std::clamp(double(shape.arcAngle), -360.0, 360.0), samples));
        }
        break;
    case EShapeKind::Poly:
        break;
    }
    return cov;
}
