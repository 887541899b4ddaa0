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
    // The inverse: the angle in degrees of a rise per unit of run (not a per-mille figure).
    static double PerMilleToAngle(double value);
    // The angle in degrees of a rise of height over length.
    static double GradeFromHeightDiff(double length, double height);
    // Gives p the height it has on the graded piece; x and y stay.
    static void ApplyGradeToPoint(CPoint& p, const CGradeVector& grade);
    // From joint a up to joint b of the element, in the element's frame (z 0), rising by the
    // height difference.
    static CGradeVector GetGradeVectorForHeightDiffBetweenJoints(const CCompositeItemGeometry& e, const CJoint& a,
                                                                 const CJoint& b, double heightDiff);
    // The element's grade and height derived anew from the heights of the joints of its first
    // track component (set joint by joint): level at the lower height when they differ by
    // less than 0.01 mm. Nothing for an element without track.
    static void FixGradeForTrack(CCompositeItemGeometry& e);
};
