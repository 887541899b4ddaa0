#include "output/GL/UPolygonPieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using Point = UPolygonPieces::Point;
using Contour = UPolygonPieces::Contour;
using Piece = UPolygonPieces::Piece;

// Cutting stops this deep whatever the pieces hold: each cut halves a side.
constexpr int kMaxDepth = 40;

// A run of a contour on the kept side: from the point where it leaves the cut line, through
// the points inside, to the point where it comes back onto the line.
using Chain = std::vector<Point>;

// An end of a chain on the cut line, at coordinate t along it.
struct SEnd
{
    double t;
    std::size_t chain;
    bool exit;
};

void AddPoint(Contour& contour, const Point& p)
{
    if (contour.empty() || contour.back() != p) {
        contour.push_back(p);
    }
}

void DropClosingDuplicates(Contour& contour)
{
    while (contour.size() > 1 && contour.back() == contour.front()) {
        contour.pop_back();
    }
}
} // namespace

std::size_t UPolygonPieces::PointCount(const Piece& piece)
{
    std::size_t count = 0;
    for (const Contour& contour : piece) {
        count += contour.size();
    }
    return count;
}

UPolygonPieces::Piece UPolygonPieces::CutAt(const Piece& piece, const Point& normal, double c, bool below)
{
    const auto across = [&](const Point& p) { return p[0] * normal[0] + p[1] * normal[1]; };
    const auto along = [&](const Point& p) { return p[1] * normal[0] - p[0] * normal[1]; };
    const auto beyond = [&](double u) { return below ? u > c : u < c; };
    // A point moved onto the line along the normal (the nearest point of the line).
    const auto onto = [&](const Point& p, double u) {
        return Point{p[0] - (u - c) * normal[0], p[1] - (u - c) * normal[1]};
    };
    Piece result;
    std::vector<Chain> chains;
    Contour clamped;
    std::vector<bool> onLine;
    for (const Contour& contour : piece) {
        // The contour with every point beyond the line moved onto it, and the points where its
        // edges cross the line; which of them lie on the line.
        clamped.clear();
        onLine.clear();
        const auto add = [&](const Point& p, bool line) {
            if (!clamped.empty() && clamped.back() == p) {
                onLine.back() = onLine.back() || line;
                return;
            }
            clamped.push_back(p);
            onLine.push_back(line);
        };
        const std::size_t n = contour.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p = contour[i];
            const Point& q = contour[(i + 1) % n];
            const double up = across(p);
            const double uq = across(q);
            if (beyond(up)) {
                add(onto(p, up), true);
            } else {
                add(p, up == c);
            }
            if ((up < c && uq > c) || (up > c && uq < c)) {
                const double t = (c - up) / (uq - up);
                add(Point{p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])}, true);
            }
        }
        while (clamped.size() > 1 && clamped.back() == clamped.front()) {
            onLine.front() = onLine.front() || onLine.back();
            clamped.pop_back();
            onLine.pop_back();
        }
        const std::size_t m = clamped.size();
        const auto lineAt = [&](std::size_t i) { return bool(onLine[i % m]); };
        // The last point of a run along the line, where the contour goes inside.
        std::size_t start = m;
        bool inside = false;
        for (std::size_t i = 0; i < m && start == m; ++i) {
            if (!lineAt(i)) {
                inside = true;
                if (lineAt(i + m - 1)) {
                    start = (i + m - 1) % m;
                }
            }
        }
        if (!inside) {
            continue;
        }
        if (start == m) {
            // Wholly on the kept side.
            if (m >= 3) {
                result.push_back(clamped);
            }
            continue;
        }
        Chain chain;
        for (std::size_t k = 0; k <= m; ++k) {
            const std::size_t i = (start + k) % m;
            if (!lineAt(i)) {
                chain.push_back(clamped[i]);
                continue;
            }
            if (!chain.empty()) {
                chain.push_back(clamped[i]);
                chains.push_back(std::move(chain));
                chain.clear();
            }
            if (k < m && !lineAt(i + 1)) {
                chain.push_back(clamped[i]);
            }
        }
    }
    if (chains.empty()) {
        return result;
    }

    // Along the line, the contours only have to get from each chain's exit to some chain's
    // entry: any pairing of exits with entries gives the same winding numbers off the line.
    // Pairing neighbours outwards, as brackets pair, lets no two stretches along the line
    // overlap where the winding number beside the line is 0 or 1 on either side.
    std::vector<SEnd> ends;
    ends.reserve(chains.size() * 2);
    for (std::size_t i = 0; i < chains.size(); ++i) {
        ends.push_back({along(chains[i].front()), i, false});
        ends.push_back({along(chains[i].back()), i, true});
    }
    std::sort(ends.begin(), ends.end(), [](const SEnd& l, const SEnd& r) {
        if (l.t != r.t) {
            return l.t < r.t;
        }
        if (l.exit != r.exit) {
            return l.exit;
        }
        return l.chain < r.chain;
    });
    std::vector<std::size_t> next(chains.size(), 0);
    std::vector<SEnd> open;
    for (const SEnd& end : ends) {
        if (!open.empty() && open.back().exit != end.exit) {
            const SEnd& other = open.back();
            next[end.exit ? end.chain : other.chain] = end.exit ? other.chain : end.chain;
            open.pop_back();
        } else {
            open.push_back(end);
        }
    }

    std::vector<bool> used(chains.size(), false);
    for (std::size_t first = 0; first < chains.size(); ++first) {
        if (used[first]) {
            continue;
        }
        Contour contour;
        std::size_t i = first;
        do {
            used[i] = true;
            for (const Point& p : chains[i]) {
                AddPoint(contour, p);
            }
            i = next[i];
        } while (i != first);
        DropClosingDuplicates(contour);
        if (contour.size() >= 3) {
            result.push_back(std::move(contour));
        }
    }
    return result;
}

void UPolygonPieces::Cut(const Contour& outline, std::size_t maxPoints, const std::function<bool(const Piece&)>& take)
{
    std::vector<std::pair<Piece, int>> pending;
    pending.emplace_back(Piece{outline}, 0);
    while (!pending.empty()) {
        auto [piece, depth] = std::move(pending.back());
        pending.pop_back();
        const std::size_t points = PointCount(piece);
        bool cut = false;
        if (points > maxPoints && depth < kMaxDepth) {
            for (const Point& normal : CutDirections(piece)) {
                double low = 0.0;
                double high = 0.0;
                bool first = true;
                for (const Contour& contour : piece) {
                    for (const Point& p : contour) {
                        const double u = p[0] * normal[0] + p[1] * normal[1];
                        low = first ? u : std::min(low, u);
                        high = first ? u : std::max(high, u);
                        first = false;
                    }
                }
                const double c = (low + high) / 2.0;
                if (!(c > low && c < high)) {
                    continue;
                }
                Piece lower = CutAt(piece, normal, c, true);
                Piece upper = CutAt(piece, normal, c, false);
                // A cut that leaves a piece almost as large (the edges run across the line
                // side by side) is tried another way, then given up.
                if (std::max(PointCount(lower), PointCount(upper)) * 8 < points * 7) {
                    for (Piece* part : {&lower, &upper}) {
                        if (!part->empty()) {
                            pending.emplace_back(std::move(*part), depth + 1);
                        }
                    }
                    cut = true;
                    break;
                }
            }
        }
        if (!cut && !piece.empty() && !take(piece)) {
            return;
        }
    }
}

std::vector<UPolygonPieces::Point> UPolygonPieces::CutDirections(const Piece& piece)
{
    // The edges' main direction and how strongly they keep to it, from the sums of their
    // directions' squares weighted by their lengths.
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
    Point low = piece.front().front();
    Point high = low;
    for (const Contour& contour : piece) {
        for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            const double dx = contour[i][0] - contour[j][0];
            const double dy = contour[i][1] - contour[j][1];
            const double length = std::hypot(dx, dy);
            if (length > 0.0) {
                xx += dx * dx / length;
                yy += dy * dy / length;
                xy += dx * dy / length;
            }
            low = {std::min(low[0], contour[i][0]), std::min(low[1], contour[i][1])};
            high = {std::max(high[0], contour[i][0]), std::max(high[1], contour[i][1])};
        }
    }
    std::vector<Point> normals;
    // Edges side by side (teeth, hatching): a cut along them meets few of them. Across the
    // longer side, then the other, where they keep to no direction.
    const double spread = std::hypot(xx - yy, 2.0 * xy);
    if (xx + yy > 0.0 && spread > 0.5 * (xx + yy)) {
        const double angle = 0.5 * std::atan2(2.0 * xy, xx - yy);
        normals.push_back({-std::sin(angle), std::cos(angle)});
    }
    const bool wide = high[0] - low[0] >= high[1] - low[1];
    normals.push_back(wide ? Point{1.0, 0.0} : Point{0.0, 1.0});
    normals.push_back(wide ? Point{0.0, 1.0} : Point{1.0, 0.0});
    return normals;
}
