#pragma once

#include "importer/model/CColor/CColor.h"
#include "importer/model/UDRect/CGGeometry.h"
#include "platform/framework/DrawTypes.h"

#include <optional>
#include <string_view>

// What a text is drawn and measured with.
struct STextAttributes
{
    STextStyle font;
    CColor foreground;
    // Only with an outline: its colour and the stroke width, negative so that the glyphs
    // are filled and outlined.
    std::optional<CColor> strokeColor;
    std::optional<double> strokeWidth;
};

// The text helpers of the importer's build of the model. Texts are measured through the
// installed text measurer (the host program lends its fonts for an import).
class UCocoaDrawing
{
public:
    // The room the text takes: the widest of its lines (CR, LF or CR LF end a line) and
    // the height of all lines; 0 by 0 for no text.
    static CGSize MeasureText(std::string_view macRomanText, const STextStyle& font);
    // The same with an outline of that width (which takes no room of its own).
    static CGSize MeasureText(std::string_view macRomanText, const STextStyle& font, double strokeWidth);

    // Font and text colour; the outline only when there is an outline colour and the
    // stroke is wider than 0.1 either way.
    static STextAttributes CreateAttributesForTextColor(const CColor& textColor, const STextStyle& font,
                                                        const std::optional<CColor>& outlineColor, double strokeWidth);
};
