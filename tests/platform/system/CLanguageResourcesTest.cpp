#include "platform/system/CLanguageResources.h"

#include "platform/system/Program.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

TEST(CLanguageResources, ReadsSparseListsAsMacRomanAndPassesOverUnknownElements)
{
    CLanguageResources resources;
    std::string error;
    ASSERT_TRUE(resources.Load(TestDataPath("language/strings.qv"), &error)) << error;
    EXPECT_EQ(resources.Language(), "xx");

    struct Case
    {
        int list;
        int item;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {10001, 9, "Fu\xA7"}, // UTF-8 in the file, Mac Roman handed out
        {300, 1,
         "Gr\x9A\xA7"
         "e: %.1f %s"},                 //
        {300, 7, " kept & <as is> "},   // blanks and entities kept as written
        {300, 3, std::nullopt},         // a gap of the sparse list
        {128, 1, std::nullopt},         // a menu's item is no string
        {10001, 0, std::nullopt},       //
        {300 + 65536, 1, std::nullopt}, // no 16-bit wrap-around
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resources.GetString(c.list, c.item), c.text) << c.list << "/" << c.item;
    }
}

TEST(CLanguageResources, DamagedFileLeavesNoStringsAndSaysWhy)
{
    const std::string longItem(256, 'x');
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not XML", "plain text"},
        {"truncated", "<qvresources><strings id=\"1\"><item n=\"1\">a</item>"},
        {"other root", "<resources><strings id=\"1\"><item n=\"1\">a</item></strings></resources>"},
        {"second root", "<qvresources/><qvresources/>"},
        {"list without id", "<qvresources><strings><item n=\"1\">a</item></strings></qvresources>"},
        {"id not a number", "<qvresources><strings id=\"x1\"><item n=\"1\">a</item></strings></qvresources>"},
        {"id past 16 bits", "<qvresources><strings id=\"40000\"><item n=\"1\">a</item></strings></qvresources>"},
        {"item 0", "<qvresources><strings id=\"1\"><item n=\"0\">a</item></strings></qvresources>"},
        {"item twice", "<qvresources><strings id=\"1\"><item n=\"2\">a</item></strings>"
                       "<strings id=\"1\"><item n=\"2\">b</item></strings></qvresources>"},
        {"item too long",
         "<qvresources><strings id=\"1\"><item n=\"1\">" + longItem + "</item></strings></qvresources>"},
        {"element in item", "<qvresources><strings id=\"1\"><item n=\"1\">a<b/></item></strings></qvresources>"},
        {"document type", "<!DOCTYPE qvresources [<!ENTITY e \"x\">]><qvresources><strings id=\"1\">"
                          "<item n=\"1\">&e;</item></strings></qvresources>"},
    };
    for (const auto& [name, data] : cases) {
        CLanguageResources resources;
        ASSERT_TRUE(resources.Load(TestDataPath("language/strings.qv")));
        std::string error;
        EXPECT_FALSE(resources.LoadData(data, &error)) << name;
        EXPECT_TRUE(resources.IsEmpty()) << name;
        EXPECT_FALSE(resources.GetString(1, 1)) << name;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << name << ": " << error;
    }
}

TEST(CLanguageResources, MissingFileNamesTheFile)
{
    CTempFolder folder;
    CLanguageResources resources;
    std::string error;
    EXPECT_FALSE(resources.Load(folder / "xx.qv", &error));
    EXPECT_NE(error.find((folder / "xx.qv").string()), std::string::npos) << error;
    EXPECT_TRUE(resources.IsEmpty());
}

TEST(CLanguageResources, ShippedEnglishFileHoldsTheUnitNamesAndTheErrorLogOffer)
{
    CLanguageResources resources;
    std::string error;
    ASSERT_TRUE(resources.Load(Program::BundleDir() / "Language Support" / "en.qv", &error)) << error;
    EXPECT_EQ(resources.Language(), "en");
    for (int item = 8; item <= 12; ++item) {
        EXPECT_FALSE(resources.GetString(10001, item).value_or("").empty()) << item;
    }
    EXPECT_FALSE(resources.GetString(300, 15).value_or("").empty());
    std::string question = resources.GetString(300, 16).value_or("");
    size_t conversion = question.find('%');
    ASSERT_NE(conversion, std::string::npos);
    EXPECT_EQ(question.compare(conversion, 2, "%s"), 0);
    EXPECT_EQ(question.find('%', conversion + 1), std::string::npos); // the address only
}

TEST(CLanguageResources, CurrentSetIsEmptyUntilOneIsSelected)
{
    CLanguageResources::SetCurrent(nullptr);
    EXPECT_TRUE(CLanguageResources::Current()->IsEmpty());

    auto resources = std::make_shared<CLanguageResources>();
    ASSERT_TRUE(resources->Load(TestDataPath("language/strings.qv")));
    CLanguageResources::SetCurrent(resources);
    EXPECT_EQ(CLanguageResources::Current()->GetString(10001, 10), "ft");

    CLanguageResources::SetCurrent(nullptr);
    EXPECT_TRUE(CLanguageResources::Current()->IsEmpty());
}
