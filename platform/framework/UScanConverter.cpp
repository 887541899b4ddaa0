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
std::int32_t FirstPixelFrom(double x)
{
    const double t = x - 0.5;
    if (t > -9.0e18 && t < 9.0e18) {
        auto i = static_cast<std::int64_t>(t); // towards zero
        if (double(i) < t) {
            ++i;
        }
        return std::int32_t(std::clamp<std::int64_t>(i, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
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

// Each contour as two chains from its top to its bottom: the points where its edges run
// down in the contour's order, and those where they run up against it. False when a contour
// turns between down and up more than twice, so that its edges do not form two such chains.
bool BuildChains(const SCoverage& coverage, UScanConverter::SWork& work, double& yMin, double& yMax)
{
    work.chains.clear();
    for (const auto& contour : coverage.contours) {
        const std::size_t n = contour.size();
        int first = 0;
        int previous = 0;
        std::size_t firstAt = 0;
        std::size_t downFrom = n;
        std::size_t upFrom = n;
        int turns = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double ay = contour[i].y;
            const double by = contour[i + 1 == n ? 0 : i + 1].y;
            const int d = ay < by ? 1 : (ay > by ? -1 : 0);
            if (d == 0) {
                continue;
            }
            if (previous == 0) {
                first = d;
                firstAt = i;
            } else if (d != previous) {
                if (++turns > 2) {
                    return false;
                }
                (d > 0 ? downFrom : upFrom) = i;
            }
            previous = d;
        }
        if (previous == 0) {
            continue; // no edge counts
        }
        if (previous != first) {
            ++turns;
            (first > 0 ? downFrom : upFrom) = firstAt;
        }
        if (turns != 2) {
            return false;
        }
        // Both run from the point where the edges start to run down (the top) to the one
        // where they start to run up (the bottom).
        const std::size_t down = (upFrom + n - downFrom) % n;
        work.chains.push_back({&contour, downFrom, down, true});
        work.chains.push_back({&contour, downFrom, n - down, false});
        yMin = std::min(yMin, contour[downFrom].y);
        yMax = std::max(yMax, contour[upFrom].y);
    }
    return true;
}

// The spans of a row inside the coverage, from its crossings in any order (sorted here),
// touching spans joined.
void AppendSpans(std::int32_t v, bool evenOdd, const SRect32& limit, std::vector<SCrossing>& crossings,
                 std::vector<SRect32>& next)
{
    if (crossings.size() <= 8) {
        // A few crossings, mostly in order already.
        for (std::size_t i = 1; i < crossings.size(); ++i) {
            const SCrossing c = crossings[i];
            std::size_t j = i;
            for (; j > 0 && c.x < crossings[j - 1].x; --j) {
                crossings[j] = crossings[j - 1];
            }
            crossings[j] = c;
        }
    } else {
        std::sort(crossings.begin(), crossings.end(), [](const SCrossing& l, const SCrossing& r) { return l.x < r.x; });
    }

    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += evenOdd ? 1 : crossings[i].winding;
        bool inside = evenOdd ? (winding % 2) != 0 : winding != 0;
        if (!inside) {
            continue;
        }
        // Pixels whose centre lies in [x_i, x_i+1).
        std::int32_t h0 = std::max(limit.left, FirstPixelFrom(crossings[i].x));
        std::int32_t h1 = std::min(limit.right, FirstPixelFrom(crossings[i + 1].x));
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
        const bool swapped = crossings[1].x < crossings[0].x; // as the sort below orders them
        const std::int32_t h0 = std::max(limit.left, FirstPixelFrom(crossings[swapped ? 1 : 0].x));
        const std::int32_t h1 = std::min(limit.right, FirstPixelFrom(crossings[swapped ? 0 : 1].x));
        if (h0 < h1) {
            if (open.size() == 1 && open[0].left == h0 && open[0].right == h1) {
                open[0].bottom = v + 1;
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
    done.insert(done.end(), open.begin() + std::ptrdiff_t(j), open.end());
    open.swap(next);
}

// Rows whose centre can lie inside: yMin <= v + 0.5 < yMax.
std::pair<std::int32_t, std::int32_t> RowsOf(double yMin, double yMax, const SRect32& limit)
{
    return {std::max(limit.top, ClampToInt(std::ceil(yMin - 0.5))),
            std::min(limit.bottom, ClampToInt(std::ceil(yMax - 0.5)))};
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
    if (!BuildChains(coverage, work, yMin, yMax)) {
        AppendRectsByEdgeList(coverage, limit, work, done);
        return;
    }
    if (work.chains.empty()) {
        return;
    }
    // An edge counts from its upper end up to but not including its lower end, so shared
    // vertices count once: in a chain from the top, the row meets the first edge that ends
    // below its centre, if that one starts above it. Each edge is made as the generic list
    // makes it (from its upper end), only when a row meets it.
    const auto [firstRow, endRow] = RowsOf(yMin, yMax, limit);
    work.open.clear();
    for (std::int32_t v = firstRow; v < endRow; ++v) {
        const double yc = v + 0.5;
        work.crossings.clear();
        for (SChain& chain : work.chains) {
            const std::vector<SPointD>& points = *chain.points;
            const std::size_t n = points.size();
            auto after = [&](std::size_t i) {
                return chain.forward ? (i + 1 == n ? 0 : i + 1) : (i == 0 ? n - 1 : i - 1);
            };
            while (chain.remaining > 0 && points[after(chain.at)].y <= yc) {
                chain.at = after(chain.at);
                --chain.remaining;
            }
            if (chain.remaining > 0 && points[chain.at].y <= yc) {
                const SEdge e = MakeEdge(points[chain.at], points[after(chain.at)]);
                // Against the contour's order the edge runs up.
                work.crossings.push_back({CrossingAt(e, yc), chain.forward ? 1 : -1});
            }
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
            work.crossings.push_back({CrossingAt(*e, yc), e->winding});
        }
        AddRow(v, coverage.evenOdd, limit, work, done);
    }
    done.insert(done.end(), work.open.begin(), work.open.end());
}
