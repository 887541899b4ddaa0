// The reader of the programs' alerts (support/AlertSites.h), on small source trees: it finds
// the keys of each way an alert is given its texts, reports the alerts whose keys it cannot
// trace, and holds each key to the language files of the programs that show it. The alert-text
// tests of both programs rest on it: a reader that missed a way would pass their alerts unread.
#include "support/AlertSites.h"
#include "Source/Layouts/LayoutIds.h"
#include "platform/system/CLanguageResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace alert_sites_test
{
using AlertSites::CAlertSites;
using AlertSites::EProgram;
using AlertSites::SSource;

// Writes a header line for a key with the item number it has in the compiled program: item 12
// gives "ProgramText(12)". The list number is not written, so the key must belong to the shared
// list.
std::string Declared(const char* name, STextKey key)
{
    return "inline constexpr STextKey " + std::string(name) + " = ProgramText(" + std::to_string(key.item) + ");\n";
}

// The ids headers of the trees: the shared list's maker, the planner's texts, a dialog list's,
// and two of the model's texts, one both programs show and one only the library editor shows.
std::vector<SSource> Headers()
{
    // The numbers the cases below expect come from here: kTitle, kText and kOther are 300/1 to
    // 300/3. kFirstReason starts a run at 5 that ends before kAfterReasons, so it covers 5 to 8.
    // kCaption is 2000/4, from another list. kPlannerTitle and kPlannerText repeat the numbers 1
    // and 2 under names of their own.
    return {{"foundation/VKUStr/STextKey.h", "inline constexpr std::int16_t kProgramTexts = 300;\n"
                                             "constexpr STextKey ProgramText(std::int16_t item)\n"
                                             "{\n"
                                             "    return STextKey{kProgramTexts, item};\n"
                                             "}\n"},
            {"app/QuorvelCommands.h", "inline constexpr STextKey kTitle = ProgramText(1);\n"
                                      "inline constexpr STextKey kText = ProgramText(2);\n"
                                      "inline constexpr STextKey kOther = ProgramText(3);\n"
                                      "// The reasons 1 to 4 from here on.\n"
                                      "inline constexpr STextKey kFirstReason = ProgramText(5);\n"
                                      "inline constexpr STextKey kAfterReasons = ProgramText(9);\n"
                                      "inline constexpr std::int16_t kDialogTexts = 2000;\n"
                                      "inline constexpr STextKey kCaption{kDialogTexts, 4};\n"},
            {"Source/Layouts/LayoutIds.h", "inline constexpr STextKey kPlannerTitle = ProgramText(1);\n"
                                           "inline constexpr STextKey kPlannerText = ProgramText(2);\n" +
                                               Declared("kShownByBoth", kBothProgramsTexts[0]) +
                                               Declared("kEditorOnly", kLibraryEditorTexts[0])}};
}

// Reads one file of code together with the headers, without which the key names in it would have
// no numbers. The path matters too, as Faults() judges an alert by the file it stands in.
CAlertSites Read(const std::string& path, const std::string& code)
{
    std::vector<SSource> sources = Headers();
    sources.push_back({path, code});
    return CAlertSites(sources);
}

// The keys an alert was found to show: "list/item", a run with a "+".
std::set<std::string> Keys(const AlertSites::SSite& site)
{
    // A set, so neither the order of the keys nor a key found twice matters. The run from
    // kFirstReason reads "300/5+".
    std::set<std::string> keys;
    for (const AlertSites::SKeyUse& use : site.keys) {
        keys.insert(std::to_string(use.key.list) + "/" + std::to_string(use.key.item) + (use.run ? "+" : ""));
    }
    return keys;
}

// One way of giving an alert its texts. The body is placed inside a function, and the keys are
// those the reader must find there. When traced is false the reader must also report something it
// could not follow, yet still list the keys it did find.
struct SReadCase
{
    const char* what;
    const char* body;
    std::set<std::string> keys;
    bool traced;
};

// The cases named "not ..." with traced false guard against guessing: a member, a bare number or
// an item of another list must be reported as untraced. In the last one kCaption.item is 4 but
// belongs to list 2000, so neither 300/4 nor 2000/4 may appear. Literal texts, by contrast, have
// no key to look for and count as traced.
const SReadCase kReadCases[] = {
    {"keys named in the call", "VKUAlerts::ShowAlertStr(kTitle, kText);", {"300/1", "300/2"}, true},
    {"not the keys of a comment",
     "// VKUAlerts::ShowAlertStr(kOther, kOther);\n    VKUAlerts::ShowAlertStr(kTitle, kText);",
     {"300/1", "300/2"},
     true},
    {"both texts a count picks from",
     "VKUAlerts::ShowAlertStr(kTitle, VKUStr::ForCount(kText, kOther, n), n);",
     {"300/1", "300/2", "300/3"},
     true},
    {"a variable's keys",
     "const STextKey text = many ? kText : kOther;\n    VKUAlerts::AskOKCancelStr(kTitle, text);",
     {"300/1", "300/2", "300/3"},
     true},
    {"a run picked by an index",
     "VKUAlerts::ShowAlertStr(kTitle, kFirstReason.Plus(reason - 1));",
     {"300/1", "300/5+"},
     true},
    {"a list and its items by number",
     "VKUAlerts::ShowAlertStr(kTitle.list, kTitle.item, kText.item);",
     {"300/1", "300/2"},
     true},
    {"the texts a plain alert is built from",
     "const std::string title = VKUStr::GetCStrFromIndString(kTitle);\n    std::string text = Text(kText);\n"
     "    text += Text(kOther);\n    VKUAlerts::ShowAlert(title.c_str(), \"%s\", text.c_str());",
     {"300/1", "300/2", "300/3"},
     true},
    {"the alert service's own question",
     "AlertService::Get().AskWithThreeButtons(Text(kTitle), Text(kText), Text(kOther), \"(\", \")\");",
     {"300/1", "300/2", "300/3"},
     true},
    {"a plain alert of literal texts", "VKUAlerts::ShowAlert(\"Title\", \"Text\");", {}, true},
    {"not a key kept in a member", "VKUAlerts::ShowAlertStr(kTitle, mText);", {"300/1"}, false},
    {"not a key made of a number", "VKUAlerts::ShowAlertStr(kTitle, ProgramText(7));", {"300/1"}, false},
    {"not an item of another list",
     "VKUAlerts::ShowAlertStr(kTitle.list, kTitle.item, kCaption.item);",
     {"300/1"},
     false},
};

TEST(AlertSitesTest, EveryWayAnAlertIsGivenItsKeysIsFollowed)
{
    for (const SReadCase& c : kReadCases) {
        // The two lines put before the body make its first line the third of the file, which the
        // line check below counts on.
        const CAlertSites read =
            Read("app/Site.cpp", "void Show(bool many, int n, int reason)\n{\n    " + std::string(c.body) + "\n}\n");
        // Exactly one site, so an alert inside a comment must not be counted.
        ASSERT_EQ(read.Sites().size(), 1u) << c.what;
        const AlertSites::SSite& site = read.Sites().front();
        EXPECT_EQ(site.file, "app/Site.cpp") << c.what;
        const std::string body = c.body;
        EXPECT_EQ(site.line, 3 + std::count(body.begin(), body.begin() + body.rfind("Alert"), '\n')) << c.what;
        EXPECT_EQ(Keys(site), c.keys) << c.what;
        EXPECT_EQ(site.unresolved.empty(), c.traced) << c.what;
    }
}

// When the key is a parameter, the reader has to go to the callers for it. The keys of all calls
// are gathered on the one site that shows the alert, so two calls still give a single site.
TEST(AlertSitesTest, AKeyHandedToAFunctionIsTakenFromEveryCallOfIt)
{
    const struct
    {
        const char* what;
        std::vector<SSource> sources;
        std::set<std::string> keys;
        // One call that cannot be followed is enough to make this false, even if another passes a
        // known key: Refuse(kText) still adds 300/2 while Refuse(mChosen) leaves the site
        // unresolved. A function without callers leaves its parameter unresolved too.
        bool traced;
    } cases[] = {
        {"a function of the file",
         {{"app/Site.cpp", "void Refuse(STextKey text)\n{\n    VKUAlerts::ShowAlertStr(kTitle, text);\n}\n"
                           "void Use()\n{\n    Refuse(kText);\n    Refuse(kOther);\n}\n"}},
         {"300/1", "300/2", "300/3"},
         true},
        {"a lambda kept in a variable",
         {{"app/Site.cpp", "void Use()\n{\n    const auto refuse = [](STextKey text) {\n"
                           "        VKUAlerts::ShowAlertStr(kTitle, text);\n    };\n    refuse(kText);\n}\n"}},
         {"300/1", "300/2"},
         true},
        {"a member called from other files",
         {{"app/USite.h", "class USite\n{\npublic:\n    static bool Refuse(STextKey text);\n};\n"},
          {"app/USite.cpp", "bool USite::Refuse(STextKey text)\n{\n    VKUAlerts::ShowAlertStr(kTitle, text);\n"
                            "    return false;\n}\n"},
          {"app/Caller.cpp", "void Use(USite& site)\n{\n    USite::Refuse(kText);\n    site.Refuse(kOther);\n}\n"}},
         {"300/1", "300/2", "300/3"},
         true},
        {"a function nobody calls",
         {{"app/Site.cpp", "void Refuse(STextKey text)\n{\n    VKUAlerts::ShowAlertStr(kTitle, text);\n}\n"}},
         {"300/1"},
         false},
        {"a call that passes no key",
         {{"app/Site.cpp", "void Refuse(STextKey text)\n{\n    VKUAlerts::ShowAlertStr(kTitle, text);\n}\n"
                           "void Use(STextKey chosen)\n{\n    Refuse(kText);\n    Refuse(mChosen);\n}\n"}},
         {"300/1", "300/2"},
         false},
    };
    for (const auto& c : cases) {
        std::vector<SSource> sources = Headers();
        // The headers come first in the list and the case's own files after them; the member case
        // spreads its declaration, its body and its callers over three files.
        sources.insert(sources.end(), c.sources.begin(), c.sources.end());
        const CAlertSites read(sources);
        ASSERT_EQ(read.Sites().size(), 1u) << c.what;
        EXPECT_EQ(Keys(read.Sites().front()), c.keys) << c.what;
        EXPECT_EQ(read.Sites().front().unresolved.empty(), c.traced) << c.what;
    }
}

// A language file of the shared list's items, each given as its number and text.
std::shared_ptr<CLanguageResources> Texts(const char* language, const std::vector<std::pair<int, const char*>>& items)
{
    // List 300 is the one ProgramText() uses in the headers above. The texts are put into the XML
    // unescaped, so they must not contain markup characters.
    std::string data = "<qvresources language=\"" + std::string(language) + "\"><strings id=\"300\">";
    for (const auto& [item, text] : items) {
        data += "<item n=\"" + std::to_string(item) + "\">" + text + "</item>";
    }
    data += "</strings></qvresources>";
    auto texts = std::make_shared<CLanguageResources>();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. On failure the whole document is printed.
    EXPECT_TRUE(texts->LoadData(data)) << data;
    return texts;
}

// Checks which keys count for which program. An alert in a file of the planner is no concern of
// the library editor, and in shared code a text must be one that the running program can show. The
// unknown index of a run means that all its items are needed: with 5, 6 and 7 translated, 300/8 is
// still a fault.
TEST(AlertSitesTest, EachKeyIsHeldToTheTextsOfTheProgramsThatShowIt)
{
    // Taken from the real lists, as in Headers(), so that the declared keys and the language files
    // agree on the numbers.
    const int both = kBothProgramsTexts[0].item;
    const int editorOnly = kLibraryEditorTexts[0].item;
    // Serves as the English file in every case and holds each item the calls can show, so a
    // missing text can only be a German one.
    const std::vector<std::pair<int, const char*>> all{{1, "Title"}, {2, "Text"}, {5, "A"},       {6, "B"},
                                                       {7, "C"},     {8, "D"},    {both, "Both"}, {editorOnly, "Ed"}};
    const struct
    {
        const char* what;
        const char* file;
        const char* call;
        EProgram program;
        std::vector<std::pair<int, const char*>> german;
        // The faults expected, each by a part of its line.
        std::vector<std::string> faults;
    } cases[] = {
        {"a text the German file lacks",
         "app/Site.cpp",
         "ShowAlertStr(kTitle, kText)",
         EProgram::Planner,
         {{1, "Titel"}},
         {"300/2 of kText", "missing in the de texts"}},
        {"a German text of blanks",
         "app/Site.cpp",
         "ShowAlertStr(kTitle, kText)",
         EProgram::Planner,
         {{1, "Titel"}, {2, "  "}},
         {"300/2 of kText", "empty in the de texts"}},
        {"an alert of the other program",
         "app/Site.cpp",
         "ShowAlertStr(kTitle, kText)",
         EProgram::LibraryEditor,
         {},
         {}},
        {"the end of a run",
         "app/Site.cpp",
         "ShowAlertStr(kTitle, kFirstReason.Plus(n))",
         EProgram::Planner,
         {{1, "Titel"}, {5, "A"}, {6, "B"}, {7, "C"}},
         {"300/8 of kFirstReason", "missing in the de texts"}},
        {"a planner's text in code both programs run",
         "Source/Shared.cpp",
         "ShowAlertStr(kShownByBoth, kPlannerText)",
         EProgram::LibraryEditor,
         all,
         {"kPlannerText", "kBothProgramsTexts"}},
        {"a text only the library editor shows",
         "Source/Shared.cpp",
         "ShowAlertStr(kShownByBoth, kEditorOnly)",
         EProgram::Planner,
         {{both, "Beide"}},
         {}},
        {"the same in the library editor",
         "Source/Shared.cpp",
         "ShowAlertStr(kShownByBoth, kEditorOnly)",
         EProgram::LibraryEditor,
         {{both, "Beide"}},
         {"of kEditorOnly", "missing in the de texts"}},
        {"shared code only the planner runs",
         "Source/Stock/CStock.cpp",
         "ShowAlertStr(kPlannerTitle, kPlannerText)",
         EProgram::LibraryEditor,
         {},
         {}},
    };
    for (const auto& c : cases) {
        // The path is what sets the cases apart: app/ is planner code and Source/ is shared,
        // except that Source/Stock/CStock.cpp is run by the planner alone. There the library
        // editor must report nothing, even with an empty German file.
        const CAlertSites read = Read(c.file, "void Show(int n)\n{\n    VKUAlerts::" + std::string(c.call) + ";\n}\n");
        const std::vector<std::string> faults = read.Faults(c.program, *Texts("en", all), *Texts("de", c.german));
        // Must stop the test on a wrong count, because the loop below takes the first fault. Where
        // none is expected the loop has no parts to look for and never touches the empty list.
        ASSERT_EQ(faults.size(), c.faults.empty() ? 0u : 1u) << c.what << (faults.empty() ? "" : ": " + faults[0]);
        for (const std::string& part : c.faults) {
            EXPECT_NE(faults.front().find(part), std::string::npos) << c.what << ": " << faults.front();
        }
    }
}
} // namespace alert_sites_test
