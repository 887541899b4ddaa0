#include "Source/Utilities/Geometry/UBezier.h"

#include <array>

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
