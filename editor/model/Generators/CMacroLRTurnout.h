#pragma once

#include "editor/model/Generators/UGeneratorSupport.h"
#include "platform/system/MacTypes.h"

#include <string>

class CCompositeItemGeometry;

// The plain-turnout generator (element type 9, dialog 7000): one straight and one curve,
// left or right hand, or both hands at once into two elements. The dialog shows GetValues
// and on OK hands what was entered to Build. Millimetres and degrees.
class CMacroLRTurnout
{
public:
    // The hand is the pane id of its radio button.
    enum : SInt32
    {
        kHandBoth = 7010,
        kHandLeft = 7011,
        kHandRight = 7012
    };
    struct tValues
    {
        double radius = 360.0;
        double straightLength = 200.0;
        SInt32 arcDegrees = 30;
        // Pop-up item n: (n - 1) / 10 degree more.
        SInt32 arcTenthsItem = 1;
        SInt32 hand = kHandBoth;
    };

    // The one generator of the editor; it keeps its values while the program runs.
    static CMacroLRTurnout& Instance();

    const tValues& GetValues() const { return mValues; }
    // OK of the dialog. element1 and element2 are new, empty elements of the same name; both
    // tells whether element2 was filled too (both hands: the names take "/L" and "/R"), else
    // the caller discards it. The values are kept while the preference asks for it. Refused
    // (false, an alert said why, nothing built, values not kept) without an open library,
    // for a radius, length or arc angle that is not above 0, or an element without room.
    bool Build(const tValues& entered, CCompositeItemGeometry& element1, CCompositeItemGeometry& element2, bool& both);

    // Straight first, then the curve; the curve's joint 1 lies on the straight's joint 1
    // and is disabled (left: the curve bends away to the left of the straight's joint 0,
    // right: joint 0 is the shared one). Refused as Build refuses.
    static bool AppendPlainLeftTurnout(CCompositeItemGeometry& element, double straightLength, double radius,
                                       double arcAngle, const tTrackDims& track);
    static bool AppendPlainRightTurnout(CCompositeItemGeometry& element, double straightLength, double radius,
                                        double arcAngle, const tTrackDims& track);

    // Both hands of one name: "<name>/L" and "<name>/R" (UGeneratorSupport::NameBothHands).
    static void NameBothHands(CCompositeItemGeometry& left, CCompositeItemGeometry& right);

private:
    static bool Check(double straightLength, double radius, double arcAngle);
    static bool AppendPlain(CCompositeItemGeometry& element, double straightLength, double radius, double arcAngle,
                            const tTrackDims& track, bool left);

    tValues mValues;
};
