#pragma once

#include "foundation/CPoint/CPoint.h"

class CRawBlockReader;
class CTaggedFile;

// The slope of a track piece: a start and an end point in the element's frame (x and y; z is
// not used by the grade arithmetic) and the height gained from start to end (millimetres,
// never negative: the vector points uphill).
class CGradeVector
{
public:
    // The size of the raw block: start x, start y, end x, end y, height difference.
    static constexpr int kRawSize = 40;
    // A track counts as graded when its height difference is above this.
    static constexpr double kLevelTolerance = 0.001;

    CGradeVector() = default;
    CGradeVector(const CPoint& start, const CPoint& end, double heightDiff);
    CGradeVector(const CGradeVector& other) = default;
    // From the raw block (z values 0). A degenerate grade is made level (a minor error).
    explicit CGradeVector(CRawBlockReader& raw);
    CGradeVector& operator=(const CGradeVector& other);
    virtual ~CGradeVector() = default;

    // Tags 219-225, read only for record version 4 (other versions change nothing). False
    // when a tag is missing. A degenerate grade is made level (a minor error).
    bool Load(CTaggedFile& file, int version);
    bool Save(CTaggedFile& file) const;

    bool IsGraded() const { return mHeightDiff > kLevelTolerance; }
    // The direction from start to end in degrees.
    double GetAngleToXAxis() const;
    // Degrees; 0 for a level grade, and for one that has no angle (start and end on top of
    // each other, a height above the distance: reported as a minor error), never NaN.
    double GetGradeAngle() const;

    int GetParameterRawSize() const { return kRawSize; }
    void* GetParameterAsRaw(void* destination) const;

    const CPoint& GetStartPoint() const { return mStart; }
    const CPoint& GetEndPoint() const { return mEnd; }
    double GetHeightDiff() const { return mHeightDiff; }
    void SetStartPoint(const CPoint& p) { mStart = p; }
    void SetEndPoint(const CPoint& p) { mEnd = p; }
    void SetHeightDiff(double h) { mHeightDiff = h; }

    // The zero grade passed wherever no grade applies.
    static const CGradeVector ZeroGrade;

private:
    // Graded, but no angle can be computed from it.
    bool IsDegenerate() const;
    void LevelIfDegenerate(const char* function);

    CPoint mStart;
    CPoint mEnd;
    double mHeightDiff = 0.0;
};
