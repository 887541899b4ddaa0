/*
 * Checks entered numbers, reports refusals and makes the track and circle components that the
 * piece generators put into an element. A generator first gets the track dimensions and tests its
 * values and the room, then creates components and hands them over through Append, which ends in
 * AppendBase here. The functions hold no state of their own; the open library and the preferences
 * are read from CGlobalEdData at each call. A new component belongs to the caller's unique_ptr
 * until it is appended.
 */
#include "editor/model/Generators/UGeneratorSupport.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr SInt32 kFirstTenthsItem = 1;
constexpr SInt32 kLastTenthsItem = 10;
} // namespace

// The two dimensions are returned by value, so a generator works with the same pair for its whole
// build. An empty result means the alert has already been shown, and the caller just returns
// false.
std::optional<tTrackDims> UGeneratorSupport::OpenLibraryTrack()
{
    const CRailSet* library = CGlobalEdData::gdRailSet;
    if (!library) {
        Refuse(txt_ImportNoLibrary);
        return std::nullopt;
    }
    return tTrackDims{library->GetTrackGauge(), library->GetTrackbedWidth()};
}

std::optional<double> UGeneratorSupport::ReadNumber(std::string_view text)
{
    return UDisplayFormat::ReadNumber(text);
}

double UGeneratorSupport::ArcAngle(SInt32 wholeDegrees, SInt32 tenthsItem)
{
    // Clamping keeps the added part between 0.0 and 0.9: 22 degrees with item 6 gives 22.5, with
    // item 0 it gives 22.0 and with item 14 it gives 22.9.
    const SInt32 item = std::clamp(tenthsItem, kFirstTenthsItem, kLastTenthsItem);
    return double(wholeDegrees) + double(item - 1) / 10.0;
}

bool UGeneratorSupport::IsPositive(double value)
{
    // The comparison alone would turn down NaN but let positive infinity through, hence the test
    // for finite.
    return std::isfinite(value) && value > 0.0;
}

bool UGeneratorSupport::KeepValues()
{
    // Without a preferences object the answer is false, so nothing is kept.
    return CGlobalEdData::gdPrefs && CGlobalEdData::gdPrefs->rememberGeneratorValues;
}

// The constant false lets a generator show the alert and leave in one return statement.
bool UGeneratorSupport::Refuse(STextKey text)
{
    VKUAlerts::ShowAlertStr(txt_GeneratorRefusedTitle, text);
    return false;
}

bool UGeneratorSupport::HasRoomFor(const CCompositeItemGeometry& element, std::int64_t count)
{
    // Added in 64 bits, so that a large count can't overflow the sum before it is compared. A sum
    // equal to kMaxComponents still fits.
    const std::int64_t needed = element.GetNumberOfBIGs() + count;
    if (count < 0 || needed > CCompositeItemGeometry::kMaxComponents) {
        // The alert takes an int, so a larger sum is shown as the largest int; the decision itself
        // uses the full value.
        const int shown = static_cast<int>(std::min<std::int64_t>(needed, std::numeric_limits<int>::max()));
        VKUAlerts::ShowAlertStr(txt_GeneratorRefusedTitle, txt_GeneratorTooManyComponents,
                                CCompositeItemGeometry::kMaxComponents, shown);
        return false;
    }
    return true;
}

bool UGeneratorSupport::AppendHands(bool left, bool right, int count, CCompositeItemGeometry& element1,
                                    CCompositeItemGeometry& element2, bool& both,
                                    const std::function<void(CCompositeItemGeometry&, bool left)>& append)
{
    both = false;
    // Neither flag set stands for both hands. With only left set the callback gets true for
    // element1, with right set it gets false.
    const bool bothHands = !left && !right;
    // Both elements are checked before either is filled, so a full element2 can't leave a lone
    // left-hand piece in element1. element2 is not looked at for a single hand.
    if (!HasRoomFor(element1, count) || (bothHands && !HasRoomFor(element2, count))) {
        return false;
    }
    append(element1, !right);
    if (bothHands) {
        append(element2, false);
        // Only a pair gets the suffixes; a single hand keeps its name. The names are set after the
        // callbacks, so a name given by the callback is the one extended.
        NameBothHands(element1, element2);
        both = true;
    }
    return true;
}

void UGeneratorSupport::NameBothHands(CCompositeItemGeometry& left, CCompositeItemGeometry& right)
{
    left.SetName(UKBELibraryOps::HandName(left.GetName(), "/L"));
    right.SetName(UKBELibraryOps::HandName(right.GetName(), "/R"));
}

std::unique_ptr<CStraightBIG> UGeneratorSupport::NewStraight(double x, double y, double length, double angle,
                                                             const tTrackDims& track, bool joint0Allowed,
                                                             bool joint1Allowed)
{
    auto straight = std::make_unique<CStraightBIG>();
    straight->SpecifyStraightGeometry(x, y, length, angle, track.gauge, track.trackbedWidth, joint0Allowed,
                                      joint1Allowed);
    return straight;
}

std::unique_ptr<CCurveBIG> UGeneratorSupport::NewCurve(double x, double y, double radius, double arcAngle, double angle,
                                                       const tTrackDims& track, bool joint0Allowed, bool joint1Allowed)
{
    auto curve = std::make_unique<CCurveBIG>();
    curve->SpecifyCurveGeometry(x, y, radius, arcAngle, angle, track.gauge, track.trackbedWidth, joint0Allowed,
                                joint1Allowed);
    return curve;
}

// The circle starts centred on the offset (0, 0); a caller that needs it elsewhere moves it before
// appending, as the turntable does with SetCenter.
std::unique_ptr<COvalBIG> UGeneratorSupport::NewCircle(double radius, SInt32 lineThickness)
{
    auto circle = std::make_unique<COvalBIG>();
    circle->SpecifyOvalGeometry(0.0, 0.0, radius, lineThickness);
    return circle;
}

CPoint UGeneratorSupport::JointPos(const CCompositeItemGeometry& element, CBasicItemGeometry& component, int n)
{
    std::vector<CJoint*> joints;
    component.GetJoints(element.GetPosition(), element.GetAngle(), CGradeVector::ZeroGrade, joints, true);
    // 0 picks the first joint and any other n the second, so the component must be one that yields
    // two joints, such as a straight or a curve.
    return joints[n == 0 ? 0 : 1]->GetAbsolutePos();
}

// Takes the pointer by reference, so that on failure the component stays with Append, whose local
// pointer then deletes it. That is why Append returns null there and not the raw pointer.
bool UGeneratorSupport::AppendBase(CCompositeItemGeometry& element, std::unique_ptr<CBasicItemGeometry>& component)
{
    if (!element.AppendBIG(component)) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "The element has no room for a generated component.");
        return false;
    }
    return true;
}
