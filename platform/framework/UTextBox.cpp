/*
 * Breaks text into lines, places each line in a box, and finds the pixel rectangle the result
 * covers once turned. Layout splits the text at line breaks, wraps each paragraph by the
 * measurer's widths, then measures the finished lines again to justify them and gather their
 * extent. It takes no angle: turning happens later, when ExtentCorners turns that extent's corners
 * and Extent bounds them. Nothing is kept between calls, so the caller carries the layout from one
 * to the next.
 */
#include "platform/framework/UTextBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The views point into text, which must outlive them. There is at least one paragraph, and a
// closing break adds an empty one: "a\r" gives "a" and "".
std::vector<std::string_view> SplitParagraphs(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            paragraphs.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

// Greedy wrapping at spaces; a word wider than the box stays whole on its own line.
void WrapParagraph(ITextMeasurer& measurer, std::string_view paragraph, const STextStyle& style, double maxWidth,
                   std::vector<std::string>& out)
{
    std::string line;
    std::size_t pos = 0;
    // With <=, an empty paragraph still gets its one pass, and a trailing space yields a last
    // empty word that keeps the space on the line.
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) {
            end = paragraph.size();
        }
        std::string_view word = paragraph.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        // An empty line takes its word unmeasured, so an overwide word leaves no blank line before
        // it. A candidate exactly maxWidth wide still fits.
        if (!line.empty() && measurer.TextWidth(candidate, style) > maxWidth) {
            out.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        pos = end + 1;
    }
    out.push_back(line);
}

// At 90 degrees about (0, 0), the point (10, 0) goes to (0, 10), from right of the anchor to below
// it.
SPointD Turn(double x, double y, SPoint32 anchor, double angle)
{
    // Clockwise on the screen, whose y axis points down.
    double rad = angle * 3.141592653589793 / 180.0;
    double dx = x - anchor.h;
    double dy = y - anchor.v;
    return {anchor.h + dx * std::cos(rad) - dy * std::sin(rad), anchor.v + dx * std::sin(rad) + dy * std::cos(rad)};
}
} // namespace

STextBoxLayout UTextBox::Layout(ITextMeasurer& measurer, std::string_view macRomanText, const SRect32& box,
                                const STextStyle& style, EJustification justification)
{
    STextBoxLayout layout;
    layout.top = layout.bottom = box.top;
    layout.left = layout.right = box.left;
    if (macRomanText.empty()) {
        return layout;
    }
    std::vector<std::string> lines;
    for (std::string_view paragraph : SplitParagraphs(macRomanText)) {
        if (box.Width() > 0) {
            WrapParagraph(measurer, paragraph, style, box.Width(), lines);
        } else {
            lines.emplace_back(paragraph);
        }
    }
    SFontMetrics metrics = measurer.FontMetrics(style);
    double lineHeight = metrics.LineHeight();
    // Each paragraph yields at least one line, so the loop below replaces both starting values.
    layout.left = std::numeric_limits<double>::max();
    layout.right = std::numeric_limits<double>::lowest();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        STextLine line;
        line.width = measurer.TextWidth(lines[i], style);
        switch (justification) {
        case EJustification::Left:
            line.left = box.left;
            break;
        case EJustification::Center:
            // A line wider than the box sticks out equally on both sides: width 120 in 100 starts
            // 10 left of the box.
            line.left = box.left + (box.Width() - line.width) / 2.0;
            break;
        case EJustification::Right:
            line.left = box.right - line.width;
            break;
        }
        // With top 20, ascent 9 and line height 12, the baselines are 29, 41 and 53, and three
        // lines end at 56, whatever the box's bottom.
        line.baseline = box.top + metrics.ascent + double(i) * lineHeight;
        line.text = std::move(lines[i]);
        layout.left = std::min(layout.left, line.left);
        layout.right = std::max(layout.right, line.left + line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.bottom = box.top + double(layout.lines.size()) * lineHeight;
    return layout;
}

std::vector<SPointD> UTextBox::ExtentCorners(const STextBoxLayout& layout, SPoint32 anchor, double angle)
{
    return {Turn(layout.left, layout.top, anchor, angle), Turn(layout.right, layout.top, anchor, angle),
            Turn(layout.right, layout.bottom, anchor, angle), Turn(layout.left, layout.bottom, anchor, angle)};
}

SRect32 UTextBox::Extent(const STextBoxLayout& layout, SPoint32 anchor, double angle)
{
    if (layout.lines.empty()) {
        return {std::int32_t(layout.top), std::int32_t(layout.left), std::int32_t(layout.top),
                std::int32_t(layout.left)};
    }
    double top = std::numeric_limits<double>::max();
    double left = top;
    double bottom = std::numeric_limits<double>::lowest();
    double right = bottom;
    for (const SPointD& p : ExtentCorners(layout, anchor, angle)) {
        top = std::min(top, p.y);
        left = std::min(left, p.x);
        bottom = std::max(bottom, p.y);
        right = std::max(right, p.x);
    }
    // A tiny tolerance keeps exact pixel edges from growing by a pixel through rounding noise.
    constexpr double kSlack = 1e-9;
    // A bottom of 30.0000000001 gives 30, not 31; 30.2 still gives 31.
    return {std::int32_t(std::floor(top + kSlack)), std::int32_t(std::floor(left + kSlack)),
            std::int32_t(std::ceil(bottom - kSlack)), std::int32_t(std::ceil(right - kSlack))};
}
