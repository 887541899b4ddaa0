/*
 * Maps a worksheet's scheme number to its two drawing colours through a fixed table. A number
 * outside the table still yields usable colours, and a process-wide flag limits the alert for it
 * to the first occurrence until the flag is reset.
 */
#include "ui/canvas/Painters/UColorScheme.h"

#include "foundation/VKUAlerts/VKUAlerts.h"

#include <array>
#include <atomic>
#include <cstdio>

namespace
{
struct SScheme
{
    RGBColor grid;
    RGBColor background;
};

// Indexed directly by scheme number, so the order of the rows matters; each row holds grid, then
// background.
constexpr std::array<SScheme, UColorScheme::kSchemeCount> kSchemes{{
    {{0x1100, 0x1100, 0x1100}, {0xFF00, 0xFF00, 0xFF00}},
    {{0xD000, 0xD000, 0xD000}, {0xFF00, 0xFF00, 0xFF00}},
    {{0xFF00, 0x9000, 0x9000}, {0xFF00, 0xFF00, 0xE000}},
    {{0xA000, 0xA000, 0xA000}, {0xFF00, 0xFF00, 0xFF00}},
}};

// A damaged layout's scheme would otherwise alert at every repaint.
std::atomic<bool> sUnknownReported = false;
} // namespace

bool UColorScheme::GetSchemeColors(int scheme, RGBColor& grid, RGBColor& background)
{
    const bool known = scheme >= 0 && scheme < kSchemeCount;
    // The exchange sets the flag and reads its old value in one step, so two threads cannot both
    // raise the alert. For a known scheme it is not reached and the flag stays as it is.
    if (!known && !sUnknownReported.exchange(true)) {
        char text[80];
        std::snprintf(text, sizeof text, "Unsupported color scheme %02d for current worksheet.", scheme);
        VKUAlerts::ShowInternalError(text);
    }
    const SScheme& colours = kSchemes[known ? std::size_t(scheme) : 0];
    grid = colours.grid;
    background = colours.background;
    return known;
}

void UColorScheme::ResetForTesting()
{
    sUnknownReported = false;
}
