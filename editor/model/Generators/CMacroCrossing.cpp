/*
 * Builds a crossing from two straights turned by half the angle to either side of the x axis and,
 * on request, two curves that link their ends. Every refusal comes before the first Append, so a
 * refused call leaves the element as it was. The curves are worked out from the joint positions of
 * the straights already in the element, so the straights have to come first. PlaceCurve then
 * shifts each new curve onto its target joint.
 */
#include "editor/model/Generators/CMacroCrossing.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/system/services/ISoundPlayer.h"

#include <cmath>

namespace
{
constexpr double kMaxCrossingAngle = 90.0;
// Ticks.
constexpr std::int32_t kBeepDuration = 50;

// Moves the curve so that its joint n lies on the target and takes both its joints out:
// the crossing is joined at the straights' ends only.
void PlaceCurve(CCompositeItemGeometry& element, CCurveBIG& curve, int n, const CPoint& target)
{
    // The shift is the difference between target and present joint, so it works wherever the curve
    // was created: a joint at x = 10 with its target at x = 0 moves the curve by -10.
    const CPoint joint = UGeneratorSupport::JointPos(element, curve, n);
    curve.MoveItemBy(target.x - joint.x, target.y - joint.y);
    curve.DisableJoint(0);
    curve.DisableJoint(1);
}
} // namespace

CMacroCrossing& CMacroCrossing::Instance()
{
    static CMacroCrossing instance;
    return instance;
}

bool CMacroCrossing::Build(const tValues& entered, CCompositeItemGeometry& element)
{
    const auto track = UGeneratorSupport::OpenLibraryTrack();
    if (!track) {
        return false;
    }
    const double length = entered.straightLength;
    const double radius = entered.curveRadius;
    const double angle = UGeneratorSupport::ArcAngle(static_cast<SInt16>(entered.angleDegrees),
                                                     static_cast<SInt16>(entered.angleTenthsItem));
    if (!UGeneratorSupport::IsPositive(length) || (entered.withCurves && !UGeneratorSupport::IsPositive(radius))) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(angle > 0.0 && angle <= kMaxCrossingAngle)) {
        return UGeneratorSupport::Refuse(txt_GeneratorCrossingAngle);
    }
    if (entered.withCurves && !UKBELibraryOps::CheckCurveRadius(radius)) {
        return false;
    }
    // Room for the curves is asked for before it is known whether the radius can span the ends, so
    // that no refusal can follow once the straights are in.
    if (!UGeneratorSupport::HasRoomFor(element, entered.withCurves ? 4 : 2)) {
        return false;
    }
    // An angle of 15 degrees turns straight 1 to 7.5 and straight 2 to 352.5, which leaves 15
    // between them.
    const double half = angle / 2.0;
    CStraightBIG* s1 =
        UGeneratorSupport::Append(element, UGeneratorSupport::NewStraight(0.0, 0.0, length, half, *track, true, true));
    CStraightBIG* s2 = UGeneratorSupport::Append(
        element, UGeneratorSupport::NewStraight(0.0, 0.0, length, 360.0 - half, *track, true, true));
    if (entered.withCurves && s1 && s2) {
        const CPoint s1Start = UGeneratorSupport::JointPos(element, *s1, 0);
        // The straights mirror each other about the x axis, so the ends a curve links lie at the
        // same height and the x difference is the whole chord. With length 250 and angle 15 it is
        // about 247.9.
        const double d = UGeneratorSupport::JointPos(element, *s1, 1).x - s1Start.x;
        // A chord cannot be longer than the diameter; beyond it std::asin would get a value above
        // 1 and return NaN.
        if (d > 2.0 * radius) {
            SoundPlayer::Get().SysBeep(kBeepDuration);
            VKUAlerts::ShowAlertStr(txt_CrossingNoCurvesTitle, txt_CrossingNoCurves);
        } else {
            // The chord of each curve spans the distance between the straights' ends.
            const double arc = 2.0 * std::asin(d / (2.0 * radius)) * 180.0 / M_PI;
            // Starting at minus half the arc centres the curve on 0 degrees, which keeps its chord
            // parallel to the x axis.
            CCurveBIG* c1 = UGeneratorSupport::Append(
                element, UGeneratorSupport::NewCurve(0.0, 0.0, radius, arc, -arc / 2.0, *track, true, true));
            if (c1) {
                PlaceCurve(element, *c1, 0, UGeneratorSupport::JointPos(element, *s2, 0));
            }
            // The second curve is turned half round to bend the other way. Its ends change sides
            // with that, so joint 1 is the one placed on straight 1's joint 0.
            CCurveBIG* c2 = UGeneratorSupport::Append(
                element, UGeneratorSupport::NewCurve(0.0, 0.0, radius, arc, 180.0 - arc / 2.0, *track, true, true));
            if (c2) {
                PlaceCurve(element, *c2, 1, s1Start);
            }
        }
    }
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
    }
    return true;
}
