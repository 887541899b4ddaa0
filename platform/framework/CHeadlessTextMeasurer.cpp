#include "platform/framework/ITextMeasurer.h"

#include <atomic>

namespace
{
// Advance widths in ems, roughly those of a humanist sans serif.
double CharacterWidth(unsigned char c)
{
    switch (c) {
    case ' ':
    case 'i':
    case 'j':
    case 'l':
    case '.':
    case ',':
    case ':':
    case ';':
    case '\'':
    case '|':
    case '!':
        return 0.28;
    case 'm':
    case 'w':
    case 'M':
    case 'W':
    case '@':
        return 0.83;
    default:
        break;
    }
    if (c >= 'A' && c <= 'Z') {
        return 0.67;
    }
    if (c >= '0' && c <= '9') {
        return 0.56;
    }
    return 0.5;
}
} // namespace

std::uint64_t ITextMeasurer::NextSerial()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

double CHeadlessTextMeasurer::TextWidth(std::string_view macRomanText, const STextStyle& style)
{
    double ems = 0.0;
    for (char c : macRomanText) {
        ems += CharacterWidth(static_cast<unsigned char>(c));
    }
    double factor = (style.face & kFaceBold) ? 1.1 : 1.0;
    return ems * style.size * factor;
}

SFontMetrics CHeadlessTextMeasurer::FontMetrics(const STextStyle& style)
{
    return {0.8 * style.size, 0.2 * style.size, 0.0};
}
