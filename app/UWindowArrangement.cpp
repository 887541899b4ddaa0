#include "app/UWindowArrangement.h"

#include <algorithm>
#include <initializer_list>

namespace
{
using VKU = VKUWindowPositioning;
using EWindow = UWindowArrangement::EWindow;

constexpr int kToolbarMargin = -2;
constexpr int kPaletteMargin = 5;
constexpr int kWorksheetMargin = 2;
constexpr int kVerticalPaletteHeight = 25;

// Of the windows, in order, the last one shown; null when none is.
const SWindowGeometry* LastShown(const UWindowArrangement::SWindows& windows, std::initializer_list<EWindow> order)
{
    const SWindowGeometry* last = nullptr;
    for (EWindow window : order) {
        if (windows.IsShown(window)) {
            last = &*windows.geometry[window];
        }
    }
    return last;
}

const SWindowGeometry* FirstShown(const UWindowArrangement::SWindows& windows, std::initializer_list<EWindow> order)
{
    for (EWindow window : order) {
        if (windows.IsShown(window)) {
            return &*windows.geometry[window];
        }
    }
    return nullptr;
}

SWindowGeometry AtRightTop(const SRect32& available, const SWindowGeometry& window)
{
    return VKU::MoveWindowToScreenEdges(available, window, VKU::kEdgeRight | VKU::kEdgeTop, kPaletteMargin);
}

// At the top right, then below the reference when there is one.
SWindowGeometry Stacked(const SRect32& available, const SWindowGeometry& window, const SWindowGeometry* above)
{
    SWindowGeometry placed = AtRightTop(available, window);
    if (above != nullptr) {
        placed = VKU::PlaceWindowBeside(placed, above->structure, VKU::kSideBelow, kPaletteMargin, VKU::kModeMove);
    }
    return placed;
}
} // namespace

SWindowGeometry UWindowArrangement::SizeRailsetPalette(const SRect32& available, const SWindows& windows)
{
    const SWindowGeometry& palette = *windows.geometry[kRailsetPalette];
    if (windows.horizontalPalette) {
        return VKU::StretchWindowToScreenWidth(available, palette, kPaletteMargin);
    }
    const std::int32_t width =
        windows.geometry[kInfo] ? windows.geometry[kInfo]->content.Width() : palette.content.Width();
    const std::int32_t height = std::max(kVerticalPaletteHeight, palette.minimumContent.height);
    return VKU::ResizeContent(palette, width, height);
}

void UWindowArrangement::ArrangePalettes(const SRect32& available, SWindows& io)
{
    auto& geometry = io.geometry;
    if (geometry[kToolbar]) {
        geometry[kToolbar] =
            VKU::MoveWindowToScreenEdges(available, *geometry[kToolbar], VKU::kEdgeTop, kToolbarMargin);
        geometry[kToolbar] = VKU::StretchWindowToScreenWidth(available, *geometry[kToolbar], kToolbarMargin);
    }
    if (geometry[kRailsetPalette]) {
        geometry[kRailsetPalette] = SizeRailsetPalette(available, io);
    }
    if (geometry[kInfo]) {
        geometry[kInfo] = Stacked(available, *geometry[kInfo], LastShown(io, {kToolbar}));
    }
    if (geometry[kColorPalette]) {
        geometry[kColorPalette] = Stacked(available, *geometry[kColorPalette], LastShown(io, {kToolbar, kInfo}));
    }
    if (geometry[kLayerPalette]) {
        geometry[kLayerPalette] =
            Stacked(available, *geometry[kLayerPalette], LastShown(io, {kToolbar, kInfo, kColorPalette}));
    }
    if (geometry[kRailsetPalette]) {
        geometry[kRailsetPalette] =
            io.horizontalPalette
                ? VKU::MoveWindowToScreenEdges(available, *geometry[kRailsetPalette], VKU::kEdgeBottom, kPaletteMargin)
                : Stacked(available, *geometry[kRailsetPalette],
                          LastShown(io, {kToolbar, kInfo, kColorPalette, kLayerPalette}));
    }
}

void UWindowArrangement::FitWorksheet(const SRect32& available, SWindows& io)
{
    if (!io.geometry[kWorksheet]) {
        return;
    }
    SWindowGeometry worksheet = VKU::FillScreenWithWindow(available, *io.geometry[kWorksheet], kWorksheetMargin);
    auto shrinkBeside = [&worksheet](const SWindowGeometry& reference, int side) {
        worksheet = VKU::PlaceWindowBeside(worksheet, reference.structure, side, kPaletteMargin, VKU::kModeShrink);
    };
    if (io.IsShown(kToolbar)) {
        shrinkBeside(*io.geometry[kToolbar], VKU::kSideBelow);
    }
    const bool paletteShown = io.IsShown(kRailsetPalette);
    if (paletteShown && !io.horizontalPalette) {
        shrinkBeside(*io.geometry[kRailsetPalette], VKU::kSideLeft);
    } else {
        if (const SWindowGeometry* right = FirstShown(io, {kInfo, kColorPalette, kLayerPalette})) {
            shrinkBeside(*right, VKU::kSideLeft);
        }
        if (paletteShown) {
            shrinkBeside(*io.geometry[kRailsetPalette], VKU::kSideAbove);
        }
    }
    io.geometry[kWorksheet] = worksheet;
}

SWindowGeometry UWindowArrangement::RestoredPlace(const SRect32& available, const SWindowGeometry& window,
                                                  const Rect& stored)
{
    if (stored.bottom + stored.right <= 0) {
        return window;
    }
    const std::int32_t dh = stored.left - window.content.left;
    const std::int32_t dv = stored.top - window.content.top;
    SWindowGeometry moved = window;
    for (SRect32* rect : {&moved.structure, &moved.content}) {
        rect->left += dh;
        rect->right += dh;
        rect->top += dv;
        rect->bottom += dv;
    }
    return VKU::IsWindowInsideScreen(available, moved) ? moved : window;
}
