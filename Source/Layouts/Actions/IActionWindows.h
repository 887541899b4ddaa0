#pragma once

#include "platform/framework/TService.h"

class CLayerList;

// What undoable actions ask of the program's windows after they changed the layout: the
// canvas redrawn, the height profile rescaled, the layer palette rebuilt, the railset
// palette reloaded, the display options told of a new track style. The program installs
// its implementation while its windows exist and uninstalls it before they go, so an action
// that outlives the windows (one still held at shut-down) reaches only the default, which
// does nothing.
class IActionWindows
{
public:
    virtual ~IActionWindows() = default;
    virtual void RefreshCanvas() = 0;
    // The highest element may have changed.
    virtual void RescaleHeightProfile() = 0;
    virtual void RebuildLayerPalette(CLayerList* layers) = 0;
    // Pieces drawn anew in the worksheet's track style and label settings.
    virtual void ReloadRailsetPalette() = 0;
    virtual void SetDisplayTrackStyle(int trackStyle) = 0;
};

// Without windows: nothing to update.
class CHeadlessActionWindows : public IActionWindows
{
public:
    void RefreshCanvas() override {}
    void RescaleHeightProfile() override {}
    void RebuildLayerPalette(CLayerList*) override {}
    void ReloadRailsetPalette() override {}
    void SetDisplayTrackStyle(int) override {}
};

using ActionWindows = TService<IActionWindows, CHeadlessActionWindows>;
