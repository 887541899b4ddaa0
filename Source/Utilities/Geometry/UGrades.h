#pragma once

class CCompositeItemGeometry;
class CGradeVector;
class CJoint;
class CPoint;

// The grade arithmetic: conversions between angles, per mille and ratios, and the height of a
// point on a graded piece. Grades are fractions (0.02 = 20 per mille); angles are degrees.
class UGrades
{
public:
    static double PerMilleToRatio(double value);
    // tan(angle): the rise per unit of run.
    static double AngleToPerMille(double angle);
    // The angle in degrees of a rise of height over length.
    static double GradeFromHeightDiff(double length, double height);
    // Gives p the height it has on the graded piece; x and y stay.
    static void ApplyGradeToPoint(CPoint& p, const CGradeVector& grade);
    // The grade of the element rising by height from joint a to joint b: both joints'
    // positions relative to the element's position, with z 0.
    static CGradeVector GetGradeVectorForHeightDiffBetweenJoints(const CCompositeItemGeometry* element, const CJoint* a,
                                                                 const CJoint* b, double height);
};
