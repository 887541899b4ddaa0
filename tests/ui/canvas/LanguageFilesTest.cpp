// The layout planner's language files side by side: the German file must carry every text
// of the English one, with the same printf conversions, and every window must open with it
// as it does with the English texts.
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "support/ProgramLayouts.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using TKey = std::pair<int, int>;
using TItems = std::map<TKey, std::string>;

std::filesystem::path Folder()
{
    return Program::BundleDir() / "Language Support";
}

std::string Name(const TKey& key)
{
    return std::to_string(key.first) + "/" + std::to_string(key.second);
}

// Every item of a language file by its key, as written (UTF-8). The program's own reader
// has no way to list its keys, so the test reads the XML itself.
TItems ReadItems(const std::string& fileName)
{
    TItems items;
    QFile file(QString::fromStdString((Folder() / fileName).string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName;
    QXmlStreamReader xml(&file);
    int list = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"strings") {
            list = xml.attributes().value("id").toInt();
        } else if (xml.name() == u"item") {
            const int item = xml.attributes().value("n").toInt();
            const std::string text = xml.readElementText().toStdString();
            EXPECT_TRUE(items.emplace(TKey{list, item}, text).second) << Name({list, item}) << " twice in " << fileName;
        }
    }
    EXPECT_FALSE(xml.hasError()) << fileName << ": " << xml.errorString().toStdString();
    return items;
}

// Every text key the layout file names: titles, texts, and the keys of lists of texts.
std::set<TKey> LayoutKeys()
{
    std::set<TKey> keys;
    QFile file(QString::fromStdString((Folder() / "layouts.qv").string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    static const QRegularExpression key("^(-?\\d+)/(\\d+)$");
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        for (const auto& attribute : xml.attributes()) {
            for (const auto& word : attribute.value().toString().split(' ', Qt::SkipEmptyParts)) {
                const auto match = key.match(word);
                if (match.hasMatch()) {
                    keys.insert({match.captured(1).toInt(), match.captured(2).toInt()});
                }
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return keys;
}

// The printf conversions of a text, in order.
std::vector<std::string> Conversions(const std::string& text)
{
    static const QRegularExpression conversion(
        "%(?:%|[-+ #0]*(?:\\*|\\d+)?(?:\\.(?:\\*|\\d+))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcsp])");
    std::vector<std::string> found;
    auto it = conversion.globalMatch(QString::fromStdString(text));
    while (it.hasNext()) {
        found.push_back(it.next().captured(0).toStdString());
    }
    return found;
}

// The language files of each program, English first.
constexpr std::pair<const char*, const char*> kProgramLanguages[] = {{"en.qv", "de.qv"}, {"en.kbe", "de.kbe"}};

TEST(LanguageFilesTest, TheGermanFileHoldsEveryItemOfTheEnglishOneAndNoOther)
{
    for (const auto& [englishFile, germanFile] : kProgramLanguages) {
        const TItems english = ReadItems(englishFile);
        const TItems german = ReadItems(germanFile);
        ASSERT_FALSE(english.empty()) << englishFile;
        for (const auto& [key, text] : english) {
            EXPECT_TRUE(german.count(key))
                << Name(key) << " is missing in " << germanFile << " (English: \"" << text << "\")";
        }
        for (const auto& [key, text] : german) {
            EXPECT_TRUE(english.count(key))
                << Name(key) << " is missing in " << englishFile << " (German: \"" << text << "\")";
        }
    }
}

TEST(LanguageFilesTest, EveryGermanItemHasTheEnglishPrintfConversionsInOrder)
{
    for (const auto& [englishFile, germanFile] : kProgramLanguages) {
        const TItems english = ReadItems(englishFile);
        const TItems german = ReadItems(germanFile);
        for (const auto& [key, text] : english) {
            const auto found = german.find(key);
            if (found != german.end()) {
                EXPECT_EQ(Conversions(found->second), Conversions(text))
                    << Name(key) << " of " << germanFile << ": \"" << found->second << "\" against \"" << text << "\"";
            }
        }
    }
}

TEST(LanguageFilesTest, TheConversionsAreFoundAsPrintfReadsThem)
{
    EXPECT_EQ(Conversions("%d of %.1f %s, %.*s %% %ld %.10g"),
              (std::vector<std::string>{"%d", "%.1f", "%s", "%.*s", "%%", "%ld", "%.10g"}));
    EXPECT_TRUE(Conversions("100 per cent").empty());
}

TEST(LanguageFilesTest, EveryTextTheLayoutsAndMenusNameIsInBothFiles)
{
    const std::set<TKey> keys = LayoutKeys();
    ASSERT_FALSE(keys.empty());
    for (const char* fileName : {"en.qv", "de.qv"}) {
        const TItems items = ReadItems(fileName);
        for (const TKey& key : keys) {
            EXPECT_TRUE(items.count(key)) << Name(key) << " of layouts.qv is missing in " << fileName;
        }
    }
}

TEST(LanguageFilesTest, EveryItemIsAtMost255MacRomanCharactersAndLosesNone)
{
    for (const char* fileName : {"en.qv", "de.qv", "en.kbe", "de.kbe"}) {
        CLanguageResources texts;
        std::string error;
        EXPECT_TRUE(texts.Load(Folder() / fileName, &error)) << fileName << ": " << error;
        for (const auto& [key, text] : ReadItems(fileName)) {
            bool lossless = false;
            const std::string macRoman = MacRoman::FromUtf8(text, &lossless);
            EXPECT_TRUE(lossless) << Name(key) << " of " << fileName << " has a character Mac Roman lacks";
            EXPECT_LE(macRoman.size(), 255u) << Name(key) << " of " << fileName;
        }
    }
}

// The texts name the keys of this system's keyboards: Ctrl and Alt, not the other platform's
// Command and Option keys.
TEST(LanguageFilesTest, TheTextsNameTheKeysOfThisKeyboard)
{
    static const QRegularExpression otherKeys(
        "\\b(Command|Cmd|Option)(-| key\\b|-click|:)|hold (Command|Option)\\b|\\boption:|Befehlstaste|Wahltaste");
    for (const char* fileName : {"en.qv", "de.qv"}) {
        for (const auto& [key, text] : ReadItems(fileName)) {
            EXPECT_FALSE(otherKeys.match(QString::fromStdString(text)).hasMatch())
                << Name(key) << " of " << fileName << ": \"" << text << "\"";
        }
    }
}

// Each language names how it shows numbers and dates: one decimal separator, the two date
// patterns and the twelve months' short names (string list 1100).
TEST(LanguageFilesTest, EachLanguageNamesItsDecimalSeparatorAndItsMonths)
{
    for (const auto& [fileName, separator] : {std::pair{"en.qv", "."}, std::pair{"de.qv", ","}}) {
        const TItems items = ReadItems(fileName);
        const auto item = [&items](int n) {
            const auto found = items.find(TKey{1100, n});
            return found != items.end() ? found->second : std::string();
        };
        EXPECT_EQ(item(1), separator) << fileName;
        for (int n : {2, 3}) {
            EXPECT_NE(item(n).find("%b"), std::string::npos) << fileName << " 1100/" << n;
            EXPECT_NE(item(n).find("%Y"), std::string::npos) << fileName << " 1100/" << n;
        }
        for (int month = 11; month <= 22; ++month) {
            EXPECT_FALSE(item(month).empty()) << fileName << " 1100/" << month;
        }
    }
}

// The panes of a built layout by their ids, depth first: what a language could change in
// it if a text broke the build.
void CollectPanes(const LPane& pane, std::vector<PaneIDT>& ids)
{
    ids.push_back(pane.GetPaneID());
    if (const auto* view = dynamic_cast<const LView*>(&pane)) {
        for (const LPane* sub : view->GetSubPanes()) {
            CollectPanes(*sub, ids);
        }
    }
}

class LanguageFilesLayoutsTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        // The program's classes registered as at start-up; each language reads the layout
        // file again below.
        ASSERT_TRUE(UseProgramLayouts());
        UReanimator::SetReporter([this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override
    {
        ForgetProgramLayouts();
        CWindowFixture::TearDown();
    }

    // Every layout of layouts.qv built with the texts of the language file: each layout's
    // panes, empty for one that was not built.
    std::map<std::int32_t, std::vector<PaneIDT>> BuildEveryLayout(const char* fileName)
    {
        std::map<std::int32_t, std::vector<PaneIDT>> built;
        auto texts = std::make_shared<CLanguageResources>();
        EXPECT_TRUE(texts->Load(Folder() / fileName)) << fileName;
        CLanguageResources::SetCurrent(texts);
        CLayoutResources::SError error;
        auto file = CLayoutResources::ReadFile(Folder() / "layouts.qv", *texts, &error);
        EXPECT_TRUE(file) << CLayoutResources::Describe("layouts.qv", error) << " with " << fileName;
        if (!file) {
            return built;
        }
        UReanimator::SetResources(file);
        for (const auto& [layoutID, layout] : file->layouts) {
            std::vector<PaneIDT>& ids = built[layoutID];
            if (layout.root.kind == EResourceKind::Window) {
                if (auto window = UReanimator::MakeWindow(*file, layoutID, nullptr)) {
                    CollectPanes(*window, ids);
                }
            } else if (auto view = UReanimator::MakeView(*file, layoutID, nullptr, nullptr)) {
                CollectPanes(*view, ids);
            }
        }
        UReanimator::SetResources(nullptr);
        return built;
    }

    std::vector<std::string> mReports;
};

TEST_F(LanguageFilesLayoutsTest, EveryLayoutOpensWithTheGermanTextsAsWithTheEnglish)
{
    const auto english = BuildEveryLayout("en.qv");
    const auto englishReports = mReports;
    mReports.clear();
    const auto german = BuildEveryLayout("de.qv");
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(mReports, englishReports);
    for (const auto& [layoutID, panes] : english) {
        SCOPED_TRACE(layoutID);
        EXPECT_FALSE(panes.empty()) << "not built with en.qv";
        const auto found = german.find(layoutID);
        ASSERT_NE(found, german.end());
        EXPECT_EQ(found->second, panes);
    }
    EXPECT_EQ(german.size(), english.size());
}
} // namespace
