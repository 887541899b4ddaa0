/*
 * Builds plain turnouts from one straight and one curve that share an end. Build checks the
 * entries and has UGeneratorSupport::AppendHands call AppendPlain once for each hand wanted; the
 * public left and right functions call AppendPlain directly. AppendPlain checks again for their
 * sake and refuses before it appends anything. The values in mValues change only after a
 * successful build and only if KeepValues allows it.
 */
#include "editor/model/Generators/CMacroLRTurnout.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"

namespace
{
// Handed to both room checks, so it has to match the number of Append calls in AppendPlain.
constexpr int kComponents = 2;
} // namespace

CMacroLRTurnout& CMacroLRTurnout::Instance()
{
    static CMacroLRTurnout instance;
    return instance;
}

bool CMacroLRTurnout::Check(double straightLength, double radius, double arcAngle)
{
    // The sign tests come first, so the curve limits below are only asked about values above 0. A
    // straight of length 0 is refused, as the turnout cannot do without it.
    if (!UGeneratorSupport::IsPositive(straightLength) || !UGeneratorSupport::IsPositive(radius) ||
        !UGeneratorSupport::IsPositive(arcAngle)) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    return UKBELibraryOps::CheckCurveRadius(radius) && UKBELibraryOps::CheckArcAngle(arcAngle);
}

bool CMacroLRTurnout::Build(const tValues& entered, CCompositeItemGeometry& element1, CCompositeItemGeometry& element2,
                            bool& both)
{
    both = false;
    // 30 degrees with pop-up item 6 gives 30.5.
    const double arcAngle = UGeneratorSupport::ArcAngle(entered.arcDegrees, entered.arcTenthsItem);
    const auto track = UGeneratorSupport::OpenLibraryTrack();
    if (!track || !Check(entered.straightLength, entered.radius, arcAngle)) {
        return false;
    }
    // With neither flag set AppendHands builds both hands, so an unknown hand value counts as
    // kHandBoth and is kept as that below.
    const bool left = entered.hand == kHandLeft;
    const bool right = entered.hand == kHandRight;
    if (!UGeneratorSupport::AppendHands(
            left, right, kComponents, element1, element2, both, [&](CCompositeItemGeometry& element, bool leftHand) {
                AppendPlain(element, entered.straightLength, entered.radius, arcAngle, *track, leftHand);
            })) {
        return false;
    }
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
        mValues.hand = left ? kHandLeft : right ? kHandRight : kHandBoth;
    }
    return true;
}

bool CMacroLRTurnout::AppendPlainLeftTurnout(CCompositeItemGeometry& element, double straightLength, double radius,
                                             double arcAngle, const tTrackDims& track)
{
    return AppendPlain(element, straightLength, radius, arcAngle, track, true);
}

bool CMacroLRTurnout::AppendPlainRightTurnout(CCompositeItemGeometry& element, double straightLength, double radius,
                                              double arcAngle, const tTrackDims& track)
{
    return AppendPlain(element, straightLength, radius, arcAngle, track, false);
}

bool CMacroLRTurnout::AppendPlain(CCompositeItemGeometry& element, double straightLength, double radius,
                                  double arcAngle, const tTrackDims& track, bool left)
{
    if (!Check(straightLength, radius, arcAngle) || !UGeneratorSupport::HasRoomFor(element, kComponents)) {
        return false;
    }
    auto straight = UGeneratorSupport::NewStraight(0.0, 0.0, straightLength, 0.0, track, true, true);
    auto curve = UGeneratorSupport::NewCurve(0.0, 0.0, radius, arcAngle, 0.0, track, true, true);
    if (left) {
        // Turned half round, the curve's joint 1 becomes the common end.
        straight->SetAngle(180.0);
        // The curve then ends at 180 degrees whatever its arc, in line with the turned straight:
        // an arc of 30 starts at 150.
        curve->SetAngle(180.0 - arcAngle);
    }
    // The angles must be set before this point, because straight and curve are given up to the
    // element here.
    UGeneratorSupport::Append(element, std::move(straight));
    UGeneratorSupport::Append(element, std::move(curve));
    // The shared end is joint 1 for the left hand and joint 0 for the right, following the angles
    // chosen above.
    element.JoinComponents(left ? 1 : 0, true);
    return true;
}

// Only forwards, so that the rule for the names stays in one place.
void CMacroLRTurnout::NameBothHands(CCompositeItemGeometry& left, CCompositeItemGeometry& right)
{
    UGeneratorSupport::NameBothHands(left, right);
}
