/*
 * Converts and turns boxes with plain coordinate arithmetic; a turn ends by moving the result to
 * the origin.
 */
#include "importer/model/UDRect/UDRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

DRect UDRect::CGRect2DRect(const CGRect& rect)
{
    DRect out;
    out.left = rect.origin.x;
    out.top = rect.origin.y;
    out.right = rect.origin.x + rect.size.width;
    out.bottom = rect.origin.y + rect.size.height;
    return out;
}

void UDRect::ZeroAlignDRect(DRect& rect)
{
    // Right and bottom go first, as they need the old left and top.
    rect.right -= rect.left;
    rect.bottom -= rect.top;
    rect.left = 0.0;
    rect.top = 0.0;
}

void UDRect::RotateDRect(DRect& rect, double angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const std::array<CGPoint, 4> corners{CGPoint{rect.left, rect.top}, CGPoint{rect.right, rect.top},
                                         CGPoint{rect.right, rect.bottom}, CGPoint{rect.left, rect.bottom}};
    DRect turned{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double x = corners[i].x * c - corners[i].y * s;
        const double y = corners[i].x * s + corners[i].y * c;
        if (i == 0) {
            // The first corner seeds all four edges; starting from zeros would wrongly draw the
            // origin into the box. A box 4 wide and 2 high turned by 90 degrees spans x -2 to 0
            // and y 0 to 4, hence 2 by 4.
            turned = DRect{y, x, y, x};
        }
        turned.left = std::min(turned.left, x);
        turned.right = std::max(turned.right, x);
        turned.top = std::min(turned.top, y);
        turned.bottom = std::max(turned.bottom, y);
    }
    rect = turned;
    ZeroAlignDRect(rect);
}
