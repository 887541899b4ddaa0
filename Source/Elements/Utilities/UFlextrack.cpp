#include "Source/Elements/Utilities/UFlextrack.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"
#include "Source/Elements/Utilities/IPointEditCanvas.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Utilities/Geometry/UBezier.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace
{
constexpr int kLengthSegments = 250;
// The searches for a radius (mm) and an arc angle (degrees) that keep a bent track within
// its maximum length. The old searches had no end when no value was ever short enough: they
// now give up after at most kMaxSearchSteps steps, at the last value above 0 or at a bend
// that cannot be built, and answer kNotFound.
constexpr double kRadiusStep = 0.1;
constexpr double kAngleStep = 0.01;
constexpr int kMaxSearchSteps = 100000;
constexpr double kNotFound = 0.0;

void CheckTrack(const CFlexTrackBIG* f, const char* function)
{
    CErr::CheckNull(f, function, "Flex track expected.");
}

// Walks the curve of the control points in kLengthSegments steps while the length walked is
// below limit; before receives the last sample before the step that ended the walk.
double MeasureCurve(const std::vector<CPoint>& points, double limit, CPoint& before)
{
    CPoint q = points.empty() ? CPoint() : points.front();
    CPoint p = q;
    double length = 0.0;
    for (int i = 1; i <= kLengthSegments && length < limit; ++i) {
        p = q;
        UBezier::CalculateCurvePoint(q, points, static_cast<double>(i) / kLengthSegments);
        length += p.CalcDistance2D(q);
    }
    before = p;
    return length;
}

// f along an arc of the radius and arc angle, starting at its first control point. False
// when f stays as it was.
bool Bend(CFlexTrackBIG& f, double radius, double arcAngle)
{
    std::vector<CPoint> points = f.GetPoints();
    if (points.size() >= 4) {
        points.erase(points.begin() + 1);
    }
    if (points.size() != 3) {
        return false;
    }
    CCurveBIG arc;
    arc.SetRadius(radius);
    arc.SetArcAngle(arcAngle);
    arc.DefineJoints(CPoint::ZeroPos, 0.0, CGradeVector(), 1);
    CJoint* start = arc.GetJoint(0);
    CJoint* end = arc.GetJoint(1);
    // Facing away from the arc, as the ends of two pieces the flex track is to join.
    start->SetAngle(VKUNum::NormalizeAnglePlusMinus180(start->GetAngle() + 180.0));
    end->SetAngle(VKUNum::NormalizeAnglePlusMinus180(end->GetAngle() + 180.0));
    tConnectRailsRes result = kConnectRailsOK;
    const std::unique_ptr<CFlexTrackBIG> built = UConnectWithFlextrack::ConnectIntersectingRailsWithFlexElement(
        start, end, f.GetGauge(), f.GetTrackbedWidth(), f.GetMidRailFlag(), result);
    if (!built || built->GetNumberOfPoints() != 3) {
        return false;
    }
    const std::vector<CPoint>& bent = built->GetPoints();
    for (std::size_t i = 1; i < 3; ++i) {
        points[i].x = points[0].x + bent[i].x - bent[0].x;
        points[i].y = points[0].y + bent[i].y - bent[0].y;
    }
    f.SetPoints(points);
    return true;
}

// Lowers the value from start by step until a copy of f bent with it (bend (copy, value))
// is no longer than f's maximum length; kNotFound when no value above 0 is.
template <typename BendWith> double SearchDown(const CFlexTrackBIG* f, double start, double step, BendWith bend)
{
    if (!std::isfinite(start) || start <= 0.0) {
        return kNotFound;
    }
    CFlexTrackBIG copy(f);
    double value = start;
    for (int i = 0; i < kMaxSearchSteps && value > 0.0; ++i) {
        if (!bend(copy, value)) {
            return kNotFound;
        }
        if (copy.GetTrackLength() <= copy.GetMaxLength()) {
            return value;
        }
        value -= step;
    }
    return kNotFound;
}
} // namespace

CJoint* UFlextrack::GetConnectedJointAtHandle(CFlexTrackBIG* f, int handle, const CPoint& pixel)
{
    if (!f || (handle > 0 && handle < f->GetNumberOfPoints() - 1)) {
        return nullptr;
    }
    std::vector<CJoint*> close;
    PointEditCanvas::Get().FindAllJointsCloseToPoint(pixel, close);
    const auto isClose = [&close](const CJoint* j) { return std::find(close.begin(), close.end(), j) != close.end(); };
    CJoint* own[2] = {f->GetJoint(0), f->GetJoint(1)};
    for (CJoint* j : own) {
        if (j && j->GetConnection() && isClose(j->GetConnection())) {
            return j->GetConnection();
        }
    }
    for (CJoint* j : close) {
        if (j && j != own[0] && j != own[1] && j->IsActive()) {
            return j;
        }
    }
    return nullptr;
}

bool UFlextrack::MoveFlexHandle(CFlexTrackBIG* f, int& handle, const CJoint& target, double x, double y, double angle)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    const int last = f->GetNumberOfPoints() - 1;
    if (last < 1 || (handle != 0 && handle != last)) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "Only an end of a flex track can be attached to a joint.");
        return false;
    }
    CFlexTrackBIG copy(f);
    while (copy.GetNumberOfPoints() < 4) {
        if (handle == 0) {
            copy.InsertPointAfter(0);
        } else {
            copy.InsertPointBefore(handle);
            ++handle;
        }
    }
    std::vector<CPoint> points = copy.GetPoints();
    const int k = handle == 0 ? 1 : handle - 1;
    CPoint& end = points[handle];
    CPoint& next = points[k];
    const CPoint& joint = target.GetAbsolutePos();
    end.SetPos(joint.x - x, joint.y - y, joint.z);
    // The leg from the end's neighbour to the end runs along the joint's direction.
    next.Rotate(end, VKUNum::NormalizeAnglePlusMinus180(target.GetAngle() - next.CalcAngle(end)));
    // Back into the component's own frame (without the element's and component's turn).
    const CPoint centre = *f->GetLastCenterPoint();
    const double back = VKUNum::NormalizeAnglePlusMinus180(-angle);
    end.Rotate(centre, back);
    next.Rotate(centre, back);
    f->SetPoints(points);
    return true;
}

void UFlextrack::BendFlexTrack(CFlexTrackBIG* f, double radius, double arcAngle)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    Bend(*f, radius, arcAngle);
}

double UFlextrack::GetRadiusForArcAngle(CFlexTrackBIG* f, double arcAngle)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    const double start = f->GetMaxLength() * 180.0 / (arcAngle * std::numbers::pi);
    return SearchDown(f, start, kRadiusStep,
                      [arcAngle](CFlexTrackBIG& copy, double radius) { return Bend(copy, radius, arcAngle); });
}

double UFlextrack::GetArcAngleForRadius(CFlexTrackBIG* f, double radius)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    const double start = (f->GetMaxLength() * 180.0 / radius) / std::numbers::pi;
    return SearchDown(f, start, kAngleStep,
                      [radius](CFlexTrackBIG& copy, double arcAngle) { return Bend(copy, radius, arcAngle); });
}

void UFlextrack::StraightenFlexTrack(CFlexTrackBIG* f, double length)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    std::vector<CPoint> points = f->GetPoints();
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    const CPoint first = points.front();
    CPoint last(first.x + length, first.y, first.z);
    last.Rotate(first, first.CalcAngle(points.back()));
    // Evenly along the line: the midpoint of 3 control points, the thirds of 4. The old
    // behaviour left the inner points of 5 where they were, and read past the end of 2.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        points[i] = first + (last - first) * (static_cast<double>(i) / static_cast<double>(count - 1));
    }
    points.back() = last;
    f->SetPoints(points);
}

bool UFlextrack::ShortenFlexTrack(CFlexTrackBIG* f, double maximum, bool apply, double& length)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    length = 0.0;
    // No maximum above 0 is nothing to shorten to: the old behaviour moved the end of the
    // track onto its start for a negative one.
    if (!(maximum > 0.0)) {
        return false;
    }
    std::vector<CPoint> points = f->GetPoints();
    CPoint before;
    length = MeasureCurve(points, maximum, before);
    if (!(length > maximum)) {
        return false;
    }
    if (apply) {
        CErr::CheckNull(points.empty() ? nullptr : &points.back(), __PRETTY_FUNCTION__,
                        "Failed to fetch control-point");
        points.back() = before;
        if (UPointVec::HasNoSharpBends(points)) {
            f->SetPoints(points);
        } else {
            StraightenFlexTrack(f, maximum);
        }
    }
    return true;
}

bool UFlextrack::CheckFlexTrack(CFlexTrackBIG* f, SInt32 lengthUnit, std::string& text)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    double length = 0.0;
    if (ShortenFlexTrack(f, f->GetMaxLength(), false, length)) {
        text = VKUStr::FormatIndString(kFlexTooLongText, UUnits::MM2Unit(lengthUnit, f->GetMaxLength()),
                                       UUnits::GetUnitStr(lengthUnit, true).c_str());
        return true;
    }
    if (!UPointVec::HasNoSharpBends(f->GetPoints())) {
        text = VKUStr::GetCStrFromIndString(kFlexTooSharpText);
        return true;
    }
    return false;
}

double UFlextrack::CalcBezierLength(CFlexTrackBIG* f)
{
    CheckTrack(f, __PRETTY_FUNCTION__);
    CPoint before;
    return MeasureCurve(f->GetPoints(), std::numeric_limits<double>::infinity(), before);
}
