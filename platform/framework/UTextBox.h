#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/ITextMeasurer.h"

#include <string>
#include <string_view>
#include <vector>

// One laid-out line of a text box: where its text starts and where its baseline runs,
// in the coordinates of the box before any rotation.
struct STextLine
{
    std::string text;
    double left = 0.0;
    double baseline = 0.0;
    double width = 0.0;
};

struct STextBoxLayout
{
    std::vector<STextLine> lines;
    // The unrotated extent of the text: from the box's top to the last line's bottom,
    // from the leftmost to the rightmost line end. Empty (at the box's corner) for no text.
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
};

// Text in a box as the old text-box drawing laid it out: lines break at CR, LF and CR LF
// and wrap at spaces where a line is wider than the box; each line is justified in the
// box's width; the first line's top is the box's top. A rotated box turns about its
// top-left corner, clockwise for positive degrees.
class UTextBox
{
public:
    static STextBoxLayout Layout(ITextMeasurer& measurer, std::string_view macRomanText, const SRect32& box,
                                 const STextStyle& style, EJustification justification);

    // The pixel rectangle the text covers once turned by angle about anchor, rounded outwards.
    static SRect32 Extent(const STextBoxLayout& layout, SPoint32 anchor, double angle);

    // The four corners of the turned extent, clockwise from the top-left one.
    static std::vector<SPointD> ExtentCorners(const STextBoxLayout& layout, SPoint32 anchor, double angle);
};
