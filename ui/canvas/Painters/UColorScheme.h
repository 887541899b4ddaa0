#pragma once

#include "platform/system/MacTypes.h"

// The grid and background colours of the worksheet's colour schemes (0-3).
class UColorScheme
{
public:
    static constexpr int kSchemeCount = 4;

    // The scheme's colours. Corrected fault: an unknown scheme left both colours as the
    // caller had them and alerted at every drawing; it now gives scheme 0's colours and alerts
    // once (false is returned for it every time).
    static bool GetSchemeColors(int scheme, RGBColor& grid, RGBColor& background);

    // Tests: the next unknown scheme alerts again.
    static void ResetForTesting();
};
