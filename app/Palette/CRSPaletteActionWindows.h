#pragma once

#include "ui/canvas/Services/CQVActionWindows.h"

#include <functional>

class CRSPalette;

// The windows' side of the layout's actions with the railset palette's part: a change of
// track style or label settings reloads the palette's library, so that its pictures and
// names follow. The program installs it (ActionWindows::Install) while its windows exist.
class CRSPaletteActionWindows : public CQVActionWindows
{
public:
    // palette gives the program's railset palette of the moment (null while there is none).
    explicit CRSPaletteActionWindows(std::function<CRSPalette*()> palette) : mPalette(std::move(palette)) {}

    void ReloadRailsetPalette() override;

private:
    std::function<CRSPalette*()> mPalette;
};
