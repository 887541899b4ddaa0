/*
 * Checks the two directions of price conversion, text to cents and cents to text, with tables of
 * cases. The prices formatted with kC are also parsed again and have to give the same cents. The
 * shown decimal separator and the currency names depend on the current CLanguageResources, which
 * the whole program shares, so two of the tests install resources of their own first. One of them
 * sets the earlier resources again at its end, the other leaves none set.
 */
#include "Source/Elements/Utilities/Prices.h"

#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>

TEST(Prices, ParsePrice)
{
    struct Case
    {
        const char* text;
        SInt32 cents;
    };
    // Text after the number is ignored, but text before it gives 0. A third decimal is cut off,
    // not rounded, so 12.505 stays 1250. The last two cases are exactly the limits of the 32-bit
    // range and must come through unchanged.
    const Case cases[] = {
        {"7", 700},
        {"7,05", 705},
        {"12.50", 1250},
        // Formerly 1205 and 305: one digit after the separator is tenths.
        {"12.5", 1250},
        {"3,5", 350},
        {"12.505", 1250},
        {"12.", 1200},
        {".5", 50},
        // Formerly the sign was lost below one unit and cancelled the cents above it.
        {"-1.50", -150},
        {"-0,05", -5},
        {"-3.5", -350},
        {"+2.25", 225},
        {"  12,50 CHF", 1250},
        {"12.50 \xDB", 1250},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"US $ 12", 0},
        // Beyond the 32-bit range: cut to it instead of overflowing.
        {"99999999999", INT_MAX},
        {"-99999999999.99", INT_MIN},
        {"21474836.47", INT_MAX},
        {"-21474836.48", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePrice(c.text), c.cents) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParsePrice(nullptr), 0);
}

TEST(Prices, FormatPriceInFiles)
{
    struct Case
    {
        SInt32 cents;
        tCurrencyCode currency;
        const char* text;
    };
    // INT_MIN has no positive counterpart in 32 bits, so its sign cannot simply be negated away
    // before the digits are written. The code 999 belongs to no currency and gets a question mark
    // as its symbol.
    const Case cases[] = {
        {5, kCurrencyEuro, "0.05 \xDB"},
        {1250, kCurrencySwissFranc, "12.50 CHF"},
        {100000, kCurrencyUSDollar, "1000.00 US $"},
        {0, kCurrencyPoundSterling, "0.00 \xA3"},
        // Formerly "-1.-50" and "0.-05": the sign now leads once.
        {-150, kCurrencySwedishKrona, "-1.50 SEK"},
        {-5, kCurrencyYen, "-0.05 JPY"},
        {INT_MIN, kCurrencyDanishKrone, "-21474836.48 DKK"},
        {INT_MAX, 999, "21474836.47 ?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPrice(c.cents, c.currency, EPriceFormat::kC), c.text) << c.cents;
        // What is written reads back.
        EXPECT_EQ(ParsePrice(FormatPrice(c.cents, c.currency, EPriceFormat::kC).c_str()), c.cents);
    }
}

// Shown prices take the decimal separator of the program's language, as its lengths do;
// files keep the point.
TEST(Prices, ShownPricesFollowTheProgramsLanguage)
{
    // Held here so that the resources can be set again after the loop.
    const std::shared_ptr<const CLanguageResources> before = CLanguageResources::Current();
    for (const auto& [language, shown] : {std::pair{"en.qv", "-1.50 CHF"}, std::pair{"de.qv", "-1,50 CHF"}}) {
        auto resources = std::make_shared<CLanguageResources>();
        // Loading comes before SetCurrent, so a language that fails to load ends the test without
        // being installed.
        ASSERT_TRUE(resources->Load(Program::BundleDir() / "Language Support" / language));
        CLanguageResources::SetCurrent(resources);
        EXPECT_EQ(FormatPrice(-150, kCurrencySwissFranc), shown) << language;
        EXPECT_EQ(FormatPrice(-150, kCurrencySwissFranc, EPriceFormat::kC), "-1.50 CHF") << language;
        // The shown text is parsed with its symbol still attached: "-1,50 CHF" has to give -150
        // while the German resources are current.
        EXPECT_EQ(ParsePrice(shown), -150) << language;
    }
    CLanguageResources::SetCurrent(before);
}

TEST(Prices, CurrencySymbolsAndNames)
{
    auto resources = std::make_shared<CLanguageResources>();
    ASSERT_TRUE(resources->Load(Program::BundleDir() / "Language Support" / "en.qv"));
    CLanguageResources::SetCurrent(resources);
    struct Case
    {
        tCurrencyCode currency;
        const char* symbol;
        int nameItem; // 0: "???"
    };
    // The codes are written as plain numbers, so a changed constant shows up here. 128 and 136 lie
    // just outside the range 129 to 135. The name items do not follow the codes: 134 uses item 7
    // and 135 item 6.
    const Case cases[] = {
        {129, "\xDB", 1}, {130, "US $", 2}, {131, "\xA3", 3}, {132, "CHF", 4}, {133, "SEK", 5},
        {134, "JPY", 7},  {135, "DKK", 6},  {128, "?", 0},    {136, "?", 0},   {0, "?", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        EXPECT_EQ(GetCurrencySymbol(c.currency), c.symbol);
        if (c.nameItem) {
            const std::string name = GetCurrencyName(c.currency);
            EXPECT_FALSE(name.empty());
            // If the string is absent, the comparison runs against "missing" and fails with a
            // readable message.
            EXPECT_EQ(name, resources->GetString(10001, c.nameItem).value_or("missing"));
        } else {
            EXPECT_EQ(GetCurrencyName(c.currency), "???");
        }
    }
    EXPECT_EQ(GetCurrencyName(kCurrencyYen), "Japanese Yen");
    CLanguageResources::SetCurrent(nullptr);
    EXPECT_EQ(kDefaultCurrency, 129);
}
