#include "app/Palette/CRSPaletteActionWindows.h"

#include "app/Palette/CRSPalette.h"

void CRSPaletteActionWindows::ReloadRailsetPalette(CRSPalette* palette)
{
    if (palette != nullptr) {
        palette->LoadRailsetSelectedInPopup();
    }
}
