// The railset palette and the view in the running program: a piece dragged from the palette
// onto a free end joins it and shows its rails; Fit Worksheet shows the whole sheet from its
// origin.
#include "program_driver/ProgramDriver.h"
#include "program_xcb/RailsetPalette.h"
#include "program_xcb/SavedLayout.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace PaletteAndFitTests
{
// One S230 of the bundled H0 library with a free end at (520, 200 and a bit), on a sheet of
// 300 x 200 cm, shown at zoom 1.25 in colour scheme 2.
constexpr const char* kFixture = "free_end_v5.wkst";
constexpr double kSheetWidth = 3000.0;
constexpr double kSheetHeight = 2000.0;
constexpr int kColorScheme = 2;
constexpr double kS230 = RailsetPalette::kFirstPieceLength;

class PaletteAndFitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
        const std::optional<SSavedLayout> fixture = ReadSavedLayout(TestDataPath(std::string("layouts/") + kFixture));
        ASSERT_TRUE(fixture.has_value());
        ASSERT_EQ(fixture->elements.size(), 1u);
        ASSERT_EQ(fixture->elements[0].ends.size(), 2u);
        mFixture = *fixture;
        ASSERT_TRUE(mDriver.Start(kFixture).has_value()) << mDriver.Report("no window names the layout");
        ASSERT_TRUE(mDriver.CanvasOrigin(kColorScheme).has_value()) << mDriver.Report("the canvas did not show");
    }

    void TearDown() override
    {
        EXPECT_PROGRAM_WELL(mDriver);
        mDriver.Quit();
    }

    // The free end of the fixture's piece.
    CPoint FreeEnd() const
    {
        const std::vector<CPoint>& ends = mFixture.elements[0].ends;
        return ends[0].x > ends[1].x ? ends[0] : ends[1];
    }

    // The palette's first piece (S230) dragged so that its left end lies a pixel right of the
    // free end.
    testing::AssertionResult DragTheFirstPieceToTheFreeEnd()
    {
        const CPoint freeEnd = FreeEnd();
        return RailsetPalette::DragTheFirstPieceTo(mDriver,
                                                   mDriver.AtMillimetres(freeEnd.x, freeEnd.y) +
                                                       QPoint(int(kS230 * CProgramDriver::kFixtureZoom / 2.0) + 1, 0));
    }

    CProgramDriver mDriver;
    SSavedLayout mFixture;
};

// The palette holds the piece by the middle of its box, its left end half a length to the
// left: dropped so that end lies a pixel right of the free end, the piece lands joined to it,
// in line.
TEST_F(PaletteAndFitTest, APieceDraggedFromThePaletteOntoAFreeEndJoinsIt)
{
    ASSERT_TRUE(DragTheFirstPieceToTheFreeEnd());
    const CPoint freeEnd = FreeEnd();

    ASSERT_TRUE(mDriver.SaveAndWait()) << mDriver.Report("the layout was not saved");
    const std::optional<SSavedLayout> saved = ReadSavedLayout(mDriver.LayoutPath());
    ASSERT_TRUE(saved.has_value()) << mDriver.Report("the saved layout does not read");
    ASSERT_EQ(saved->elements.size(), 2u) << mDriver.Report("no piece was dropped");
    const SSavedElement& added = saved->elements[1];
    EXPECT_EQ(added.name, "S230");
    ASSERT_EQ(added.ends.size(), 2u);
    const bool firstAtEnd = SSavedLayout::Same(added.ends[0], freeEnd);
    EXPECT_TRUE(firstAtEnd || SSavedLayout::Same(added.ends[1], freeEnd))
        << mDriver.Report("the piece did not snap: its ends at (" + std::to_string(added.ends[0].x) + ", " +
                          std::to_string(added.ends[0].y) + ") and (" + std::to_string(added.ends[1].x) + ", " +
                          std::to_string(added.ends[1].y) + "), the free end at (" + std::to_string(freeEnd.x) + ", " +
                          std::to_string(freeEnd.y) + ")");
    // Turned to continue the track: its far end straight on, a length further.
    const CPoint& far = added.ends[firstAtEnd ? 1 : 0];
    EXPECT_NEAR(far.x, freeEnd.x + kS230, 0.05);
    EXPECT_NEAR(far.y, freeEnd.y, 0.05);
}

// In a fresh profile a piece from the palette is filled with the palette's first colour: its
// black rails show on it. Across the new piece, once it is no longer selected, its trackbed
// is mostly light and its rails are dark lines (it was one black band).
TEST_F(PaletteAndFitTest, APieceFromThePaletteInAFreshProfileShowsItsRails)
{
    ASSERT_TRUE(DragTheFirstPieceToTheFreeEnd());
    const CPoint freeEnd = FreeEnd();
    // A click on the empty sheet below: the piece is drawn as it is, not as the selection.
    mDriver.Click(mDriver.AtMillimetres(freeEnd.x + kS230 / 2.0, freeEnd.y + 150.0));
    mDriver.WaitUntilHandled();
    // Clear of the name in its middle and the height at its end.
    const QPoint across = mDriver.AtMillimetres(freeEnd.x + kS230 * 0.3, freeEnd.y);
    // The H0 trackbed is 32 mm wide.
    const int halfBed = int(12.0 * CProgramDriver::kFixtureZoom);
    int light = 0;
    int dark = 0;
    std::string column;
    mDriver.WaitUntil([&] {
        const QImage shot = mDriver.Screenshot();
        light = 0;
        dark = 0;
        column.clear();
        for (int dy = -halfBed; dy <= halfBed; ++dy) {
            const int lightness = shot.pixelColor(across.x(), across.y() + dy).lightness();
            light += lightness > 150 ? 1 : 0;
            dark += lightness < 80 ? 1 : 0;
            column += std::to_string(lightness) + " ";
        }
        return light > halfBed && dark >= 2;
    });
    EXPECT_GT(light, halfBed) << mDriver.Report("the new piece's trackbed is not light: " + column);
    EXPECT_GE(dark, 2) << mDriver.Report("no rails show on the new piece: " + column);
    // Saved, so that Ctrl+Q asks nothing.
    EXPECT_TRUE(mDriver.SaveAndWait()) << mDriver.Report("the layout was not saved");
}

// What a screenshot of the canvas shows of the sheet: its size in pixels from the origin
// (the first run of the sheet's colour), and the colour beyond its right edge.
struct SSheetOnScreen
{
    QPoint origin;
    int width = 0;
    int height = 0;
    QColor beyond;
};

SSheetOnScreen MeasureSheet(const QImage& shot, QPoint origin, const QColor& sheet)
{
    SSheetOnScreen measured{origin, 0, 0, {}};
    const int row = origin.y() + 5;
    int x = origin.x();
    while (x < shot.width() && shot.pixelColor(x, row) == sheet) {
        ++x;
    }
    measured.width = x - origin.x();
    measured.beyond = x + 3 < shot.width() ? shot.pixelColor(x + 3, row) : QColor();
    const int column = origin.x() + 5;
    int y = origin.y();
    while (y < shot.height() && shot.pixelColor(column, y) == sheet) {
        ++y;
    }
    measured.height = y - origin.y();
    return measured;
}

// Ctrl+0 on a sheet of 300 x 200 cm: the sheet shows whole, its top-left at the canvas's
// top-left (no area outside the sheet above or left of it: the rulers start at 0), its right
// edge inside the canvas with the area outside the sheet beyond it, its four corners in the
// sheet's colour, and the top ruler's ticks at whole metres of the sheet.
TEST_F(PaletteAndFitTest, FitWorksheetShowsTheWholeSheetFromItsOrigin)
{
    const std::optional<SXWindow> window = mDriver.Worksheet();
    ASSERT_TRUE(window.has_value());
    const QColor sheet = CProgramDriver::SchemeBackground(kColorScheme);
    ASSERT_TRUE(mDriver.KeyOn(*window, "ctrl+0"));
    // Drawn anew: the sheet's proportions show once the fit is on the screen.
    mDriver.WaitUntilHandled();
    SSheetOnScreen shown;
    QImage shot;
    std::optional<QPoint> origin;
    mDriver.WaitUntil(
        [&] {
            origin = mDriver.CanvasOrigin(kColorScheme, 0ms);
            if (!origin) {
                return false;
            }
            shot = mDriver.Screenshot();
            shown = MeasureSheet(shot, *origin, sheet);
            return std::abs(double(shown.width) / std::max(shown.height, 1) - kSheetWidth / kSheetHeight) <= 0.02;
        },
        kTestPatience, 100ms);
    ASSERT_TRUE(origin.has_value()) << mDriver.Report("the canvas shows no sheet");
    const std::string measured = "sheet of " + std::to_string(shown.width) + " x " + std::to_string(shown.height) +
                                 " pixels at " + std::to_string(shown.origin.x()) + ", " +
                                 std::to_string(shown.origin.y());
    ASSERT_GT(shown.height, 200) << mDriver.Report(measured);
    EXPECT_NEAR(double(shown.width) / shown.height, kSheetWidth / kSheetHeight, 0.02) << mDriver.Report(measured);
    EXPECT_LT(shown.origin.x() + shown.width, window->frame.right()) << measured;
    EXPECT_LE(shown.origin.y() + shown.height, window->frame.bottom()) << measured;
    EXPECT_TRUE(shown.beyond.isValid() && shown.beyond != sheet) << "right of the sheet: " << measured;

    const int right = shown.origin.x() + shown.width - 2;
    const int bottom = shown.origin.y() + shown.height - 2;
    for (const QPoint corner : {shown.origin + QPoint(1, 1), QPoint(right, shown.origin.y() + 1),
                                QPoint(shown.origin.x() + 1, bottom), QPoint(right, bottom)}) {
        EXPECT_EQ(shot.pixelColor(corner), sheet) << "corner " << corner.x() << ", " << corner.y() << "; " << measured;
    }
    // Left of the sheet up to the window's edge and above it up to the menu bar: rulers and
    // frame, no area outside the sheet.
    const QColor outside = shown.beyond;
    for (int x = window->frame.left(); x < shown.origin.x(); ++x) {
        EXPECT_NE(shot.pixelColor(x, shown.origin.y() + 20), outside)
            << "left of the sheet at " << x << "; " << measured;
    }
    for (int y = window->frame.top() + 24; y < shown.origin.y(); ++y) {
        EXPECT_NE(shot.pixelColor(shown.origin.x() + 20, y), outside) << "above the sheet at " << y << "; " << measured;
    }
    // The top ruler, just above the canvas: its long ticks (those of the labelled values)
    // stand at whole metres of the sheet, the first label "0" at the sheet's origin.
    const double perMillimetre = double(shown.width) / kSheetWidth;
    for (const double metres : {1.0, 2.0, 3.0}) {
        const int x = shown.origin.x() + int(std::lround(metres * 1000.0 * perMillimetre));
        bool tick = false;
        for (int y = shown.origin.y() - 9; y < shown.origin.y() - 3 && !tick; ++y) {
            const int ruler = shot.pixelColor(x - 15, y).lightness();
            for (int dx = -1; dx <= 1 && !tick; ++dx) {
                tick = shot.pixelColor(x + dx, y).lightness() < ruler - 40;
            }
        }
        EXPECT_TRUE(tick) << "no long ruler tick at " << metres << " m (x " << x << "); " << measured;
    }
}
} // namespace PaletteAndFitTests
