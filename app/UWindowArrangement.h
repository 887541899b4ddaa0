#pragma once

#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "platform/system/MacTypes.h"

#include <array>
#include <optional>

// The arrangement of the shell's windows as arithmetic on their rectangles (global screen
// pixels): the application reads the windows' geometries, arranges them here and applies
// the result. Nothing here asks the window system where a window really is, since a
// compositor may place windows where it likes.
class UWindowArrangement
{
public:
    enum EWindow
    {
        kToolbar,
        kInfo,
        kColorPalette,
        kLayerPalette,
        kRailsetPalette,
        kWorksheet,
        kWindowCount
    };

    struct SWindows
    {
        // Absent: the window does not exist.
        std::array<std::optional<SWindowGeometry>, kWindowCount> geometry;
        // The visibility preferences (the worksheet's is not used).
        std::array<bool, kWindowCount> shown{};
        bool horizontalPalette = true;

        // The window exists and its preference shows it.
        bool IsShown(EWindow window) const { return geometry[window].has_value() && shown[window]; }
    };

    // The palettes and the toolbar: the toolbar along the top, the information window and
    // the colour and layer palettes down the right edge below one another, the railset
    // palette along the bottom (horizontal) or below the others (vertical).
    static void ArrangePalettes(const SRect32& available, SWindows& io);
    // The railset palette's size for its orientation: as wide as the information window and
    // 25 pixels high (or its minimum), or the width of the screen.
    static SWindowGeometry SizeRailsetPalette(const SRect32& available, const SWindows& windows);
    // The worksheet window fills the screen less the space of the shown floating windows.
    static void FitWorksheet(const SRect32& available, SWindows& io);
    // The window moved to the stored position (its content's top-left corner), unless the
    // stored bounds are empty (bottom + right not above 0) or the window would then not lie
    // wholly inside the screen; then the window as it is.
    static SWindowGeometry RestoredPlace(const SRect32& available, const SWindowGeometry& window, const Rect& stored);
};
