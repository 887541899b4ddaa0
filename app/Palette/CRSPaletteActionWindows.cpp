#include "app/Palette/CRSPaletteActionWindows.h"

#include "app/Palette/CRSPalette.h"

void CRSPaletteActionWindows::ReloadRailsetPalette()
{
    if (CRSPalette* palette = mPalette ? mPalette() : nullptr) {
        palette->LoadRailsetSelectedInPopup();
    }
}
