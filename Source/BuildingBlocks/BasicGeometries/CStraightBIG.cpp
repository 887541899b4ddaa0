/*
 * Turns a length, offsets, a gauge and an angle into the band, side lines, bounding box and two
 * joints of a straight piece of track, and reads and writes those values. Area and outline
 * requests take one path, which either computes the points directly or fetches them from a shared
 * slot keyed by the inputs. The bounding box has its own memo, keyed in the same way. Both caches
 * compare inputs, so changing a field needs no clearing step. The rail length is not stored
 * separately: it is set again from the length wherever the length changes.
 */
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"

#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CStraightBIGLegacyImporter.h"
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "Source/Utilities/Geometry/CTurn.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>

namespace
{
enum : UInt16
{
    kTagType = 300,
    kTagLength = 311
};

// The band is never thinner than 2 pixels.
constexpr double kMinHalfWidth = 1.0;

// The kinds are doubles so that they can stand in the shared key beside the zoom, the angle and
// the lengths.
constexpr double kOutlineKind = 0.0;
constexpr double kAreaKind = 1.0;
} // namespace

CStraightBIG::CStraightBIG(const CStraightBIG* source) : CBasicItemGeometry(source)
{
    mLength = source->mLength;
    mRailLength = mLength;
}

CStraightBIG::CStraightBIG(CRawBlockReader& raw) : CBasicItemGeometry(raw)
{
    // The length comes after the common block, in the order GetParameterAsRaw writes them.
    mLength = raw.ReadDouble();
    mRailLength = mLength;
}

void* CStraightBIG::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter head(destination);
    head.WriteInt32(kStraight);
    // The base method returns the end of its own block, and the length is written from there.
    CRawBlockWriter raw(CBasicItemGeometry::GetParameterAsRaw(head.End()));
    raw.WriteDouble(mLength);
    return raw.End();
}

int CStraightBIG::GetParameterRawSize() const
{
    return kRawSize;
}

void CStraightBIG::DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out)
{
    DefineShared(kAreaKind, zoom, angle, width, out);
}

void CStraightBIG::DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out)
{
    DefineShared(kOutlineKind, zoom, angle, offset, out);
}

void CStraightBIG::DefineShared(double kind, double zoom, double angle, double offsetOrWidth, std::vector<CPoint>& out)
{
    if (!SharedOutlines::Enabled()) {
        Compute(kind, zoom, angle, offsetOrWidth, out);
        return;
    }
    SharedStraights::AppendTo(SharedSlot(kind, zoom, angle, offsetOrWidth), out);
}

void CStraightBIG::Compute(double kind, double zoom, double angle, double offsetOrWidth, std::vector<CPoint>& out)
{
    // The exact comparison works because the kind is passed through unchanged from one of the two
    // constants; any other value would give an outline.
    if (kind == kAreaKind) {
        ComputeTrackItemArea(zoom, angle, offsetOrWidth, out);
    } else {
        ComputeTrackItemOutline(zoom, angle, offsetOrWidth, out);
    }
}

CStraightBIG::SharedStraights::SSlot& CStraightBIG::SharedSlot(double kind, double zoom, double angle,
                                                               double offsetOrWidth)
{
    // Each field read by either computation has to be in this key. One left out would let pieces
    // that differ only in that field share the wrong points. The trackbed width is absent because
    // neither computation reads it.
    const SharedStraights::Key key{kind,         zoom,   angle,  offsetOrWidth, mItemXOffset,
                                   mItemYOffset, mGauge, mAngle, mLength};
    // Compute appends, so it counts on slot.points being empty when the lambda runs.
    return SharedStraights::Filled(
        key, [&](SharedStraights::SSlot& slot) { Compute(kind, zoom, angle, offsetOrWidth, slot.points); });
}

SharedOutlines::SKept* CStraightBIG::KeptPoints(EKeptShape shape, double zoom, double angle, double offsetOrWidth)
{
    // Goes to the slot whether or not sharing is enabled, since the caller wants the slot itself
    // and not a copy of its points.
    return &SharedSlot(shape == EKeptShape::Area ? kAreaKind : kOutlineKind, zoom, angle, offsetOrWidth);
}

void CStraightBIG::ComputeTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out)
{
    const double length = zoom * mLength;
    const double x0 = zoom * mItemXOffset;
    const double yc = zoom * mItemYOffset + zoom * mGauge;
    // At zoom 2 a width of 0.5 gives 2 * 0.5 * 0.5 = 0.5, which is raised to 1, so the band is
    // still 2 pixels across.
    const double h = std::max(zoom * width * 0.5, kMinHalfWidth);
    const CPoint centre(x0 + length / 2.0, yc, 0.0);
    const double theta = angle + mAngle;
    for (const CPoint& p : {CPoint(x0, yc - h, 0.0), CPoint(x0 + length, yc - h, 0.0), CPoint(x0 + length, yc + h, 0.0),
                            CPoint(x0, yc + h, 0.0)}) {
        // The points in the braced list are const, so each is copied into out first and turned
        // there.
        out.push_back(p);
        out.back().Rotate(centre, theta);
    }
}

void CStraightBIG::ComputeTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out)
{
    const double length = zoom * mLength;
    const double x0 = zoom * mItemXOffset;
    const double yc = zoom * mItemYOffset + zoom * mGauge;
    const double y = yc + zoom * offset;
    // The pivot lies on the centre line and not on the offset line. Outlines at different offsets
    // and the area therefore turn as one rigid shape.
    const CPoint centre(x0 + length / 2.0, yc, 0.0);
    const double theta = angle + mAngle;
    for (const CPoint& p : {CPoint(x0 + length, y, 0.0), CPoint(x0, y, 0.0)}) {
        out.push_back(p);
        out.back().Rotate(centre, theta);
    }
}

std::string CStraightBIG::ToString(SInt32 lengthUnit) const
{
    return UUnits::BuildMeasureUnitString(lengthUnit, mLength);
}

void CStraightBIG::CalcBoundingBox(DRect& box, double zoom, double angle)
{
    const BoxMemo::Key key{zoom, angle, mItemXOffset, mItemYOffset, mGauge, mTrackbedWidth, mAngle, mLength};
    if (const DRect* kept = mBoxMemo.Find(key)) {
        box = *kept;
        return;
    }
    CPoint a0;
    CPoint b0;
    CPoint a1;
    CPoint b1;
    CalcTrackMarks(zoom, angle, a0, b0, a1, b1);
    CCalcBoundingBox calc(box);
    calc.Update(a0);
    calc.Update(b0);
    calc.Update(a1);
    calc.Update(b1);
    // Kept only after the last update, when box encloses the four marks.
    mBoxMemo.Keep(key, box);
}

void CStraightBIG::DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode)
{
    // Joints are worked out without a zoom, in the units of the piece's own fields, unlike the
    // points and boxes above.
    const double yc = mItemYOffset + mGauge;
    CPoint p0(mItemXOffset, yc, 0.0);
    CPoint p1(mItemXOffset + mLength, yc, 0.0);
    const CPoint middle(mItemXOffset + 0.5 * mLength, yc, 0.0);
    const double theta = angle + mAngle;
    const CTurn turn(middle, theta);
    turn.Apply(p0);
    turn.Apply(p1);
    // Grades come after the turn, so they are applied to the turned end points.
    if (grade.IsGraded()) {
        UGrades::ApplyGradeToPoint(p0, grade);
        UGrades::ApplyGradeToPoint(p1, grade);
    }
    mJoints[0].SetLocalPos(p0);
    mJoints[1].SetLocalPos(p1);
    // The joints face opposite ways. With theta 380 the first gets 20 and the second 560 - 360 =
    // 200. fmod keeps the sign, so a theta of -30 stays -30 and the second joint gets 150.
    mJoints[0].SetAngle(std::fmod(theta, 360.0));
    mJoints[1].SetAngle(std::fmod(theta + 180.0, 360.0));
    // In other modes only the local positions are set here, and elementPos is not used.
    if (mode == 1) {
        mJoints[0].SetAbsolutePos(p0 + elementPos);
        mJoints[1].SetAbsolutePos(p1 + elementPos);
    }
    mJoints[0].SetContinuationFlag(true);
    mJoints[1].SetContinuationFlag(true);
}

SInt32 CStraightBIG::GetType() const
{
    return kStraight;
}

bool CStraightBIG::Load(std::FILE* file, SInt32 version)
{
    bool ok = CBasicItemGeometry::Load(file, version);
    // The own part is called before ok is tested, so it is read even when the common part failed.
    ok = LoadOwnPart(
             file, version, [this](CTaggedFile& tagged) { return tagged.Read(kTagLength, mLength); },
             [this](std::FILE* legacy) { return CStraightBIGLegacyImporter(*this).Load(legacy); }) &&
         ok;
    // Done after a failed load too, so that the two lengths agree whatever was read.
    mRailLength = mLength;
    return ok;
}

bool CStraightBIG::Save(std::FILE* file) const
{
    bool ok = CTaggedFile(file).Write(kTagType, static_cast<int>(kStraight));
    // Here and below the write stands left of ok, so a failure is remembered but does not stop the
    // later fields from being written.
    ok = CBasicItemGeometry::Save(file) && ok;
    ok = CTaggedFile(file).Write(kTagLength, mLength) && ok;
    return ok;
}

void CStraightBIG::Dump(std::FILE* file) const
{
    CBasicItemGeometry::Dump(file);
    std::string text = "\t+ CStraightBIG:\n";
    text += VKUStr::Format("\t\t-sigLength:\t%f\n", mLength);
    std::fputs(text.c_str(), file);
}

void CStraightBIG::SpecifyStraightGeometry(double x, double y, double length, double angle, double gauge,
                                           double trackbedWidth, bool joint0Allowed, bool joint1Allowed)
{
    mItemXOffset = x;
    mItemYOffset = y;
    // Goes through the setter so that the rail length changes with it.
    SetLength(length);
    mAngle = angle;
    mGauge = gauge;
    mTrackbedWidth = trackbedWidth;
    ResetJoint(0, joint0Allowed);
    ResetJoint(1, joint1Allowed);
}

void CStraightBIG::SetLength(double length)
{
    mLength = length;
    mRailLength = length;
}
