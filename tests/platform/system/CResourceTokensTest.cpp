#include "platform/system/CResourceTokens.h"

#include "platform/system/CLanguageResources.h"
#include "support/LayoutResourcesFixture.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Strings(const char* first, const char* second)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qvresources language=\"en\">\n"
                       "  <strings id=\"300\">\n    <item n=\"1\">") +
           first + "</item>\n    <item n=\"2\">" + second + "</item>\n  </strings>\n</qvresources>\n";
}
} // namespace

// The compiled form reads exactly as the text it was made from: texts, faults and lines.
TEST(CResourceTokens, CompiledTokensReadAsTheirText)
{
    const std::string documents[] = {
        Strings(" kept &amp; <!-- a comment --> as is ", "Gr\xC3\xBC\xC3\x9F"
                                                         "e"),
        Strings("a", "b<b/>"),
        Strings("a", "b") + "<more/>",
        "<?xml version=\"1.0\"?>\n<qvresources>\n<strings id=\"1\">\n<item n=\"1\">a</item>\n",
        "<!DOCTYPE qvresources [<!ENTITY e \"x\">]><qvresources/>",
        "",
    };
    for (const std::string& xml : documents) {
        std::optional<CResourceTokens> compiled = CResourceTokens::FromCompiled(CResourceTokens::Compile(xml), xml);
        ASSERT_TRUE(compiled) << xml;
        CLanguageResources fromText;
        CLanguageResources fromTokens;
        std::string textError;
        std::string tokensError;
        const bool loaded = fromText.LoadData(xml, &textError);
        EXPECT_EQ(fromTokens.LoadTokens(*compiled, &tokensError), loaded) << xml;
        EXPECT_EQ(tokensError, textError) << xml;
        for (int item = 1; item <= 2; ++item) {
            EXPECT_EQ(fromTokens.GetString(300, item), fromText.GetString(300, item)) << xml;
        }
    }

    CLayoutResourcesFixture fixture;
    const std::string layouts[] = {
        "<qvlayouts>\n<menu id=\"9\" title=\"1000/1\">\n<item text=\"1000/2\" command=\"3\" key=\"O\"/>\n"
        "</menu>\n<menubar id=\"128\" menus=\"9\"/>\n</qvlayouts>\n",
        "<qvlayouts>\n<menu id=\"9\" title=\"1000/1\">\ntext\n</menu>\n</qvlayouts>\n",
        "<qvlayouts>\n<menubar id=\"128\"\n menus=\"9\"/>\n</qvlayouts>\n",
        "<qvlayouts>\n<menu id=\"9\" title=\"1000/1\">\n</qvlayouts>\n",
    };
    for (const std::string& xml : layouts) {
        std::optional<CResourceTokens> compiled = CResourceTokens::FromCompiled(CResourceTokens::Compile(xml), xml);
        ASSERT_TRUE(compiled) << xml;
        CLayoutResources::SError textError;
        CLayoutResources::SError tokensError;
        const auto fromText = CLayoutResources::Read(xml, "test.qv", fixture.Texts(), &textError);
        const auto fromTokens = CLayoutResources::Read(*compiled, "test.qv", fixture.Texts(), &tokensError);
        ASSERT_EQ(fromTokens != nullptr, fromText != nullptr) << xml;
        if (fromText) {
            EXPECT_EQ(fromTokens->menus.size(), fromText->menus.size());
            EXPECT_EQ(fromTokens->menuBars.size(), fromText->menuBars.size());
        }
        EXPECT_EQ(CLayoutResources::Describe("test.qv", tokensError), CLayoutResources::Describe("test.qv", textError))
            << xml;
    }
}

// Tokens made of another text, or damaged ones, are passed over: the file's text counts.
TEST(CResourceTokens, FileIsReadFromItsTextUnlessTheTokensBesideItWereMadeOfIt)
{
    CTempFolder folder;
    const std::filesystem::path file = folder / "en.qv";
    const std::string text = Strings("new", "text");
    const std::string compiled = CResourceTokens::Compile(text);
    const std::string stale = CResourceTokens::Compile(Strings("old", "text"));
    std::string otherVersion = compiled;
    otherVersion[4] = '\x7f';
    std::string damagedCount = compiled;
    damagedCount.resize(damagedCount.size() - 3);
    std::string hugeLength = compiled;
    // The name length of the first token made enormous.
    hugeLength[24 + 6] = '\xff';
    hugeLength[24 + 9] = '\x7f';

    struct Case
    {
        const char* name;
        std::optional<std::string> tokens;
        bool used;
    };
    const Case cases[] = {
        {"none", std::nullopt, false},          {"made of the text", compiled, true},
        {"made of another text", stale, false}, {"another version", otherVersion, false},
        {"cut short", damagedCount, false},     {"length past the end", hugeLength, false},
        {"empty", std::string(), false},
    };
    WriteFile(file, text);
    for (const Case& c : cases) {
        std::filesystem::remove(CResourceTokens::CompiledPath(file));
        if (c.tokens) {
            WriteFile(CResourceTokens::CompiledPath(file), *c.tokens);
        }
        EXPECT_EQ(CResourceTokens::FromCompiled(c.tokens.value_or(std::string()), text).has_value(), c.used) << c.name;
        CLanguageResources resources;
        std::string error;
        ASSERT_TRUE(resources.Load(file, &error)) << c.name << ": " << error;
        EXPECT_EQ(resources.GetString(300, 1), "new") << c.name;
        EXPECT_EQ(resources.GetString(300, 2), "text") << c.name;
    }
    EXPECT_EQ(CResourceTokens::CompiledPath(file), folder / "en.qv.tokens");
}
