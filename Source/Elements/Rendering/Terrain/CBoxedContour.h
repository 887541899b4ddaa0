#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/CRect.h"

#include <vector>

// The corners of one closed contour in layout coordinates, z the track height at each corner;
// the last corner joins the first.
using tContourType = std::vector<CPoint>;

// A contour with its bounding box, so that a look-up tests the cheap box first.
class CBoxedContour
{
public:
    explicit CBoxedContour(const tContourType& contour);

    const tContourType& GetContour() const { return mContour; }
    const CRect& GetBox() const { return mBox; }
    // Even–odd rule; a point on a vertical edge counts as inside when it lies left of or on the
    // edge within the edge's y span. Fewer than 3 corners contain nothing.
    bool ContainsPoint(double x, double y) const;

    // Every corner's x and y is a number: only then do the crossings below stand for
    // ContainsPoint.
    bool HasFiniteCorners() const { return mFiniteCorners; }
    // The same rule for a whole row at once: replaces out with one threshold per edge that
    // the row y crosses, so that (x, y) is inside exactly when an odd number of them are x or
    // more. Sorted ascending.
    void CrossingsAt(double y, std::vector<double>& out) const;
    // Every corner has the same height (a level track): it is the height of any point inside.
    bool IsLevel() const { return mLevel; }
    // The height of the corner nearest to (x, y) in the plane; the first of equally near ones.
    double HeightNearestTo(double x, double y) const;

private:
    tContourType mContour;
    CRect mBox;
    bool mFiniteCorners = true;
    bool mLevel = true;
};
