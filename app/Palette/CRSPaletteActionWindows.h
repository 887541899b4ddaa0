#pragma once

#include "ui/canvas/Services/CQVActionWindows.h"

// The windows' side of the layout's actions with the railset palette's part: a change of
// track style or label settings reloads the palette's library, so that its pictures and
// names follow. The program installs it (ActionWindows::Install) while its windows exist.
class CRSPaletteActionWindows : public CQVActionWindows
{
public:
    void ReloadRailsetPalette(CRSPalette* palette) override;
};
