#include "platform/system/ItemNames.h"
#include "platform/system/Utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(ItemNames, OnlyPlainNamesJoinAFolder)
{
    const std::pair<std::string, bool> cases[] = {
        {"Märklin C.rset", true},
        {"..x", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/etc", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(ItemNames::IsPlain(name), plain) << name;
        EXPECT_EQ(ItemNames::Child("/lib", name).has_value(), plain) << name;
    }
    EXPECT_EQ(*ItemNames::Child("/lib", "x.rset"), "/lib/x.rset");
}

TEST(Utf8, CountsAndCutsWholeCharacters)
{
    EXPECT_TRUE(Utf8::IsValid("Größe €"));
    for (const char* bad : {"Gr\x9a\xa7"
                            "e",
                            "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82"}) {
        EXPECT_FALSE(Utf8::IsValid(bad)) << bad;
    }
    EXPECT_EQ(Utf8::CountCharacters("Größe"), 5u);
    EXPECT_EQ(Utf8::FirstCharacters("Größe", 3), "Grö");
    EXPECT_EQ(Utf8::FirstCharacters("ab", 5), "ab");
    std::string text = "aö"; // 'ö' is two bytes
    Utf8::CutToBytes(text, 2);
    EXPECT_EQ(text, "a");
}
