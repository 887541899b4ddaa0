#include "importer/model/UTextComponentBoundsCalculator/UTextComponentBoundsCalculator.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "platform/framework/ITextMeasurer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Ten pixels a character and lines twelve pixels apart; only "Gill Sans" is installed.
// Notes the font it measured last.
class CFixedBoundsMeasurer : public ITextMeasurer
{
public:
    double TextWidth(std::string_view text, const STextStyle& style) override
    {
        last = style;
        return 10.0 * double(text.size());
    }
    SFontMetrics FontMetrics(const STextStyle&) override { return {9.0, 3.0, 0.0}; }
    bool IsFamilyInstalled(std::string_view family) override { return family == "Gill Sans"; }

    STextStyle last;
};
} // namespace

TEST(UTextComponentBoundsCalculator, MeasuresTheTextInItsFontAndTurnsTheBox)
{
    CFixedBoundsMeasurer measurer;
    TextMeasurer::Install(&measurer);
    struct Case
    {
        const char* text;
        const char* font;
        double angle;
        double width;
        double height;
        const char* measuredIn;
    };
    const Case cases[] = {
        {"Bahnhof", "Gill Sans", 0.0, 70.0, 12.0, "Gill Sans"},
        {"Bahnhof", "Gill Sans", 90.0, 12.0, 70.0, "Gill Sans"},
        {"ab\rabcd", "Gill Sans", 0.0, 40.0, 24.0, "Gill Sans"},
        // A font the machine lacks: the system font of the same size.
        {"Bahnhof", "Nowhere Sans", 0.0, 70.0, 12.0, "Lucida Grande"},
        // UTF-8 is read as such ("ü" is one character), other bytes as Mac Roman.
        {"Gr\xC3\xBCne", "Gill Sans", 0.0, 50.0, 12.0, "Gill Sans"},
        {"Gr\x9F"
         "ne",
         "Gill Sans", 0.0, 50.0, 12.0, "Gill Sans"},
    };
    for (const Case& c : cases) {
        CTextBIG text;
        text.SetText(c.text);
        text.SetFontName(c.font);
        text.SetTextSize(14);
        DRect bounds{5.0, 5.0, 6.0, 6.0};
        UTextComponentBoundsCalculator::CalcBounds(text, bounds, c.angle);
        EXPECT_NEAR(bounds.left, 0.0, 1e-9) << c.text << " " << c.angle;
        EXPECT_NEAR(bounds.top, 0.0, 1e-9) << c.text << " " << c.angle;
        EXPECT_NEAR(bounds.right, c.width, 1e-9) << c.text << " " << c.angle;
        EXPECT_NEAR(bounds.bottom, c.height, 1e-9) << c.text << " " << c.angle;
        EXPECT_EQ(measurer.last.family, c.measuredIn) << c.text << " " << c.font;
        EXPECT_EQ(measurer.last.size, 14.0) << c.text;
    }
    TextMeasurer::Install(nullptr);
}
