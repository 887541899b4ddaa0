#pragma once

#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// The line generator of the application (dialog 17000): one open polygon, a straight line
// or an arc, for the active element. The dialog shows GetValues and the picture of the kind
// (PictureOf), and on OK hands what was entered and the angle step (the number in the text
// of the chosen step item, UGeneratorSupport::ReadNumber) to Build. Millimetres and degrees.
class CMacroLine
{
public:
    // The kind is the pane id of its radio button.
    enum : SInt32
    {
        kKindStraight = 17020,
        kKindCurved = 17021
    };
    // Picture resources of the two kinds.
    enum : SInt32
    {
        kPictStraight = 208,
        kPictCurved = 209
    };
    struct tValues
    {
        double length = 100.0;
        double radius = 100.0;
        double arcAngle = 45.0;
        SInt32 kind = kKindStraight;
        // The item of the step pop-up, whose text is the angle step in degrees.
        SInt32 angleStepItem = 9;
    };

    const tValues& GetValues() const { return mValues; }
    // The picture the image well shows for a kind: the curved one for kKindCurved.
    static SInt32 PictureOf(SInt32 kind);
    // Appends the line at the element's origin: straight for kKindStraight, else the arc of
    // points every angle step. The values are kept while the preference asks for it; the
    // kind is kept as kKindStraight or kKindCurved. Refused (false, an alert, nothing
    // appended) for a length, radius or step of the chosen kind that is not above 0, an arc
    // angle outside (0, 360], or a full element.
    bool Build(const tValues& entered, double angleStep, CCompositeItemGeometry& element);

private:
    tValues mValues;
};
