/*
 * Supplies the base helix calculator with the arc angle of the curve found in the track piece. The
 * curve must be known before the helix is built.
 */
#include "Source/Elements/Algorithms/CCurvedTrackHelixCalculator.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "foundation/CErr/CErr.h"

CCurvedTrackHelixCalculator::CCurvedTrackHelixCalculator(const CCompositeItemGeometry* track, CJoint* start, int turns,
                                                         bool attachJoint, bool fullHelix, bool ascending,
                                                         double height)
    : CTrackHelixCalculator(track, start, turns, attachJoint, fullHelix, ascending, height)
{
    mCurve = dynamic_cast<const CCurveBIG*>(GetTrackBIG());
    CErr::CheckNull(mCurve, __PRETTY_FUNCTION__, "Invalid input track supplied: Doesn't contain a curved track");
    // Called here because a base constructor could not reach this class's GetArcAngle, and mCurve
    // would not be set yet.
    BuildHelix(GetNumberOfPieces());
}

double CCurvedTrackHelixCalculator::GetArcAngle() const
{
    return mCurve->GetArcAngle();
}
