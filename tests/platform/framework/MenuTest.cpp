#include "support/CommandTable.h"
#include "support/LayoutResourcesFixture.h"
#include "support/WindowFixture.h"

#include "platform/framework/LAttachment.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/LMenuBar.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gMenuLog;

using CTestApp = TTableCommander<LApplication>;
using CTestWindow = TTableCommander<LWindow>;
using CTestCommander = TTableCommander<LCommander>;

// Keeps the host from answering for one command.
class CStatusBlocker : public LAttachment
{
public:
    explicit CStatusBlocker(CommandT command) : LAttachment(msg_CommandStatus, true), mCommand(command) {}

protected:
    void ExecuteSelf(MessageT, void* ioParam) override
    {
        SetExecuteHost(static_cast<SCommandStatus*>(ioParam)->command != mCommand);
    }

private:
    CommandT mCommand;
};

SMenuCommandItem NamedKeyItem(const std::string& text, CommandT command, std::uint8_t keyCode, std::uint16_t modifiers)
{
    SMenuCommandItem item = MenuItem(text, command, 0, modifiers);
    item.keyCode = keyCode;
    return item;
}

std::unique_ptr<LMenu> MakeMenu(ResIDT id, const std::string& title, const std::vector<SMenuCommandItem>& items)
{
    auto menu = std::make_unique<LMenu>(id, title);
    for (const SMenuCommandItem& item : items) {
        menu->AppendItem(item);
    }
    return menu;
}

// app <- document window <- field (the target); a palette beside the document.
class CMenuTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gMenuLog.clear();
        app = std::make_unique<CTestApp>("app", gMenuLog);
        app->takesAnyKey = true;
        document = std::make_unique<CTestWindow>("window", gMenuLog, Window(EWindowKind::Document, 1), app.get());
        field = std::make_unique<CTestCommander>("field", gMenuLog, document.get());
        palette = std::make_unique<LWindow>(Window(EWindowKind::Floating, 2), app.get());
        document->Show();
        palette->Show();
        document->Select();
        LCommander::SwitchTarget(field.get());
        menuBar = std::make_unique<LMenuBar>();
    }

    void TearDown() override
    {
        menuBar.reset();
        field.reset();
        palette.reset();
        document.reset();
        app.reset();
        CWindowFixture::TearDown();
    }

    // A key pressed while the palette has the keyboard (the document keeps the target).
    void PressInPalette(std::uint8_t character, std::uint16_t modifiers, std::uint8_t keyCode = 0)
    {
        palette->HandleKeyDown(KeyEvent(keyCode, character, modifiers));
    }

    std::unique_ptr<CTestApp> app;
    std::unique_ptr<CTestWindow> document;
    std::unique_ptr<CTestCommander> field;
    std::unique_ptr<LWindow> palette;
    std::unique_ptr<LMenuBar> menuBar;
};

TEST_F(CMenuTest, ItemsShowWhatTheChainAnswersForTheirCommands)
{
    field->answers[100] = {true, false, kMenuNoMark, "Field Says"};
    document->answers[200] = {true, true, kMenuCheckMark, ""};
    app->answers[300] = {true, false, kMenuNoMark, ""};
    app->answers[400] = {true, false, kMenuNoMark, "Never Asked"};
    app->answers[LMenu::SyntheticCommand(129, 9)] = {true, false, kMenuNoMark, ""};
    CStatusBlocker blocker(400);
    document->AddAttachment(&blocker);

    SMenuCommandItem submenu = MenuItem("More", cmd_Nothing);
    submenu.submenuID = 130;
    LMenu* menu =
        menuBar->InstallMenu(MakeMenu(129, "Test",
                                      {MenuItem("Close", cmd_Close), MenuItem("Field", 100), MenuItem("Window", 200),
                                       MenuItem("App", 300), MenuItem("-", cmd_Nothing), MenuItem("Nobody", 999),
                                       MenuItem("Blocked", 400), submenu, MenuItem("By item", cmd_UseMenuItem)}));
    menu->SetItemMark(6, kMenuCheckMark); // a mark nobody answers for stays
    menuBar->UpdateMenuStatus(*menu);

    struct SExpected
    {
        std::int16_t index;
        bool enabled;
        std::uint16_t mark;
        std::string text;
    } expected[] = {
        {1, true, kMenuNoMark, "Close"},      // the window's own status
        {2, true, kMenuNoMark, "Field Says"}, // renamed by the target
        {3, true, kMenuCheckMark, "Window"},  // marked by a super-commander
        {4, true, kMenuNoMark, "App"},        // the top of the chain
        {6, false, kMenuCheckMark, "Nobody"}, // nobody answers: disabled
        {7, false, kMenuNoMark, "Blocked"},   // an attachment on the way kept the answer back
        {8, true, kMenuNoMark, "More"},       // opens a submenu: not a command
        {9, true, kMenuNoMark, "By item"},    // its synthetic command was asked
    };
    for (const SExpected& e : expected) {
        SCOPED_TRACE(e.text);
        const SMenuCommandItem* item = menu->GetItem(e.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->enabled, e.enabled);
        EXPECT_EQ(item->mark, e.mark);
        EXPECT_EQ(item->text, e.text);
    }
    EXPECT_TRUE(menu->GetItem(5)->separator);
    EXPECT_FALSE(menu->GetItem(5)->enabled);

    // The next opening shows the next answers: unmarked, disabled.
    document->answers[200] = {true, true, kMenuNoMark, ""};
    field->answers[100].enabled = false;
    menuBar->UpdateMenuStatus(*menu);
    EXPECT_EQ(menu->GetItem(3)->mark, kMenuNoMark);
    EXPECT_FALSE(menu->GetItem(2)->enabled);
}

TEST_F(CMenuTest, KeyEquivalentsRunInEveryWindowThroughTheTargetsChain)
{
    for (CommandT command : {5, 6, 2200, 2201, 2202, 2203}) {
        app->answers[command] = {};
    }
    field->answers[13] = {};
    menuBar->InstallMenu(
        MakeMenu(129, "File",
                 {MenuItem("Save", 5, 'S'), MenuItem("Save As", 6, 'S', cmdKey | shiftKey),
                  MenuItem("Zoom In", 2200, '+'), NamedKeyItem("Refresh", 2201, vkey_F5, cmdKey),
                  MenuItem("Both", 2202, 'W', cmdKey | optionKey), MenuItem("Control", 2203, 'K', controlKey)}));
    auto submenu = MakeMenu(130, "", {MenuItem("Copy", 13, 'C')});
    menuBar->InstallMenu(std::move(submenu), hierMenu);

    constexpr std::uint16_t kAllMenuKeys = cmdKey | optionKey | controlKey;
    struct SCase
    {
        const char* name;
        std::uint8_t character;
        std::uint8_t keyCode;
        std::uint16_t modifiers;
        std::uint16_t menuKeys;
        std::string log;
    } cases[] = {
        {"Command and the letter", 's', 0, cmdKey, cmdKey, "app obeys 5"},
        {"Shift makes another letter key", 'S', 0, cmdKey | shiftKey, cmdKey, "app obeys 6"},
        {"the character shows the shift", '+', 0, cmdKey | shiftKey, cmdKey, "app obeys 2200"},
        {"a named key", char_FunctionKey, vkey_F5, cmdKey, cmdKey, "app obeys 2201"},
        {"Command and Option", 'w', 0, cmdKey | optionKey, cmdKey, "app obeys 2202"},
        {"an item of a submenu", 'c', 0, cmdKey, cmdKey, "field obeys 13"},
        {"Control alone is no menu key by default", 'k', 0, controlKey, cmdKey, "app key k"},
        {"unless the bar takes Control keys", 'k', 0, controlKey, kAllMenuKeys, "app obeys 2203"},
        {"a key no item has goes to the target", 'x', 0, cmdKey, kAllMenuKeys, "app key x"},
        {"modifiers must match exactly", 's', 0, cmdKey | optionKey, kAllMenuKeys, "app key s"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gMenuLog.clear();
        menuBar->SetModifierKeys(c.menuKeys);
        PressInPalette(c.character, c.modifiers, c.keyCode);
        EXPECT_EQ(gMenuLog, std::vector<std::string>{c.log});
    }
    EXPECT_EQ(LCommander::GetTarget(), field.get()); // the palette never took the target
}

TEST_F(CMenuTest, AChoiceOrKeyAsksAgainAndNeverRunsWhatIsDisabledNow)
{
    app->answers[5] = {true};
    LMenu* menu = menuBar->InstallMenu(MakeMenu(129, "File", {MenuItem("Save", 5, 'S')}));
    menuBar->UpdateMenuStatus(*menu);
    ASSERT_TRUE(menu->GetItem(1)->enabled);

    // Disabled since the menu was last shown: neither the menu nor the key runs it.
    app->answers[5].enabled = false;
    EXPECT_FALSE(menuBar->ChooseItem(129, 1));
    PressInPalette('s', cmdKey);
    EXPECT_EQ(gMenuLog, std::vector<std::string>{"app key s"});
    EXPECT_FALSE(menu->GetItem(1)->enabled);

    // Enabled since: both run it.
    gMenuLog.clear();
    app->answers[5].enabled = true;
    EXPECT_TRUE(menuBar->ChooseItem(129, 1));
    PressInPalette('s', cmdKey);
    EXPECT_EQ(gMenuLog, (std::vector<std::string>{"app obeys 5", "app obeys 5"}));
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
}

TEST_F(CMenuTest, ACommandMayRemoveTheMenuItCameFrom)
{
    app->answers[300] = {};
    app->onObey = [this](CommandT) { menuBar->RemoveMenu(129).reset(); };

    menuBar->InstallMenu(MakeMenu(129, "Test", {MenuItem("Remove", 300, 'R')}));
    EXPECT_TRUE(menuBar->ChooseItem(129, 1));
    EXPECT_EQ(menuBar->FetchMenu(129), nullptr);

    menuBar->InstallMenu(MakeMenu(129, "Test", {MenuItem("Remove", 300, 'R')}));
    PressInPalette('r', cmdKey);
    EXPECT_EQ(menuBar->FetchMenu(129), nullptr);
    EXPECT_EQ(gMenuLog, (std::vector<std::string>{"app obeys 300", "app obeys 300"}));
}

TEST_F(CMenuTest, AttachmentsMayLeaveOrArriveWhileTheMenuAsks)
{
    // Leaves its host at its first status query and puts a newcomer in its place.
    class CLeaver : public LAttachment
    {
    public:
        CLeaver(LAttachable& host, LAttachment& newcomer)
            : LAttachment(msg_CommandStatus, true), mHost(host), mNewcomer(newcomer)
        {
        }
        int seen = 0;

    protected:
        void ExecuteSelf(MessageT, void*) override
        {
            ++seen;
            mHost.AddAttachment(&mNewcomer);
            mHost.RemoveAttachment(this);
        }

    private:
        LAttachable& mHost;
        LAttachment& mNewcomer;
    };
    CStatusBlocker blocker(300);
    CLeaver leaver(*app, blocker);
    CStatusBlocker second(999);
    app->AddAttachment(&leaver);
    app->AddAttachment(&second);
    app->answers[300] = {};
    app->answers[301] = {};

    LMenu* menu = menuBar->InstallMenu(MakeMenu(129, "Test", {MenuItem("First", 301), MenuItem("Blocked", 300)}));
    menuBar->UpdateMenuStatus(*menu);
    EXPECT_EQ(leaver.seen, 1);
    EXPECT_EQ(leaver.GetOwnerHost(), nullptr);
    EXPECT_TRUE(menu->GetItem(1)->enabled);
    EXPECT_FALSE(menu->GetItem(2)->enabled); // the newcomer saw the second query
    EXPECT_EQ(app->GetAttachments(), (std::vector<LAttachment*>{&second, &blocker}));
}

TEST_F(CMenuTest, TheBarKeepsItsMenusInOrderAndTellsWhenTheyChange)
{
    int changes = 0;
    menuBar->SetChangeHandler([&] { ++changes; });
    menuBar->InstallMenu(MakeMenu(129, "File", {}));
    menuBar->InstallMenu(MakeMenu(131, "View", {}));
    menuBar->InstallMenu(MakeMenu(130, "Edit", {}), 131);
    menuBar->InstallMenu(MakeMenu(201, "Recent", {}), hierMenu);
    EXPECT_EQ(menuBar->InstallMenu(MakeMenu(130, "Again", {}), InstallMenu_AtEnd), nullptr);
    EXPECT_EQ(changes, 4);

    std::vector<std::string> titles;
    for (LMenu* menu : menuBar->GetBarMenus()) {
        titles.push_back(menu->GetTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "View"}));
    ASSERT_NE(menuBar->FetchMenu(201), nullptr);
    EXPECT_FALSE(menuBar->IsInBar(201));
    EXPECT_EQ(menuBar->FetchMenu(201)->GetMenuBar(), menuBar.get());

    menuBar->FetchMenu(130)->SetTitle("Edit!");
    std::unique_ptr<LMenu> removed = menuBar->RemoveMenu(131);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->GetMenuBar(), nullptr);
    removed->SetTitle("Gone"); // no longer the bar's business
    EXPECT_EQ(menuBar->RemoveMenu(131), nullptr);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), menuBar.get());
}

TEST_F(CMenuTest, TheMenuBarAndItsMenusComeFromTheLayoutFile)
{
    CLayoutResourcesFixture layouts;
    UReanimator::SetResources(layouts.ReadFixture("standard.qv"));
    menuBar.reset();
    std::unique_ptr<LMenuBar> fromFile = LMenuBar::MakeMenuBar(128);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(LMenuBar::MakeMenuBar(127), nullptr);
    std::vector<std::string> titles;
    for (LMenu* menu : fromFile->GetBarMenus()) {
        titles.push_back(menu->GetTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Menu", "Recent"}));
    EXPECT_EQ(fromFile->FetchMenu(200), nullptr); // a menu of a pop-up, not of the bar

    const LMenu* menu = fromFile->FetchMenu(128);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CountItems(), 5);
    const SMenuCommandItem& open = *menu->GetItem(1);
    EXPECT_EQ(open.text, "Open\xC9"); // Mac Roman
    EXPECT_EQ(open.command, cmd_Open);
    EXPECT_EQ(open.keyChar, 'O');
    EXPECT_EQ(open.keyModifiers, cmdKey);
    EXPECT_EQ(menu->GetItem(2)->submenuID, 129);
    EXPECT_TRUE(menu->GetItem(3)->separator);
    const SMenuCommandItem& close = *menu->GetItem(4);
    EXPECT_EQ(close.keyModifiers, cmdKey | shiftKey);
    EXPECT_EQ(close.mark, kMenuCheckMark);
    EXPECT_EQ(close.style, kStyleBold);
    EXPECT_FALSE(close.enabled);
    EXPECT_EQ(menu->GetItem(5)->keyCode, vkey_F5);

    // Its key equivalents work as any: Option-F5 once the bar takes Option keys.
    app->answers[40] = {};
    fromFile->SetModifierKeys(cmdKey | optionKey | controlKey);
    PressInPalette(char_FunctionKey, optionKey, vkey_F5);
    EXPECT_EQ(gMenuLog, std::vector<std::string>{"app obeys 40"});

    // Submenus of submenus come along once each, also when they open each other.
    std::shared_ptr<const SResourceFile> nested = layouts.ReadText(R"(<qvlayouts>
  <menu id="10" title="1000/15"><item text="1000/9" submenu="11"/></menu>
  <menu id="11" title="1000/17"><item text="1000/10" submenu="12"/></menu>
  <menu id="12" title="1000/17"><item text="1000/9" submenu="11"/><item text="1000/18" command="4"/></menu>
  <menubar id="1" menus="10"/>
</qvlayouts>)");
    ASSERT_NE(nested, nullptr);
    LMenuBar nestedBar;
    nestedBar.InstallMenus(*nested, *nested->FindMenuBar(1));
    EXPECT_EQ(nestedBar.GetBarMenus().size(), 1u);
    ASSERT_EQ(nestedBar.GetSubMenus().size(), 2u);
    ASSERT_NE(nestedBar.FetchMenu(12), nullptr);
    EXPECT_EQ(nestedBar.FetchMenu(12)->GetItem(2)->command, cmd_Close);
}

TEST(Menu, ItemsCommandsAndSyntheticCommands)
{
    LMenu menu(201, "Open Recent");
    menu.AppendCommand("First", 2001);
    menu.AppendCommand("-", cmd_Nothing);
    menu.AppendCommand("Third", 2003);
    EXPECT_EQ(menu.InsertCommand("Second", 2002, 1), 2);
    EXPECT_EQ(menu.InsertCommand("Top", 2000, 0), 1);
    EXPECT_EQ(menu.InsertCommand("Last", 2009, 99), 6);
    EXPECT_TRUE(menu.GetItem(4)->separator);
    EXPECT_EQ(menu.IndexFromCommand(2003), 5);
    EXPECT_EQ(menu.IndexFromCommand(cmd_Nothing), 0); // a separator is no item of a command
    EXPECT_EQ(menu.RemoveCommand(2002), 1);
    EXPECT_EQ(menu.CommandFromIndex(2), 2001);
    EXPECT_EQ(menu.CommandFromIndex(0), cmd_Nothing);
    EXPECT_EQ(menu.CommandFromIndex(42), cmd_Nothing);
    EXPECT_EQ(menu.GetItem(0), nullptr);

    menu.SetItemCommand(2, cmd_UseMenuItem);
    EXPECT_EQ(menu.CommandFromIndex(2), LMenu::SyntheticCommand(201, 2));
    EXPECT_EQ(menu.IndexFromCommand(LMenu::SyntheticCommand(201, 2)), 2);

    struct SCase
    {
        ResIDT menuID;
        std::int16_t index;
    } cases[] = {{129, 1}, {270, 3}, {1, 32767}, {32767, 1}};
    for (const SCase& c : cases) {
        CommandT command = LMenu::SyntheticCommand(c.menuID, c.index);
        ResIDT menuID = 0;
        std::int16_t index = 0;
        EXPECT_LT(command, cmd_UseMenuItem);
        ASSERT_TRUE(LMenu::IsSyntheticCommand(command, menuID, index));
        EXPECT_EQ(menuID, c.menuID);
        EXPECT_EQ(index, c.index);
    }
    ResIDT menuID = 0;
    std::int16_t index = 0;
    for (CommandT plain : {CommandT(5), cmd_Nothing, cmd_UseMenuItem, CommandT(-2)}) {
        EXPECT_FALSE(LMenu::IsSyntheticCommand(plain, menuID, index)) << plain;
    }
}
} // namespace
