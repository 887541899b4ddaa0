/*
 * Walks a chain of single tracks from joint A and gives each one a grade vector and the height of
 * its lower end. The constructor measures the length and runs the walk; PostGradeAction later
 * posts the finished map or returns the failure code. The walk follows the joints, so the order of
 * the section vector does not matter to it.
 */
#include "Source/Elements/Algorithms/CGradedSectionCalculator.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UGradeActions.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CErr/CErr.h"

#include <cmath>
#include <set>

namespace
{
// The section's length counts each element's longest track component; a track's drop counts
// all of them (the same for the single tracks a section is made of).
constexpr int kLongestComponent = 1;
constexpr int kSumOfComponents = 0;
} // namespace

CGradedSectionCalculator::CGradedSectionCalculator(const std::vector<CDDItem*>& section, CJoint* jointA, double heightA,
                                                   double heightB)
    : mJointA(jointA), mHeightA(heightA), mHeightB(heightB),
      mLength(UItemVecOperations::GetElementVectorRailLength(section, kLongestComponent))
{
    Calculate(section);
}

double CGradedSectionCalculator::GetGrade() const
{
    // The negated comparison also catches a NaN length, which a test for mLength <= 0.0 would let
    // through.
    if (!(mLength > 0.0) || !std::isfinite(mLength)) {
        return 0.0;
    }
    // The absolute difference leaves the grade without a direction; Calculate decides separately
    // which way the chain climbs.
    return UGrades::AngleToPerMille(UGrades::GradeFromHeightDiff(mLength, std::fabs(mHeightA - mHeightB)));
}

void CGradedSectionCalculator::Calculate(const std::vector<CDDItem*>& section)
{
    mResult = kSuccess;
    // No length gives no grade: the old calculation spread the heights with a NaN grade.
    if (!(mLength > 0.0) || !std::isfinite(mLength) || !std::isfinite(mHeightA) || !std::isfinite(mHeightB)) {
        mResult = kNotOneChain;
        return;
    }
    const double grade = GetGrade();
    const bool ascending = mHeightA < mHeightB;
    std::set<CDDItem*> remaining(section.begin(), section.end());
    double h = mHeightA;
    CJoint* j = mJointA;
    while (!remaining.empty()) {
        CDDItem* n = j ? j->GetOwner() : nullptr;
        // erase returns 0 for an element outside the section and for one already passed, so this
        // one test ends the walk at a stray neighbour and at a loop.
        if (remaining.erase(n) == 0) {
            mResult = kNotOneChain;
            return;
        }
        if (!UElementInspector::IsSingleTrackElement(n->GetElement())) {
            mResult = kNotSingleTrack;
            return;
        }
        CJoint* far = UElementJointQueries::GetOppositeJoint(j);
        if (!far) {
            mResult = kNotOneChain;
            return;
        }
        const double drop = grade * n->GetElement()->GetTrackLength(kSumOfComponents);
        // The grade points uphill; z is the height of the track's lower end.
        if (ascending) {
            mHeightMap[n] = {UGrades::GetGradeVectorForHeightDiffBetweenJoints(*n->GetElement(), *j, *far, drop), h};
            h += drop;
        } else {
            // Here the walk enters at the upper end, so the joints swap places and z is the height
            // after the drop: from 40 with drops of 10 and 20 the tracks get 30 and 10. Ascending
            // from 10 with the same drops, they get 10 and 20.
            mHeightMap[n] = {UGrades::GetGradeVectorForHeightDiffBetweenJoints(*n->GetElement(), *far, *j, drop),
                             h - drop};
            h -= drop;
        }
        // The last track may end unconnected, so the far joint is followed only while elements
        // remain.
        if (!remaining.empty()) {
            j = far->GetConnection();
            if (!j) {
                mResult = kNotOneChain;
                return;
            }
        }
    }
}

int CGradedSectionCalculator::PostGradeAction(LCommander* commander)
{
    // A walk that stopped early can leave the tracks done so far in mHeightMap, so the result is
    // tested before anything is posted.
    if (mResult != kSuccess) {
        return mResult;
    }
    UGradeActions::PostHeightMap(commander, mHeightMap);
    return mResult;
}
