#pragma once

#include "Source/Elements/Algorithms/CTrackHelixCalculator.h"

// A helix of a flex-track piece bent to an arc: each piece turns through the arc angle it was
// bent to.
class CFlexTrackHelixCalculator : public CTrackHelixCalculator
{
public:
    // arcAngle: degrees. Builds the helix.
    CFlexTrackHelixCalculator(const CCompositeItemGeometry* track, double arcAngle, CJoint* start, int turns,
                              bool attachJoint, bool fullHelix, bool ascending, double height);

    double GetArcAngle() const override { return mArcAngle; }

private:
    double mArcAngle;
};
