#pragma once

#include "platform/system/MacTypes.h"

#include <string>

class CCompositeItemGeometry;

// The turntable generator (element type 12, dialog 10000): the pit and ring circles, radial
// tracks at a fixed angle step from the pit circle to the outer circle, and the bridge
// across the pit with its two edge lines. The dialog shows GetValues and TrackCountText for
// the chosen step, and on OK hands what was entered and the step (the number in the text
// of the chosen step item, UGeneratorSupport::ReadNumber) to Build. Millimetres and degrees.
class CMacroTurntable
{
public:
    struct tValues
    {
        double outerDiameter = 750.0;
        double ringDiameter = 600.0;
        double pitDiameter = 450.0;
        // The item of the step pop-up, whose text is the step in degrees.
        SInt32 angleStepItem = 3;
    };

    // The one generator of the editor; it keeps its values while the program runs.
    static CMacroTurntable& Instance();

    const tValues& GetValues() const { return mValues; }
    // Components: circle of the pit, circle of the ring, TrackCount(angleStep) tracks at
    // 0, step, 2 step, ... degrees (joint 0 on the pit circle, not allowed; joint 1 on the
    // outer circle), the bridge (no allowed joint), its two edge lines. The centre is at
    // (outer diameter / 2, outer diameter / 2). The values are kept while the preference
    // asks for it. Refused (false, an alert, nothing built) without an open library, for a
    // diameter or step that is not above 0, a pit not smaller than the outer diameter or a
    // ring not between the two, or more tracks than an element takes.
    bool Build(const tValues& entered, double angleStep, CCompositeItemGeometry& element);

    // The tracks a step gives: one at every multiple of the step below a full turn. 0 for a
    // step that is not above 0.
    static int TrackCount(double angleStep);
    // What the dialog shows for the step: txt_TurntableTrackCount with TrackCount.
    static std::string TrackCountText(double angleStep);

private:
    tValues mValues;
};
