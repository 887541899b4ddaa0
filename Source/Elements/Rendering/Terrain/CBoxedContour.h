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

private:
    tContourType mContour;
    CRect mBox;
};
