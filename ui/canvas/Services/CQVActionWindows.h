#pragma once

#include "Source/Layouts/Actions/IActionWindows.h"

// What the layout's undoable actions ask of the program's windows: the canvas redrawn, the
// height profile rescaled, the layer palette rebuilt and the track style taken over. The
// railset palette reloads itself through its own implementation. The program installs one
// while its windows exist (ActionWindows::Install), and so do tests of windows.
class CQVActionWindows : public IActionWindows
{
public:
    void RefreshCanvas() override;
    void RescaleHeightProfile() override;
    void RebuildLayerPalette(CLayerList* layers) override;
    void ReloadRailsetPalette() override;
    void SetDisplayTrackStyle(int trackStyle) override;
};
