#pragma once

#include "Source/Layouts/LayoutIds.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <span>
#include <string>
#include <vector>

// The texts that count something (a count of 1 takes its own item, VKUStr::ForCount), checked
// in each language file of a program: the test's parameter names the file, current while the
// test runs.
class CCountedTextsTest : public testing::TestWithParam<const char*>
{
public:
    // The test's name for the language file.
    static std::string LanguageName(const testing::TestParamInfo<const char*>& info)
    {
        return std::string(info.param).starts_with("de.") ? "German" : "English";
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / GetParam()));
    }
    void TearDown() override { CLanguageResources::SetCurrent(nullptr); }

    bool German() const { return std::string(GetParam()).starts_with("de."); }

    static STextKey One(STextKey many, STextKey one, int count) { return VKUStr::ForCount(many, one, count); }

    // The item filled in as the user reads it (UTF-8).
    template <typename... Args> static std::string Text(STextKey key, Args... args)
    {
        return MacRoman::ToUtf8(VKUStr::FormatIndString(key, args...));
    }

    // The printf conversions of a text, in order.
    static std::string Conversions(const std::string& text)
    {
        static const std::regex conversion("%(?:%|[-+ #0]*[0-9*]*(?:\\.[0-9*]+)?l?[diouxXeEfFgGcs])");
        std::string found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it) {
            found += it->str();
        }
        return found;
    }

    // A text as the program fills it in, and how it reads in English and in German.
    struct SCase
    {
        std::function<std::string()> text;
        const char* english;
        const char* german;
    };

    void ExpectTexts(std::span<const SCase> cases) const
    {
        for (const SCase& c : cases) {
            EXPECT_EQ(c.text(), German() ? c.german : c.english);
        }
    }

    // The texts of a damaged library, which both programs show: its pieces read of those its
    // header announces, and those announced when more follow.
    static std::string LibraryDamaged(int read, int announced)
    {
        return Text(VKUStr::ForCounts(kLibraryDamagedText, kLibraryDamagedOneReadText, kLibraryDamagedOneAnnouncedText,
                                      kLibraryDamagedOneOfOneText, read, announced),
                    "H0", read, announced);
    }
    static std::string LibraryMorePieces(int announced, int read)
    {
        return Text(VKUStr::ForCounts(kLibraryMorePiecesText, kLibraryMorePiecesOneAnnouncedText,
                                      kLibraryMorePiecesOneReadText, kLibraryMorePiecesOneEachText, announced, read),
                    "H0", announced, read);
    }

    // Each form of each counted text (its plural first) is there and takes the plural's values
    // in the same order.
    static void ExpectEveryFormTakesThePluralsValues(std::span<const std::vector<STextKey>> texts)
    {
        for (const std::vector<STextKey>& forms : texts) {
            const std::string many = VKUStr::GetCStrFromIndString(forms.front());
            ASSERT_FALSE(many.empty()) << forms.front().item;
            for (const STextKey& form : forms) {
                const std::string text = VKUStr::GetCStrFromIndString(form);
                EXPECT_FALSE(text.empty()) << form.item;
                EXPECT_EQ(Conversions(text), Conversions(many)) << form.item << ": " << text;
            }
        }
    }
};
