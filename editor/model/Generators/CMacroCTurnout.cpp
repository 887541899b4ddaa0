/*
 * Builds curved turnouts from two curves with one common end and, when a length is given, a
 * straight. Build turns the entries into angles, checks them and lets
 * UGeneratorSupport::AppendHands call AppendCurved for the hand or hands wanted. The two public
 * append functions reach the same code with a fixed hand, which is why AppendCurved checks its
 * arguments again. The only state is mValues, written after a successful build, so a refused entry
 * leaves the earlier values in place.
 */
#include "editor/model/Generators/CMacroCTurnout.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"

#include <cmath>

CMacroCTurnout& CMacroCTurnout::Instance()
{
    static CMacroCTurnout instance;
    return instance;
}

bool CMacroCTurnout::Check(double radius1, double arcAngle1, double radius2, double arcAngle2, double straightLength)
{
    // The length has its own test because 0 is allowed and means no straight. isfinite is needed
    // as well: NaN < 0.0 is false, so NaN would otherwise pass.
    if (!UGeneratorSupport::IsPositive(radius1) || !UGeneratorSupport::IsPositive(arcAngle1) ||
        !UGeneratorSupport::IsPositive(radius2) || !UGeneratorSupport::IsPositive(arcAngle2) ||
        !std::isfinite(straightLength) || straightLength < 0.0) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    return UKBELibraryOps::CheckCurveRadius(radius1) && UKBELibraryOps::CheckArcAngle(arcAngle1) &&
           UKBELibraryOps::CheckCurveRadius(radius2) && UKBELibraryOps::CheckArcAngle(arcAngle2);
}

// Must agree with the test for the straight in AppendCurved, since the room checks rely on this
// count: a length of 50 gives 3 components, a length of 0 gives 2.
int CMacroCTurnout::ComponentCount(double straightLength)
{
    return straightLength > 0.0 ? 3 : 2;
}

bool CMacroCTurnout::Build(const tValues& entered, CCompositeItemGeometry& element1, CCompositeItemGeometry& element2,
                           bool& both)
{
    both = false;
    const double a1 = UGeneratorSupport::ArcAngle(entered.arc1Degrees, entered.arc1TenthsItem);
    const double a2 = UGeneratorSupport::ArcAngle(entered.arc2Degrees, entered.arc2TenthsItem);
    const double length = entered.straightLength;
    const auto track = UGeneratorSupport::OpenLibraryTrack();
    // The track is tested first, so Check does not run without an open library, and *track may be
    // used from here on.
    if (!track || !Check(entered.radius1, a1, entered.radius2, a2, length)) {
        return false;
    }
    // Any hand other than these two leaves both flags false, which asks AppendHands for both
    // hands.
    const bool left = entered.hand == kHandLeft;
    const bool right = entered.hand == kHandRight;
    if (!UGeneratorSupport::AppendHands(left, right, ComponentCount(length), element1, element2, both,
                                        [&](CCompositeItemGeometry& element, bool leftHand) {
                                            AppendCurved(element, entered.radius1, a1, entered.radius2, a2, length,
                                                         *track, leftHand);
                                        })) {
        return false;
    }
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
        // The hand is stored as it was built, so an unknown value is kept as kHandBoth and the
        // kept value matches one of the radio buttons.
        mValues.hand = left ? kHandLeft : right ? kHandRight : kHandBoth;
    }
    return true;
}

bool CMacroCTurnout::AppendCurvedLeftTurnout(CCompositeItemGeometry& element, double radius1, double arcAngle1,
                                             double radius2, double arcAngle2, double straightLength,
                                             const tTrackDims& track)
{
    return AppendCurved(element, radius1, arcAngle1, radius2, arcAngle2, straightLength, track, true);
}

bool CMacroCTurnout::AppendCurvedRightTurnout(CCompositeItemGeometry& element, double radius1, double arcAngle1,
                                              double radius2, double arcAngle2, double straightLength,
                                              const tTrackDims& track)
{
    return AppendCurved(element, radius1, arcAngle1, radius2, arcAngle2, straightLength, track, false);
}

bool CMacroCTurnout::AppendCurved(CCompositeItemGeometry& element, double radius1, double arcAngle1, double radius2,
                                  double arcAngle2, double straightLength, const tTrackDims& track, bool left)
{
    if (!Check(radius1, arcAngle1, radius2, arcAngle2, straightLength) ||
        !UGeneratorSupport::HasRoomFor(element, ComponentCount(straightLength))) {
        return false;
    }
    // A left curve starts at 180 degrees minus its arc so that it ends at 180: an arc of 30 starts
    // at 150. Curves of different arcs therefore still meet at joint 1. Right curves start at 0
    // and meet at joint 0.
    auto curve1 =
        UGeneratorSupport::NewCurve(0.0, 0.0, radius1, arcAngle1, left ? 180.0 - arcAngle1 : 0.0, track, true, true);
    auto curve2 =
        UGeneratorSupport::NewCurve(0.0, 0.0, radius2, arcAngle2, left ? 180.0 - arcAngle2 : 0.0, track, true, true);
    UGeneratorSupport::Append(element, std::move(curve1));
    // The element has taken over curve2 after this call, so the later shift has to go through the
    // returned pointer.
    CCurveBIG* second = UGeneratorSupport::Append(element, std::move(curve2));
    if (straightLength > 0.0) {
        // The lead-in is drawn only: the curves' common end is the piece's joint.
        CStraightBIG* straight = UGeneratorSupport::Append(
            element, UGeneratorSupport::NewStraight(0.0, 0.0, straightLength, 0.0, track, true, true));
        if (straight) {
            straight->DisableJoint(0);
            straight->DisableJoint(1);
            if (left) {
                straight->SetAngle(180.0);
            }
        }
    }
    // Joins at the end the curves have in common, so all components must be appended by now. Curve
    // 2 is shifted only afterwards, while the join is made with both curves still at the origin.
    element.JoinComponents(left ? 1 : 0, true);
    if (second) {
        second->SetItemXOffset(straightLength);
    }
    return true;
}
