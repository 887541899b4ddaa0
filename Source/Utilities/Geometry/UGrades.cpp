/*
 * Converts grades between fractions, ratios and degrees, and puts grades on pieces of track.
 * FixGradeForTrack goes from joint heights to a grade through
 * GetGradeVectorForHeightDiffBetweenJoints, while ApplyGradeToPoint goes from a grade vector to
 * the height of one point.
 */
#include "Source/Utilities/Geometry/UGrades.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CPoint/CPoint.h"

#include <cmath>

namespace
{
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Joints closer in height than this (mm) leave a track level.
constexpr double kLevelJointsTolerance = 0.01;
} // namespace

double UGrades::PerMilleToRatio(double value)
{
    // The run for one unit of rise: 0.02 gives 50, a grade of 1 in 50.
    return 1.0 / value;
}

double UGrades::AngleToPerMille(double angle)
{
    return std::tan(angle * kRadiansPerDegree);
}

double UGrades::PerMilleToAngle(double value)
{
    return std::atan(value) * kDegreesPerRadian;
}

double UGrades::GradeFromHeightDiff(double length, double height)
{
    return std::atan(height / length) * kDegreesPerRadian;
}

void UGrades::ApplyGradeToPoint(CPoint& p, const CGradeVector& grade)
{
    const CPoint& start = grade.GetStartPoint();
    // The copy starts at z 0, so the old height of p has no effect. Turning it back by the grade's
    // direction lays the slope along X; only then can the turn about Y tilt it. Only z is taken
    // over.
    CPoint q(p.x, p.y, 0.0);
    q.RotateZ(start.x, start.y, -grade.GetAngleToXAxis());
    q.RotateY(start.x, start.z, grade.GetGradeAngle());
    p.z = q.z;
}

CGradeVector UGrades::GetGradeVectorForHeightDiffBetweenJoints(const CCompositeItemGeometry& e, const CJoint& a,
                                                               const CJoint& b, double heightDiff)
{
    CPoint start = a.GetAbsolutePos() - e.GetPosition();
    CPoint end = b.GetAbsolutePos() - e.GetPosition();
    start.z = 0.0;
    end.z = 0.0;
    return CGradeVector(start, end, heightDiff);
}

void UGrades::FixGradeForTrack(CCompositeItemGeometry& e)
{
    CBasicItemGeometry* track = e.GetFirstTrackBIG();
    if (!track) {
        return;
    }
    const CJoint* j0 = track->GetJoint(0);
    const CJoint* j1 = track->GetJoint(1);
    // On equal heights joint 1 is the high one.
    const bool zeroIsHigh = j0->GetAbsolutePos().z > j1->GetAbsolutePos().z;
    // With joint 0 at 12 and joint 1 at 5, d is 7, the element goes to height 5 and the vector
    // runs from joint 1 to joint 0.
    const CJoint& high = zeroIsHigh ? *j0 : *j1;
    const CJoint& low = zeroIsHigh ? *j1 : *j0;
    const double d = high.GetAbsolutePos().z - low.GetAbsolutePos().z;
    CPoint position = e.GetPosition();
    position.z = low.GetAbsolutePos().z;
    if (std::fabs(d) < kLevelJointsTolerance) {
        e.SetGrade(CGradeVector());
        e.SetPosition(position);
        return;
    }
    e.SetGrade(GetGradeVectorForHeightDiffBetweenJoints(e, low, high, d));
    e.SetPosition(position);
    e.DefineAllJoints();
}
