/*
 * Turns the inherited polygon points into a piece of flexible track by using them as Bezier
 * control points. The area and outline methods first fill mRotatedPoints with the points for the
 * zoom and angle, then let CalcBezierCurve sample them, and then have AddBezierCurveWithOffset
 * push the samples sideways. This order is required, because each step reads what the one before
 * left in the members. CalcBezierCurve remembers its last input, so an area and several outlines
 * at one zoom and angle share one sampling. The methods here that replace the points sample again
 * at zoom 1 to renew the rail length.
 */
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CFlextrackBIGLegacyImporter.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "Source/Utilities/Geometry/UBezier.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/system/services/IIconPlotter.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
enum : UInt16
{
    // A saved flex track holds this tag twice: once for the piece and once at the start of the
    // polygon part inside it.
    kTagType = 300,
    kTagMaxLength = 314
};

constexpr std::int32_t kLockIcon = 0;
// Half the side of the lock icon's square, which is 12 by 12 around the handle at any zoom.
constexpr double kLockReach = 6.0;
// A double, so that i / kSegments is not an integer division: sample 5 of the 25 steps gives 0.2,
// where integers would give 0 for every sample but the last.
constexpr double kSegments = CFlexTrackBIG::kCurvePoints - 1;

// The polygon block inside a flex track's block starts with its own type code.
CRawBlockReader& PastInnerTypeCode(CRawBlockReader& raw)
{
    // Called from the constructor's initialiser list, because the base class reads from the raw
    // block before the constructor's body could skip anything.
    raw.Skip(sizeof(SInt32));
    return raw;
}
} // namespace

CFlexTrackBIG::CFlexTrackBIG(const CFlexTrackBIG* source) : CPolyBIG(source)
{
    // The sampled curve is not copied. mCurveFrom starts empty, which makes the first
    // CalcBezierCurve of the copy work it out.
    mMaxLength = source->mMaxLength;
}

CFlexTrackBIG::CFlexTrackBIG(CRawBlockReader& raw) : CPolyBIG(PastInnerTypeCode(raw))
{
    mMaxLength = raw.ReadDouble();
    // Checked before sampling, so a refused block leaves the reader failed and the curve
    // untouched.
    if (!HasValidControlPointCount(mPoints.size())) {
        raw.Fail();
        return;
    }
    CalculateRotatedPointPositions(mRotatedPoints, 1.0, 0.0);
    CalcBezierCurve(1.0);
}

bool CFlexTrackBIG::HasValidControlPointCount(std::size_t count)
{
    return count >= kMinControlPoints && count <= kMaxControlPoints;
}

void* CFlexTrackBIG::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter head(destination);
    // Two type codes end up in the block: this one and the one the polygon part writes for itself.
    // The reading constructor skips the second.
    head.WriteInt32(kFlexTrack);
    CRawBlockWriter raw(CPolyBIG::GetParameterAsRaw(head.End()));
    raw.WriteDouble(mMaxLength);
    return raw.End();
}

// The 12 is 4 bytes of type code and 8 of maximum length; it must follow any change to
// GetParameterAsRaw.
int CFlexTrackBIG::GetParameterRawSize() const
{
    // Its own type code and the maximum length around the polygon's block.
    return CPolyBIG::GetParameterRawSize() + 12;
}

void CFlexTrackBIG::Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    CBasicItemGeometry::Paint(origin, zoom, angle, options);
    if (options.selected) {
        // Worked out again here, since mRotatedPoints holds the points for whichever zoom and
        // angle were used last.
        CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
        DrawControlPolygon(origin);
    }
}

void CFlexTrackBIG::Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag)
{
    // Names CBasicItemGeometry directly and so passes over CPolyBIG: the piece is framed as track
    // and not as a polygon.
    CBasicItemGeometry::Frame(origin, zoom, angle, options, flag);
}

void CFlexTrackBIG::DrawControlPolygon(const CPoint& origin)
{
    // Draws mRotatedPoints as they stand; the caller must have computed them for the zoom and
    // angle in use, as Paint does.
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    const RGBColor saved = port->GetForeColor();
    port->PenNormal();
    port->PenMode(EPenMode::Blend);
    port->OpColor({0xC000, 0xC000, 0xC000});
    port->RGBBackColor({0xFFFF, 0xFFFF, 0xFFFF});
    port->RGBForeColor({0xDD00, 0xDD00, 0x0000});
    port->PenSize(3, 3);
    C2DPainterIF::Instance()->DrawPolyline(mRotatedPoints, CPoint(origin.x - 1.0, origin.y - 1.0, origin.z), false);
    port->PenSize(1, 1);
    port->RGBForeColor(saved);
}

void CFlexTrackBIG::CalcBezierCurve(double zoom)
{
    // Equal to the last bit, so that the curve worked out again would be the same.
    if (!mCurveFrom.empty() && std::bit_cast<std::uint64_t>(zoom) == std::bit_cast<std::uint64_t>(mCurveZoom) &&
        SameBits(mRotatedPoints, mCurveFrom)) {
        // The samples, angles, cosines and sines still belong to these points, so just the rail
        // length has to be put back.
        mRailLength = mCurveRailLength;
        return;
    }
    for (int i = 0; i < kCurvePoints; ++i) {
        // The parameter runs from 0 to 1 inclusive, so the first and last samples fall on the
        // first and last control points.
        UBezier::CalculateCurvePoint(mCurvePoints[i], mRotatedPoints, i / kSegments);
    }
    // The first sample has no predecessor to take a direction from. A Bezier curve leaves its
    // start towards the second control point, so that direction is used.
    mCurvePointAngles[0] = mRotatedPoints.size() >= 2 ? mRotatedPoints[0].CalcAngle(mRotatedPoints[1]) : 0.0;
    mRailLength = 0.0;
    for (int i = 1; i < kCurvePoints; ++i) {
        // The direction at a sample is that of the chord arriving from the sample before it.
        mCurvePointAngles[i] = mCurvePoints[i - 1].CalcAngle(mCurvePoints[i]);
        // Dividing by zoom gives the unscaled length: a chord of 40 at zoom 2 adds 20. A sum of
        // chords is never longer than the curve itself.
        mRailLength += mCurvePoints[i].CalcDistance(mCurvePoints[i - 1]) / zoom;
    }
    for (int i = 0; i < kCurvePoints; ++i) {
        CPoint::CosSin(mCurvePointAngles[i], mCurvePointCosines[i], mCurvePointSines[i]);
    }
    // Remembered last, when the arrays above are complete for these points.
    mCurveFrom = mRotatedPoints;
    mCurveZoom = zoom;
    mCurveRailLength = mRailLength;
}

void CFlexTrackBIG::AddBezierCurveWithOffset(std::vector<CPoint>& out, double d, CCalcBoundingBox* box) const
{
    for (int i = 0; i < kCurvePoints; ++i) {
        const CPoint& q = mCurvePoints[i];
        // The shift is first made along y and then turned about the sample by the curve's
        // direction, which puts it at right angles to the track. Where the direction is 0, the
        // point stays at q.y + d.
        CPoint p(q.x, q.y + d, 0.0);
        CPoint::TurnBy(p.x, p.y, q.x, q.y, mCurvePointCosines[i], mCurvePointSines[i]);
        out.push_back(p);
        if (box) {
            box->Update(p);
        }
    }
}

void CFlexTrackBIG::DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out)
{
    const double h = width * zoom * 0.5;
    CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
    // Works on the member itself, so the points of both sides end up in the box that
    // GetMostCurrentFlexBoundingBox returns.
    CCalcBoundingBox box(mMostCurrentBox);
    CalcBezierCurve(zoom);
    AddBezierCurveWithOffset(out, -h, &box);
    std::vector<CPoint> otherSide;
    otherSide.reserve(kCurvePoints);
    AddBezierCurveWithOffset(otherSide, h, &box);
    // The second side is appended backwards, so its start meets the end of the first side.
    // Together they add 52 points to out.
    out.insert(out.end(), otherSide.rbegin(), otherSide.rend());
}

void CFlexTrackBIG::DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out)
{
    CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
    CalcBezierCurve(zoom);
    // The minus sign puts a positive offset on the side that DefineTrackItemArea adds first.
    // Offset 8 at zoom 2 becomes a shift of -16.
    AddBezierCurveWithOffset(out, -(zoom * offset), nullptr);
}

std::string CFlexTrackBIG::ToString(SInt32 lengthUnit) const
{
    return "Flex " + UUnits::BuildMeasureUnitString(lengthUnit, mMaxLength);
}

void CFlexTrackBIG::CalcBoundingBox(DRect& box, double zoom, double angle)
{
    const BoxKey key = MakeBoxKey(zoom, angle);
    if (FindKeptBox(key, box)) {
        return;
    }
    CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
    CPoint a0;
    CPoint b0;
    CPoint a1;
    CPoint b1;
    CalcTrackMarks(zoom, angle, a0, b0, a1, b1);
    CCalcBoundingBox calc(box);
    // The marks reach sideways past the control points. For a straight level piece, whose control
    // points share one y, they give the box its height.
    calc.Update(a0);
    calc.Update(b0);
    calc.Update(a1);
    calc.Update(b1);
    // The curve lies within its control polygon.
    calc.Update(mRotatedPoints);
    KeepBox(key, box, true);
}

void CFlexTrackBIG::DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode)
{
    // A local vector, so that the mRotatedPoints of the last drawing are not replaced by points
    // for zoom 1.
    std::vector<CPoint> rotated;
    CalculateRotatedPointPositions(rotated, 1.0, angle);
    CPoint p0;
    CPoint p1;
    // With fewer than two points there is no direction to measure, and the ends are taken to face
    // opposite ways.
    double direction0 = 0.0;
    double direction1 = 180.0;
    if (!rotated.empty()) {
        p0.SetPos(rotated.front().x, rotated.front().y, 0.0);
        p1.SetPos(rotated.back().x, rotated.back().y, 0.0);
    }
    const std::size_t n = mPoints.size();
    if (n >= 2) {
        // Measured on the unturned points, because theta is added below; the rotated ones would
        // count the turn twice. Each direction runs from the end into the piece.
        direction0 = mPoints[0].CalcAngle(mPoints[1]);
        direction1 = mPoints[n - 1].CalcAngle(mPoints[n - 2]);
    }
    const double theta = angle + mAngle;
    // Adding 360 first keeps moderately negative sums from staying negative: theta 10 and
    // direction -40 give 330.
    mJoints[0].SetAngle(std::fmod(theta + direction0 + 360.0, 360.0));
    mJoints[1].SetAngle(std::fmod(theta + direction1 + 360.0, 360.0));
    if (grade.IsGraded()) {
        UGrades::ApplyGradeToPoint(p0, grade);
        UGrades::ApplyGradeToPoint(p1, grade);
    }
    mJoints[0].SetLocalPos(p0);
    mJoints[1].SetLocalPos(p1);
    if (mode == 1) {
        mJoints[0].SetAbsolutePos(p0 + elementPos);
        mJoints[1].SetAbsolutePos(p1 + elementPos);
    }
    mJoints[0].SetContinuationFlag(true);
    mJoints[1].SetContinuationFlag(true);
}

SInt32 CFlexTrackBIG::GetType() const
{
    return kFlexTrack;
}

// The value is ignored, and a virtual call does not reach a setter of the base class.
void CFlexTrackBIG::SetLineThickness(SInt32 thickness)
{
}

// Ignored as well: DefineJoints treats the first and last points as two separate ends.
void CFlexTrackBIG::SetPolyCloseFlag(bool closed)
{
}

bool CFlexTrackBIG::Load(std::FILE* file, SInt32 version)
{
    bool ok = true;
    const ERecordVersion kind = ClassifyVersion(version);
    // The polygon part starts with its own type code, which is not used.
    if (kind == ERecordVersion::Legacy) {
        CLegacyBlockReader inner(file);
        inner.ReadInt32();
        ok = !inner.Failed();
    } else {
        int innerType = 0;
        ok = CTaggedFile(file).Read(kTagType, innerType);
    }
    // The polygon part is read even when its type code failed, as the call stands before the &&.
    ok = CPolyBIG::Load(file, version) && ok;
    ok = LoadOwnPart(
             file, version, [this](CTaggedFile& tagged) { return tagged.Read(kTagMaxLength, mMaxLength); },
             [this](std::FILE* legacy) { return CFlextrackBIGLegacyImporter(*this).Load(legacy); }) &&
         ok;
    // The curve is evaluated over at most five control points; fewer than two is no track.
    // The old reader took any number from an untagged record and ran past the curve table.
    if (kind != ERecordVersion::Unknown && !HasValidControlPointCount(mPoints.size())) {
        ok = false;
    }
    CalculateRotatedPointPositions(mRotatedPoints, 1.0, 0.0);
    CalcBezierCurve(1.0);
    return ok;
}

bool CFlexTrackBIG::Save(std::FILE* file) const
{
    // The order must be the one Load expects: the polygon part with its own type tag, then the
    // maximum length.
    bool ok = CTaggedFile(file).Write(kTagType, static_cast<int>(kFlexTrack));
    ok = CPolyBIG::Save(file) && ok;
    ok = CTaggedFile(file).Write(kTagMaxLength, mMaxLength) && ok;
    return ok;
}

void CFlexTrackBIG::Dump(std::FILE* file) const
{
    CPolyBIG::Dump(file);
    std::string text = "\t+ CFlexTrackBIG:\n";
    text += VKUStr::Format("\t\t-figMaxLen:\t%4.1f", mMaxLength);
    std::fputs(text.c_str(), file);
}

bool CFlexTrackBIG::IsHandleLocked(int index) const
{
    // The first two and last two control points fix the position and direction of the ends, so
    // moving one would disturb a connection there. Of four points, 0 and 1 belong to joint 0 and 2
    // and 3 to joint 1; of three points, the middle one belongs to both.
    const int last = static_cast<int>(mPoints.size()) - 1;
    return (index <= 1 && !mJoints[0].IsActive()) || (index >= last - 1 && !mJoints[1].IsActive());
}

void CFlexTrackBIG::DrawPointHandle(int index, bool selected, const CPoint& origin, double zoom, double angle,
                                    bool recompute, IDrawPort* port)
{
    // The handle is drawn first so that the lock icon comes on top of it.
    CPolyBIG::DrawPointHandle(index, selected, origin, zoom, angle, recompute, port);
    if (index < 0 || index >= static_cast<int>(mRotatedPoints.size()) || !IsHandleLocked(index)) {
        return;
    }
    const CPoint p = mRotatedPoints[index] + origin;
    SRect32 box;
    C2DPainterIF::Instance()->MakeRect(box, p.x - kLockReach, p.y - kLockReach, p.x + kLockReach, p.y + kLockReach);
    IconPlotter::Get().PlotIcon(kLockIcon, box, 0, 0, port);
}

// Expects 2 to 5 points, the range HasValidControlPointCount describes.
void CFlexTrackBIG::SetPoints(const std::vector<CPoint>& points)
{
    PointsChanged();
    mPoints = points;
    CalculateRotatedPointPositions(mRotatedPoints, 1.0, 0.0);
    CalcBezierCurve(1.0);
}

int CFlexTrackBIG::PointIsCloseToHandle(const CPoint& origin, std::int32_t mouseX, std::int32_t mouseY)
{
    const int index = CPolyBIG::PointIsCloseToHandle(origin, mouseX, mouseY);
    // The whole && condition decides between the two results, so a -1 from the base class is
    // passed on and a locked handle also becomes -1.
    return index >= 0 && IsHandleLocked(index) ? -1 : index;
}

void CFlexTrackBIG::SpecifyFlexGeometry(double x, double y, const CPoint& start, const CPoint& end, double maxLength,
                                        double gauge, double trackbedWidth, bool joint0Allowed, bool joint1Allowed)
{
    mItemXOffset = x;
    mItemYOffset = y;
    // The control points themselves carry the direction of the piece, so no extra turn is needed.
    mAngle = 0.0;
    mGauge = gauge;
    mTrackbedWidth = trackbedWidth;
    mMaxLength = maxLength;
    PointsChanged();
    mPoints.clear();
    mPoints.push_back(start);
    mPoints.push_back(end);
    // Adds the midpoint as third control point: from (0, 0) to (200, 0) it is (100, 0), which
    // keeps the new piece straight.
    InsertPointAfter(0);
    CalculateRotatedPointPositions(mRotatedPoints, 1.0, 0.0);
    CalcBezierCurve(1.0);
    ResetJoint(0, joint0Allowed);
    ResetJoint(1, joint1Allowed);
}
