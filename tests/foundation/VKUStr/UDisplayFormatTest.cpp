#include "foundation/VKUStr/UDisplayFormat.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/MacRoman.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// German numbers and dates as de.qv gives them (a fixture with its list 1100), and a
// language without the list, which shows them as the C locale writes them.
class UDisplayFormatTest : public testing::Test
{
protected:
    void TearDown() override { CLanguageResources::SetCurrent(nullptr); }

    static void UseGerman() { ASSERT_TRUE(VKUStr::LoadLanguageResources(TestDataPath("language/numbers_de.qv"))); }
};

// Every floating conversion takes the language's decimal separator, whatever its flags,
// width and precision (given or taken from the arguments); the other conversions and the
// text around them stay as the C locale writes them. Lengths and the language's texts are
// shown so; files keep the point.
TEST_F(UDisplayFormatTest, NumbersTakeTheDecimalSeparatorOfTheLanguage)
{
    EXPECT_EQ(UDisplayFormat::DecimalSeparator(), '.');
    EXPECT_EQ(UDisplayFormat::Format("%5.1f / %+.2f", -1.25, 0.5), " -1.2 / +0.50");
    UseGerman();
    EXPECT_EQ(UDisplayFormat::DecimalSeparator(), ',');
    EXPECT_EQ(UDisplayFormat::Format("%.1f %s", 23.04, "cm"), "23,0 cm");
    EXPECT_EQ(UDisplayFormat::Format("%5.1f / %+.2f x%%", -1.25, 0.5), " -1,2 / +0,50 x%");
    EXPECT_EQ(UDisplayFormat::Format("%*.*f|%d|%ld|%lld|%u|%x|%c|%s|%e", 6, 1, 2.25, -3, 4L, 5LL, 6u, 255u, 'z', "a.b",
                                     1500.0),
              "   2,2|-3|4|5|6|ff|z|a.b|1,500000e+03");
    EXPECT_EQ(VKUStr::FormatIndString(ProgramText(303), 1.5, 2.5, "cm"), "1,5 x 2,5 cm");
    EXPECT_EQ(UUnits::BuildMeasureUnitString(UUnits::kCentimetre, 230.4), "23,0 cm");
    EXPECT_EQ(VKUStr::Format("%.1f", 16.5), "16.5");
}

// Dates in the language's words and order: the compiler's date of the build, and the dates
// a layout or a library stores ("%b %e. %Y, %T" in English); a text that is no such date
// stays as it is.
TEST_F(UDisplayFormatTest, DatesTakeTheMonthNamesAndTheOrderOfTheLanguage)
{
    EXPECT_EQ(UDisplayFormat::CompilerDate("Nov  1 2015"), "Nov  1 2015");
    EXPECT_EQ(UDisplayFormat::StoredDateTime("Mar  1. 2024, 10:00:00"), "Mar  1. 2024, 10:00:00");
    UseGerman();
    EXPECT_EQ(UDisplayFormat::CompilerDate("Dec 16 2026"), "16. Dez. 2026");
    EXPECT_EQ(UDisplayFormat::CompilerDate("Mar  1 2015"), MacRoman::FromUtf8("1. März 2015"));
    EXPECT_EQ(UDisplayFormat::StoredDateTime("Mar  2. 2024, 11:30:05"), MacRoman::FromUtf8("2. März 2024, 11:30:05"));
    for (const char* text : {"", "yesterday", "Foo 12 2020", "Dec 16. 2026", "Dec 16 2026, 10:00:00"}) {
        EXPECT_EQ(UDisplayFormat::StoredDateTime(text), text);
    }
    EXPECT_EQ(UDisplayFormat::CompilerDate("Dec 16. 2026"), "Dec 16. 2026");
}
} // namespace
