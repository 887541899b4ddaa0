#include "platform/system/MacRoman.h"

#include <gtest/gtest.h>

TEST(MacRoman, AllBytesRoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    bool lossless = false;
    EXPECT_EQ(MacRoman::FromUtf8(MacRoman::ToUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(MacRoman, KnownCharactersAndReplacements)
{
    struct Case
    {
        const char* utf8;
        const char* macRoman;
        bool lossless;
    };
    const Case cases[] = {
        {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\x9F\xA7" "e", true}, // Grüße
        {"\xE2\x82\xAC", "\xDB", true},                      // euro sign
        {"\xEF\xA3\xBF", "\xF0", true},                      // the apple in the private use area
        {"\xE4\xB8\xAD", "?", false},                        // a CJK character Mac Roman lacks
        {"a\xFF" "b", "a?b", false},                         // invalid UTF-8
        {"\xC3", "?", false},                                // truncated sequence
        {"\xC0\x80", "??", false},                           // overlong NUL
    };
    for (const Case& c : cases) {
        bool lossless = !c.lossless;
        EXPECT_EQ(MacRoman::FromUtf8(c.utf8, &lossless), c.macRoman) << c.utf8;
        EXPECT_EQ(lossless, c.lossless) << c.utf8;
    }
}
