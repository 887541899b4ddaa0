/*
 * Checks the window arrangement as pure arithmetic on rectangles, with no real windows. A helper
 * builds a set of six window geometries with their shown flags; ArrangePalettes then moves the
 * floating windows in that set, and FitWorksheet gives the worksheet the space they leave, so the
 * two are called in that order. Rectangles are written top, left, bottom, right, and the expected
 * values are frames, which include title bar and borders. The last test covers RestoredPlace,
 * which decides by itself whether a stored position may be used.
 */
#include "app/UWindowArrangement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
using A = UWindowArrangement;

// A screen of 1600 x 1000 whose top 20 pixels are the menu bar; windows with a 22-pixel
// title bar and 1-pixel borders.
constexpr SRect32 kScreen{20, 0, 1000, 1600};

// The content starts at 0,0 and the frame reaches 22 above it and 1 beyond the other sides, so a
// frame is 23 higher and 2 wider than its content: 100 x 200 becomes 123 x 202.
SWindowGeometry Window(std::int32_t height, std::int32_t width)
{
    const SRect32 content{0, 0, height, width};
    return SWindowGeometry{{-22, -1, height + 1, width + 1}, content, {20, 20}};
}

A::SWindows Windows(bool horizontalPalette, std::initializer_list<A::EWindow> hidden)
{
    A::SWindows windows;
    windows.geometry[A::kToolbar] = Window(40, 600);
    windows.geometry[A::kInfo] = Window(100, 200);
    windows.geometry[A::kColorPalette] = Window(80, 200);
    windows.geometry[A::kLayerPalette] = Window(120, 200);
    windows.geometry[A::kRailsetPalette] = Window(60, 400);
    windows.geometry[A::kWorksheet] = Window(500, 700);
    windows.shown.fill(true);
    // A hidden window keeps its geometry and loses only its flag, unlike a missing one, whose
    // geometry is empty.
    for (A::EWindow window : hidden) {
        windows.shown[window] = false;
    }
    windows.horizontalPalette = horizontalPalette;
    return windows;
}

struct SCase
{
    std::string name;
    A::SWindows windows;
    // Expected frames (structure bounds) after arranging and fitting the worksheet.
    std::vector<std::pair<A::EWindow, SRect32>> frames;
};

TEST(ViewArrangement, FloatingWindowsStackDownTheRightAndTheWorksheetTakesTheRest)
{
    // Floating windows keep 5 pixels from each other and from the screen's edge. In the first case
    // the toolbar ends at 81, so the information window starts at 86 and, 123 high, ends at 209;
    // the colour palette follows at 214. The worksheet stops 5 short of its neighbours, at 1393 -
    // 5 = 1388 and 912 - 5 = 907, but only 2 short of a free screen edge, as in 998 and 1598.
    // Windows left out of a list are not checked.
    const SCase cases[] = {
        {"all shown, horizontal palette",
         Windows(true, {}),
         {{A::kToolbar, {18, -2, 81, 1602}},
          {A::kInfo, {86, 1393, 209, 1595}},
          {A::kColorPalette, {214, 1393, 317, 1595}},
          {A::kLayerPalette, {322, 1393, 465, 1595}},
          {A::kRailsetPalette, {912, 5, 995, 1595}},
          {A::kWorksheet, {86, 2, 907, 1388}}}},
        {"toolbar hidden: the palettes start at the top",
         Windows(true, {A::kToolbar}),
         {{A::kInfo, {25, 1393, 148, 1595}},
          {A::kColorPalette, {153, 1393, 256, 1595}},
          {A::kLayerPalette, {261, 1393, 404, 1595}},
          {A::kWorksheet, {22, 2, 907, 1388}}}},
        {"information window hidden: the colour palette goes below the toolbar",
         Windows(true, {A::kInfo}),
         {{A::kColorPalette, {86, 1393, 189, 1595}}, {A::kLayerPalette, {194, 1393, 337, 1595}}}},
        {"only the layer palette shown",
         Windows(true, {A::kToolbar, A::kInfo, A::kColorPalette, A::kRailsetPalette}),
         {{A::kLayerPalette, {25, 1393, 168, 1595}}, {A::kWorksheet, {22, 2, 998, 1388}}}},
        {"only the horizontal palette beside the toolbar",
         Windows(true, {A::kInfo, A::kColorPalette, A::kLayerPalette}),
         {{A::kWorksheet, {86, 2, 907, 1598}}}},
        {"vertical palette: as wide as the information window, below the layer palette",
         Windows(false, {}),
         {{A::kRailsetPalette, {470, 1393, 518, 1595}}, {A::kWorksheet, {86, 2, 998, 1388}}}},
        {"vertical palette hidden: the worksheet keeps left of the information window",
         Windows(false, {A::kRailsetPalette}),
         {{A::kWorksheet, {86, 2, 998, 1388}}}},
        {"vertical palette alone",
         Windows(false, {A::kToolbar, A::kInfo, A::kColorPalette, A::kLayerPalette}),
         {{A::kRailsetPalette, {25, 1393, 73, 1595}}, {A::kWorksheet, {22, 2, 998, 1388}}}},
    };
    // Taken by value, because the arranging changes the windows in place and the table is const.
    for (SCase c : cases) {
        SCOPED_TRACE(c.name);
        A::ArrangePalettes(kScreen, c.windows);
        // Must come second: the worksheet's edges are derived from where the palettes now stand.
        A::FitWorksheet(kScreen, c.windows);
        for (const auto& [window, frame] : c.frames) {
            SCOPED_TRACE(static_cast<int>(window));
            EXPECT_EQ(c.windows.geometry[window]->structure, frame);
        }
    }
}

TEST(ViewArrangement, AMissingWindowIsSkippedAndCountsAsHidden)
{
    A::SWindows windows = Windows(true, {});
    // Empties the entry while its shown flag stays true, so the missing geometry alone must make
    // the window be skipped. The colour palette then moves up to 86, right below the toolbar.
    windows.geometry[A::kInfo].reset();
    A::ArrangePalettes(kScreen, windows);
    A::FitWorksheet(kScreen, windows);
    EXPECT_FALSE(windows.geometry[A::kInfo].has_value());
    EXPECT_EQ(windows.geometry[A::kColorPalette]->structure, (SRect32{86, 1393, 189, 1595}));
    // The worksheet keeps left of the first shown palette, the colour palette.
    EXPECT_EQ(windows.geometry[A::kWorksheet]->structure, (SRect32{86, 2, 907, 1388}));
}

TEST(ViewArrangement, ContentFollowsTheFrame)
{
    A::SWindows windows = Windows(true, {});
    A::ArrangePalettes(kScreen, windows);
    A::FitWorksheet(kScreen, windows);
    // Each entry is dereferenced without a test, so this needs a set in which no window is
    // missing. It includes the windows that were resized, whose content must change along with the
    // frame.
    for (const auto& geometry : windows.geometry) {
        EXPECT_EQ(geometry->content.top - geometry->structure.top, 22);
        EXPECT_EQ(geometry->structure.right - geometry->content.right, 1);
    }
}

TEST(ViewArrangement, AStoredPlaceIsTakenOnlyWhenTheWindowStaysOnTheScreen)
{
    const SWindowGeometry window{{78, 99, 201, 301}, {100, 100, 200, 300}, {20, 20}};
    struct SRestore
    {
        const char* name;
        Rect stored;
        SRect32 frame;
    };
    // The stored rectangle is the content's, and the frame derived from it decides. A content top
    // of 30 puts the frame at 30 - 22 = 8, under the menu bar that ends at 20, so the window stays
    // where it was. A content corner at 999, 1599 gives a frame ending at 1000, 1600, exactly on
    // the screen's edge, which is still accepted.
    const SRestore cases[] = {
        {"all zeros", Rect{0, 0, 0, 0}, window.structure},
        {"bottom + right not above 0", Rect{-100, -300, -10, 10}, window.structure},
        {"inside", Rect{300, 500, 400, 700}, {278, 499, 401, 701}},
        {"title bar under the menu bar", Rect{30, 500, 130, 700}, window.structure},
        {"past the right edge", Rect{300, 1500, 400, 1700}, window.structure},
        {"touching the bottom right corner", Rect{899, 1399, 999, 1599}, {877, 1398, 1000, 1600}},
    };
    for (const SRestore& c : cases) {
        SCOPED_TRACE(c.name);
        const SWindowGeometry placed = A::RestoredPlace(kScreen, window, c.stored);
        EXPECT_EQ(placed.structure, c.frame);
        // Holds in both outcomes: the accepted rectangles are 200 wide, as is the window's own
        // content, while the stored widths of 0 and 310 are among those refused.
        EXPECT_EQ(placed.content.Width(), 200);
    }
}
} // namespace
