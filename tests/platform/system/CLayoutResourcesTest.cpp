#include "platform/system/CLayoutResources.h"

#include "platform/system/Program.h"
#include "support/LayoutResourcesFixture.h"
#include "support/PlannerClassStandIns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class CLayoutResourcesTest : public testing::Test
{
protected:
    CLayoutResourcesFixture mFixture;
};

const SResourceObject& Object(const SResourceFile& file, int layoutID, PaneIDT paneID)
{
    const SLayoutResource* layout = file.FindLayout(layoutID);
    EXPECT_NE(layout, nullptr) << layoutID;
    const SResourceObject* object = layout != nullptr ? layout->FindObject(paneID) : nullptr;
    EXPECT_NE(object, nullptr) << layoutID << "/" << paneID;
    static const SResourceObject none;
    return object != nullptr ? *object : none;
}
} // namespace

TEST_F(CLayoutResourcesTest, ReadsLayoutsMenusColourTablesAndTextTraitsWithTheirTexts)
{
    auto file = mFixture.ReadFixture("standard.qv");
    ASSERT_TRUE(file);
    for (int id : {1000, 1001, 1002, 2001, 2002}) {
        EXPECT_NE(file->FindLayout(id), nullptr) << id;
    }
    EXPECT_EQ(file->FindLayout(1000 + 65536), nullptr);

    const SResourceObject& dialog = file->FindLayout(1000)->root;
    EXPECT_EQ(dialog.kind, EResourceKind::Window);
    EXPECT_EQ(dialog.classID, MakeFourCharCode("dlog"));
    EXPECT_EQ(dialog.paneInfo.paneID, 1000); // the layout's id
    EXPECT_TRUE(dialog.paneInfo.visible);
    EXPECT_EQ(dialog.paneInfo.userCon, 7);
    EXPECT_EQ(dialog.Text("title"), "Everything");
    EXPECT_EQ(dialog.Numbers("min"), (std::vector<std::int32_t>{300, 200}));
    EXPECT_EQ(dialog.Number("default"), 900);
    EXPECT_FALSE(dialog.Flag("closebox", true));
    EXPECT_FALSE(file->FindLayout(1001)->root.paneInfo.visible) << "windows are hidden unless they say visible";

    const SResourceObject& field = Object(*file, 1000, 11);
    EXPECT_EQ(field.kind, EResourceKind::Pane);
    EXPECT_EQ(field.paneInfo.left, 10);
    EXPECT_EQ(field.paneInfo.top, 10);
    EXPECT_EQ(field.paneInfo.width, 120);
    EXPECT_EQ(field.paneInfo.height, 22);
    EXPECT_TRUE(field.paneInfo.bindings.left && field.paneInfo.bindings.top && field.paneInfo.bindings.right);
    EXPECT_FALSE(field.paneInfo.bindings.bottom);
    EXPECT_EQ(field.Text("text"), "Gr\x9A\xA7"
                                  "e"); // Mac Roman
    EXPECT_EQ(field.Find("text")->texts.front().listID, 1000);
    EXPECT_EQ(field.Find("text")->texts.front().item, 4);
    EXPECT_EQ(field.Number("maxchars"), 40);
    EXPECT_EQ(Object(*file, 1000, 13).Word("filter", ""), "integer");
    EXPECT_EQ(Object(*file, 1000, 36).Texts("items"), (std::vector<std::string>{"First", "-", "Second"}));
    EXPECT_EQ(Object(*file, 1000, 37).Code("imp", 0), MakeFourCharCode("ipop"));

    const SResourceObject& scrolled = Object(*file, 1000, 81);
    EXPECT_EQ(scrolled.kind, EResourceKind::View);
    EXPECT_EQ(scrolled.imageSize, (SDimension32{600, 400}));
    EXPECT_EQ(scrolled.scrollPosition, (SPoint32{10, 20}));
    EXPECT_EQ(Object(*file, 1000, 50).imageSize, (SDimension32{240, 120}));
    EXPECT_EQ(Object(*file, 1000, 60).imageSize, (SDimension32{140, 60})) << "the frame's size by default";

    const SResourceObject& panels = Object(*file, 1000, 90);
    ASSERT_EQ(panels.listensTo.size(), 1u);
    EXPECT_EQ(panels.listensTo[0].broadcasterID, 39);
    EXPECT_GT(panels.listensTo[0].line, panels.line);
    EXPECT_EQ(panels.Numbers("panels"), (std::vector<std::int32_t>{2001, 2002}));

    // Groups keep their members as children, in the order written.
    ASSERT_GE(dialog.children.size(), 2u);
    EXPECT_EQ(dialog.children[0].kind, EResourceKind::TabGroup);
    EXPECT_EQ(dialog.children[0].children.size(), 3u);
    EXPECT_EQ(dialog.children[1].kind, EResourceKind::RadioGroup);

    const SMenuResource* menu = file->FindMenu(128);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title.text, "Menu");
    ASSERT_EQ(menu->items.size(), 5u);
    const SMenuItemResource& open = menu->items[0];
    EXPECT_EQ(open.text.text, "Open\xC9");
    EXPECT_EQ(open.command, 3);
    EXPECT_EQ(open.keyChar, 'O');
    EXPECT_EQ(open.modifiers, cmdKey);
    EXPECT_EQ(menu->items[1].submenuID, 129);
    EXPECT_EQ(menu->items[1].keyChar, 0);
    EXPECT_EQ(menu->items[1].modifiers, 0);
    EXPECT_TRUE(menu->items[2].separator);
    const SMenuItemResource& close = menu->items[3];
    EXPECT_EQ(close.modifiers, cmdKey | shiftKey);
    EXPECT_EQ(close.mark, kMenuCheckMark);
    EXPECT_EQ(close.style, kStyleBold);
    EXPECT_FALSE(close.enabled);
    const SMenuItemResource& lines = menu->items[4];
    EXPECT_EQ(lines.keyCode, vkey_F5);
    EXPECT_EQ(lines.keyChar, char_FunctionKey);
    EXPECT_EQ(lines.modifiers, optionKey);
    EXPECT_EQ(file->FindMenuBar(128)->menuIDs, (std::vector<std::int16_t>{128, 129}));

    const SColorTableResource* table = file->FindColorTable(1000);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->colors, (std::vector<RGBColor>{{0, 0, 0}, {0xFFFF, 0x8000, 0x4000}}));
    const STextTraitsResource* traits = file->FindTextTraits(130);
    ASSERT_NE(traits, nullptr);
    EXPECT_EQ(traits->fontName, "Lucida Grande");
    EXPECT_EQ(traits->size, 10);
    EXPECT_EQ(traits->style, kStyleBold | kStyleItalic);
    EXPECT_EQ(traits->justification, teFlushRight);
    EXPECT_EQ(traits->color, (RGBColor{0xFFFF, 0, 0}));
}

TEST_F(CLayoutResourcesTest, DamagedFileGivesNothingAndNamesLineAndResource)
{
    struct Case
    {
        const char* name;
        std::string xml;
        std::int32_t line;
        std::string where;
        std::string what; // a part of the message
    };
    // Line 1 is <qvlayouts>; most cases put their fault on line 3.
    const auto wrap = [](const std::string& body) { return "<qvlayouts>\n" + body + "\n</qvlayouts>\n"; };
    const std::string window = "<layout id=\"5\">\n<window class=\"wind\" frame=\"0 0 100 100\">\n";
    const std::string end = "\n</window>\n</layout>";
    std::string deep = "<layout id=\"6\">\n<pane class=\"view\" frame=\"0 0 9 9\">\n";
    for (int i = 0; i < CLayoutResources::kMaxNesting; ++i) {
        deep += "<pane class=\"view\" frame=\"0 0 9 9\">";
    }
    const Case cases[] = {
        {"unknown class id", wrap(window + "<pane class=\"zzzz\" id=\"1\" frame=\"0 0 9 9\"/>" + end), 4, "layout 5",
         "unknown class id 'zzzz'"},
        {"class id of three characters", wrap(window + "<pane class=\"pus\" frame=\"0 0 9 9\"/>" + end), 4, "layout 5",
         "four-character code"},
        {"duplicate pane id",
         wrap(window +
              "<pane class=\"push\" id=\"7\" frame=\"0 0 9 9\"/>\n<pane class=\"chbx\" id=\"7\" frame=\"0 0 9 9\"/>" +
              end),
         5, "layout 5", "pane id 7 appears twice"},
        {"bad number", wrap(window + "<pane class=\"etxt\" frame=\"0 0 9 9\" maxchars=\"4x\"/>" + end), 4, "layout 5",
         "bad number \"4x\""},
        {"long bad value, cut in the message",
         wrap(window + "<pane class=\"etxt\" frame=\"0 0 9 9\" maxchars=\"" + std::string(5000, '7') + "\"/>" + end), 4,
         "layout 5", "7...\" for 'maxchars'"},
        {"number out of range", wrap(window + "<pane class=\"chbx\" frame=\"0 0 9 9\" value=\"3\"/>" + end), 4,
         "layout 5", "bad number \"3\""},
        {"bad frame", wrap(window + "<pane class=\"push\" frame=\"0 0 9\"/>" + end), 4, "layout 5", "bad frame"},
        {"negative size", wrap(window + "<pane class=\"push\" frame=\"0 0 -9 9\"/>" + end), 4, "layout 5", "bad frame"},
        {"empty window", wrap("<layout id=\"5\">\n<window class=\"wind\" frame=\"0 0 0 100\"/>\n</layout>"), 3,
         "layout 5", "bad frame"},
        {"unknown attribute", wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\" colour=\"red\"/>" + end), 4,
         "layout 5", "unknown attribute 'colour' of class 'push'"},
        {"attribute of another class", wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\" maxchars=\"4\"/>" + end),
         4, "layout 5", "unknown attribute 'maxchars'"},
        {"unknown attribute value", wrap(window + "<pane class=\"etxt\" frame=\"0 0 9 9\" filter=\"octal\"/>" + end), 4,
         "layout 5", "unknown value \"octal\" for 'filter'"},
        {"bad boolean", wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\" default=\"yes\"/>" + end), 4, "layout 5",
         "true or false"},
        {"text missing from the language file",
         wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\" title=\"1000/99\"/>" + end), 4, "layout 5",
         "text 1000/99 is not in the language file"},
        {"bad text key", wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\" title=\"OK\"/>" + end), 4, "layout 5",
         "bad text key \"OK\""},
        {"unknown implementation id", wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\" imp=\"iqqq\"/>" + end), 4,
         "layout 5", "unknown implementation id 'iqqq'"},
        {"malformed XML", wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\">\n</window>\n</layout>"), 5, "layout 5",
         ""},
        {"document type", "<!DOCTYPE qvlayouts [<!ENTITY e \"x\">]>\n<qvlayouts>\n</qvlayouts>\n", 1, "",
         "document type declaration"},
        {"other root", "<qvresources>\n</qvresources>\n", 1, "", "root element"},
        {"no root", "", 1, "", ""},
        {"unknown element", wrap("<dialog id=\"5\"/>"), 2, "", "unknown element <dialog>"},
        {"text between elements", wrap(window + "hello<pane class=\"push\" frame=\"0 0 9 9\"/>" + end), 4, "layout 5",
         "text outside an attribute"},
        {"window class in a pane element", wrap(window + "<pane class=\"wind\" frame=\"0 0 9 9\"/>" + end), 4,
         "layout 5", "class 'wind' is a window class"},
        {"pane class as root", wrap("<layout id=\"5\">\n<pane class=\"push\" frame=\"0 0 9 9\"/>\n</layout>"), 3,
         "layout 5", "not a view"},
        {"pane inside a control",
         wrap(window + "<pane class=\"push\" frame=\"0 0 9 9\">\n<pane class=\"push\" frame=\"0 0 9 9\"/>\n</pane>" +
              end),
         5, "layout 5", "<pane> is not allowed in class 'push'"},
        {"two roots", wrap(window + "</window>\n<window class=\"wind\" frame=\"0 0 9 9\"/>\n</layout>"), 5, "layout 5",
         "one window or view"},
        {"layout twice",
         wrap("<layout id=\"5\">\n<pane class=\"view\" frame=\"0 0 9 9\"/>\n</layout>\n<layout id=\"5\">"), 5,
         "layout 5", "layout 5 appears twice"},
        {"missing pane of a dialog",
         wrap("<layout id=\"5\">\n<window class=\"dlog\" frame=\"0 0 9 9\" default=\"77\"/>\n</layout>"), 3, "layout 5",
         "no pane 77 in the layout"},
        {"missing broadcaster", wrap(window + "<listener broadcaster=\"3\"/>" + end), 4, "layout 5",
         "no pane 3 in the layout"},
        {"missing menu", wrap(window + "<pane class=\"popb\" frame=\"0 0 9 9\" menu=\"300\"/>" + end), 4, "layout 5",
         "no menu 300 in the file"},
        {"panel that is a window", wrap(window + "<pane class=\"mpvw\" frame=\"0 0 9 9\" panels=\"5\"/>" + end), 4,
         "layout 5", "no view layout 5 in the file"},
        {"panels that hold themselves",
         wrap("<layout id=\"6\">\n<pane class=\"view\" frame=\"0 0 9 9\">\n"
              "<pane class=\"mpvw\" frame=\"0 0 9 9\" panels=\"7\"/>\n</pane>\n</layout>\n"
              "<layout id=\"7\">\n<pane class=\"mpvw\" frame=\"0 0 9 9\" panels=\"6\"/>\n</layout>"),
         8, "layout 7", "panel layout 6 holds itself"},
        {"missing text traits", wrap(window + "<pane class=\"stxt\" frame=\"0 0 9 9\" traits=\"131\"/>" + end), 4,
         "layout 5", "no text traits 131"},
        {"nested too deeply", wrap(deep), 4, "layout 6", "nested more than"},
        {"menu key modifiers without key",
         wrap("<menu id=\"9\" title=\"1000/15\">\n<item text=\"1000/16\" modifiers=\"shift\"/>\n</menu>"), 3, "menu 9",
         "'modifiers' without a 'key'"},
        {"menu key of two characters",
         wrap("<menu id=\"9\" title=\"1000/15\">\n<item text=\"1000/16\" key=\"OK\"/>\n</menu>"), 3, "menu 9",
         "bad key \"OK\""},
        {"submenu missing", wrap("<menu id=\"9\" title=\"1000/15\">\n<item text=\"1000/16\" submenu=\"10\"/>\n</menu>"),
         3, "menu 9", "no menu 10 in the file"},
        {"menu bar of a missing menu", wrap("<menubar id=\"1\" menus=\"128\"/>"), 2, "menu bar 1", "no menu 128"},
        {"bad colour", wrap("<colortable id=\"2\">\n<color rgb=\"#12345\"/>\n</colortable>"), 3, "colour table 2",
         "bad colour"},
        {"bad justification", wrap("<texttraits id=\"3\" justification=\"full\"/>"), 2, "text traits 3",
         "'justification'"},
    };
    for (const Case& c : cases) {
        CLayoutResources::SError error;
        EXPECT_FALSE(mFixture.ReadText(c.xml, &error)) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.what;
        EXPECT_EQ(error.where, c.where) << c.name << ": " << error.what;
        EXPECT_FALSE(error.what.empty()) << c.name;
        EXPECT_NE(error.what.find(c.what), std::string::npos) << c.name << ": " << error.what;
        const std::string message = CLayoutResources::Describe("layouts.qv", error);
        EXPECT_NE(message.find("\"layouts.qv\""), std::string::npos) << message;
        EXPECT_NE(message.find("line " + std::to_string(c.line)), std::string::npos) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_LT(message.size(), 300u) << message;
    }
}

TEST_F(CLayoutResourcesTest, MissingFileNamesTheFile)
{
    CTempFolder folder;
    CLayoutResources::SError error;
    EXPECT_FALSE(CLayoutResources::ReadFile(folder / "layouts.qv", mFixture.Texts(), &error));
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(
        CLayoutResources::Describe((folder / "layouts.qv").string(), error).find((folder / "layouts.qv").string()),
        std::string::npos);
}

// Every language file of the bundle gives every text the layouts and menus of its program
// name: the layout file reads with each of them.
TEST_F(CLayoutResourcesTest, EveryLanguageFileOfTheBundleHasTheTextsOfItsProgramsLayouts)
{
    RegisterPlannerClassStandIns();
    const std::filesystem::path folder = Program::BundleDir() / "Language Support";
    const std::pair<const char*, const char*> programs[] = {{".qv", "layouts.qv"}, {".kbe", "layouts.kbe"}};
    int languages = 0;
    for (const auto& [extension, layoutFile] : programs) {
        if (!std::filesystem::exists(folder / layoutFile)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != extension || path.filename() == layoutFile) {
                continue;
            }
            CLanguageResources texts;
            ASSERT_TRUE(texts.Load(path)) << path;
            CLayoutResources::SError error;
            EXPECT_TRUE(CLayoutResources::ReadFile(folder / layoutFile, texts, &error))
                << CLayoutResources::Describe(layoutFile, error) << " with " << path.filename();
            ++languages;
        }
    }
    EXPECT_GE(languages, 1) << "en.qv at least";
}
