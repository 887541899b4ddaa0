#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>
#include <string_view>

// The family of new text elements. Few systems have it: it counts as installed everywhere and
// is drawn in the family the system puts in its place, so that a layout made with the
// defaults never reports a missing font.
inline constexpr const char* kDefaultTextFamily = "Gill Sans";

// Vertical metrics of a font in pixels.
struct SFontMetrics
{
    double ascent = 0.0;
    double descent = 0.0;
    double leading = 0.0;

    double LineHeight() const { return ascent + descent + leading; }
};

// Measures texts (Mac Roman bytes) in a font. The model measures through the installed
// measurer; the programs and GUI tests install the Qt one, headless runs use approximate
// metrics that never depend on the fonts of the machine. A measurer gives the same answer
// for the same text and style as long as it lives: text components keep what they measured.
class ITextMeasurer
{
public:
    ITextMeasurer() : mSerial(NextSerial()) {}
    ITextMeasurer(const ITextMeasurer&) : mSerial(NextSerial()) {}
    ITextMeasurer& operator=(const ITextMeasurer&)
    {
        mSerial = NextSerial();
        return *this;
    }
    virtual ~ITextMeasurer() = default;

    // Different for every measurer made (never 0), so that what was measured by one is never
    // taken for another's answer, even when a later measurer lives where an earlier one did.
    std::uint64_t Serial() const { return mSerial; }

    virtual double TextWidth(std::string_view macRomanText, const STextStyle& style) = 0;
    virtual SFontMetrics FontMetrics(const STextStyle& style) = 0;
    // Whether the machine has the family (Mac Roman) named, kDefaultTextFamily always; a
    // missing one is replaced only for drawing. Headless metrics need no fonts, so there
    // every family counts as installed.
    virtual bool IsFamilyInstalled(std::string_view macRomanFamily) { return true; }

private:
    static std::uint64_t NextSerial();

    std::uint64_t mSerial;
};

// Deterministic metrics: a width per character class, proportional to the size.
class CHeadlessTextMeasurer : public ITextMeasurer
{
public:
    double TextWidth(std::string_view macRomanText, const STextStyle& style) override;
    SFontMetrics FontMetrics(const STextStyle& style) override;
};

using TextMeasurer = TService<ITextMeasurer, CHeadlessTextMeasurer>;
