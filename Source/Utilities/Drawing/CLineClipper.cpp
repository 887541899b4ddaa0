/*
 * Clips one segment by giving each end a region code and moving outside ends onto the window's
 * edges until both codes are zero or the segment is rejected. ClipLine works on local copies, so
 * the caller's points change only when it returns true. An end that was never outside is not
 * written back and keeps its exact coordinates and z.
 */
#include "Source/Utilities/Drawing/CLineClipper.h"

#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/CRect.h"

namespace
{
enum : int
{
    kBelow = 1,
    kAbove = 2,
    kLeft = 4,
    kRight = 8
};

// Each pass puts one end on an edge; rounding could in theory keep an end bouncing between
// two edges, so the loop is bounded well above the four cuts per end it needs.
constexpr int kMaxCuts = 16;

int RegionCode(double x, double y, double left, double top, double right, double bottom)
{
    int code = 0;
    if (x < left) {
        code |= kLeft;
    } else if (x > right) {
        code |= kRight;
    }
    if (y < top) {
        code |= kAbove;
    } else if (y > bottom) {
        code |= kBelow;
    }
    return code;
}
} // namespace

bool CLineClipper::ClipLine(CPoint& p1, CPoint& p2, const CRect& clip)
{
    const double left = clip.GetLeft();
    const double top = clip.GetTop();
    const double right = clip.GetRight();
    const double bottom = clip.GetBottom();

    double x1 = p1.x;
    double y1 = p1.y;
    double x2 = p2.x;
    double y2 = p2.y;
    int code1 = RegionCode(x1, y1, left, top, right, bottom);
    int code2 = RegionCode(x2, y2, left, top, right, bottom);
    bool replaced1 = false;
    bool replaced2 = false;

    for (int cuts = 0; code1 != 0 || code2 != 0; ++cuts) {
        // A shared bit puts both ends beyond the same edge, so nothing can be visible.
        if ((code1 & code2) != 0 || cuts >= kMaxCuts) {
            return false;
        }
        const int code = code1 != 0 ? code1 : code2;
        double x = 0.0;
        double y = 0.0;
        // The other end lacks this bit, so the divisor is not zero. With a window from 0 to 100,
        // (-50, 150) to (50, 50) gives y = 100 and x = -50 + 100 * -50 / -100 = 0, which counts as
        // inside.
        if (code & kBelow) {
            y = bottom;
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else if (code & kAbove) {
            y = top;
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else if (code & kRight) {
            x = right;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        } else {
            x = left;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        }
        if (code == code1) {
            x1 = x;
            y1 = y;
            replaced1 = true;
            code1 = RegionCode(x1, y1, left, top, right, bottom);
        } else {
            x2 = x;
            y2 = y;
            replaced2 = true;
            code2 = RegionCode(x2, y2, left, top, right, bottom);
        }
    }
    if (replaced1) {
        p1.SetPos(x1, y1, 0.0);
    }
    if (replaced2) {
        p2.SetPos(x2, y2, 0.0);
    }
    return true;
}
