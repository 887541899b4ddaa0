// The editor's shipped English texts: every item its code asks for is there, and an item
// used as a format takes exactly the values the code fills in (a %s where a number is passed
// would read memory that is not a text).
#include "Source/Layouts/LayoutIds.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace
{
// The conversions of a printf format, one letter each: d for integers, f for floating point,
// s for texts.
std::string Conversions(const std::string& format)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            continue;
        }
        while (i < format.size() && std::string_view("-+ #0123456789.*l").find(format[i]) != std::string_view::npos) {
            ++i;
        }
        if (i < format.size()) {
            const char c = format[i];
            out += (c == 'i' || c == 'u' || c == 'x' || c == 'X') ? 'd' : (c == 'g' || c == 'e') ? 'f' : c;
        }
    }
    return out;
}
} // namespace

TEST(EditorLanguageFile, ShippedEnglishTextsTakeTheValuesTheEditorFillsIn)
{
    CLanguageResources resources;
    std::string error;
    ASSERT_TRUE(resources.Load(Program::BundleDir() / "Language Support" / "en.kbe", &error)) << error;
    EXPECT_EQ(resources.Language(), "en");

    struct Item
    {
        int first;
        int last;
        const char* conversions;
    } items[] = {
        // Library operations and import
        {32, 36, ""},
        {39, 39, ""},
        {41, 43, ""},
        {44, 44, "ds"},
        {45, 45, "s"},
        // Generators and find and replace
        {73, 74, ""},
        {75, 75, "d"},
        {76, 78, ""},
        {79, 79, "ds"},
        {180, 184, ""},
        {185, 185, "dd"},
        {186, 186, ""},
        // Comparison
        {82, 85, ""},
        {86, 90, "ss"},
        {91, 91, ""},
        {92, 93, "ss"},
        {94, 94, ""},
        {95, 95, "dddd"},
        {96, 97, ""},
        {98, 98, "dd"},
        {99, 102, "d"},
        {103, 103, "dsds"},
        {104, 111, "d"},
        {112, 112, "ddd"},
        {113, 113, "dd"},
        {114, 120, "d"},
        {122, 123, "d"},
        // Preferences, names, opening a library
        {124, 126, ""},
        {128, 128, ""},
        // Reading element records and libraries
        {391, 393, ""},
        {394, 394, "sdd"},
        {395, 395, "sd"},
        {396, 396, "sdd"},
        {397, 399, ""},
        {414, 416, "sdd"},
        {417, 417, "sd"},
        {418, 420, "sdd"},
        // Saving over a damaged library, a library not saved
        {484, 484, ""},
        {485, 485, "sd"},
        {486, 490, ""},
        {507, 507, "sd"},
        {508, 508, ""},
        {509, 509, "ss"},
        // The counts of one
        {501, 502, "ds"},
        {503, 503, "ddd"},
        {504, 504, "dd"},
        {505, 505, "dddddddd"},
        {506, 506, "d"},
        // The element view's angle
        {510, 510, "f"},
        {129, 129, "s"},
        {130, 130, ""},
        {131, 131, "s"},
        {132, 134, ""},
        // Clipboard, joints, trackbed
        {137, 145, ""},
        {161, 161, ""},
        {162, 162, "fs"},
        {163, 163, ""},
    };
    for (const Item& item : items) {
        for (int n = item.first; n <= item.last; ++n) {
            const std::optional<std::string> text = resources.GetString(300, n);
            ASSERT_TRUE(text && !text->empty()) << n;
            EXPECT_EQ(Conversions(*text), item.conversions) << n << ": " << *text;
        }
    }
}

// The model's texts that both programs show are the library editor's too, in both languages,
// and so are those that only the library editor shows.
TEST(EditorLanguageFile, BothLanguagesHoldTheTextsOfReadingElementsAndLibraries)
{
    for (const char* file : {"en.kbe", "de.kbe"}) {
        CLanguageResources resources;
        std::string error;
        ASSERT_TRUE(resources.Load(Program::BundleDir() / "Language Support" / file, &error)) << error;
        for (const auto& keys :
             {std::span<const STextKey>(kBothProgramsTexts), std::span<const STextKey>(kLibraryEditorTexts)}) {
            for (const STextKey& key : keys) {
                const std::optional<std::string> text = resources.GetString(key.list, key.item);
                EXPECT_TRUE(text && !text->empty()) << file << " " << key.item;
            }
        }
    }
}
