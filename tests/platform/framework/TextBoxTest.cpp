/*
 * Checks how text is measured, broken into lines, justified and bounded. Lay runs UTextBox::Layout
 * with the shared measurer and one style, and the expected positions are computed from that same
 * measurer, so they do not depend on particular font widths. Extent then takes a finished layout
 * and gives its bounds, turned about a corner point.
 */
#include "platform/framework/UTextBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const STextStyle kStyle{"Gill Sans", 10.0, 0};

STextBoxLayout Lay(std::string_view text, const SRect32& box, EJustification just = EJustification::Left)
{
    return UTextBox::Layout(TextMeasurer::Get(), text, box, kStyle, just);
}
} // namespace

TEST(HeadlessTextMeasurer, MetricsAreDeterministicAndGrowWithSizeAndBold)
{
    CHeadlessTextMeasurer m;
    STextStyle big = kStyle;
    big.size = 20.0;
    STextStyle bold = kStyle;
    bold.face = kFaceBold;
    EXPECT_DOUBLE_EQ(m.TextWidth("", kStyle), 0.0);
    // Size 20 against size 10: the width must grow in exact proportion to the size.
    EXPECT_DOUBLE_EQ(m.TextWidth("MW", big), 2.0 * m.TextWidth("MW", kStyle));
    EXPECT_GT(m.TextWidth("MW", kStyle), m.TextWidth("il", kStyle));
    EXPECT_GT(m.TextWidth("Text", bold), m.TextWidth("Text", kStyle));
    SFontMetrics fm = m.FontMetrics(kStyle);
    EXPECT_GT(fm.ascent, 0.0);
    EXPECT_GT(fm.descent, 0.0);
    EXPECT_DOUBLE_EQ(fm.LineHeight(), fm.ascent + fm.descent + fm.leading);
}

TEST(TextBox, LinesBreakAtLineEndsAndWrapAtSpacesInTheBoxWidth)
{
    STextBoxLayout crlf = Lay("one\rtwo\r\nthree\nfour", {0, 0, 1000, 1000});
    ASSERT_EQ(crlf.lines.size(), 4u);
    // The pair of return and line feed counts as one line end; counted as two, it would put an
    // empty line at index 2.
    EXPECT_EQ(crlf.lines[2].text, "three");
    double lineHeight = TextMeasurer::Get().FontMetrics(kStyle).LineHeight();
    EXPECT_DOUBLE_EQ(crlf.lines[1].baseline - crlf.lines[0].baseline, lineHeight);
    EXPECT_DOUBLE_EQ(crlf.bottom, 4 * lineHeight);

    double wordWidth = TextMeasurer::Get().TextWidth("aaaa aaaa", kStyle);
    // The cast cuts off the fraction and the 1 makes up for it, so the box is just wider than two
    // words and too narrow for three. The space at the break belongs to neither line.
    STextBoxLayout wrapped = Lay("aaaa aaaa aaaa", {0, 0, 100, std::int32_t(wordWidth) + 1});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].text, "aaaa aaaa");
    EXPECT_EQ(wrapped.lines[1].text, "aaaa");

    STextBoxLayout longWord = Lay("Unbreakable", {0, 0, 100, 5});
    ASSERT_EQ(longWord.lines.size(), 1u) << "a word wider than the box stays whole";
}

TEST(TextBox, JustificationPlacesEachLineInTheBoxWidth)
{
    const SRect32 box{0, 100, 50, 300};
    double w = TextMeasurer::Get().TextWidth("Label", kStyle);
    EXPECT_DOUBLE_EQ(Lay("Label", box, EJustification::Left).lines[0].left, 100.0);
    // The box runs from 100 to 300 across, so its middle is 200 and the line starts half its own
    // width before that.
    EXPECT_DOUBLE_EQ(Lay("Label", box, EJustification::Center).lines[0].left, 200.0 - w / 2.0);
    EXPECT_DOUBLE_EQ(Lay("Label", box, EJustification::Right).lines[0].left, 300.0 - w);
}

TEST(TextBox, TheExtentStartsAtTheBoxCornerAndTurnsAboutIt)
{
    // A measuring box as large as the old drawing area, at (20, 40) in pixels.
    const SRect32 box{40, 20, 16384, 16384};
    STextBoxLayout layout = Lay("TEXT", box);
    SRect32 flat = UTextBox::Extent(layout, {20, 40}, 0.0);
    EXPECT_EQ(flat.left, 20);
    EXPECT_EQ(flat.top, 40);
    // The width is rounded up to whole pixels so that the bounds do not cut off the end of the
    // text.
    EXPECT_EQ(flat.right, 20 + std::int32_t(std::ceil(layout.right - layout.left)));

    SRect32 turned = UTextBox::Extent(layout, {20, 40}, 90.0);
    // At 90 degrees the text runs downwards and its lines stack to the left, so the corner (20,
    // 40) becomes the top right of the bounds, and width and height change places.
    EXPECT_EQ(turned.top, 40);
    EXPECT_EQ(turned.right, 20);
    EXPECT_EQ(turned.Width(), flat.Height());
    EXPECT_EQ(turned.Height(), flat.Width());

    SRect32 upsideDown = UTextBox::Extent(layout, {20, 40}, 180.0);
    // Half a turn puts the text above and to the left of the corner.
    EXPECT_EQ(upsideDown.right, 20);
    EXPECT_EQ(upsideDown.bottom, 40);

    SRect32 empty = UTextBox::Extent(Lay("", box), {20, 40}, 45.0);
    EXPECT_TRUE(empty.IsEmpty());
    // Empty text still reports its place, even when turned.
    EXPECT_EQ(empty.left, 20);
}
