#include "Source/Utilities/Geometry/UGrades.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CPoint/CPoint.h"

#include <cmath>

namespace
{
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
} // namespace

double UGrades::PerMilleToRatio(double value)
{
    return 1.0 / value;
}

double UGrades::AngleToPerMille(double angle)
{
    return std::tan(angle * kRadiansPerDegree);
}

double UGrades::GradeFromHeightDiff(double length, double height)
{
    return std::atan(height / length) * kDegreesPerRadian;
}

void UGrades::ApplyGradeToPoint(CPoint& p, const CGradeVector& grade)
{
    const CPoint& start = grade.GetStartPoint();
    CPoint q(p.x, p.y, 0.0);
    q.RotateZ(start.x, start.y, -grade.GetAngleToXAxis());
    q.RotateY(start.x, start.z, grade.GetGradeAngle());
    p.z = q.z;
}

CGradeVector UGrades::GetGradeVectorForHeightDiffBetweenJoints(const CCompositeItemGeometry* element, const CJoint* a,
                                                               const CJoint* b, double height)
{
    const CPoint& origin = element->GetPosition();
    const auto relative = [&origin](const CJoint* j) {
        const CPoint& p = j->GetAbsolutePos();
        return CPoint(p.x - origin.x, p.y - origin.y, 0.0);
    };
    return {relative(a), relative(b), height};
}
