/*
 * Tests the conversion of millimetres to and from display units, and the unit names and measure
 * texts built from them. The fixture loads a test language file before each test and removes it
 * afterwards, as the names come from the current language resources.
 */
#include "foundation/UUnits/UUnits.h"

#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/CLanguageResources.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <clocale>

class UUnitsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(VKUStr::LoadLanguageResources(TestDataPath("language/strings.qv"))); }
    void TearDown() override { CLanguageResources::SetCurrent(nullptr); }
};

TEST_F(UUnitsTest, Conversions)
{
    EXPECT_DOUBLE_EQ(UUnits::MM2Unit(UUnits::kInch, 25.4), 1.0);
    EXPECT_DOUBLE_EQ(UUnits::MM2Unit(UUnits::kCentimetre, 15.0), 1.5);
    EXPECT_DOUBLE_EQ(UUnits::MM2Unit(UUnits::kMillimetre, 15.0), 15.0);
    // Compared with a tolerance, since the conversion may leave a rounding error.
    EXPECT_NEAR(UUnits::Unit2MM(UUnits::kFoot, 1.0), 304.8, 1e-9);
    EXPECT_NEAR(UUnits::Unit2MM(UUnits::kInch, UUnits::MM2Unit(UUnits::kInch, 123.0)), 123.0, 1e-9);
    EXPECT_TRUE(UUnits::IsDecBased(UUnits::kCentimetre));
    EXPECT_FALSE(UUnits::IsDecBased(UUnits::kFoot));
}

TEST_F(UUnitsTest, NamesAndMeasureStringsFromTheLanguageFile)
{
    EXPECT_EQ(UUnits::GetUnitStr(UUnits::kInch, false), "Zoll");
    EXPECT_EQ(UUnits::GetUnitStr(UUnits::kInch, true), "\"");
    // 0xA7 is the sharp s in Mac Roman.
    EXPECT_EQ(UUnits::GetUnitStr(UUnits::kFoot, false), "Fu\xA7");
    EXPECT_EQ(UUnits::GetUnitStr(UUnits::kFoot, true), "ft");
    EXPECT_EQ(UUnits::GetUnitStr(UUnits::kMillimetre, false), "mm");

    struct Case
    {
        SInt32 unit;
        double mm;
        const char* expected;
    };
    // A double keeps decimals: 762 mm / 304.8 is 2.50 ft, and 1234 mm is 123.4 cm.
    const Case decimal[] = {
        {UUnits::kCentimetre, 1234.0, "123.4 cm"},
        {UUnits::kInch, 25.4, "1.00 \""},
        {UUnits::kFoot, 762.0, "2.50 ft"},
        {UUnits::kMillimetre, 12.34, "12.3 mm"},
    };
    for (const Case& c : decimal) {
        EXPECT_EQ(UUnits::BuildMeasureUnitString(c.unit, c.mm), c.expected);
    }
    // The int overload rounds to whole units: 15 mm is 1.5 cm and becomes 2, 1000 mm is 3.28 ft
    // and becomes 3.
    const Case whole[] = {
        {UUnits::kInch, 38, "1 \""}, // 1.496 rounded
        {UUnits::kCentimetre, 15, "2 cm"},
        {UUnits::kFoot, 1000, "3 ft"},
    };
    for (const Case& c : whole) {
        EXPECT_EQ(UUnits::BuildMeasureUnitString(c.unit, int(c.mm)), c.expected);
    }
}

TEST_F(UUnitsTest, DecimalPointWhateverTheUsersLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no German locale installed";
    }
    std::string text = UUnits::BuildMeasureUnitString(UUnits::kCentimetre, 1234.0);
    // The locale belongs to the whole process, so it is put back before the check.
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(text, "123.4 cm");
}

TEST_F(UUnitsTest, UnknownUnitCodeFallsBackToTheSystemDefault)
{
    // The default may be either unit, so unknown codes are compared with it and not with fixed
    // texts.
    const SInt32 fallback = UUnits::GetSystemDefaultUnit();
    ASSERT_TRUE(fallback == UUnits::kCentimetre || fallback == UUnits::kInch);
    for (SInt32 unknown : {0, 5, -1, 1000}) {
        EXPECT_EQ(UUnits::MM2Unit(unknown, 100.0), UUnits::MM2Unit(fallback, 100.0)) << unknown;
        EXPECT_EQ(UUnits::BuildMeasureUnitString(unknown, 100.0), UUnits::BuildMeasureUnitString(fallback, 100.0));
        EXPECT_EQ(UUnits::GetUnitStr(unknown, false), UUnits::GetUnitStr(fallback, false));
    }
}
