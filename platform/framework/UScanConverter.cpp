#include "platform/framework/UScanConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using SEdge = UScanConverter::SEdge;
using SChain = UScanConverter::SChain;
using SCrossing = UScanConverter::SCrossing;

std::int32_t ClampToInt(double v)
{
    return std::int32_t(std::clamp(v, double(std::numeric_limits<std::int32_t>::min()),
                                   double(std::numeric_limits<std::int32_t>::max())));
}

// The first pixel whose centre lies at or right of x: ClampToInt(std::ceil(x - 0.5)), without
// the library call for the coordinates a port meets.
inline std::int32_t FirstPixelFrom(double x)
{
    const double t = x - 0.5;
    // Where the ceiling fits 32 bits (ports' coordinates), so does the truncation.
    if (t > -2147483649.0 && t <= 2147483647.0) {
        const auto i = static_cast<std::int32_t>(t); // towards zero
        return double(i) < t ? i + 1 : i;
    }
    return ClampToInt(std::ceil(t));
}

// The edge from a to b (a.y != b.y), counted +1 running down and -1 running up.
SEdge MakeEdge(const SPointD& a, const SPointD& b)
{
    const SPointD& top = a.y < b.y ? a : b;
    const SPointD& bottom = a.y < b.y ? b : a;
    return {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y), a.y < b.y ? 1 : -1};
}

double CrossingAt(const SEdge& e, double yc)
{
    return e.xAtTop + (yc - e.yTop) * e.slope;
}

// Each contour as chains from its tops to its bottoms: from each point where its edges start
// to run down, the points along the contour's order down to where they start to run up, and
// those against it down to where the edges before it start to run up. False when a contour
// turns between down and up more than twice, so that it is more than two chains: the rows
// are then merged from any number of sides.
bool BuildChains(const SCoverage& coverage, UScanConverter::SWork& work, double& yMin, double& yMax)
{
    work.chains.clear();
    bool twoEach = true;
    const bool ovals = coverage.ovals.size() == coverage.contours.size();
    std::vector<std::size_t>& turns = work.turns;
    for (std::size_t c = 0; c < coverage.contours.size(); ++c) {
        const auto& contour = coverage.contours[c];
        if (ovals) {
            const std::size_t top = coverage.ovals[c].top;
            const std::size_t bottom = coverage.ovals[c].bottom;
            work.chains.push_back({&contour, top, bottom, true});
            work.chains.push_back({&contour, top, bottom, false});
            yMin = std::min(yMin, contour[top].y);
            yMax = std::max(yMax, contour[bottom].y);
            continue;
        }
        const std::size_t n = contour.size();
        auto direction = [&](std::size_t i) {
            const double ay = contour[i].y;
            const double by = contour[i + 1 == n ? 0 : i + 1].y;
            return ay < by ? 1 : (ay > by ? -1 : 0);
        };
        // The way the last edge that counts runs, which the first turns from.
        int previous = 0;
        for (std::size_t i = n; i > 0 && previous == 0; --i) {
            previous = direction(i - 1);
        }
        if (previous == 0) {
            continue; // no edge counts
        }
        // Where the edges start to run down (tops) or up (bottoms), in the contour's order:
        // they alternate.
        turns.clear();
        bool firstIsTop = false;
        for (std::size_t i = 0; i < n; ++i) {
            const int d = direction(i);
            if (d == 0 || d == previous) {
                continue;
            }
            if (turns.empty()) {
                firstIsTop = d > 0;
            }
            turns.push_back(i);
            previous = d;
        }
        const std::size_t m = turns.size(); // even, at least two
        twoEach = twoEach && m == 2;
        for (std::size_t k = firstIsTop ? 0 : 1; k < m; k += 2) {
            const std::size_t top = turns[k];
            const std::size_t nextBottom = turns[k + 1 == m ? 0 : k + 1];
            const std::size_t previousBottom = turns[k == 0 ? m - 1 : k - 1];
            work.chains.push_back({&contour, top, nextBottom, true});
            work.chains.push_back({&contour, top, previousBottom, false});
            yMin = std::min(yMin, contour[top].y);
            yMax = std::max({yMax, contour[nextBottom].y, contour[previousBottom].y});
        }
    }
    return twoEach;
}

// The spans of a row inside the coverage, from its crossings in any order (sorted here),
// touching spans joined. Crossings at the same pixel may come in any order: only the empty
// spans between them depend on it.
void AppendSpans(std::int32_t v, bool evenOdd, const SRect32& limit, std::vector<SCrossing>& crossings,
                 std::vector<SRect32>& next)
{
    if (crossings.size() <= 8) {
        // A few crossings, mostly in order already.
        for (std::size_t i = 1; i < crossings.size(); ++i) {
            const SCrossing c = crossings[i];
            std::size_t j = i;
            for (; j > 0 && c.h < crossings[j - 1].h; --j) {
                crossings[j] = crossings[j - 1];
            }
            crossings[j] = c;
        }
    } else {
        std::sort(crossings.begin(), crossings.end(), [](const SCrossing& l, const SCrossing& r) { return l.h < r.h; });
    }

    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += evenOdd ? 1 : crossings[i].winding;
        bool inside = evenOdd ? (winding % 2) != 0 : winding != 0;
        if (!inside) {
            continue;
        }
        // Pixels whose centre lies from the one crossing up to the next.
        std::int32_t h0 = std::max(limit.left, crossings[i].h);
        std::int32_t h1 = std::min(limit.right, crossings[i + 1].h);
        if (h0 >= h1) {
            continue;
        }
        if (!next.empty() && next.back().right >= h0) {
            next.back().right = std::max(next.back().right, h1); // touching spans join
        } else {
            next.push_back({v, h0, v + 1, h1});
        }
    }
}

// A row's one span (h0 < h1) where at most one rectangle is open: it runs on from that one
// or takes its place. False where more are open.
bool RunOneSpan(std::int32_t v, std::int32_t h0, std::int32_t h1, std::vector<SRect32>& open,
                std::vector<SRect32>& done)
{
    if (open.size() == 1) {
        if (open[0].left == h0 && open[0].right == h1) {
            open[0].bottom = v + 1;
        } else {
            done.push_back(open[0]);
            open[0] = {v, h0, v + 1, h1};
        }
        return true;
    }
    if (open.empty()) {
        open.push_back({v, h0, v + 1, h1});
        return true;
    }
    return false;
}

// Turns one row's crossings into spans, carries on the rectangles of the row above that run
// alike and closes the others.
void AddRow(std::int32_t v, bool evenOdd, const SRect32& limit, UScanConverter::SWork& work, std::vector<SRect32>& done)
{
    std::vector<SCrossing>& crossings = work.crossings;
    std::vector<SRect32>& open = work.open; // rectangles whose bottom is the current row, sorted by left
    std::vector<SRect32>& next = work.next;
    next.clear();
    if (crossings.size() == 2) {
        // Inside between the two (by parity, and by a winding of +1 or -1); most rows of a
        // shape run as the one above.
        const std::int32_t h0 = std::max(limit.left, std::min(crossings[0].h, crossings[1].h));
        const std::int32_t h1 = std::min(limit.right, std::max(crossings[0].h, crossings[1].h));
        if (h0 < h1) {
            if (RunOneSpan(v, h0, h1, open, done)) {
                return;
            }
            next.push_back({v, h0, v + 1, h1});
        }
    } else {
        AppendSpans(v, evenOdd, limit, crossings, next);
    }
    std::size_t j = 0;
    for (SRect32& span : next) {
        while (j < open.size() && open[j].left < span.left) {
            done.push_back(open[j++]);
        }
        if (j < open.size() && open[j].left == span.left && open[j].right == span.right) {
            span.top = open[j++].top;
        }
    }
    for (; j < open.size(); ++j) {
        done.push_back(open[j]);
    }
    open.swap(next);
}

// Rows whose centre can lie inside: yMin <= v + 0.5 < yMax.
std::pair<std::int32_t, std::int32_t> RowsOf(double yMin, double yMax, const SRect32& limit)
{
    return {std::max(limit.top, ClampToInt(std::ceil(yMin - 0.5))),
            std::min(limit.bottom, ClampToInt(std::ceil(yMax - 0.5)))};
}

// The first row from low on whose centre lies at or below y (v + 0.5 >= y), high when none
// before it does: the estimate from the rounded y - 0.5 checked against y itself.
std::int32_t FirstRowFrom(double y, std::int32_t low, std::int32_t high)
{
    const double t = y - 0.5;
    std::int64_t v = t > 0.0 ? high : low;
    if (t > -4.0e18 && t < 4.0e18) {
        v = static_cast<std::int64_t>(t); // towards zero, then up
        v += double(v) < t ? 1 : 0;
    }
    v = std::clamp<std::int64_t>(v, low, high);
    while (v > low && double(v - 1) + 0.5 >= y) {
        --v;
    }
    while (v < high && double(v) + 0.5 < y) {
        ++v;
    }
    return std::int32_t(v);
}

// Whether v is the first of all rows whose centre lies at or below y, as FirstRowFrom tests it.
bool IsFirstRowFrom(std::int32_t v, double y)
{
    return double(v) + 0.5 >= y && double(std::int64_t(v) - 1) + 0.5 < y;
}

// The point after i along the chain (past its bottom, the other side's).
std::size_t After(const SChain& chain, std::size_t i)
{
    const std::size_t n = chain.points->size();
    return chain.forward ? (i + 1 == n ? 0 : i + 1) : (i == 0 ? n - 1 : i - 1);
}

// Where the chain crosses the rows from first up to end (rows it crosses), one a row, given to
// emitCrossing; next gives the point after one along the chain. An edge counts from its upper end up
// to but not including its lower end, so shared vertices count once: a row meets the first
// edge that ends below its centre. Each edge is made as the edge list makes it (from its
// upper end), only when a row meets it.
template <typename Next, typename Emit>
void WalkRows(const SChain& chain, std::int32_t first, std::int32_t end, Next next, Emit emitCrossing)
{
    const std::vector<SPointD>& points = *chain.points;
    std::size_t at = chain.top;
    std::int32_t v = first;
    double yc = v + 0.5;
    while (v < end) {
        const std::size_t after = next(at);
        const SPointD& a = points[at];
        const SPointD& b = points[after];
        if (b.y <= yc) {
            at = after; // the edge ends above the row
            continue;
        }
        const SEdge e = MakeEdge(a, b);
        do {
            emitCrossing(CrossingAt(e, yc));
            ++v;
            yc = v + 0.5;
        } while (v < end && yc < b.y);
    }
}

// The same along any chain, which may wrap round the end of its contour's list.
template <typename Emit> void WalkRows(const SChain& chain, std::int32_t first, std::int32_t end, Emit emitCrossing)
{
    WalkRows(
        chain, first, end, [&chain](std::size_t i) { return After(chain, i); }, emitCrossing);
}

// The same along an oval's side, whose points run from its top one way through the
// contour's list without wrapping round, into out.
void WalkOvalSide(const SChain& side, std::int32_t first, std::int32_t end, double* out)
{
    if (side.forward) {
        WalkRows(
            side, first, end, [](std::size_t i) { return i + 1; }, [&out](double x) { *out++ = x; });
    } else {
        WalkRows(
            side, first, end, [](std::size_t i) { return i - 1; }, [&out](double x) { *out++ = x; });
    }
}

// The first pixels of the chain's rows into out, one a row.
void CrossRows(const SChain& chain, std::int32_t* out)
{
    WalkRows(chain, chain.firstRow, chain.endRow, [&out](double x) { *out++ = FirstPixelFrom(x); });
}

// The chain's edge that a row it crosses meets (its upper point first), found by halving the
// chain.
std::pair<std::size_t, std::size_t> EdgeAt(const SChain& chain, std::int32_t v)
{
    const std::vector<SPointD>& points = *chain.points;
    const std::size_t n = points.size();
    const std::size_t length = (chain.forward ? chain.bottom + n - chain.top : chain.top + n - chain.bottom) % n + 1;
    auto index = [&](std::size_t k) {
        if (chain.forward) {
            return chain.top + k < n ? chain.top + k : chain.top + k - n;
        }
        return chain.top >= k ? chain.top - k : chain.top + n - k;
    };
    const double yc = v + 0.5;
    // The last point at or above the row's centre: the top is, the bottom is not.
    std::size_t low = 0;
    std::size_t high = length - 1;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (points[index(middle)].y <= yc ? low : high) = middle;
    }
    return {index(low), index(low + 1)};
}

// The first pixel of one row the chain crosses.
std::int32_t CrossRow(const SChain& chain, std::int32_t v)
{
    const auto [a, b] = EdgeAt(chain, v);
    return FirstPixelFrom(CrossingAt(MakeEdge((*chain.points)[a], (*chain.points)[b]), v + 0.5));
}

// How far x lies from where the first pixel from it changes, h being that pixel.
double DistanceFromPixelEdge(double x, std::int32_t h)
{
    const double t = x - 0.5;
    return std::min(double(h) - t, t - (double(h) - 1.0));
}

// The first pixel from x when x lies far enough from where it changes that any value within
// margin of x gives the same.
bool FirstPixelFromNear(double x, double margin, std::int32_t& h)
{
    h = FirstPixelFrom(x);
    return DistanceFromPixelEdge(x, h) > margin;
}

// An oval's two sides, the pixels of its rows into crossed. The oval is symmetric left and
// right and, with an even number of points, top and bottom, but its points are so only up to
// rounding: a row's crossing on the right side is found from the edges, and the others from
// it where the mirror image lies far enough from where the pixel changes that rounding
// cannot move it. Where it may, that crossing too is found from its own side's edges.
void CrossOval(const SOvalContour& oval, const SChain& forward, const SChain& backward, UScanConverter::SWork& work,
               std::int32_t* crossed)
{
    const SChain& right = oval.hole ? backward : forward;
    const SChain& left = oval.hole ? forward : backward;
    const std::vector<SPointD>& points = *right.points;
    const std::size_t n = points.size();
    const std::int32_t first = right.firstRow;
    const std::int32_t end = right.endRow;
    if (first >= end) {
        return;
    }
    std::int32_t* rightOut = crossed + right.crossingsAt;
    std::int32_t* leftOut = crossed + left.crossingsAt;

    // How far rounding may move a mirrored crossing. The sines and cosines of angles that
    // mirror each other differ by a few units in the last place (1e-13 is generous); each
    // point by that times the radius and a few units of its coordinates; a crossing by that
    // in x and by its edge's slope times that in y (the slopes are steepest at the top and
    // the bottom), and by the rounding of its own sums.
    const double rx = (double(oval.rect.right) - double(oval.rect.left)) / 2.0;
    const double ry = (double(oval.rect.bottom) - double(oval.rect.top)) / 2.0;
    const double twiceCx = double(oval.rect.left) + double(oval.rect.right);
    const double unit = 1.0 / 9007199254740992.0; // 2^-53
    const double magnitude = std::max(std::abs(twiceCx), std::abs(double(oval.rect.top) + double(oval.rect.bottom))) +
                             std::max(rx, ry) + 1.0;
    // All the rows the side crosses, not only those within the limit: mostly its own.
    const double yTop = points[right.top].y;
    const double yBottom = points[right.bottom].y;
    const std::int32_t allFirst =
        IsFirstRowFrom(first, yTop)
            ? first
            : FirstRowFrom(yTop, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    const std::int32_t allEnd =
        IsFirstRowFrom(end, yBottom) ? end : FirstRowFrom(yBottom, allFirst, std::numeric_limits<std::int32_t>::max());
    // The slopes grow towards the top and the bottom, where rows meet the edges steepest for
    // them (and those next to these, which a slightly moved row may meet); flat edges meet no
    // row.
    double steepest = 0.0;
    auto steeper = [&](std::size_t a, std::size_t b) {
        const double dy = std::abs(points[b].y - points[a].y);
        if (dy > 0.0) {
            steepest = std::max(steepest, std::abs(points[b].x - points[a].x) / dy);
        }
    };
    for (const SChain* side : {&right, &left}) {
        SChain up = *side;
        up.forward = !up.forward;
        // Down from the top to the edge the first row meets, and up from the bottom to the
        // one the last row meets: a few edges each.
        const double firstCentre = allFirst + 0.5;
        std::size_t a = side->top;
        while (points[After(*side, a)].y <= firstCentre) {
            a = After(*side, a);
        }
        steeper(After(up, a), a);
        steeper(a, After(*side, a));
        steeper(After(*side, a), After(*side, After(*side, a)));
        const double lastCentre = allEnd - 0.5;
        std::size_t b = side->bottom;
        while (points[After(up, b)].y > lastCentre) {
            b = After(up, b);
        }
        steeper(After(up, b), b);
        steeper(After(up, After(up, b)), After(up, b));
        steeper(b, After(*side, b));
    }
    const double px = rx * 1e-13 + 4.0 * unit * magnitude;
    const double py = ry * 1e-13 + 4.0 * unit * magnitude;
    const double sums = 10.0 * unit * rx + 4.0 * unit * magnitude;
    const double margin = 8.0 * (px + 2.0 * steepest * py + 2.0 * sums);
    if (!(margin < 0.25)) {
        CrossRows(forward, crossed + forward.crossingsAt);
        CrossRows(backward, crossed + backward.crossingsAt);
        return;
    }

    // With an even number of points the row v mirrors the row top + bottom - 1 - v.
    const bool upDown = n % 2 == 0;
    const std::int64_t rows = std::int64_t(oval.rect.top) + oval.rect.bottom;
    auto source = [&](std::int64_t v) { return upDown && 2 * v + 1 > rows ? rows - 1 - v : v; };
    // The last row of the upper half: 2 v + 1 <= rows.
    const std::int64_t middle = upDown ? (rows - 1 >= 0 ? (rows - 1) / 2 : -((2 - rows) / 2)) : std::int64_t(end) - 1;
    std::int64_t from = std::min(source(first), source(std::int64_t(end) - 1));
    std::int64_t to = first <= middle && middle < end ? middle : std::max(source(first), source(std::int64_t(end) - 1));
    std::vector<double>& xs = work.mirrored;
    xs.resize(std::size_t(to + 1 - from));
    WalkOvalSide(right, std::int32_t(from), std::int32_t(to + 1), xs.data());

    // Far enough from where its pixel changes, the left crossing twiceCx - x is the right
    // one's mirror image to the pixel: its first pixel is twiceCx - h. The margin covers the
    // rounding of that difference and of the distance itself.
    const std::int64_t twiceCxPixels = std::int64_t(oval.rect.left) + oval.rect.right;
    const double mirrorMargin = 8.0 * unit * magnitude;
    // Where every crossing's mirror image fits 32 bits, the check per row can go.
    const bool mirrorsFit =
        twiceCxPixels - std::int64_t(oval.rect.right) - 2 >= std::numeric_limits<std::int32_t>::min() &&
        twiceCxPixels - std::int64_t(oval.rect.left) + 2 <= std::numeric_limits<std::int32_t>::max();
    auto leftOf = [&](double x, std::int32_t h, double distance, double near, std::int32_t v) {
        const std::int64_t mirror = twiceCxPixels - h;
        if (distance > near + mirrorMargin && (mirrorsFit || (mirror >= std::numeric_limits<std::int32_t>::min() &&
                                                              mirror <= std::numeric_limits<std::int32_t>::max()))) {
            return std::int32_t(mirror);
        }
        std::int32_t l;
        if (!FirstPixelFromNear(twiceCx - x, near, l)) {
            l = CrossRow(left, v);
        }
        return l;
    };
    // The rows that are their own source, then those that mirror a row above.
    const std::int32_t ownEnd = upDown ? std::int32_t(std::clamp<std::int64_t>(middle + 1, first, end)) : end;
    const double* own = xs.data() + (first - from);
    for (std::int32_t v = first; v < ownEnd; ++v) {
        const double x = *own++;
        const std::int32_t h = FirstPixelFrom(x);
        *rightOut++ = h;
        *leftOut++ = leftOf(x, h, DistanceFromPixelEdge(x, h), margin, v);
    }
    for (std::int32_t v = ownEnd; v < end; ++v) {
        const double x = xs[std::size_t(rows - 1 - v - from)];
        const std::int32_t h = FirstPixelFrom(x);
        const double distance = DistanceFromPixelEdge(x, h);
        *rightOut++ = distance > margin ? h : CrossRow(right, v);
        *leftOut++ = leftOf(x, h, distance, 2.0 * margin, v);
    }
}

// A band of rows merged while each row's span is the same: the rectangle it has open.
struct SOpenBand
{
    SRect32 rect{};
    bool isOpen = false;

    // The row's span h0 to h1: the band runs on, or the rectangle it had goes to done and
    // the span starts another.
    template <typename Done> void Put(std::int32_t v, std::int32_t h0, std::int32_t h1, Done done)
    {
        if (isOpen && rect.left == h0 && rect.right == h1) {
            rect.bottom = v + 1;
            return;
        }
        if (isOpen) {
            done(rect);
        }
        isOpen = h0 < h1;
        rect = {v, h0, v + 1, h1};
    }
    void Put(std::int32_t v, std::int32_t h0, std::int32_t h1, std::vector<SRect32>& done)
    {
        Put(v, h0, h1, [&done](const SRect32& r) { done.push_back(r); });
    }

    void Close(std::vector<SRect32>& done)
    {
        if (isOpen) {
            done.push_back(rect);
            isOpen = false;
        }
    }
};

// The rows of one contour: the pixels between its two sides, as AddRow merges them.
void AppendBetweenTwoSides(const SChain& first, const SChain& second, const std::int32_t* crossed, const SRect32& limit,
                           std::vector<SRect32>& done)
{
    const std::int32_t* a = crossed + first.crossingsAt;
    const std::int32_t* b = crossed + second.crossingsAt;
    SOpenBand band;
    for (std::int32_t v = first.firstRow; v < first.endRow; ++v, ++a, ++b) {
        band.Put(v, std::max(limit.left, std::min(*a, *b)), std::min(limit.right, std::max(*a, *b)), done);
    }
    band.Close(done);
}

// The spans of a row that a few crossings cross: four leave two at most.
struct SFewRects
{
    static constexpr int kMost = 4;
    SRect32 rects[kMost];
    int count = 0;
};

// The spans of a row that four crossings cross, as AppendSpans finds them: c[0], c[1] of one
// contour, c[2], c[3] of the other. Mostly the second lies within the first.
void SpansOfFour(std::int32_t v, SCrossing* c, bool evenOdd, const SRect32& limit, SFewRects& spans)
{
    if (c[1].h < c[0].h) {
        std::swap(c[0], c[1]);
    }
    if (c[3].h < c[2].h) {
        std::swap(c[2], c[3]);
    }
    if (c[0].h <= c[2].h && c[3].h <= c[1].h) {
        const SCrossing outerRight = c[1];
        c[1] = c[2];
        c[2] = c[3];
        c[3] = outerRight;
    } else {
        for (int i = 1; i < 4; ++i) {
            const SCrossing x = c[i];
            int k = i;
            for (; k > 0 && x.h < c[k - 1].h; --k) {
                c[k] = c[k - 1];
            }
            c[k] = x;
        }
    }
    spans.count = 0;
    int winding = 0;
    for (int i = 0; i < 3; ++i) {
        winding += evenOdd ? 1 : c[i].winding;
        if (evenOdd ? (winding % 2) == 0 : winding == 0) {
            continue;
        }
        const std::int32_t h0 = std::max(limit.left, c[i].h);
        const std::int32_t h1 = std::min(limit.right, c[i + 1].h);
        if (h0 >= h1) {
            continue;
        }
        if (spans.count > 0 && spans.rects[spans.count - 1].right >= h0) {
            spans.rects[spans.count - 1].right = std::max(spans.rects[spans.count - 1].right, h1);
        } else {
            spans.rects[spans.count++] = {v, h0, v + 1, h1};
        }
    }
}

// One side's crossings by row: its own copies, which writes to the rectangles cannot change.
struct SSideRows
{
    const std::int32_t* h;
    std::int32_t firstRow;
    std::int32_t endRow;
    int winding; // against the contour's order the edges run up

    SSideRows(const SChain& chain, const std::int32_t* crossed)
        : h(crossed + chain.crossingsAt), firstRow(chain.firstRow), endRow(chain.endRow),
          winding(chain.forward ? 1 : -1)
    {
    }

    SCrossing At(std::int32_t v) const { return {h[v - firstRow], winding}; }
};

// Whether the band from the outer contour's left crossing to the hole's, and the one from the
// hole's right crossing to the outer one's, are inside and the hole between them is not: by
// which contour is outside and whether either's crossings came right to left.
using SRingWindings = bool[2][2][2];

// The rows from v on, up to end, where both contours cross and the hole lies inside the
// outline: a band left of the hole and one right of it, each merged with the rows above it
// that run alike. Returns the first row that is crossed otherwise (end where none is). Kept
// apart from the rest of the scan, its state stays in registers.
[[gnu::noinline]] std::int32_t AppendRingRows(const SSideRows* sides, const SRingWindings& ringAt, std::int32_t v,
                                              std::int32_t end, std::int32_t left, std::int32_t right, SOpenBand* bands,
                                              std::vector<SRect32>& rects)
{
    const std::size_t start = rects.size();
    rects.resize(start + 2 * std::size_t(end - v)); // two rectangles a row at most
    SRect32* out = rects.data() + start;
    const std::int32_t* a0 = sides[0].h + (v - sides[0].firstRow);
    const std::int32_t* a1 = sides[1].h + (v - sides[1].firstRow);
    const std::int32_t* b0 = sides[2].h + (v - sides[2].firstRow);
    const std::int32_t* b1 = sides[3].h + (v - sides[3].firstRow);
    SOpenBand leftBand = bands[0];
    SOpenBand rightBand = bands[1];
    auto done = [&out](const SRect32& r) { *out++ = r; };
    for (; v < end; ++v, ++a0, ++a1, ++b0, ++b1) {
        const bool swapA = *a1 < *a0;
        const bool swapB = *b1 < *b0;
        const std::int32_t aLeft = swapA ? *a1 : *a0;
        const std::int32_t aRight = swapA ? *a0 : *a1;
        const std::int32_t bLeft = swapB ? *b1 : *b0;
        const std::int32_t bRight = swapB ? *b0 : *b1;
        const bool bOutside = bLeft < aLeft || aRight < bRight;
        const std::int32_t outerLeft = bOutside ? bLeft : aLeft;
        const std::int32_t outerRight = bOutside ? bRight : aRight;
        const std::int32_t holeLeft = bOutside ? aLeft : bLeft;
        const std::int32_t holeRight = bOutside ? aRight : bRight;
        if (!(outerLeft <= holeLeft && holeRight <= outerRight && ringAt[bOutside][swapA][swapB])) {
            break;
        }
        leftBand.Put(v, std::max(left, outerLeft), std::min(right, holeLeft), done);
        rightBand.Put(v, std::max(left, holeRight), std::min(right, outerRight), done);
    }
    bands[0] = leftBand;
    bands[1] = rightBand;
    rects.resize(std::size_t(out - rects.data()));
    return v;
}

// The rows of two contours (a shape and its hole): two or four crossings a row. The rows
// go in runs where the same contours cross them. Where the hole lies inside the outline the
// band left of it and the one right of it are merged with the rows above each on its own;
// touching, they are two rectangles where one would do, covering the same pixels.
void AppendTwoContours(const SChain* chains, const std::int32_t* crossed, bool evenOdd, std::int32_t firstRow,
                       std::int32_t endRow, const SRect32& limit, std::vector<SRect32>& done)
{
    const SSideRows sides[4] = {{chains[0], crossed}, {chains[1], crossed}, {chains[2], crossed}, {chains[3], crossed}};
    const std::int32_t left = limit.left;
    const std::int32_t right = limit.right;
    SOpenBand bands[2];
    auto inside = [evenOdd](int winding) { return evenOdd ? (winding % 2) != 0 : winding != 0; };
    SRingWindings ringAt;
    for (int bOutside = 0; bOutside < 2; ++bOutside) {
        for (int swapA = 0; swapA < 2; ++swapA) {
            for (int swapB = 0; swapB < 2; ++swapB) {
                const int windings[4] = {sides[swapA].winding, sides[1 - swapA].winding, sides[2 + swapB].winding,
                                         sides[3 - swapB].winding};
                const int* outer = bOutside ? windings + 2 : windings;
                const int* hole = bOutside ? windings : windings + 2;
                ringAt[bOutside][swapA][swapB] =
                    inside(outer[0]) && !inside(outer[0] + hole[0]) && inside(outer[0] + hole[0] + hole[1]);
            }
        }
    }
    SFewRects spans;
    std::int32_t v = firstRow;
    while (v < endRow) {
        const bool inA = sides[0].firstRow <= v && v < sides[0].endRow;
        const bool inB = sides[2].firstRow <= v && v < sides[2].endRow;
        // The end of the run: the next row where a contour starts or ends.
        std::int32_t end = endRow;
        for (const std::int32_t edge : {sides[0].firstRow, sides[0].endRow, sides[2].firstRow, sides[2].endRow}) {
            if (edge > v) {
                end = std::min(end, edge);
            }
        }
        if (inA && inB) {
            for (; v < end; ++v) {
                v = AppendRingRows(sides, ringAt, v, end, left, right, bands, done);
                if (v == end) {
                    break;
                }
                SCrossing c[4] = {sides[0].At(v), sides[1].At(v), sides[2].At(v), sides[3].At(v)};
                // Crossed otherwise: the row's spans as they come, merged with no other row.
                bands[0].Close(done);
                bands[1].Close(done);
                SpansOfFour(v, c, evenOdd, limit, spans);
                done.insert(done.end(), spans.rects, spans.rects + spans.count);
            }
        } else if (inA || inB) {
            const SSideRows& a = sides[inA ? 0 : 2];
            const SSideRows& b = sides[inA ? 1 : 3];
            auto put = [&](std::int32_t row) {
                const std::int32_t h0 = a.h[row - a.firstRow];
                const std::int32_t h1 = b.h[row - b.firstRow];
                bands[0].Put(row, std::max(left, std::min(h0, h1)), std::min(right, std::max(h0, h1)), done);
            };
            put(v);
            bands[1].Close(done);
            for (++v; v < end; ++v) {
                put(v);
            }
        } else {
            bands[0].Close(done);
            bands[1].Close(done);
            v = end;
        }
    }
    bands[0].Close(done);
    bands[1].Close(done);
}
} // namespace

std::vector<SRect32> UScanConverter::Rects(const SCoverage& coverage, const SRect32& limit)
{
    SWork work;
    std::vector<SRect32> done;
    AppendRects(coverage, limit, work, done);
    return done;
}

void UScanConverter::AppendRects(const SCoverage& coverage, const SRect32& limit, SWork& work,
                                 std::vector<SRect32>& done)
{
    if (coverage.IsEmpty() || limit.IsEmpty()) {
        return;
    }
    double yMin = std::numeric_limits<double>::max();
    double yMax = std::numeric_limits<double>::lowest();
    const bool twoEach = BuildChains(coverage, work, yMin, yMax);
    if (work.chains.empty()) {
        return;
    }
    const auto [firstRow, endRow] = RowsOf(yMin, yMax, limit);
    if (firstRow >= endRow) {
        return;
    }
    // Each side's crossings of the rows it meets, then the rows from the sides that cross them.
    std::vector<std::int32_t>& crossed = work.chainCrossings;
    std::size_t total = 0;
    const SChain* before = nullptr;
    for (SChain& chain : work.chains) {
        // A contour's two sides start at the same top, and an oval's end at the same bottom.
        const std::vector<SPointD>& points = *chain.points;
        const bool sameTop = before && before->points == chain.points && before->top == chain.top;
        chain.firstRow = sameTop ? before->firstRow : FirstRowFrom(points[chain.top].y, firstRow, endRow);
        chain.endRow = sameTop && before->bottom == chain.bottom
                           ? before->endRow
                           : FirstRowFrom(points[chain.bottom].y, chain.firstRow, endRow);
        before = &chain;
        chain.crossingsAt = total;
        total += std::size_t(std::int64_t(chain.endRow) - chain.firstRow);
    }
    crossed.resize(total);
    if (coverage.ovals.size() == coverage.contours.size() && work.chains.size() == 2 * coverage.ovals.size()) {
        for (std::size_t c = 0; c < coverage.ovals.size(); ++c) {
            CrossOval(coverage.ovals[c], work.chains[2 * c], work.chains[2 * c + 1], work, crossed.data());
        }
    } else {
        for (const SChain& chain : work.chains) {
            CrossRows(chain, crossed.data() + chain.crossingsAt);
        }
    }

    if (work.chains.size() == 2) {
        AppendBetweenTwoSides(work.chains[0], work.chains[1], crossed.data(), limit, done);
        return;
    }
    if (work.chains.size() == 4 && twoEach) {
        AppendTwoContours(work.chains.data(), crossed.data(), coverage.evenOdd, firstRow, endRow, limit, done);
        return;
    }

    // Sides join the rows from their first; both sides of a contour cross the same rows.
    std::vector<std::size_t>& order = work.chainOrder;
    order.clear();
    for (std::size_t i = 0; i < work.chains.size(); ++i) {
        if (work.chains[i].firstRow < work.chains[i].endRow) {
            order.push_back(i);
        }
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t l, std::size_t r) { return work.chains[l].firstRow < work.chains[r].firstRow; });
    std::vector<std::size_t>& active = work.activeChains;
    active.clear();
    std::size_t nextChain = 0;
    std::int32_t change = firstRow; // the next row where a side joins or leaves
    work.open.clear();
    for (std::int32_t v = firstRow; v < endRow; ++v) {
        if (v == change) {
            while (nextChain < order.size() && work.chains[order[nextChain]].firstRow <= v) {
                active.push_back(order[nextChain++]);
            }
            std::erase_if(active, [&](std::size_t i) { return work.chains[i].endRow <= v; });
            change = nextChain < order.size() ? work.chains[order[nextChain]].firstRow : endRow;
            for (std::size_t i : active) {
                change = std::min(change, work.chains[i].endRow);
            }
        }
        auto crossing = [&](std::size_t i) {
            const SChain& chain = work.chains[i];
            return crossed[chain.crossingsAt + std::size_t(v - chain.firstRow)];
        };
        if (active.size() == 2) {
            // Mostly a contour's two sides alone: the span between them, without the
            // crossings' list.
            const std::int32_t a = crossing(active[0]);
            const std::int32_t b = crossing(active[1]);
            const std::int32_t h0 = std::max(limit.left, std::min(a, b));
            const std::int32_t h1 = std::min(limit.right, std::max(a, b));
            if (h0 < h1 && RunOneSpan(v, h0, h1, work.open, done)) {
                continue;
            }
        }
        work.crossings.clear();
        for (std::size_t i : active) {
            const SChain& chain = work.chains[i];
            // Against the contour's order the edges run up.
            work.crossings.push_back({crossing(i), chain.forward ? 1 : -1});
        }
        AddRow(v, coverage.evenOdd, limit, work, done);
    }
    done.insert(done.end(), work.open.begin(), work.open.end());
}

void UScanConverter::AppendRectsByEdgeList(const SCoverage& coverage, const SRect32& limit, SWork& work,
                                           std::vector<SRect32>& done)
{
    if (coverage.IsEmpty() || limit.IsEmpty()) {
        return;
    }
    std::vector<SEdge>& edges = work.edges;
    edges.clear();
    double yMin = std::numeric_limits<double>::max();
    double yMax = std::numeric_limits<double>::lowest();
    for (const auto& contour : coverage.contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const SPointD& a = contour[i];
            const SPointD& b = contour[(i + 1) % contour.size()];
            if (a.y == b.y) {
                continue;
            }
            edges.push_back(MakeEdge(a, b));
            yMin = std::min(yMin, edges.back().yTop);
            yMax = std::max(yMax, edges.back().yBottom);
        }
    }
    if (edges.empty()) {
        return;
    }
    std::sort(edges.begin(), edges.end(), [](const SEdge& l, const SEdge& r) { return l.yTop < r.yTop; });
    const auto [firstRow, endRow] = RowsOf(yMin, yMax, limit);
    std::vector<const SEdge*>& active = work.active;
    work.open.clear();
    active.clear();
    std::size_t nextEdge = 0;
    for (std::int32_t v = firstRow; v < endRow; ++v) {
        // An edge counts from its upper end up to but not including its lower end, so
        // shared vertices count once.
        double yc = v + 0.5;
        while (nextEdge < edges.size() && edges[nextEdge].yTop <= yc) {
            active.push_back(&edges[nextEdge++]);
        }
        std::erase_if(active, [yc](const SEdge* e) { return e->yBottom <= yc; });
        work.crossings.clear();
        for (const SEdge* e : active) {
            work.crossings.push_back({FirstPixelFrom(CrossingAt(*e, yc)), e->winding});
        }
        AddRow(v, coverage.evenOdd, limit, work, done);
    }
    done.insert(done.end(), work.open.begin(), work.open.end());
}
