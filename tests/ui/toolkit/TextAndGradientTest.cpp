/*
 * Draws the gradient view, the text routines and the large string pane on white canvases and
 * judges them by their grey levels. A view drawn without a port lands on the canvas made before
 * it, so each canvas is created ahead of its Draw call. Text is mostly checked by counting dark
 * pixels within rectangles, which leaves room for small differences in how glyphs are rendered.
 * Only the font substitution test compares two pictures pixel by pixel.
 */
#include "ui/toolkit/ToolkitPixels.h"

#include "platform/framework/ITextMeasurer.h"
#include "ui/toolkit/controls/CLargeStringPane.h"
#include "ui/toolkit/drawing/UTextDrawing.h"
#include "ui/toolkit/toolbar/CGradientView.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int Grey8(double grey)
{
    // Takes a grey from 0 to 1; the added 0.5 rounds to the nearest step, so 0.5 gives 128 and not
    // 127.
    return int(grey * 255.0 + 0.5);
}

// Pixels darker than half grey in a rectangle.
int CountDark(CToolkitPixels& pixels, const SRect32& r)
{
    int dark = 0;
    // Bottom and right are exclusive, and SRect32 lists top, left, bottom, right: {30, 0, 49, 240}
    // covers rows 30 to 48.
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        for (std::int32_t x = r.left; x < r.right; ++x) {
            dark += qGray(pixels.Pixel(x, y)) < 0x80 ? 1 : 0;
        }
    }
    return dark;
}
} // namespace

TEST(GradientView, DrawsItsBandsInItsOwnCoordinatesWhereverItLies)
{
    // Two offsets, so bands drawn in the canvas's coordinates instead of the view's would be
    // caught.
    for (SPoint32 at : {SPoint32{0, 70}, SPoint32{20, 30}}) {
        SCOPED_TRACE(at.v);
        CToolkitPixels pixels(260, 120);
        CGradientView view(SPaneInfo{CGradientView::kStatusPaneID, 200, 50, true, true, {}, at.h, at.v}, SViewInfo{});
        view.Draw(nullptr);
        // One column halfway across the 200 pixel width stands for the whole row.
        const std::int32_t x = at.h + 100;
        auto grey = [&](std::int32_t y) { return qGray(pixels.Pixel(x, y)); };
        // Rows 0 to 29 of the view shade from the top grey to the low one, rows 30 to 48 stay at
        // the low grey, and row 49 is the edge. With the view at 70 these are canvas rows 70 to
        // 99, 100 to 118 and 119.
        EXPECT_NEAR(grey(at.v), Grey8(CGradientView::kTopGrey), 2);
        EXPECT_NEAR(grey(at.v + 29), Grey8(CGradientView::kLowGrey), 2);
        EXPECT_GT(grey(at.v + 10), grey(at.v + 20)); // darker downwards
        for (std::int32_t y = at.v + 30; y < at.v + 49; ++y) {
            EXPECT_NEAR(grey(y), Grey8(CGradientView::kLowGrey), 1) << y;
        }
        EXPECT_NEAR(grey(at.v + 49), Grey8(CGradientView::kEdgeGrey), 1);
        // Nothing outside the view.
        if (at.v > 0) {
            EXPECT_EQ(grey(at.v - 1), 255);
        }
        // The view ends at column at.h + 199, so this pixel lies just to the right of it.
        EXPECT_EQ(qGray(pixels.Pixel(at.h + 201, at.v + 40)), 255);
    }
}

TEST(GradientView, KeepsAtMost255CharactersAndEngravesThemInTheLowBand)
{
    CGradientView view(SPaneInfo{CGradientView::kStatusPaneID, 240, 50}, SViewInfo{});
    view.SetText(std::string(300, 'x'));
    EXPECT_EQ(view.GetText(), std::string(255, 'x'));

    CToolkitPixels pixels(240, 50);
    view.SetText("Snapped 3 joints");
    view.Draw(nullptr);
    EXPECT_GT(CountDark(pixels, SRect32{30, 0, 49, 240}), 20);
    // The gradient itself is never darker than half grey in these rows, so a dark pixel here would
    // be text out of its band.
    EXPECT_EQ(CountDark(pixels, SRect32{0, 0, 28, 240}), 0);
    // The light copy lies left of the text's first stroke.
    EXPECT_EQ(CountDark(pixels, SRect32{30, 0, 49, 9}), 0);
}

TEST(TextDrawing, RotatesOnlyForPositiveAnglesAndMeasuresWithoutDrawing)
{
    const std::int32_t font = UTextDrawing::FindFontID("DejaVu Sans");
    ASSERT_NE(font, 0);
    const SRect32 box{100, 100, 140, 300};
    const SRect32 plain = UTextDrawing::DrawTextBox("Track", box, 18, font, nullptr, RGBColor{}, false, 0,
                                                    UTextDrawing::kDontDraw, UTextDrawing::kNoRotation);
    // A short word on one line is wider than tall; turned by 90 degrees it must be taller than
    // wide.
    EXPECT_GT(plain.Width(), plain.Height());
    const SRect32 turned =
        UTextDrawing::DrawTextBox("Track", box, 18, font, nullptr, RGBColor{}, false, 0, UTextDrawing::kDontDraw, 90.0);
    EXPECT_GT(turned.Height(), turned.Width());
    // A negative angle is treated as no rotation, so the rectangle equals the plain one.
    EXPECT_EQ(UTextDrawing::DrawTextBox("Track", box, 18, font, nullptr, RGBColor{}, false, 0, UTextDrawing::kDontDraw,
                                        -45.0),
              plain);

    // Only top 10 and left 20 are given; measuring fills in the far sides. Empty text leaves the
    // rectangle empty but keeps its left at 20.
    SRect32 measured{10, 20, 0, 0};
    UTextDrawing::MeasureText("", measured, 12, font, false, 0);
    EXPECT_TRUE(measured.IsEmpty());
    EXPECT_EQ(measured.left, 20);
    measured = SRect32{10, 20, 0, 0};
    UTextDrawing::MeasureText("Track", measured, 18, font, false, 0);
    EXPECT_EQ(measured.Width(), plain.Width());

    // Drawn into a port: what it covers, and nothing for the measuring flag.
    CToolkitPixels pixels(200, 100);
    UTextDrawing::DrawText("Track", SRect32{10, 10, 60, 190}, 18, font, &pixels.Port(), RGBColor{}, true, 0);
    EXPECT_GT(CountDark(pixels, SRect32{10, 10, 40, 100}), 30);
    CToolkitPixels untouched(200, 100);
    // A real port is passed this time, so it is the flag alone that keeps the canvas white.
    UTextDrawing::DrawTextBox("Track", SRect32{10, 10, 60, 190}, 18, font, &untouched.Port(), RGBColor{}, false, 0,
                              UTextDrawing::kDontDraw, UTextDrawing::kNoRotation);
    EXPECT_EQ(CountDark(untouched, SRect32{0, 0, 100, 200}), 0);
}

TEST(TextDrawing, ThemeFontsAndLucidaGrandeDrawInDejaVuSans)
{
    // 0 is the answer for a family that is not known, and likewise for an unknown theme font
    // below.
    EXPECT_EQ(UTextDrawing::FindFontID("No Such Family 42"), 0);
    const std::int32_t lucida = UTextDrawing::FindFontID("Lucida Grande");
    EXPECT_NE(lucida, 0);
    EXPECT_EQ(UTextDrawing::GetThemeFontID(0), lucida);
    EXPECT_EQ(UTextDrawing::GetThemeFontID(101), lucida);
    EXPECT_EQ(UTextDrawing::GetThemeFontID(7777), 0);
    EXPECT_EQ(UTextDrawing::GetThemeFontSize(1), 11);
    EXPECT_EQ(UTextDrawing::GetThemeFontSize(7777), 0);

    // With the real family installed the two pictures would rightly differ, so the comparison only
    // makes sense without it.
    if (TextMeasurer::Get().IsFamilyInstalled("Lucida Grande")) {
        GTEST_SKIP() << "the machine has the family itself";
    }
    CToolkitPixels asLucida(200, 40);
    CToolkitPixels asDejaVu(200, 40);
    // Text, size and position are the same on both canvases, so the font is the only thing that
    // could make a pixel differ.
    UTextDrawing::DrawText("Quorvel 123", SRect32{5, 5, 35, 195}, 14, lucida, &asLucida.Port(), RGBColor{}, false, 0);
    UTextDrawing::DrawText("Quorvel 123", SRect32{5, 5, 35, 195}, 14, UTextDrawing::FindFontID("DejaVu Sans"),
                           &asDejaVu.Port(), RGBColor{}, false, 0);
    int differing = 0;
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 200; ++x) {
            differing += asLucida.Pixel(x, y) != asDejaVu.Pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Two blank canvases would also match, so this makes sure that text was drawn.
    EXPECT_GT(CountDark(asLucida, SRect32{0, 0, 40, 200}), 30);
}

TEST(LargeStringPane, DrawsItsTextGreyAndLarge)
{
    CToolkitPixels pixels(300, 60);
    CLargeStringPane pane(SPaneInfo{1, 300, 60}, "No layout");
    pane.Draw(nullptr);
    int grey = 0;
    for (std::int32_t y = 0; y < 60; ++y) {
        for (std::int32_t x = 0; x < 300; ++x) {
            QRgb p = pixels.Pixel(x, y);
            // Counts greys from 152 to 168, which leaves out the white ground and anything near
            // black. Needing more than 50 such pixels asks for strokes thick enough to show their
            // full colour.
            grey += qGray(p) >= 0x98 && qGray(p) <= 0xA8 ? 1 : 0;
        }
    }
    EXPECT_GT(grey, 50);
}
