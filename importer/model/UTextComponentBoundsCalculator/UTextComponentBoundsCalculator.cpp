#include "importer/model/UTextComponentBoundsCalculator/UTextComponentBoundsCalculator.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "importer/model/UCocoaDrawing/UCocoaDrawing.h"
#include "importer/model/UDRect/UDRect.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Utf8.h"

void UTextComponentBoundsCalculator::CalcBounds(const CTextBIG& text, DRect& bounds, double angle)
{
    STextStyle font;
    if (TextMeasurer::Get().IsFamilyInstalled(text.GetFontName())) {
        font.family = text.GetFontName();
    }
    font.size = text.GetTextSize();
    // A text that reads as UTF-8 is taken as such, any other as Mac Roman (which every
    // string of bytes is).
    const std::string& bytes = text.GetText();
    const std::string macRoman = Utf8::IsValid(bytes) ? MacRoman::FromUtf8(bytes) : bytes;
    const CGSize size = UCocoaDrawing::MeasureText(macRoman, font);
    bounds = DRect{0.0, 0.0, size.height, size.width};
    UDRect::RotateDRect(bounds, angle);
}
