#include "Source/Elements/Utilities/Prices.h"

#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
struct tCurrencyData
{
    tCurrencyCode code;
    const char* symbol;
    STextKey name;
};

// The names of the yen and the Danish krone lie in the list the other way round.
constexpr tCurrencyData kCurrencies[] = {
    {kCurrencyEuro, "\xDB", {kToolkitTexts, 1}}, // the euro sign in Mac Roman
    {kCurrencyUSDollar, "US $", {kToolkitTexts, 2}},
    {kCurrencyPoundSterling, "\xA3", {kToolkitTexts, 3}}, // the pound sign in Mac Roman
    {kCurrencySwissFranc, "CHF", {kToolkitTexts, 4}},
    {kCurrencySwedishKrona, "SEK", {kToolkitTexts, 5}},
    {kCurrencyYen, "JPY", {kToolkitTexts, 7}},
    {kCurrencyDanishKrone, "DKK", {kToolkitTexts, 6}},
};

const tCurrencyData* Lookup(tCurrencyCode currency)
{
    for (const tCurrencyData& data : kCurrencies) {
        if (data.code == currency) {
            return &data;
        }
    }
    return nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

std::string GetCurrencySymbol(tCurrencyCode currency)
{
    const tCurrencyData* data = Lookup(currency);
    return data ? data->symbol : "?";
}

std::string GetCurrencyName(tCurrencyCode currency)
{
    const tCurrencyData* data = Lookup(currency);
    return data ? VKUStr::GetCStrFromIndString(data->name) : "???";
}

std::string FormatPrice(SInt32 cents, tCurrencyCode currency, EPriceFormat format)
{
    const char separator = format == EPriceFormat::kShown ? UDisplayFormat::DecimalSeparator() : '.';
    // Corrected fault: units and cents each carried the sign ("-1.-50"); the sign now leads
    // once. 64 bits, as the magnitude of the lowest price does not fit 32.
    const std::int64_t value = cents;
    const std::int64_t magnitude = value < 0 ? -value : value;
    return VKUStr::Format("%s%lld%c%02lld %s", value < 0 ? "-" : "", static_cast<long long>(magnitude / 100), separator,
                          static_cast<long long>(magnitude % 100), GetCurrencySymbol(currency).c_str());
}

SInt32 ParsePrice(const char* text)
{
    if (!text) {
        return 0;
    }
    const char* p = text;
    while (IsBlank(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Anything beyond this is cut to the 32-bit range below anyway.
    constexpr std::int64_t kUnitsLimit = std::int64_t(1) << 40;
    std::int64_t units = 0;
    for (; IsDigit(*p); ++p) {
        units = std::min(units * 10 + (*p - '0'), kUnitsLimit);
    }
    // Corrected fault: the digits after the separator were read as a number, so "12.5" gave
    // 1205 cents; one digit is tenths of the unit.
    std::int64_t fraction = 0;
    if (*p == '.' || *p == ',') {
        ++p;
        if (IsDigit(*p)) {
            fraction = (*p - '0') * 10;
            ++p;
            if (IsDigit(*p)) {
                fraction += *p - '0';
            }
        }
    }
    std::int64_t total = units * 100 + fraction;
    if (negative) {
        total = -total;
    }
    total = std::clamp<std::int64_t>(total, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max());
    return static_cast<SInt32>(total);
}
