/*
 * Stores a slope as two points and a height, moves it through tagged records and raw blocks, and
 * turns it into angles. Both ways of reading end in the same check, which sets a height that no
 * angle fits to 0. The setters and the three-argument constructor skip that check, so the grade
 * angle tests the values again before it computes.
 */
#include "Source/BuildingBlocks/CGradeVector.h"

#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CTaggedFile/CTaggedFile.h"

#include <cmath>

namespace
{
constexpr double kDegreesPerRadian = 57.29577951308232;

enum : UInt16
{
    kTagStartX = 219,
    kTagStartY = 220,
    kTagStartZ = 221,
    kTagEndX = 222,
    kTagEndY = 223,
    kTagEndZ = 224,
    kTagHeightDiff = 225
};

bool IsFinite(const CPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
} // namespace

const CGradeVector CGradeVector::ZeroGrade;

CGradeVector::CGradeVector(const CPoint& start, const CPoint& end, double heightDiff)
    : mStart(start), mEnd(end), mHeightDiff(heightDiff)
{
}

CGradeVector::CGradeVector(CRawBlockReader& raw)
{
    // Separate statements fix the read order, which must match GetParameterAsRaw; as arguments of
    // one call the reads could run in any order.
    const double startX = raw.ReadDouble();
    const double startY = raw.ReadDouble();
    const double endX = raw.ReadDouble();
    const double endY = raw.ReadDouble();
    mHeightDiff = raw.ReadDouble();
    mStart.SetPos(startX, startY, 0.0);
    mEnd.SetPos(endX, endY, 0.0);
    LevelIfDegenerate(__PRETTY_FUNCTION__);
}

CGradeVector& CGradeVector::operator=(const CGradeVector& other)
{
    if (this != &other) {
        mStart = other.mStart;
        mEnd = other.mEnd;
        mHeightDiff = other.mHeightDiff;
    }
    return *this;
}

bool CGradeVector::Load(CTaggedFile& file, int version)
{
    if (version != 4) {
        return true;
    }
    // The call stands before "&& ok" so that the remaining tags are still read after one has
    // failed.
    bool ok = file.Read(kTagStartX, mStart.x);
    ok = file.Read(kTagStartY, mStart.y) && ok;
    ok = file.Read(kTagStartZ, mStart.z) && ok;
    ok = file.Read(kTagEndX, mEnd.x) && ok;
    ok = file.Read(kTagEndY, mEnd.y) && ok;
    ok = file.Read(kTagEndZ, mEnd.z) && ok;
    ok = file.Read(kTagHeightDiff, mHeightDiff) && ok;
    LevelIfDegenerate(__PRETTY_FUNCTION__);
    return ok;
}

bool CGradeVector::Save(CTaggedFile& file) const
{
    bool ok = file.Write(kTagStartX, mStart.x);
    ok = file.Write(kTagStartY, mStart.y) && ok;
    ok = file.Write(kTagStartZ, mStart.z) && ok;
    ok = file.Write(kTagEndX, mEnd.x) && ok;
    ok = file.Write(kTagEndY, mEnd.y) && ok;
    ok = file.Write(kTagEndZ, mEnd.z) && ok;
    ok = file.Write(kTagHeightDiff, mHeightDiff) && ok;
    return ok;
}

double CGradeVector::GetAngleToXAxis() const
{
    return mStart.CalcAngle(mEnd);
}

// NaN is tested first because the negated comparison after it would take NaN for a level height.
// Heights below the tolerance, negative ones included, pass whatever the points are.
bool CGradeVector::IsDegenerate() const
{
    if (std::isnan(mHeightDiff)) {
        return true;
    }
    if (!(mHeightDiff >= kLevelTolerance)) {
        return false;
    }
    if (!IsFinite(mStart) || !IsFinite(mEnd) || !std::isfinite(mHeightDiff)) {
        return true;
    }
    // The height cannot exceed the distance it is gained over (nor can the distance be 0).
    const double ratio = mHeightDiff / mEnd.CalcDistance(mStart);
    // Negated so that a NaN ratio counts as degenerate too. A height of 5 over a distance of 4
    // gives 1.25, outside the range of asin.
    return !(ratio <= 1.0);
}

void CGradeVector::LevelIfDegenerate(const char* function)
{
    if (IsDegenerate()) {
        CErr::MinorError(paramErr, function, "A grade without a direction was treated as level.");
        // The points stay, so the direction to the x axis can still be asked for.
        mHeightDiff = 0.0;
    }
}

double CGradeVector::GetGradeAngle() const
{
    if (mHeightDiff < kLevelTolerance) {
        return 0.0;
    }
    // The old code returned NaN here, which spread into every height computed from it.
    if (IsDegenerate()) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "A grade without a direction was treated as level.");
        return 0.0;
    }
    // The distance is the hypotenuse, hence asin: 30 over 1000 gives 0.03, about 1.72 degrees.
    return std::asin(mHeightDiff / mEnd.CalcDistance(mStart)) * kDegreesPerRadian;
}

// Writes five doubles, 40 bytes as in kRawSize; the z values are not kept.
void* CGradeVector::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter raw(destination);
    raw.WriteDouble(mStart.x);
    raw.WriteDouble(mStart.y);
    raw.WriteDouble(mEnd.x);
    raw.WriteDouble(mEnd.y);
    raw.WriteDouble(mHeightDiff);
    return raw.End();
}
