#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CPoint;
class CCurveBIG;
class COvalBIG;
class CStraightBIG;

// The track of the pieces a generator builds: every track component takes the gauge and
// trackbed width of the library it is made for. Millimetres.
struct tTrackDims
{
    double gauge = 16.5;
    double trackbedWidth = 33.0;
};

// What the piece generators share: reading their dialogs' values, checking them, and making
// and appending components. Refusals are shown as an alert and answered with false, so a
// generator refuses before it appends anything.
class UGeneratorSupport
{
public:
    // The gauge and trackbed width of the open library; refused without one.
    static std::optional<tTrackDims> OpenLibraryTrack();
    // A number field of a dialog or the text of a pop-up item whose text is a number: the
    // leading number as the program shows it (UDisplayFormat::ReadNumber); nothing when it is
    // not finite.
    static std::optional<double> ReadNumber(std::string_view text);
    // Whole degrees and a tenths pop-up item: item n stands for (n - 1) / 10 degree. Items
    // outside 1 to 10 show and return the nearest item, as the pop-up does.
    static double ArcAngle(SInt32 wholeDegrees, SInt32 tenthsItem);
    // Finite and above 0.
    static bool IsPositive(double value);
    // Whether the preference that keeps the generators' values between dialogs is on.
    static bool KeepValues();

    // The refusal alert with the text; false.
    static bool Refuse(STextKey text);
    // Refuses (false, with the alert) when the element cannot take count more components.
    static bool HasRoomFor(const CCompositeItemGeometry& element, std::int64_t count);

    static std::unique_ptr<CStraightBIG> NewStraight(double x, double y, double length, double angle,
                                                     const tTrackDims& track, bool joint0Allowed, bool joint1Allowed);
    static std::unique_ptr<CCurveBIG> NewCurve(double x, double y, double radius, double arcAngle, double angle,
                                               const tTrackDims& track, bool joint0Allowed, bool joint1Allowed);
    // Turnouts of a hand or of both: element1 takes the left or right hand, or with both
    // hands element1 the left and element2 the right one, named "/L" and "/R" (NameBothHands);
    // both tells whether element2 was filled. Refused (false, an alert, nothing appended)
    // when an element to fill has no room for count components.
    static bool AppendHands(bool left, bool right, int count, CCompositeItemGeometry& element1,
                            CCompositeItemGeometry& element2, bool& both,
                            const std::function<void(CCompositeItemGeometry&, bool left)>& append);
    // "<name>/L" and "<name>/R", the name cut so that the suffix always fits the 30
    // characters of a name, so the two pieces never share a name.
    static void NameBothHands(CCompositeItemGeometry& left, CCompositeItemGeometry& right);

    // At offset (0, 0), line thickness as given.
    static std::unique_ptr<COvalBIG> NewCircle(double radius, SInt32 lineThickness);
    // Joint n of a component of the element, where the element lies (its position and
    // angle, without grade).
    static CPoint JointPos(const CCompositeItemGeometry& element, CBasicItemGeometry& component, int n);
    // Appends the component and returns it, borrowed. The generators make room first
    // (HasRoomFor), so a full element here is an internal error: the component is dropped
    // and null returned.
    template <class T> static T* Append(CCompositeItemGeometry& element, std::unique_ptr<T> component)
    {
        T* raw = component.get();
        std::unique_ptr<CBasicItemGeometry> base(std::move(component));
        return AppendBase(element, base) ? raw : nullptr;
    }

private:
    static bool AppendBase(CCompositeItemGeometry& element, std::unique_ptr<CBasicItemGeometry>& component);
};
