#pragma once

#include "editor/model/Generators/UGeneratorSupport.h"
#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// The curved-turnout generator (element type 11, dialog 9000): two curves of their own
// radius and arc from one common end, the outer one after an optional straight lead-in;
// left or right hand, or both hands at once into two elements. The dialog shows GetValues
// and on OK hands what was entered to Build. Millimetres and degrees.
class CMacroCTurnout
{
public:
    // The hand is the pane id of its radio button.
    enum : SInt32
    {
        kHandLeft = 9020,
        kHandRight = 9021,
        kHandBoth = 9022
    };
    struct tValues
    {
        // 0: no straight.
        double straightLength = 50.0;
        double radius1 = 360.0;
        double radius2 = 360.0;
        SInt32 arc1Degrees = 30;
        // Pop-up item n: (n - 1) / 10 degree more.
        SInt32 arc1TenthsItem = 1;
        SInt32 arc2Degrees = 30;
        SInt32 arc2TenthsItem = 1;
        SInt32 hand = kHandBoth;
    };

    // The one generator of the editor; it keeps its values while the program runs.
    static CMacroCTurnout& Instance();

    const tValues& GetValues() const { return mValues; }
    // OK of the dialog, as CMacroLRTurnout::Build: both hands fill both elements and name
    // them "/L" and "/R". Refused (false, an alert, nothing built) without an open library,
    // for a radius or arc angle that is not above 0, a negative straight length, or an
    // element without room.
    bool Build(const tValues& entered, CCompositeItemGeometry& element1, CCompositeItemGeometry& element2, bool& both);

    // Components in the order curve 1, curve 2, then the straight when its length is above
    // 0. The curves share their joint 1 (left) or joint 0 (right), curve 2's disabled; the
    // straight has no allowed joint and curve 2 is moved along it to x = straight length.
    static bool AppendCurvedLeftTurnout(CCompositeItemGeometry& element, double radius1, double arcAngle1,
                                        double radius2, double arcAngle2, double straightLength,
                                        const tTrackDims& track);
    static bool AppendCurvedRightTurnout(CCompositeItemGeometry& element, double radius1, double arcAngle1,
                                         double radius2, double arcAngle2, double straightLength,
                                         const tTrackDims& track);

private:
    static bool Check(double radius1, double arcAngle1, double radius2, double arcAngle2, double straightLength);
    static int ComponentCount(double straightLength);
    static bool AppendCurved(CCompositeItemGeometry& element, double radius1, double arcAngle1, double radius2,
                             double arcAngle2, double straightLength, const tTrackDims& track, bool left);

    tValues mValues;
};
