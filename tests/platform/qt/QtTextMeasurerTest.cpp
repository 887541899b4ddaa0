#include "platform/framework/CRecordingDrawPort.h"
#include "platform/qt/CQtTextMeasurer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct SAnswer
{
    double width = 0.0;
    SFontMetrics metrics;
};

// What a font made afresh for the style answers at 72 dpi, where points are pixels.
SAnswer FreshAnswer(std::string_view text, const STextStyle& style)
{
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(2835);
    reference.setDotsPerMeterY(2835);
    const QFontMetricsF metrics(CQtTextMeasurer::MakeFont(style, reference), &reference);
    return {metrics.horizontalAdvance(CQtTextMeasurer::ToQString(text)),
            {metrics.ascent(), metrics.descent(), metrics.leading()}};
}

// Five families (two of them substituted), eight sizes and every face: more styles than
// the measurer keeps fonts for.
std::vector<STextStyle> ManyStyles()
{
    std::vector<STextStyle> styles;
    for (const char* family : {"DejaVu Sans", "Gill Sans", "Courier", "Times New Roman", "DejaVu Serif"}) {
        for (double size : {0.5, 7.0, 12.0, 18.0, 18.3, 36.0, 100.0, 1000.0}) {
            for (std::uint8_t face = 0; face <= (kFaceBold | kFaceItalic | kFaceUnderline); ++face) {
                styles.push_back({family, size, face});
            }
        }
    }
    return styles;
}

const char* const kTexts[] = {"TEXT", "Platform 2",
                              "\x8A"
                              "bersicht",
                              "Goods shed", "W"};
} // namespace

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
    // What fontconfig puts in their place with the DejaVu families.
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Gill Sans"), "DejaVu Sans");
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Lucida Grande"), "DejaVu Sans");
    // A metric-compatible family (as the URW fonts that come with Ghostscript) goes before
    // DejaVu: a typewriter and a serif face either way, never the sans default.
    for (const char* family : {"Courier", "Times New Roman"}) {
        const QString substitute = CQtTextMeasurer::SubstituteFamily(family);
        EXPECT_FALSE(substitute.isEmpty()) << family;
        EXPECT_NE(substitute, "DejaVu Sans") << family;
    }
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("Georgia"), "DejaVu Serif");
    EXPECT_EQ(CQtTextMeasurer::SubstituteFamily("DejaVu Serif"), "DejaVu Serif");

    CQtTextMeasurer m;
    EXPECT_TRUE(m.IsFamilyInstalled("DejaVu Sans"));
    EXPECT_FALSE(m.IsFamilyInstalled("Frutiger"));
    EXPECT_FALSE(m.IsFamilyInstalled(""));
    // The default of new texts counts as installed, and is drawn as any missing family is.
    EXPECT_TRUE(m.IsFamilyInstalled(kDefaultTextFamily));
    EXPECT_DOUBLE_EQ(m.TextWidth("Station", {kDefaultTextFamily, 12.0, 0}),
                     m.TextWidth("Station", {"DejaVu Sans", 12.0, 0}));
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

TEST(QtTextMeasurer, KeptFontsAnswerAsFontsMadeAfresh)
{
    const std::vector<STextStyle> styles = ManyStyles();
    ASSERT_GT(styles.size(), CQtTextMeasurer::kMaxKeptFonts);
    CQtTextMeasurer m;
    // The second round finds the fonts of the first dropped, all but the last ones.
    for (int round = 0; round < 2; ++round) {
        for (const STextStyle& style : styles) {
            SCOPED_TRACE(style.family + " " + std::to_string(style.size) + " " + std::to_string(style.face));
            for (const char* text : kTexts) {
                const SAnswer fresh = FreshAnswer(text, style);
                EXPECT_EQ(m.TextWidth(text, style), fresh.width) << text;
                EXPECT_EQ(m.TextWidth(text, style), fresh.width) << text << ", asked again";
            }
            const SFontMetrics fresh = FreshAnswer("", style).metrics;
            const SFontMetrics kept = m.FontMetrics(style);
            EXPECT_EQ(kept.ascent, fresh.ascent);
            EXPECT_EQ(kept.descent, fresh.descent);
            EXPECT_EQ(kept.leading, fresh.leading);
        }
        EXPECT_LE(m.KeptFonts(), CQtTextMeasurer::kMaxKeptFonts);
    }
}

// The connect-with-tracks worker measures the texts of the pieces it places while the main
// thread draws.
TEST(QtTextMeasurer, MeasuresFromSeveralThreadsAtOnce)
{
    const std::vector<STextStyle> styles = ManyStyles();
    CQtTextMeasurer m;
    std::vector<double> expected;
    std::vector<bool> installed;
    for (const STextStyle& style : styles) {
        expected.push_back(FreshAnswer("Platform 2", style).width);
        installed.push_back(style.family == kDefaultTextFamily ||
                            QFontDatabase::hasFamily(CQtTextMeasurer::ToQString(style.family)));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < styles.size(); ++k) {
                // Each thread in its own order, so that they share and drop fonts.
                const std::size_t i = (k * (2 * t + 1) + static_cast<std::size_t>(t) * 37) % styles.size();
                if (m.TextWidth("Platform 2", styles[i]) != expected[i] ||
                    m.IsFamilyInstalled(styles[i].family) != installed[i]) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(m.KeptFonts(), CQtTextMeasurer::kMaxKeptFonts);
}

// A font that has kept as many widths as it may forgets them and measures anew.
TEST(QtTextMeasurer, WidthsKeptPastTheLimitStillAnswerAsAFreshFont)
{
    const STextStyle style{"DejaVu Sans", 12.0, 0};
    CQtTextMeasurer m;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < CQtTextMeasurer::kMaxKeptWidths + 10; ++i) {
        texts.push_back("W" + std::to_string(i * 7919));
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < texts.size(); i += 97) {
            EXPECT_EQ(m.TextWidth(texts[i], style), FreshAnswer(texts[i], style).width) << texts[i];
        }
        for (const std::string& text : texts) {
            m.TextWidth(text, style);
        }
    }
}
