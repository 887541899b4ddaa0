#pragma once

#include "editor/model/Generators/UGeneratorSupport.h"
#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// The three-way-turnout generator (element type 10, dialog 8000): a straight with a curve
// to either side, each curve shifted along the straight by its own amount. The dialog shows
// GetValues and on OK hands what was entered to Build. Millimetres and degrees.
class CMacroTTurnout
{
public:
    struct tValues
    {
        double straightLength = 200.0;
        double radius1 = 360.0;
        double radius2 = 360.0;
        double shift1 = 0.0;
        double shift2 = 0.0;
        SInt32 arc1Degrees = 30;
        SInt32 arc2Degrees = 30;
        // Pop-up item n: (n - 1) / 10 degree more.
        SInt32 arc1TenthsItem = 1;
        SInt32 arc2TenthsItem = 1;
    };

    // The one generator of the editor; it keeps its values while the program runs.
    static CMacroTTurnout& Instance();

    const tValues& GetValues() const { return mValues; }
    // OK of the dialog: the straight, curve 1 (bending left, its joint 1 on the straight's
    // joint 1) and curve 2 (bending right, its joint 0 on the straight's joint 1), both
    // curve joints on that common end disabled; then each curve moved by its shift along x.
    // The values are kept while the preference asks for it. Refused (false, an alert,
    // nothing built) without an open library, for a length, radius or arc angle that is not
    // above 0, a shift that is not finite, or an element without room.
    bool Build(const tValues& entered, CCompositeItemGeometry& element);

private:
    tValues mValues;
};
