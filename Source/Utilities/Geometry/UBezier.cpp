#include "Source/Utilities/Geometry/UBezier.h"

#include <array>
#include <cmath>

namespace
{
struct SXY
{
    double x;
    double y;
};

// In place: after round r, entry i holds the point of row r. The work table lives on the
// stack of each call (the curve is evaluated on a worker thread too).
template <typename Table> SXY Evaluate(Table& p, std::size_t n, double t)
{
    for (std::size_t r = 1; r < n; ++r) {
        for (std::size_t i = n - 1; i >= r; --i) {
            p[i].x = (1.0 - t) * p[i - 1].x + t * p[i].x;
            p[i].y = (1.0 - t) * p[i - 1].y + t * p[i].y;
        }
    }
    return p[n - 1];
}
} // namespace

void UBezier::CalculateCurvePoint(CPoint& out, const std::vector<CPoint>& controlPoints, double t)
{
    constexpr std::size_t kUsual = 5;
    const std::size_t n = controlPoints.size();
    SXY result{0.0, 0.0};
    if (n > 0 && n <= kUsual) {
        std::array<SXY, kUsual> table;
        for (std::size_t i = 0; i < n; ++i) {
            table[i] = {controlPoints[i].x, controlPoints[i].y};
        }
        result = Evaluate(table, n, t);
    } else if (n > kUsual) {
        std::vector<SXY> table(n);
        for (std::size_t i = 0; i < n; ++i) {
            table[i] = {controlPoints[i].x, controlPoints[i].y};
        }
        result = Evaluate(table, n, t);
    }
    out.SetPos(result.x, result.y, 0.0);
}

void UBezier::CalculateCurvePointOpt(CPoint& out, const std::vector<CPoint>& controlPoints, double t)
{
    constexpr std::size_t kUsual = 5;
    const std::size_t n = controlPoints.size();
    // Point i of the row becomes the blend of points i and i + 1, level by level, until
    // point 0 is on the curve. The row lives on the stack of each call, so this stays
    // reentrant without allocating for the usual sizes.
    auto evaluate = [n, t, &controlPoints](auto& row) {
        for (std::size_t i = 0; i < n; ++i) {
            row[i] = {controlPoints[i].x, controlPoints[i].y};
        }
        for (std::size_t k = 1; k < n; ++k) {
            for (std::size_t i = 0; i + k < n; ++i) {
                row[i].x = (1.0 - t) * row[i].x + t * row[i + 1].x;
                row[i].y = (1.0 - t) * row[i].y + t * row[i + 1].y;
            }
        }
        return row[0];
    };
    SXY result{0.0, 0.0};
    if (n > 0 && n <= kUsual) {
        std::array<SXY, kUsual> row;
        result = evaluate(row);
    } else if (n > kUsual) {
        std::vector<SXY> row(n);
        result = evaluate(row);
    }
    out.SetPos(result.x, result.y, 0.0);
}

double UBezier::GetCurvature(const std::vector<CPoint>& controlPoints, double t)
{
    if (controlPoints.size() < 4) {
        return 0.0;
    }
    const CPoint& p0 = controlPoints[0];
    const CPoint& p1 = controlPoints[1];
    const CPoint& p2 = controlPoints[2];
    const CPoint& p3 = controlPoints[3];
    const double u = 1.0 - t;
    // A third of the first derivative and a sixth of the second.
    const double dx = u * u * (p1.x - p0.x) + 2.0 * u * t * (p2.x - p1.x) + t * t * (p3.x - p2.x);
    const double dy = u * u * (p1.y - p0.y) + 2.0 * u * t * (p2.y - p1.y) + t * t * (p3.y - p2.y);
    const double ddx = u * (p2.x - 2.0 * p1.x + p0.x) + t * (p3.x - 2.0 * p2.x + p1.x);
    const double ddy = u * (p2.y - 2.0 * p1.y + p0.y) + t * (p3.y - 2.0 * p2.y + p1.y);
    const double d = dx * dx + dy * dy;
    if (d == 0.0) {
        return 0.0; // a cusp or a single point: no direction, so no turn
    }
    const double n = dx * ddy - dy * ddx;
    return 2.0 * n / (3.0 * std::pow(d, 1.5));
}
