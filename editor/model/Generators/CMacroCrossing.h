#pragma once

#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// The crossing generator (element type 8, dialog 6000): two straights crossing at their
// midpoints, optionally with two connecting curves between their ends. The dialog shows
// GetValues and on OK hands what was entered to Build. Millimetres and degrees.
class CMacroCrossing
{
public:
    struct tValues
    {
        double straightLength = 250.0;
        double curveRadius = 360.0;
        // The crossing angle; taken as 16-bit values, as the dialog's fields hold them.
        SInt32 angleDegrees = 15;
        // Pop-up item n: (n - 1) / 10 degree more; item 0 shows and reads as item 1.
        SInt32 angleTenthsItem = 0;
        bool withCurves = false;
    };

    // The one generator of the editor; it keeps its values while the program runs.
    static CMacroCrossing& Instance();

    const tValues& GetValues() const { return mValues; }
    // OK of the dialog: straight 1 at half the crossing angle, straight 2 at minus half of
    // it; with curves, curve 1 from straight 2's joint 0 to straight 1's joint 1 and curve 2
    // from straight 1's joint 0 to straight 2's joint 1, their joints disabled. Curves of a
    // radius too small to span the straights' ends are left out after a beep and an alert;
    // the straights are still built (true). The values are kept while the preference asks
    // for it. Refused (false, an alert, nothing built) without an open library, for a
    // length (or, with curves, a radius) that is not above 0, a crossing angle outside
    // (0, 90], or an element without room.
    bool Build(const tValues& entered, CCompositeItemGeometry& element);

private:
    tValues mValues;
};
