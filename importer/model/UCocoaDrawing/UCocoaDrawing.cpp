/*
 * Measures texts and prepares their drawing attributes. Both measuring calls end in one layout
 * whose edges give the size. That layout receives only the font, so colour and stroke width cannot
 * change the result.
 */
#include "importer/model/UCocoaDrawing/UCocoaDrawing.h"

#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"

#include <cmath>

CGSize UCocoaDrawing::MeasureText(std::string_view macRomanText, const STextStyle& font)
{
    return MeasureText(macRomanText, font, 0.0);
}

CGSize UCocoaDrawing::MeasureText(std::string_view macRomanText, const STextStyle& font, double strokeWidth)
{
    const CColor black(0.0, 0.0, 0.0, 1.0);
    const STextAttributes attributes = CreateAttributesForTextColor(black, font, black, strokeWidth);
    // An empty box never wraps: every line is as wide as its text.
    const STextBoxLayout layout =
        UTextBox::Layout(TextMeasurer::Get(), macRomanText, SRect32{}, attributes.font, EJustification::Left);
    return CGSize{layout.right - layout.left, layout.bottom - layout.top};
}

STextAttributes UCocoaDrawing::CreateAttributesForTextColor(const CColor& textColor, const STextStyle& font,
                                                            const std::optional<CColor>& outlineColor,
                                                            double strokeWidth)
{
    STextAttributes attributes;
    attributes.font = font;
    attributes.foreground = textColor;
    // A stroke of exactly 0.1 still counts as none, and both optional fields stay empty. Otherwise
    // the sign flips: 3 is stored as -3, and -3 as 3.
    if (outlineColor && std::fabs(strokeWidth) > 0.1) {
        attributes.strokeColor = outlineColor;
        attributes.strokeWidth = -strokeWidth;
    }
    return attributes;
}
