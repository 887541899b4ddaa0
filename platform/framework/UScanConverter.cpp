#include "platform/framework/UScanConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using SEdge = UScanConverter::SEdge;
using SCrossing = UScanConverter::SCrossing;

std::int32_t ClampToInt(double v)
{
    return std::int32_t(std::clamp(v, double(std::numeric_limits<std::int32_t>::min()),
                                   double(std::numeric_limits<std::int32_t>::max())));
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

// Each contour's edges as two chains, each sorted from the top: the edges running down in
// the contour's order, then those running up in reverse. False when a contour turns between
// down and up more than twice, so that its edges do not form two such chains.
bool BuildChains(const SCoverage& coverage, UScanConverter::SWork& work, double& yMin, double& yMax)
{
    std::vector<SEdge>& edges = work.edges;
    edges.clear();
    work.chainEnds.clear();
    for (const auto& contour : coverage.contours) {
        const std::size_t n = contour.size();
        auto direction = [&](std::size_t i) {
            const double ay = contour[i].y;
            const double by = contour[i + 1 == n ? 0 : i + 1].y;
            return ay < by ? 1 : (ay > by ? -1 : 0);
        };
        int first = 0;
        int previous = 0;
        std::size_t firstAt = 0;
        std::size_t downFrom = n;
        std::size_t upFrom = n;
        int turns = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int d = direction(i);
            if (d == 0) {
                continue;
            }
            if (previous == 0) {
                first = d;
                firstAt = i;
            } else if (d != previous) {
                ++turns;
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
        for (std::size_t i = downFrom; i != upFrom; i = i + 1 == n ? 0 : i + 1) {
            if (direction(i) > 0) {
                edges.push_back(MakeEdge(contour[i], contour[i + 1 == n ? 0 : i + 1]));
            }
        }
        work.chainEnds.push_back(edges.size());
        const std::size_t upStart = edges.size();
        for (std::size_t i = upFrom; i != downFrom; i = i + 1 == n ? 0 : i + 1) {
            if (direction(i) < 0) {
                edges.push_back(MakeEdge(contour[i], contour[i + 1 == n ? 0 : i + 1]));
            }
        }
        std::reverse(edges.begin() + std::ptrdiff_t(upStart), edges.end());
        work.chainEnds.push_back(edges.size());
        // Both chains run from the contour's top to its bottom.
        yMin = std::min(yMin, edges[upStart].yTop);
        yMax = std::max(yMax, edges[upStart - 1].yBottom);
    }
    return true;
}

// Turns one row's crossings into spans, carries on the rectangles of the row above that run
// alike and closes the others.
void AddRow(std::int32_t v, bool evenOdd, const SRect32& limit, UScanConverter::SWork& work, std::vector<SRect32>& done)
{
    std::vector<SCrossing>& crossings = work.crossings;
    std::vector<SRect32>& open = work.open; // rectangles whose bottom is the current row, sorted by left
    std::vector<SRect32>& next = work.next;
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

    next.clear();
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += evenOdd ? 1 : crossings[i].winding;
        bool inside = evenOdd ? (winding % 2) != 0 : winding != 0;
        if (!inside) {
            continue;
        }
        // Pixels whose centre lies in [x_i, x_i+1).
        std::int32_t h0 = std::max(limit.left, ClampToInt(std::ceil(crossings[i].x - 0.5)));
        std::int32_t h1 = std::min(limit.right, ClampToInt(std::ceil(crossings[i + 1].x - 0.5)));
        if (h0 >= h1) {
            continue;
        }
        if (!next.empty() && next.back().right >= h0) {
            next.back().right = std::max(next.back().right, h1); // touching spans join
        } else {
            next.push_back({v, h0, v + 1, h1});
        }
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
    if (work.edges.empty()) {
        return;
    }
    // An edge counts from its upper end up to but not including its lower end, so shared
    // vertices count once: in a chain sorted from the top, the row meets the first edge
    // that ends below its centre, if that one starts above it.
    const auto [firstRow, endRow] = RowsOf(yMin, yMax, limit);
    const std::vector<SEdge>& edges = work.edges;
    work.open.clear();
    work.chainAt.assign(work.chainEnds.size(), 0);
    for (std::size_t k = 1; k < work.chainEnds.size(); ++k) {
        work.chainAt[k] = work.chainEnds[k - 1];
    }
    for (std::int32_t v = firstRow; v < endRow; ++v) {
        const double yc = v + 0.5;
        work.crossings.clear();
        for (std::size_t k = 0; k < work.chainEnds.size(); ++k) {
            std::size_t at = work.chainAt[k];
            const std::size_t end = work.chainEnds[k];
            while (at < end && edges[at].yBottom <= yc) {
                ++at;
            }
            work.chainAt[k] = at;
            if (at < end && edges[at].yTop <= yc) {
                work.crossings.push_back({CrossingAt(edges[at], yc), edges[at].winding});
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
