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
            const SPointD& top = a.y < b.y ? a : b;
            const SPointD& bottom = a.y < b.y ? b : a;
            edges.push_back({top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y), a.y < b.y ? 1 : -1});
            yMin = std::min(yMin, top.y);
            yMax = std::max(yMax, bottom.y);
        }
    }
    if (edges.empty()) {
        return;
    }
    std::sort(edges.begin(), edges.end(), [](const SEdge& l, const SEdge& r) { return l.yTop < r.yTop; });
    // Rows whose centre can lie inside: yMin <= v + 0.5 < yMax.
    std::int32_t firstRow = std::max(limit.top, ClampToInt(std::ceil(yMin - 0.5)));
    std::int32_t endRow = std::min(limit.bottom, ClampToInt(std::ceil(yMax - 0.5)));

    std::vector<SRect32>& open = work.open; // rectangles whose bottom is the current row, sorted by left
    std::vector<SRect32>& next = work.next;
    std::vector<SCrossing>& crossings = work.crossings;
    std::vector<const SEdge*>& active = work.active;
    open.clear();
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
        crossings.clear();
        for (const SEdge* e : active) {
            crossings.push_back({e->xAtTop + (yc - e->yTop) * e->slope, e->winding});
        }
        std::sort(crossings.begin(), crossings.end(), [](const SCrossing& l, const SCrossing& r) { return l.x < r.x; });

        next.clear();
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += coverage.evenOdd ? 1 : crossings[i].winding;
            bool inside = coverage.evenOdd ? (winding % 2) != 0 : winding != 0;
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
        // Carry on the rectangles of the row above that run alike; close the others.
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
    done.insert(done.end(), open.begin(), open.end());
}
