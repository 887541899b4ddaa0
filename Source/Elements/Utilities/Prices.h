#pragma once

#include "platform/system/MacTypes.h"

#include <string>

// The currency of an element's price, as element records store it.
using tCurrencyCode = SInt32;

enum : tCurrencyCode
{
    kCurrencyEuro = 129,
    kCurrencyUSDollar = 130,
    kCurrencyPoundSterling = 131,
    kCurrencySwissFranc = 132,
    kCurrencySwedishKrona = 133,
    kCurrencyYen = 134,
    kCurrencyDanishKrone = 135,
    kDefaultCurrency = kCurrencyEuro
};

// Prices are 32-bit counts of cents (hundredths of the currency unit). Texts are Mac Roman.

// "?" for an unknown code.
std::string GetCurrencySymbol(tCurrencyCode currency);
// From string list 10001 of the language resources; "???" for an unknown code.
std::string GetCurrencyName(tCurrencyCode currency);

enum class EPriceFormat
{
    // Shown to the user: the decimal separator of the program's language, as every number
    // the program shows (UDisplayFormat).
    kShown,
    // Written to files: a decimal point whatever the language.
    kC
};

// Units, the separator, two digits of cents, a blank and the currency symbol: 1250 cents
// in code 132 with a decimal comma are "12,50 CHF", -150 cents "-1,50 CHF".
std::string FormatPrice(SInt32 cents, tCurrencyCode currency, EPriceFormat format = EPriceFormat::kShown);

// The cents of a price text, whichever of '.' and ',' separates the cents: blanks, an
// optional sign, the units, then the separator with one digit of tenths or two of cents;
// what follows (a currency symbol, further digits) is ignored. A part that is missing
// counts as 0, so a text without digits is 0; a price beyond the 32-bit range is cut to it.
SInt32 ParsePrice(const char* text);
