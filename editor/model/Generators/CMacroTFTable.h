#pragma once

#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// The transfer-table generator (element type 13, dialog 11000): the outline and pit
// rectangles, n approach tracks on either side of the pit at a fixed spacing, centred in the
// table's width, and the bridge at the first track with its two edge lines. The dialog shows
// GetValues and on OK hands what was entered to Build. Millimetres; x runs along the table's
// length, y across its width.
class CMacroTFTable
{
public:
    struct tValues
    {
        double trackSpacing = 50.0;
        double outerLength = 400.0;
        double pitLength = 340.0;
        double width = 550.0;
        SInt32 trackCount = 9;
    };

    // The one generator of the editor; it keeps its values while the program runs.
    static CMacroTFTable& Instance();

    const tValues& GetValues() const { return mValues; }
    // Components: the outline, the pit, then per track the left approach (joint 0 allowed)
    // and the right one (joint 1 allowed), the bridge (no allowed joint), its two edges.
    // Track i's centre line lies at y = (width - (n - 1) spacing) / 2 + i spacing. The values
    // are kept while the preference asks for it. Refused (false, an alert, nothing built,
    // values not kept) without an open library, for fewer than two tracks (txt_TransferTableTooFew),
    // a size that is not above 0, a pit not shorter than the table, tracks that do not fit
    // the width with a gauge to spare at either side, or more tracks than an element takes.
    bool Build(const tValues& entered, CCompositeItemGeometry& element);

private:
    tValues mValues;
};
