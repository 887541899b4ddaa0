/*
 * Turns the values entered in the dialog into a straight and two curves and appends them to the
 * caller's element. Build works in a fixed order: it converts the angles, makes the checks that
 * can refuse, appends and places the pieces, and last stores the entered values. Since the
 * refusals come before the first Append, a refused call leaves the element as it was. The only
 * state kept between calls is mValues of the single instance, which Build replaces just when the
 * preference asks for it.
 */
#include "editor/model/Generators/CMacroTTurnout.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"

#include <cmath>

namespace
{
// The straight and the two curves. Build asks for this much room up front, so the number must
// match its Append calls.
constexpr int kComponents = 3;
} // namespace

CMacroTTurnout& CMacroTTurnout::Instance()
{
    static CMacroTTurnout instance;
    return instance;
}

bool CMacroTTurnout::Build(const tValues& entered, CCompositeItemGeometry& element)
{
    const double a1 = UGeneratorSupport::ArcAngle(entered.arc1Degrees, entered.arc1TenthsItem);
    const double a2 = UGeneratorSupport::ArcAngle(entered.arc2Degrees, entered.arc2TenthsItem);
    const auto track = UGeneratorSupport::OpenLibraryTrack();
    if (!track) {
        return false;
    }
    // An arc of 0 degrees with tenths item 1 comes out as 0 and is refused here. The shifts need
    // only be finite: 0 leaves a curve at the common end, a negative value moves it the other way
    // along x.
    if (!UGeneratorSupport::IsPositive(entered.straightLength) || !UGeneratorSupport::IsPositive(entered.radius1) ||
        !UGeneratorSupport::IsPositive(entered.radius2) || !UGeneratorSupport::IsPositive(a1) ||
        !UGeneratorSupport::IsPositive(a2) || !std::isfinite(entered.shift1) || !std::isfinite(entered.shift2)) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    if (!UKBELibraryOps::CheckCurveRadius(entered.radius1) || !UKBELibraryOps::CheckArcAngle(a1) ||
        !UKBELibraryOps::CheckCurveRadius(entered.radius2) || !UKBELibraryOps::CheckArcAngle(a2)) {
        return false;
    }
    if (!UGeneratorSupport::HasRoomFor(element, kComponents)) {
        return false;
    }
    auto straightNew = UGeneratorSupport::NewStraight(0.0, 0.0, entered.straightLength, 0.0, *track, true, true);
    auto curve1New = UGeneratorSupport::NewCurve(0.0, 0.0, entered.radius1, a1, 0.0, *track, true, true);
    straightNew->SetAngle(180.0);
    // Arc and angle add up to 180, the angle of the straight, so that both run the same way where
    // they join: an arc of 30 degrees gives 150.
    curve1New->SetAngle(180.0 - a1);
    CStraightBIG* straight = UGeneratorSupport::Append(element, std::move(straightNew));
    CCurveBIG* curve1 = UGeneratorSupport::Append(element, std::move(curve1New));
    // Runs before curve 2 is appended; that curve is placed by hand below. Curve 1 gets its shift
    // only after this join, which works on the unshifted position.
    element.JoinComponents(1, true);
    CCurveBIG* curve2 = UGeneratorSupport::Append(
        element, UGeneratorSupport::NewCurve(0.0, 0.0, entered.radius2, a2, 0.0, *track, true, true));
    if (straight && curve1 && curve2) {
        // The right-hand curve starts where the left-hand one ends: on the straight's joint 1.
        const CPoint target = UGeneratorSupport::JointPos(element, *straight, 1);
        const CPoint start = UGeneratorSupport::JointPos(element, *curve2, 0);
        // Both points include the element's position, so it cancels out in the difference.
        curve2->MoveItemBy(target.x - start.x, target.y - start.y);
        curve2->DisableJoint(0);
        curve1->MoveItemBy(entered.shift1, 0.0);
        curve2->MoveItemBy(entered.shift2, 0.0);
    }
    // Comes after the shifts, because they change how far the components reach.
    element.AlignComponentsLeftTop(nullptr);
    // Reached only by values that passed the checks, so a refused entry doesn't replace the ones
    // the dialog shows next time.
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
    }
    return true;
}
