#include "platform/framework/CRecordingDrawPort.h"
#include "platform/qt/CQtTextMeasurer.h"

#include <gtest/gtest.h>

TEST(QtTextMeasurer, MetricsAreSaneForTheInstalledFonts)
{
    CQtTextMeasurer m;
    STextStyle style{"DejaVu Sans", 18.0, 0};
    SFontMetrics fm = m.FontMetrics(style);
    EXPECT_GT(fm.ascent, fm.descent);
    EXPECT_GT(fm.descent, 0.0);
    EXPECT_GE(fm.LineHeight(), 18.0);
    EXPECT_LE(fm.LineHeight(), 27.0);

    double one = m.TextWidth("TEXT", style);
    EXPECT_GT(one, 18.0);
    EXPECT_LT(one, 4 * 18.0);
    EXPECT_NEAR(m.TextWidth("TEXTTEXT", style), 2 * one, 1.0);
    style.size = 36.0;
    EXPECT_NEAR(m.TextWidth("TEXT", style), 2 * one, 2.0) << "sizes are pixels, whatever the screen";
    style.size = 18.0;
    style.face = kFaceBold;
    EXPECT_GT(m.TextWidth("TEXT", style), one);
    EXPECT_DOUBLE_EQ(m.TextWidth("", style), 0.0);
    // Mac Roman bytes: 0x8A is a-diaeresis, one character wide, not two.
    EXPECT_NEAR(m.TextWidth("\x8A", style), m.TextWidth("a", style), 1.0);
}

TEST(QtTextMeasurer, AMissingFamilyIsSubstitutedOnlyForDrawing)
{
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Gill Sans"), "DejaVu Sans");
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Lucida Grande"), "DejaVu Sans");
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Courier"), "DejaVu Sans Mono");
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Times New Roman"), "DejaVu Serif");
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("DejaVu Serif"), "DejaVu Serif");

    CQtTextMeasurer m;
    EXPECT_TRUE(m.IsFamilyInstalled("DejaVu Sans"));
    EXPECT_FALSE(m.IsFamilyInstalled("Gill Sans"));
    EXPECT_FALSE(m.IsFamilyInstalled(""));
    STextStyle named{"Gill Sans", 12.0, kFaceItalic};
    STextStyle drawn{"DejaVu Sans", 12.0, kFaceItalic};
    EXPECT_DOUBLE_EQ(m.TextWidth("Station", named), m.TextWidth("Station", drawn));

    ITextMeasurer* previous = &TextMeasurer::Get();
    TextMeasurer::Install(&m);
    CRecordingDrawPort port;
    SRect32 extent = port.DrawTextBox("Station", {0, 0, 100, 200}, named, {0, 0, 0}, EJustification::Left);
    TextMeasurer::Install(previous);
    ASSERT_EQ(port.Records().size(), 1u);
    EXPECT_EQ(port.Records()[0].style.family, "Gill Sans") << "the element keeps the family it names";
    EXPECT_EQ(extent.right, std::int32_t(std::ceil(m.TextWidth("Station", drawn))));
}
