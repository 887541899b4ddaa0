/*
 * Checks string helpers against literal inputs and expected results: bounded copying, replacing,
 * comparing, converting between encodings, choosing a text by count and formatting. Most tests
 * walk a table of cases and print the input on failure. Tests that read texts from the language
 * file use the fixture, which loads the file before the test and clears the current resources
 * afterwards, because that state is shared between tests and threads. Many expected texts are
 * written as Mac Roman bytes, so the encoding of the result is checked along with its wording.
 */
#include "foundation/VKUStr/VKUStr.h"

#include "platform/system/CLanguageResources.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <thread>

TEST(VKUStr, StrncpyKeepsAtMostSizeMinusOneCharacters)
{
    struct Case
    {
        const char* source;
        size_t n;
        const char* expected;
    };
    const Case cases[] = {
        {"0123456789", 8, "0123456"},
        {"abc", 8, "abc"},
        {"abcdefg", 8, "abcdefg"},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        // Must be larger than the biggest n in the table (8), because the check below reads
        // buffer[n].
        char buffer[16];
        // The fill makes a stray write visible: with n = 8 the copy may use indexes 0 to 7, seven
        // characters and the terminator, and index 8 must still hold an 'X'.
        std::memset(buffer, 'X', sizeof buffer);
        VKUStr::strncpy(buffer, c.source, c.n);
        EXPECT_STREQ(buffer, c.expected) << c.source << " " << c.n;
        EXPECT_EQ(buffer[c.n], 'X') << "wrote past n";
    }
}

TEST(VKUStr, ReplaceStrings)
{
    struct Case
    {
        std::string text;
        std::string search;
        std::string replacement;
        bool ignoreCase;
        std::string expected;
        int count;
    };
    // The search goes on behind the inserted text and never reads it again. So "aaa" with "a" to
    // "aa" ends after 3 matches with six characters, and "aaaa" with "aa" to "a" gives "aa" after
    // 2. An empty search string matches nothing and counts 0.
    const Case cases[] = {
        {"Salt & Pepper & Co", "&", "&amp;", false, "Salt &amp; Pepper &amp; Co", 2}, // never inside inserted text
        {"word WORD Word", "word", "x", true, "x x x", 3},
        {"word WORD Word", "word", "x", false, "x WORD Word", 1},
        {"ABC abc", "b", "-", true, "A-C a-c", 2}, // the rest keeps its case
        {"unchanged", "", "x", false, "unchanged", 0},
        {"aaa", "a", "aa", false, "aaaaaa", 3},
        {"aaaa", "aa", "a", false, "aa", 2}, // no new match across an inserted text
        {"a-b-c", "-", "", false, "abc", 2},
        {"short", "longer search", "x", false, "short", 0},
        {"\x80pfel \x80PFEL", "\x80pfel", "x", true, "x x", 2}, // Mac Roman bytes match as they are
    };
    for (const Case& c : cases) {
        // ReplaceStrings edits its argument in place and returns the count, so it works on a copy
        // of the constant case, and the text is compared only after the call.
        std::string text = c.text;
        EXPECT_EQ(VKUStr::ReplaceStrings(text, c.search, c.replacement, c.ignoreCase), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(VKUStr, ReplaceChars)
{
    std::string text = "a/b/c";
    VKUStr::ReplaceChars(text, '/', ':');
    EXPECT_EQ(text, "a:b:c");
    // The terminator is not a character of the text: searching for '\0' must not overwrite it or
    // lengthen the string.
    VKUStr::ReplaceChars(text, '\0', 'x');
    EXPECT_EQ(text, "a:b:c");
}

TEST(VKUStr, CompareStringsInCodeUnitOrder)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    // The results must be exactly -1, 0 or 1, as they are compared for equality and not just by
    // sign. "Zebra" comes before "apple" because 'Z' (0x5A) is less than 'a' (0x61).
    const Case cases[] = {
        {"Apple", "Banana", -1},
        {"Banana", "Apple", 1},
        {"same", "same", 0},
        {"Zebra", "apple", -1},          // code-unit order, not the user's language
        {"\x80rger", "\xC3\x84rger", 0}, // Mac Roman and UTF-8 spellings of the same text
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VKUStr::CompareStrings(c.a, c.b), c.order) << c.a << " / " << c.b;
    }
}

TEST(VKUStr, Conversions)
{
    // "Zürich" is 7 UTF-8 bytes and 6 code units; a clef beyond the basic plane takes two.
    EXPECT_EQ(VKUStr::CStr2UniChar("Z\xC3\xBCrich"), u"Z\u00FCrich");
    EXPECT_EQ(VKUStr::CStr2UniChar("Z\xC3\xBCrich").size(), 6u);
    EXPECT_EQ(VKUStr::CStr2UniChar("\xF0\x9D\x84\x9E").size(), 2u);

    // UTF-8 goes in and Mac Roman comes out: the two bytes C3 BC become 9F, and C3 9F become A7.
    // The literals are split before the "e" because a hex escape takes in every hex digit that
    // follows, and 'e' is one.
    EXPECT_EQ(VKUStr::GetCStrFromCFStr("Gr\xC3\xBC\xC3\x9F"
                                       "e"),
              "Gr\x9F\xA7"
              "e");
    EXPECT_EQ(VKUStr::GetCStrFromCFStr("\xE4\xB8\xAD"), std::nullopt); // no such character in Mac Roman
    EXPECT_EQ(VKUStr::GetCStrFromCFStr("a\xFF"), std::nullopt);        // not UTF-8
    // With UTF-8 as the target the character no longer has to exist in Mac Roman, so the bytes
    // come back unchanged. The input must still be valid UTF-8, as the next check shows.
    EXPECT_EQ(VKUStr::GetCStrFromCFStr("\xE4\xB8\xAD", kTextEncodingUTF8), "\xE4\xB8\xAD");
    EXPECT_EQ(VKUStr::GetCStrFromCFStr("a\xFF", kTextEncodingUTF8), std::nullopt);
}

// Gives a test the strings of the test language file. Tests that need no texts use plain TEST and
// skip the loading.
class VKUStrIndStrings : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so a file that does not load is
    // reported once instead of as a series of wrong texts. TearDown still runs.
    void SetUp() override { ASSERT_TRUE(VKUStr::LoadLanguageResources(TestDataPath("language/strings.qv"))); }
    void TearDown() override { CLanguageResources::SetCurrent(nullptr); }
};

TEST_F(VKUStrIndStrings, ItemsAsTextAndLengthPrefixed)
{
    EXPECT_EQ(VKUStr::GetCStrFromIndString(10001, 9), "Fu\xA7");
    // The first byte is the length, 3 for the three Mac Roman bytes that follow. It stands in a
    // literal of its own because the 'F' would otherwise be read as part of the hex escape.
    EXPECT_EQ(VKUStr::GetPStrFromIndString(10001, 9), std::string("\x03"
                                                                  "Fu\xA7"));
    EXPECT_EQ(VKUStr::GetCStrFromIndString(300, 99), "");
    // A missing item has length 0 but still its length byte. The string is built from a count and
    // a character, since constructing it from the literal "\0" would give an empty one.
    EXPECT_EQ(VKUStr::GetPStrFromIndString(300, 99), std::string(1, '\0'));
    // A typed key reads the same text as its list and item.
    EXPECT_EQ(VKUStr::GetCStrFromIndString(STextKey{kToolkitTexts, 9}), "Fu\xA7");
    EXPECT_EQ(VKUStr::GetPStrFromIndString(STextKey{kToolkitTexts, 9}), VKUStr::GetPStrFromIndString(10001, 9));
    EXPECT_EQ(VKUStr::GetCStrFromIndString(ProgramText(99)), "");
}

TEST_F(VKUStrIndStrings, FormatIndString)
{
    EXPECT_EQ(VKUStr::FormatIndString(300, 1, 12.3, "cm"), "Gr\x9A\xA7"
                                                           "e: 12.3 cm");
    // A missing item leaves nothing to format, so the arguments are dropped and the result is
    // empty.
    EXPECT_EQ(VKUStr::FormatIndString(300, 99, 1, "x"), ""); // missing item

    // Far longer than any buffer the callers had, and never taken as a format again.
    const std::string longText = std::string(3000, 'x') + "%s%n%d";
    EXPECT_EQ(VKUStr::FormatIndString(300, 2, longText.c_str()), longText);
    EXPECT_EQ(VKUStr::FormatIndString(ProgramText(1), 12.3, "cm"), VKUStr::FormatIndString(300, 1, 12.3, "cm"));
    // Plus(1) moves the key from item 1 to item 2 of the same list, so this must equal the call
    // with 300 and 2 above.
    EXPECT_EQ(VKUStr::FormatIndString(ProgramText(1).Plus(1), longText.c_str()), longText);
    EXPECT_EQ(VKUStr::FormatIndString(ProgramText(99), 1, "x"), "");
}

// The item of a counted text: its item for one only for exactly 1; with two counts, by which of
// them are 1.
TEST(VKUStr, TheItemOfACountedText)
{
    const STextKey many = ProgramText(10);
    const STextKey one = ProgramText(11);
    struct SCase
    {
        int count;
        STextKey item;
    };
    // Zero and negative counts take the general text, and so does 11: the whole number has to be
    // 1, not its last digit.
    for (const SCase& c : {SCase{1, one}, SCase{0, many}, SCase{2, many}, SCase{-1, many}, SCase{11, many}}) {
        EXPECT_EQ(VKUStr::ForCount(many, one, c.count).item, c.item.item) << c.count;
    }
    const STextKey firstOne = ProgramText(12);
    const STextKey secondOne = ProgramText(13);
    const STextKey bothOne = ProgramText(14);
    struct STwo
    {
        int first;
        int second;
        STextKey item;
    };
    // A zero counts as "not one", so {0, 1} picks the text for a single second count. The four
    // keys differ in their item numbers, which is why comparing the items is enough.
    for (const STwo& c : {STwo{2, 3, many}, STwo{1, 3, firstOne}, STwo{0, 1, secondOne}, STwo{1, 1, bothOne}}) {
        EXPECT_EQ(VKUStr::ForCounts(many, firstOne, secondOne, bothOne, c.first, c.second).item, c.item.item)
            << c.first << " " << c.second;
    }
}

TEST_F(VKUStrIndStrings, NumbersInTheCLocaleWhateverTheUsersLocale)
{
    // setlocale acts on the whole process and returns null when the locale is not installed.
    // German writes a decimal comma, so formatting that followed the locale would give "1,5" and
    // "0,25".
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no German locale installed";
    }
    // Both texts are made while the German locale is active and checked only after it has been
    // changed again, so the reporting and later tests do not run under it.
    std::string formatted = VKUStr::FormatIndString(300, 1, 1.5, "cm");
    std::string plain = VKUStr::Format("%.2f", 0.25);
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(formatted, "Gr\x9A\xA7"
                         "e: 1.5 cm");
    EXPECT_EQ(plain, "0.25");
}

TEST_F(VKUStrIndStrings, ThreadsFormatIndependently)
{
    // Each thread formats with its own unit and stops at its first mismatch; for i = 7 and "cm"
    // the text must end in "7.0 cm". A buffer shared between calls would let one thread's number
    // or unit show up in the other's text.
    auto work = [](const char* unit, bool* ok) {
        for (int i = 0; i < 2000 && *ok; ++i) {
            std::string expected = std::string("Gr\x9A\xA7"
                                               "e: ") +
                                   std::to_string(i) + ".0 " + unit;
            *ok = VKUStr::FormatIndString(300, 1, double(i), unit) == expected;
        }
    };
    bool first = true;
    bool second = true;
    std::thread a(work, "cm", &first);
    std::thread b(work, "mm", &second);
    // The flags are plain bools written by the threads, so they may be read only after both joins.
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(VKUStrIndStrings, DamagedLanguageFileLeavesNoStrings)
{
    CTempFolder folder;
    {
        std::FILE* f = std::fopen((folder / "xx.qv").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The text breaks off inside an item, with none of the elements closed.
        std::fputs("<qvresources><strings id=\"10001\"><item n=\"9\">Fu", f);
        std::fclose(f);
    }
    EXPECT_FALSE(VKUStr::LoadLanguageResources(folder / "xx.qv"));
    // SetUp had already loaded a good file in which this item has a text. The empty result shows
    // that a failed load also drops the earlier strings.
    EXPECT_EQ(VKUStr::GetCStrFromIndString(10001, 9), "");
    EXPECT_EQ(VKUStr::FormatIndString(300, 1, 1.0, "cm"), "");
}
