#pragma once

#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// The rectangle generator of the application (dialog 16000): one closed polygon, a
// rectangle or a rectangle with rounded corners, for a new element or the active one. The
// dialog shows GetValues and on OK hands what was entered to Build. Millimetres.
class CMacroPoly
{
public:
    struct tValues
    {
        double width = 100.0;
        double height = 100.0;
        // Used only with rounded corners.
        double cornerRadius = 0.0;
        bool roundedCorners = false;
    };

    const tValues& GetValues() const { return mValues; }
    // Appends the rectangle at the element's origin. The values are kept while the
    // preference asks for it. Refused (false, an alert, nothing appended) for a width,
    // height or (with rounded corners) corner radius that is not above 0, or a full element.
    bool Build(const tValues& entered, CCompositeItemGeometry& element);

private:
    tValues mValues;
};
