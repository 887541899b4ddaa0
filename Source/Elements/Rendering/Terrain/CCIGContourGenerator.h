#pragma once

#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"

#include <memory>
#include <vector>

class CCompositeItemGeometry;
class CFlexTrackBIG;
class CStraightBIG;

// The corridors of an element's tracks: for every straight, curve and flex track a closed
// contour of the given width along the component, with the heights of the element's grade.
class CCIGContourGenerator
{
public:
    CCIGContourGenerator(const CCompositeItemGeometry& element, double width);

    // Appends one contour per track component.
    void GetContours(std::vector<tContourType>& out) const;

private:
    // A graded straight has only its two ends; a flex track through the same ends gives its
    // corridor enough corners to follow the grade.
    std::unique_ptr<CFlexTrackBIG> GetTempFlexForStraight(CStraightBIG& straight, double angle) const;

    const CCompositeItemGeometry& mElement;
    double mWidth;
};
