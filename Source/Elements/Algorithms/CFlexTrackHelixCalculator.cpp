/*
 * Supplies the base helix calculator with a given arc angle. The helix is built in the constructor
 * body, once mArcAngle is set and this GetArcAngle is in effect.
 */
#include "Source/Elements/Algorithms/CFlexTrackHelixCalculator.h"

CFlexTrackHelixCalculator::CFlexTrackHelixCalculator(const CCompositeItemGeometry* track, double arcAngle,
                                                     CJoint* start, int turns, bool attachJoint, bool fullHelix,
                                                     bool ascending, double height)
    : CTrackHelixCalculator(track, start, turns, attachJoint, fullHelix, ascending, height), mArcAngle(arcAngle)
{
    BuildHelix(GetNumberOfPieces());
}
