/*
 * Checks text measurement and the choice of outline attributes without depending on real fonts. A
 * measurer with fixed numbers is installed for the whole process, and MeasureText draws on it, so
 * expected sizes follow from counting characters and lines.
 */
#include "importer/model/UCocoaDrawing/UCocoaDrawing.h"

#include "platform/framework/ITextMeasurer.h"

#include <gtest/gtest.h>

namespace
{
// Ten pixels a character, lines twelve pixels apart, whatever the font.
class CFixedMeasurer : public ITextMeasurer
{
public:
    double TextWidth(std::string_view text, const STextStyle&) override { return 10.0 * double(text.size()); }
    // The three values add up to 12, the line height behind the expected heights.
    SFontMetrics FontMetrics(const STextStyle&) override { return {9.0, 3.0, 0.0}; }
};

// Uninstalls the measurer when the scope ends, even after a failed assertion. It must be declared
// after the measurer, so that it is destroyed first and no pointer to a dead object stays
// installed.
class StInstalledMeasurer
{
public:
    explicit StInstalledMeasurer(ITextMeasurer& measurer) { TextMeasurer::Install(&measurer); }
    ~StInstalledMeasurer() { TextMeasurer::Install(nullptr); }
};
} // namespace

TEST(UCocoaDrawing, MeasuresThroughTheInstalledMeasurer)
{
    CFixedMeasurer fixed;
    StInstalledMeasurer installed(fixed);
    const STextStyle font{"Gill Sans", 14.0, 0};
    struct Case
    {
        const char* text;
        double width;
        double height;
    };
    // The width is that of the longest line. The third text has lines of 2, 4 and 1 characters,
    // with \r\n as one break, giving 40 by 36. A lone \n separates two empty lines, hence 24.
    const Case cases[] = {
        {"", 0, 0},    {"Bahnhof", 70, 12}, {"ab\rabcd\r\nx", 40, 36}, {"a long line that never wraps", 280, 12},
        {"\n", 0, 24},
    };
    for (const Case& c : cases) {
        const CGSize size = UCocoaDrawing::MeasureText(c.text, font);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.text;
        EXPECT_DOUBLE_EQ(size.height, c.height) << c.text;
        // A stroke width must leave the measured size unchanged.
        const CGSize outlined = UCocoaDrawing::MeasureText(c.text, font, 3.0);
        EXPECT_DOUBLE_EQ(outlined.width, c.width) << c.text;
        EXPECT_DOUBLE_EQ(outlined.height, c.height) << c.text;
    }
}

TEST(UCocoaDrawing, OutlineOnlyWithAColourAndAStrokeWiderThanATenth)
{
    const STextStyle font{"Gill Sans", 9.0, kFaceBold};
    const CColor red(1, 0, 0, 1);
    const CColor blue(0, 0, 1, 1);
    struct Case
    {
        std::optional<CColor> outline;
        double strokeWidth;
        bool stroked;
    };
    // The limit applies to the size of the stroke without its sign, and 0.1 itself is still too
    // thin.
    const Case cases[] = {
        {blue, 2.0, true},   {blue, -0.5, true}, {blue, 0.1, false},
        {blue, -0.1, false}, {blue, 0.0, false}, {std::nullopt, 2.0, false},
    };
    for (const Case& c : cases) {
        const STextAttributes attributes =
            UCocoaDrawing::CreateAttributesForTextColor(red, font, c.outline, c.strokeWidth);
        EXPECT_EQ(attributes.font, font);
        EXPECT_EQ(attributes.foreground, red);
        EXPECT_EQ(attributes.strokeColor.has_value(), c.stroked) << c.strokeWidth;
        EXPECT_EQ(attributes.strokeWidth.has_value(), c.stroked) << c.strokeWidth;
        if (c.stroked) {
            EXPECT_EQ(*attributes.strokeColor, blue);
            // The sign is turned round, so 2.0 is stored as -2.0. In AppKit's convention a
            // negative width fills the letters as well as stroking them.
            EXPECT_DOUBLE_EQ(*attributes.strokeWidth, -c.strokeWidth);
        }
    }
}
