#pragma once

#include "Source/Elements/Algorithms/CTrackHelixCalculator.h"

class CCurveBIG;

// A helix of a curved library piece: each piece turns through its curve's arc angle.
class CCurvedTrackHelixCalculator : public CTrackHelixCalculator
{
public:
    // The template's first track component must be a curve (fatal otherwise). Builds the helix.
    CCurvedTrackHelixCalculator(const CCompositeItemGeometry* track, CJoint* start, int turns, bool attachJoint,
                                bool fullHelix, bool ascending, double height);

    double GetArcAngle() const override;

private:
    const CCurveBIG* mCurve = nullptr;
};
