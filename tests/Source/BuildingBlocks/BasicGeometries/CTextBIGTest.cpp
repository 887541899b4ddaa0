/*
 * Tests how CTextBIG keeps its text, font and style, measures its box and draws itself, using
 * headless font metrics so that the expected pixels can be worked out by hand. The fixture
 * installs a measurer for the whole process and makes a recording port the current one; a test
 * then sets up a text, calls CalcBoundingBox, Paint or Draw, and compares GetTextRect and the
 * port's records with known numbers. The last test swaps measurers while it runs and compares each
 * box with one that FreshExtent lays out independently. An installed measurer is held by address,
 * so it has to be replaced before it is destroyed.
 */
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// Only "Gill Sans" is installed; metrics are the headless ones.
class COneFontMeasurer : public CHeadlessTextMeasurer
{
public:
    // The match is exact, so "Futura Condensed" and "Optima" count as missing while the fixture's
    // measurer is installed.
    bool IsFamilyInstalled(std::string_view family) override { return family == "Gill Sans"; }
};

// Headless widths in ems: capitals 0.67, "i", "l" and blanks 0.28, other letters 0.5; a line
// is one size high (0.8 ascent, 0.2 descent); bold is 1.1 times as wide.
double HeadlessWidth(const std::string& text, double size, bool bold = false)
{
    // Uses a measurer of its own, so the result does not depend on the one installed. "TEXT" at 18
    // is 4 * 0.67 * 18 = 48.24, and 53.064 in bold.
    return CHeadlessTextMeasurer().TextWidth(text, {"Gill Sans", size, std::uint8_t(bold ? kFaceBold : 0)});
}

// Headless metrics scaled by a factor and by the length of the family's name, so that a box
// tells which measurer and which font measured it.
class CTellingMeasurer : public CHeadlessTextMeasurer
{
public:
    explicit CTellingMeasurer(double factor) : mFactor(factor) {}

    double TextWidth(std::string_view text, const STextStyle& style) override
    {
        // The qualified call reaches the base version; an unqualified one would call this override
        // again without end.
        return Scale(style) * CHeadlessTextMeasurer::TextWidth(text, style);
    }
    SFontMetrics FontMetrics(const STextStyle& style) override
    {
        SFontMetrics metrics = CHeadlessTextMeasurer::FontMetrics(style);
        // Ascent and descent grow by the same factor as the width, so a change of font or measurer
        // shows in both directions of the box.
        metrics.ascent *= Scale(style);
        metrics.descent *= Scale(style);
        return metrics;
    }

private:
    // With factor 1, "Gill Sans" (9 characters) scales by 1.9, "Futura Condensed" (16) by 2.6 and
    // "Optima" (6) by 1.6. Two names of equal length would scale alike, so fonts compared in a
    // test need names of different lengths.
    double Scale(const STextStyle& style) const { return mFactor * (1.0 + 0.1 * double(style.family.size())); }

    double mFactor;
};

// The box of the text measured afresh by the installed measurer, nothing kept.
SRect32 FreshExtent(const CTextBIG& text, double zoom, double angle)
{
    // The corner becomes whole pixels only after the zoom is applied, while the text size below
    // stays fractional. The expected boxes rely on this order.
    const std::int32_t x = VKUNum::d2i(zoom * text.GetItemXOffset());
    const std::int32_t y = VKUNum::d2i(zoom * text.GetItemYOffset());
    // Only these three style bits reach the measurer; others set on the text are dropped, as the
    // drawing test also expects for bit 8.
    const STextStyle style{text.GetFontName(), text.GetTextSize() * zoom,
                           static_cast<std::uint8_t>(text.GetTextStyle() & (kFaceBold | kFaceItalic | kFaceUnderline))};
    // The box is given as top, left, bottom, right and is empty: it only fixes the corner at which
    // the left-justified text starts.
    const STextBoxLayout layout =
        UTextBox::Layout(TextMeasurer::Get(), text.GetText(), {y, x, y, x}, style, EJustification::Left);
    // The text turns about its own top left corner, which is why the pivot is the same x and y.
    return UTextBox::Extent(layout, {x, y}, angle);
}

class CTextBIGTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The painter is one shared instance, so whatever an earlier test left in it is cleared
        // first.
        C2DPainterIF::Instance()->Reset();
        TextMeasurer::Install(&mMeasurer);
    }
    // Runs before the fixture's members are destroyed, so the installed pointer never outlives
    // mMeasurer.
    void TearDown() override { TextMeasurer::Install(nullptr); }

    static std::unique_ptr<CTextBIG> Text(const char* text, double x, double y)
    {
        auto t = std::make_unique<CTextBIG>();
        t->SetText(text);
        t->SetItemXOffset(x);
        t->SetItemYOffset(y);
        return t;
    }

    COneFontMeasurer mMeasurer;
    CRecordingDrawPort mPort;
    // Declared after mPort, so it is constructed later and destroyed earlier: the port exists for
    // as long as the setter refers to it.
    StDrawPortSetter mCurrent{&mPort};
};
} // namespace

TEST_F(CTextBIGTest, NewTextsAreGillSansAndKeepAnyFontTheyAreGiven)
{
    CTextBIG text;
    EXPECT_EQ(text.GetText(), "TEXT");
    EXPECT_EQ(text.GetFontName(), "Gill Sans");
    EXPECT_EQ(text.GetTextSize(), 18);
    EXPECT_EQ(text.GetLastStatus(), noErr);
    EXPECT_TRUE(text.CheckFont());

    // A missing font used to become "Gill Sans" here, and the file lost it on the next save.
    text.SetFontName("Futura Condensed");
    // The name is kept although the font is missing; only the status reports the problem.
    EXPECT_EQ(text.GetFontName(), "Futura Condensed");
    EXPECT_EQ(text.GetLastStatus(), CTextBIG::kFontNotFoundErr);
    EXPECT_FALSE(text.CheckFont());
    // Asked again because CheckFont has run in between, and it must not replace the name either.
    EXPECT_EQ(text.GetFontName(), "Futura Condensed");
    CTextBIG copy(&text);
    EXPECT_EQ(copy.GetFontName(), "Futura Condensed");
    CTextBIG assigned;
    assigned = text;
    EXPECT_EQ(assigned.GetFontName(), "Futura Condensed");

    // It is drawn under its own name: the drawing side substitutes.
    text.Paint(CPoint::ZeroPos, 1.0, 0.0, CDrawingOptions());
    ASSERT_EQ(mPort.Records().size(), 1u);
    EXPECT_EQ(mPort.Records()[0].style.family, "Futura Condensed");

    // A name is cut at 255 characters: of 300, the first 255 remain.
    text.SetFontName(std::string(300, 'F'));
    EXPECT_EQ(text.GetFontName(), std::string(255, 'F'));
}

TEST_F(CTextBIGTest, SetTextKeepsABlankForNothingAndCutsAtTheField)
{
    CTextBIG text;
    // An empty text is stored as a single blank, so GetText does not come back empty.
    text.SetText("");
    EXPECT_EQ(text.GetText(), " ");
    const std::string longText(5000, 'a');
    text.SetText(longText.c_str());
    EXPECT_EQ(text.GetText(), std::string(4095, 'a'));
    text.SetText("Signal box");
    EXPECT_EQ(text.ToString(1), "Signal box");
}

TEST_F(CTextBIGTest, CopiesTakeTheTextButNoJointsAndNoBox)
{
    auto yard = Text("Yard", 3.0, 4.0);
    CTextBIG& source = *yard;
    source.SetTextSize(30);
    source.SetTextStyle(3);
    DRect box;
    // The source is measured first so that it has a box to pass on; without this the check for an
    // empty rectangle in the copy would prove nothing.
    source.CalcBoundingBox(box, 1.0, 0.0);
    EXPECT_FALSE(source.GetTextRect().IsEmpty());
    CTextBIG copy(&source);
    EXPECT_EQ(copy.GetText(), "Yard");
    EXPECT_EQ(copy.GetTextSize(), 30);
    EXPECT_EQ(copy.GetTextStyle(), 3);
    EXPECT_DOUBLE_EQ(copy.GetItemYOffset(), 4.0);
    EXPECT_FALSE(copy.IsJointAllowed(0));
    EXPECT_FALSE(copy.IsJointAllowed(1));
    EXPECT_EQ(copy.GetTextRect(), SRect32());

    auto viaFactory = UBIGFactory::NewCopy(source);
    ASSERT_TRUE(viaFactory);
    EXPECT_EQ(viaFactory->GetType(), 4);
    // The cast to a reference throws if the factory made another class, so a wrong type fails the
    // test here.
    EXPECT_EQ(dynamic_cast<CTextBIG&>(*viaFactory).GetText(), "Yard");
    ASSERT_TRUE(UBIGFactory::NewDefault(4));
    EXPECT_EQ(UBIGFactory::NewDefault(4)->GetParameterRawSize(), 4428);
}

TEST_F(CTextBIGTest, BoxesAreMeasuredAtTheScaledOffsets)
{
    struct Case
    {
        const char* name;
        const char* text;
        double x;
        double y;
        double zoom;
        double angle;
        SInt32 style;
        SRect32 expected;
    };
    const double text36 = HeadlessWidth("TEXT", 36.0);       // 96.48
    const double bold18 = HeadlessWidth("TEXT", 18.0, true); // 53.064
    // Expected boxes are top, left, bottom, right, with fractions rounded outwards. In the first
    // case the corner (10, 20) doubles to (20, 40), the size becomes 36, and the width of 96.48
    // gives a right edge of 20 + 97 = 117. In the quarter turn, the 49 pixels of width run down
    // from 50 to 99 and the 18 of height run left from 100 to 82.
    const Case cases[] = {
        {"zoom 2 starts at twice the offsets",
         "TEXT",
         10.0,
         20.0,
         2.0,
         0.0,
         0,
         {40, 20, 76, 20 + int(std::ceil(text36))}},
        {"bold is wider", "TEXT", 0.0, 0.0, 1.0, 0.0, 1, {0, 0, 18, int(std::ceil(bold18))}},
        {"two lines are twice as high", "TEXT\rTEXT", 0.0, 0.0, 1.0, 0.0, 0, {0, 0, 36, 49}},
        {"a quarter turn hangs left of the corner", "TEXT", 100.0, 50.0, 1.0, 90.0, 0, {50, 82, 99, 100}},
        // The old box ended at 16384 pixels: a text beyond it measured as nothing.
        {"far right", "TEXT", 40000.0, 10.0, 1.0, 0.0, 0, {10, 40000, 28, 40049}},
        {"zoomed far in", "TEXT", 500.0, 0.0, 100.0, 0.0, 0, {0, 50000, 1800, 54824}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new text for each case, so that no layout or style carries over from the one before.
        auto made = Text(c.text, c.x, c.y);
        CTextBIG& text = *made;
        text.SetTextStyle(c.style);
        DRect box;
        text.CalcBoundingBox(box, c.zoom, c.angle);
        // The result arrives twice, in the text's own rectangle and in the caller's box, and both
        // have to agree.
        EXPECT_EQ(text.GetTextRect(), c.expected);
        EXPECT_EQ(box.left, c.expected.left);
        EXPECT_EQ(box.top, c.expected.top);
        EXPECT_EQ(box.right, c.expected.right);
        EXPECT_EQ(box.bottom, c.expected.bottom);
    }
    // Measuring draws nothing.
    EXPECT_TRUE(mPort.Records().empty());
}

TEST_F(CTextBIGTest, PaintDrawsTheTextBoxInTheFillColour)
{
    auto shed = Text("Goods shed", 5.0, 10.0);
    CTextBIG& text = *shed;
    text.SetTextSize(12);
    text.SetTextStyle(5 | 8); // bold and underlined; bit 8 means nothing
    CDrawingOptions options;
    options.fillColor = {0x1111, 0x2222, 0x3333};
    text.Draw(CPoint(100.0, 200.0, 0.0), 2.0, 30.0, options);
    ASSERT_EQ(mPort.Records().size(), 1u);
    // A reference into the port's list, good only until the list changes. The measuring below adds
    // no record, and the Clear comes after the last use.
    const SDrawRecord& r = mPort.Records()[0];
    EXPECT_EQ(r.kind, SDrawRecord::EKind::Text);
    EXPECT_EQ(r.text, "Goods shed");
    // The origin is added after scaling: 100 + 2 * 5 = 110 across and 200 + 2 * 10 = 220 down.
    EXPECT_EQ(r.box.left, 110);
    EXPECT_EQ(r.box.top, 220);
    EXPECT_EQ(r.style, (STextStyle{"Gill Sans", 24.0, kFaceBold | kFaceUnderline}));
    EXPECT_EQ(r.textColor, options.fillColor);
    EXPECT_EQ(r.justification, EJustification::Left);
    EXPECT_DOUBLE_EQ(r.angle, 30.0);
    // After drawing, the text's rectangle includes the origin, while CalcBoundingBox below works
    // without one; hence the differences of 100 and 200.
    EXPECT_EQ(text.GetTextRect(), r.extent);
    // The drawn box is the measured one moved by the origin.
    DRect measured;
    text.CalcBoundingBox(measured, 2.0, 30.0);
    EXPECT_EQ(r.extent.left, measured.left + 100);
    EXPECT_EQ(r.extent.bottom, measured.bottom + 200);

    // Without the fill flag a text draws nothing (it has no outline).
    mPort.Clear();
    options.fill = false;
    text.Draw(CPoint::ZeroPos, 1.0, 0.0, options);
    EXPECT_TRUE(mPort.Records().empty());

    // A text port of the options takes the text instead of the current port.
    CRecordingDrawPort printer;
    options.fill = true;
    options.textContext = &printer;
    text.Draw(CPoint::ZeroPos, 1.0, 0.0, options);
    EXPECT_TRUE(mPort.Records().empty());
    EXPECT_EQ(printer.Records().size(), 1u);
}

TEST_F(CTextBIGTest, ASelectedTextIsFramedWithTheSecondPattern)
{
    auto pier = Text("Pier", 0.0, 0.0);
    CTextBIG& text = *pier;
    CDrawingOptions options;
    options.selected = true;
    text.Paint(CPoint(20.0, 20.0, 0.0), 1.0, 0.0, options);
    EXPECT_EQ(mPort.Records().size(), 1u) << "no second pattern, no frame";

    mPort.Clear();
    const SPattern pattern = SPattern::Gray();
    options.secondPattern = &pattern;
    text.Paint(CPoint(20.0, 20.0, 0.0), 1.0, 0.0, options);
    ASSERT_EQ(mPort.Records().size(), 5u);
    const SRect32 r = text.GetTextRect();
    // Four bands, 7 pixels thick, recorded after the text itself in the order top, bottom, left,
    // right. The side bands also cover the corners. "Pier" is 1.95 * 18 = 35.1 wide, so its box is
    // {20, 20, 38, 56}, the top band {13, 20, 20, 56} and the left one {13, 13, 45, 20}.
    const std::vector<SRect32> bands = {{r.top - 7, r.left, r.top, r.right},
                                        {r.bottom, r.left, r.bottom + 7, r.right},
                                        {r.top - 7, r.left - 7, r.bottom + 7, r.left},
                                        {r.top - 7, r.right, r.bottom + 7, r.right + 7}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Record 0 is the text, so the bands start at 1.
        const SDrawRecord& band = mPort.Records()[i + 1];
        EXPECT_EQ(band.verb, EShapeVerb::Paint);
        EXPECT_EQ(band.shape.rect, bands[i]);
        EXPECT_EQ(band.state.pattern, pattern);
        EXPECT_EQ(band.state.mode, EPenMode::Or);
        EXPECT_EQ(band.state.fore, (RGBColor{0, 0, 0}));
    }
}

TEST_F(CTextBIGTest, SizesAndAnglesItCannotSetDrawNothing)
{
    struct Case
    {
        const char* name;
        SInt32 size;
        double zoom;
        double angle;
    };
    // The limit applies to the size after zooming, and it lies above 1800, which the box test
    // measures at zoom 100. The largest 32-bit size doubled no longer fits in 32 bits, so it has
    // to be refused before any conversion to an integer.
    const Case cases[] = {
        {"size 0", 0, 1.0, 0.0},
        {"negative size", -12, 1.0, 0.0},
        {"beyond the largest size", 40000, 1.0, 0.0},
        {"largest size zoomed in", 0x7FFFFFFF, 2.0, 0.0},
        {"an angle that is not a number", 12, 1.0, std::numeric_limits<double>::quiet_NaN()},
        {"an endless angle", 12, 1.0, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPort.Clear();
        auto halt = Text("Halt", 10.0, 10.0);
        CTextBIG& text = *halt;
        text.SetTextSize(c.size);
        DRect box;
        text.CalcBoundingBox(box, c.zoom, c.angle);
        EXPECT_NE(text.GetLastStatus(), noErr);
        // A refused measurement still leaves the caller a box, one without width.
        EXPECT_EQ(box.left, box.right);
        text.Paint(CPoint::ZeroPos, c.zoom, c.angle, CDrawingOptions());
        EXPECT_TRUE(mPort.Records().empty());
    }
}

TEST_F(CTextBIGTest, AKeptLayoutGivesTheBoxOfAFreshMeasurementAfterEveryChange)
{
    auto made = Text("Platform 2", 10.0, 20.0);
    CTextBIG& text = *made;
    auto other = Text("Goods shed", 0.0, 0.0);
    other->SetFontName("Futura Condensed");
    other->SetTextSize(30);
    std::FILE* stored = std::tmpfile();
    ASSERT_TRUE(stored);
    // Where the text will be by then: only the loaded text and font differ.
    auto saved = Text("Bahnhof\rNord", 57.5, 20.0);
    saved->SetFontName("Optima");
    ASSERT_TRUE(saved->Save(stored));
    // An optional lets the measurer be destroyed and rebuilt in the same storage, which one of the
    // steps below depends on.
    std::optional<CTellingMeasurer> telling;
    telling.emplace(1.0);
    TextMeasurer::Install(&*telling);
    double zoom = 1.0;
    double angle = 0.0;
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other and their order matters: each starts from the state the
    // previous one left, with its layout already kept. The lambdas capture by reference, so
    // changes to zoom and angle reach the loop.
    const Step steps[] = {
        {"the text", [&] { text.SetText("Goods\rshed"); }},
        {"the font", [&] { text.SetFontName("Futura Condensed"); }},
        {"the size", [&] { text.SetTextSize(24); }},
        {"the style", [&] { text.SetTextStyle(kFaceBold); }},
        {"the corner", [&] { text.SetItemXOffset(57.5); }},
        {"the zoom", [&] { zoom = 2.5; }},
        {"the angle", [&] { angle = -33.3; }},
        {"another measurer", [&] { TextMeasurer::Install(&mMeasurer); }},
        // Made where the one before lived: its address alone cannot tell them apart.
        {"a new measurer in the old one's place",
         [&] {
             // The old measurer is installed and used once more, so that the kept layout belongs
             // to it. The rebuilt one then has the same address but factor 2 instead of 1, and the
             // installed pointer refers to it without a new Install.
             TextMeasurer::Install(&*telling);
             DRect before;
             text.CalcBoundingBox(before, zoom, angle);
             telling.reset();
             telling.emplace(2.0);
         }},
        {"an assignment", [&] { text = *other; }},
        {"a load",
         [&] {
             std::rewind(stored);
             int type = 0;
             // The type is read first, which leaves the file where Load is to begin. An ASSERT in
             // a lambda leaves only the lambda, so the loop's comparisons still run after a
             // failure.
             ASSERT_TRUE(CTaggedFile(stored).Read(300, type));
             ASSERT_TRUE(text.Load(stored, 4));
         }},
    };
    DRect box;
    // Fills the kept layout before the first change; otherwise the first step would have nothing
    // outdated to expose.
    text.CalcBoundingBox(box, zoom, angle);
    SRect32 before = text.GetTextRect();
    EXPECT_EQ(before, FreshExtent(text, zoom, angle));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        text.CalcBoundingBox(box, zoom, angle);
        const SRect32 fresh = FreshExtent(text, zoom, angle);
        // FreshExtent reads the text's own getters, so a setter that did nothing would still match
        // it. Requiring a box different from the previous step's catches that.
        EXPECT_NE(fresh, before) << "a change the box does not show tests nothing";
        EXPECT_EQ(text.GetTextRect(), fresh);
        EXPECT_EQ(box.left, fresh.left);
        EXPECT_EQ(box.top, fresh.top);
        EXPECT_EQ(box.right, fresh.right);
        EXPECT_EQ(box.bottom, fresh.bottom);
        // Asked again unchanged, from the kept layout.
        text.CalcBoundingBox(box, zoom, angle);
        EXPECT_EQ(text.GetTextRect(), fresh);
        before = fresh;
    }
    // The local measurer is destroyed when the test body ends, before TearDown runs, so the
    // fixture's one has to be installed again here.
    TextMeasurer::Install(&mMeasurer);
    std::fclose(stored);
}
