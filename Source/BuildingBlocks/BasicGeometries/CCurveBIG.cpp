/*
 * Places, outlines, measures and stores a circular arc of track. Most geometry starts in
 * GetOffsetForLeftTopAlignedCurve, which lays the arc in a provisional frame, measures the box of
 * the two end marks and shifts the ends so that the corner of that box lands at the scaled item
 * offsets. The ends stay behind in mStartPoint and mEndPoint, which CurveInternalDefJoints reads
 * later, so the paths that answer from kept results put them back as well. The rail length derives
 * from radius and arc angle, so code here that changes either one calls UpdateRailLength
 * afterwards.
 */
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"

#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CCurveBIGLegacyImporter.h"
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "Source/Utilities/Geometry/StScratchPoints.h"
#include "Source/Utilities/Geometry/UArcGeometry.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>

namespace
{
enum : UInt16
{
    // These numbers are written into saved files; changing one would make Load miss the value in
    // existing records.
    kTagType = 300,
    kTagRadius = 312,
    kTagArcAngle = 313
};

constexpr double kPi = 3.141592653589793;

// Doubles because the kind is the first entry of the SharedCurves key. Without it an area of width
// 8 and an outline at offset 8 would land in the same slot.
constexpr double kOutlineKind = 0.0;
constexpr double kAreaKind = 1.0;
} // namespace

CCurveBIG::CCurveBIG()
{
    // The default radius 360 and arc of 15 degrees give 360 * 15 * pi / 180, about 94.25.
    UpdateRailLength();
}

CCurveBIG::CCurveBIG(const CCurveBIG* source) : CBasicItemGeometry(source)
{
    // The work points are not taken over from the source; they keep their defaults until a
    // computation places them.
    mRadius = source->mRadius;
    mArcAngle = source->mArcAngle;
    UpdateRailLength();
}

CCurveBIG::CCurveBIG(CRawBlockReader& raw) : CBasicItemGeometry(raw)
{
    // The order has to match GetParameterAsRaw: the base part, which the base constructor has
    // already read, then radius, then arc angle.
    mRadius = raw.ReadDouble();
    mArcAngle = raw.ReadDouble();
    UpdateRailLength();
}

void CCurveBIG::UpdateRailLength()
{
    // The arc angle is in degrees, hence the division by 180. No zoom enters, so the length stays
    // in the unit of the radius.
    mRailLength = mRadius * mArcAngle * kPi / 180.0;
}

void CCurveBIG::SetRadius(double radius)
{
    mRadius = radius;
    UpdateRailLength();
}

void CCurveBIG::SetArcAngle(double arcAngle)
{
    mArcAngle = arcAngle;
    UpdateRailLength();
}

void* CCurveBIG::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter head(destination);
    head.WriteInt32(kCurve);
    // The base class returns the position after its own block, and the two doubles continue from
    // there.
    CRawBlockWriter raw(CBasicItemGeometry::GetParameterAsRaw(head.End()));
    raw.WriteDouble(mRadius);
    raw.WriteDouble(mArcAngle);
    return raw.End();
}

int CCurveBIG::GetParameterRawSize() const
{
    // A fixed number, so a field added to GetParameterAsRaw needs kRawSize raised along with it.
    return kRawSize;
}

void CCurveBIG::GetOffsetForLeftTopAlignedCurve(double& xOffset, double& yOffset, double d, double angle, double zoom,
                                                DRect& box)
{
    const double r = zoom * mRadius;
    const double theta = angle + mAngle;
    // This centre is provisional: whatever d is, it also moves the box corner that is subtracted
    // below, so it drops out of the final end positions.
    const CPoint q(zoom * d, zoom * d, 0.0);
    mStartPoint = UArcGeometry::ArcPoint(q, r, theta);
    mEndPoint = UArcGeometry::ArcPoint(q, r, theta + mArcAngle);

    // The marks across both ends, at the joints' directions, without defining the joints:
    // a box or an outline must not move them.
    const double width = zoom * mGauge;
    CPoint a0;
    CPoint b0;
    CPoint a1;
    CPoint b1;
    CJoint::CalculateTrackMarkEndpoints(mStartPoint, std::fmod(theta, 360.0), width, a0, b0);
    // The half turn makes the far end face the opposite way along the track. With theta 350 and an
    // arc of 30 the direction is fmod(560, 360) = 200. CurveInternalDefJoints uses the same two
    // directions, and they must stay in step.
    CJoint::CalculateTrackMarkEndpoints(mEndPoint, std::fmod(theta + mArcAngle + 180.0, 360.0), width, a1, b1);
    CCalcBoundingBox calc(box);
    calc.Update(a0);
    calc.Update(b0);
    calc.Update(a1);
    calc.Update(b1);
    // The box and these offsets stay in the provisional frame; just the two work points are
    // shifted.
    xOffset = box.left;
    yOffset = box.top;

    // With zoom 2, an item offset of 10 and a box edge at 150, dx is 20 - 150 = -130, which would
    // bring that edge to 20.
    const double dx = zoom * mItemXOffset - xOffset;
    const double dy = zoom * mItemYOffset - yOffset;
    mStartPoint.MoveBy(dx, dy, 0.0);
    mEndPoint.MoveBy(dx, dy, 0.0);
}

void CCurveBIG::CurveInternalDefJoints(const CPoint& elementPos, double zoom, double angle, const CGradeVector& grade,
                                       int mode)
{
    const double theta = angle + mAngle;
    // Dividing by zoom undoes the scaling of the work points, so zoom must be the nonzero value
    // they were computed with.
    CPoint p0(mStartPoint.x / zoom, mStartPoint.y / zoom, 0.0);
    CPoint p1(mEndPoint.x / zoom, mEndPoint.y / zoom, 0.0);
    // The grade is applied before the points are stored, so the local and the absolute positions
    // both include it.
    if (grade.IsGraded()) {
        UGrades::ApplyGradeToPoint(p0, grade);
        UGrades::ApplyGradeToPoint(p1, grade);
    }
    mJoints[0].SetLocalPos(p0);
    mJoints[1].SetLocalPos(p1);
    mJoints[0].SetAngle(std::fmod(theta, 360.0));
    mJoints[1].SetAngle(std::fmod(theta + mArcAngle + 180.0, 360.0));
    // Other modes leave the absolute positions as they were.
    if (mode == 1) {
        mJoints[0].SetAbsolutePos(p0 + elementPos);
        mJoints[1].SetAbsolutePos(p1 + elementPos);
    }
    // Appending a curve at a curve continues the bend.
    mJoints[0].SetContinuationFlag(false);
    mJoints[1].SetContinuationFlag(true);
}

void CCurveBIG::DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode)
{
    double xOffset = 0.0;
    double yOffset = 0.0;
    DRect box;
    // Must run before CurveInternalDefJoints, which takes the ends from the work points set here.
    // Zoom 1 matches the zoom passed to it.
    GetOffsetForLeftTopAlignedCurve(xOffset, yOffset, mRadius + mGauge, angle, 1.0, box);
    CurveInternalDefJoints(elementPos, 1.0, angle, grade, mode);
}

CPoint CCurveBIG::AlignedCentre(double frameCentre, double zoom, double xOffset, double yOffset) const
{
    // Gives the frame's centre the same shift the two ends received, so the offsets must come from
    // a GetOffsetForLeftTopAlignedCurve call for the same zoom and angle.
    return CPoint(frameCentre + zoom * mItemXOffset - xOffset, frameCentre + zoom * mItemYOffset - yOffset, 0.0);
}

CPoint CCurveBIG::GetCenterPoint(double zoom, double angle)
{
    double xOffset = 0.0;
    double yOffset = 0.0;
    DRect box;
    GetOffsetForLeftTopAlignedCurve(xOffset, yOffset, mRadius + mGauge, angle, zoom, box);
    return AlignedCentre(std::max(zoom * mGauge, 1.0) + zoom * mRadius, zoom, xOffset, yOffset);
}

void CCurveBIG::CalcBoundingBox(DRect& box, double zoom, double angle)
{
    // A field that begins to influence the box has to join this key, or a box kept for other
    // values would be returned.
    const BoxMemo::Key key{zoom, angle, mItemXOffset, mItemYOffset, mGauge, mTrackbedWidth, mAngle, mRadius, mArcAngle};
    if (const SKeptBox* kept = mBoxMemo.Find(key)) {
        box = kept->box;
        // As the computation leaves them.
        mStartPoint = kept->start;
        mEndPoint = kept->end;
        return;
    }
    const CPoint centre = GetCenterPoint(zoom, angle);
    const double r = zoom * mRadius;
    const double w = CalcTrackMarkerWidth(zoom);
    const double theta = angle + mAngle;
    DRect outerBox;
    DRect innerBox;
    CCalcBoundingBox outer(outerBox);
    CCalcBoundingBox inner(innerBox);
    // The outer edge alone would not cover the piece. With radius 360, w 10 and a 15 degree arc
    // starting straight above the centre, the outer edge ends about 357 above the centre and the
    // inner edge about 338.
    outer.CurveBoundingBox(centre, theta, mArcAngle, r + w);
    inner.CurveBoundingBox(centre, theta, mArcAngle, r - w);
    CCalcBoundingBox result(box);
    result.Join(outer);
    result.Join(inner);
    // GetCenterPoint set the work points for this zoom and angle, so they can be kept together
    // with the box.
    mBoxMemo.Keep(key, {box, mStartPoint, mEndPoint});
}

void CCurveBIG::DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out)
{
    // Both routes append to out and leave the same work points; they differ in whether the points
    // come from a shared slot.
    if (SharedOutlines::Enabled()) {
        SharedCurves::AppendTo(SharedSlot(kAreaKind, zoom, angle, width), out);
        return;
    }
    ComputeTrackItemArea(zoom, angle, width, out);
}

CCurveBIG::SharedCurves::SSlot& CCurveBIG::SharedSlot(double kind, double zoom, double angle, double offsetOrWidth)
{
    // The trackbed width is absent because neither Compute method reads it; the width of an area
    // arrives as an argument. Any further field they use must be added here.
    const SharedCurves::Key key{kind,         zoom,   angle,  offsetOrWidth, mItemXOffset,
                                mItemYOffset, mGauge, mAngle, mRadius,       mArcAngle};
    SharedCurves::SSlot& slot = SharedCurves::Filled(key, [&](SharedCurves::SSlot& fill) {
        if (kind == kAreaKind) {
            ComputeTrackItemArea(zoom, angle, offsetOrWidth, fill.points);
        } else {
            ComputeTrackItemOutline(zoom, angle, offsetOrWidth, fill.points);
        }
        // The ends are stored beside the points, since a later hit skips the computation that
        // would have set them.
        fill.first = mStartPoint;
        fill.second = mEndPoint;
    });
    // As the computation leaves them.
    mStartPoint = slot.first;
    mEndPoint = slot.second;
    return slot;
}

SharedOutlines::SKept* CCurveBIG::KeptPoints(EKeptShape shape, double zoom, double angle, double offsetOrWidth)
{
    // The result is the address of a slot and so is never null. Unlike the Define methods, this
    // does not ask whether sharing is enabled.
    return &SharedSlot(shape == EKeptShape::Area ? kAreaKind : kOutlineKind, zoom, angle, offsetOrWidth);
}

void CCurveBIG::ComputeTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out)
{
    const double w = zoom * width;
    const double h = w * 0.5;
    const double r = zoom * mRadius;
    double xOffset = 0.0;
    double yOffset = 0.0;
    DRect box;
    GetOffsetForLeftTopAlignedCurve(xOffset, yOffset, mRadius + width, angle, zoom, box);
    // r + w equals zoom times the d passed above, so the arc's centre and the work points belong
    // to the same frame.
    const CPoint centre = AlignedCentre(r + w, zoom, xOffset, yOffset);
    const double theta = angle + mAngle;
    StScratchPoints scratch;
    std::vector<CPoint>& arc = scratch.Points();
    // The outer edge is appended forwards and the inner edge backwards, so the points run once
    // around the area without crossing. Radius 360 and width 16 at zoom 1 give edges at 368 and
    // 352.
    UArcGeometry::CreateCurvedLine(centre, r + h, theta, mArcAngle, arc);
    out.insert(out.end(), arc.begin(), arc.end());
    UArcGeometry::CreateCurvedLine(centre, r - h, theta, mArcAngle, arc);
    out.insert(out.end(), arc.rbegin(), arc.rend());
}

void CCurveBIG::DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out)
{
    if (SharedOutlines::Enabled()) {
        SharedCurves::AppendTo(SharedSlot(kOutlineKind, zoom, angle, offset), out);
        return;
    }
    ComputeTrackItemOutline(zoom, angle, offset, out);
}

void CCurveBIG::ComputeTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out)
{
    double xOffset = 0.0;
    double yOffset = 0.0;
    DRect box;
    GetOffsetForLeftTopAlignedCurve(xOffset, yOffset, mRadius + offset, angle, zoom, box);
    const CPoint centre = AlignedCentre(zoom * mRadius + zoom * offset, zoom, xOffset, yOffset);
    StScratchPoints scratch;
    std::vector<CPoint>& arc = scratch.Points();
    // A positive offset lies outside the centre line and a negative one inside. Radius 360 with
    // offset -8 at zoom 2 gives 704.
    UArcGeometry::CreateCurvedLine(centre, zoom * (offset + mRadius), angle + mAngle, mArcAngle, arc);
    out.insert(out.end(), arc.begin(), arc.end());
}

std::string CCurveBIG::ToString(SInt32 lengthUnit) const
{
    // The temporary string lives until the whole expression ends, so its c_str() stays valid
    // during Format.
    return UDisplayFormat::Format("%4.1f, R %s", mArcAngle,
                                  UUnits::BuildMeasureUnitString(lengthUnit, mRadius).c_str());
}

SInt32 CCurveBIG::GetType() const
{
    return kCurve;
}

bool CCurveBIG::Load(std::FILE* file, SInt32 version)
{
    bool ok = CBasicItemGeometry::Load(file, version);
    // LoadOwnPart stands before the && so that it runs even when the base part failed.
    ok = LoadOwnPart(
             file, version,
             [this](CTaggedFile& tagged) {
                 // Read into a variable first, so that a missing radius does not keep the arc
                 // angle from being read.
                 const bool radius = tagged.Read(kTagRadius, mRadius);
                 return tagged.Read(kTagArcAngle, mArcAngle) && radius;
             },
             [this](std::FILE* legacy) { return CCurveBIGLegacyImporter(*this).Load(legacy); }) &&
         ok;
    // Runs after a failed load too, so the rail length agrees with whatever radius and angle the
    // object now holds.
    UpdateRailLength();
    return ok;
}

bool CCurveBIG::Save(std::FILE* file) const
{
    // Load does not read this tag; it begins with the base part that follows.
    bool ok = CTaggedFile(file).Write(kTagType, static_cast<int>(kCurve));
    ok = CBasicItemGeometry::Save(file) && ok;
    CTaggedFile tagged(file);
    tagged.Write(kTagRadius, mRadius);
    tagged.Write(kTagArcAngle, mArcAngle);
    // The results of the two writes above are not looked at singly; WriteFailed reports on them
    // together.
    return !tagged.WriteFailed() && ok;
}

void CCurveBIG::Dump(std::FILE* file) const
{
    CBasicItemGeometry::Dump(file);
    std::string text = "\t+ CCurveBIG:\n";
    text += VKUStr::Format("\t\t-cigRadius:\t%f\n", mRadius);
    text += VKUStr::Format("\t\t-cigArcAngle:\t%f\n", mArcAngle);
    std::fputs(text.c_str(), file);
}

void CCurveBIG::SpecifyCurveGeometry(double x, double y, double radius, double arcAngle, double angle, double gauge,
                                     double trackbedWidth, bool joint0Allowed, bool joint1Allowed)
{
    // The fields are set directly and not through the setters, so the rail length is worked out
    // once, at the end. Joint positions for the new geometry need a DefineJoints call.
    mItemXOffset = x;
    mItemYOffset = y;
    mRadius = radius;
    mArcAngle = arcAngle;
    mAngle = angle;
    mGauge = gauge;
    mTrackbedWidth = trackbedWidth;
    ResetJoint(0, joint0Allowed);
    ResetJoint(1, joint1Allowed);
    UpdateRailLength();
}
