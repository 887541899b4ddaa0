/*
 * Exercises the attachment that puts a Help menu at the end of the menu bar. The app under test
 * writes status questions and commands to a shared log, and the tests compare that log. Once
 * attached to the app, the attachment acts on two occasions: a status question for the trigger
 * command updates the help items, and a choice from the help menu becomes that item's own command.
 * The menu comes from a resource, which has to be set, with a menu bar in place, before an
 * attachment is made.
 */
#include "support/CommandTable.h"
#include "support/WindowFixture.h"

#include "platform/framework/LException.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/UReanimator.h"
#include "ui/toolkit/help/CHelpMenuAttachment.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gLog;

using CTestApp = TTableCommander<LApplication>;

std::shared_ptr<SResourceFile> HelpMenuFile()
{
    // Item positions count from 1 and include the separator, so item 3 is command 2703 and item 4,
    // the separator, has no command.
    return FileWithMenu(
        270, "Help",
        {{"Manual", 2700}, {"Web Page", 2701}, {"Write to Support", 2703}, {"-", 0}, {"Check for Updates", 2704}});
}

class CHelpMenuTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gLog.clear();
        UReanimator::SetResources(HelpMenuFile());
        app = std::make_unique<CTestApp>("app", gLog);
        app->logsStatus = true;
        menuBar = std::make_unique<LMenuBar>();
        auto file = std::make_unique<LMenu>(129, "File");
        file->AppendCommand("About", cmd_About);
        menuBar->InstallMenu(std::move(file));
    }

    void TearDown() override
    {
        menuBar.reset();
        app.reset();
        UReanimator::SetResources(nullptr);
        CWindowFixture::TearDown();
    }

    std::vector<std::string> BarTitles() const
    {
        std::vector<std::string> titles;
        for (LMenu* menu : menuBar->GetBarMenus()) {
            titles.push_back(menu->GetTitle());
        }
        return titles;
    }

    std::unique_ptr<CTestApp> app;
    std::unique_ptr<LMenuBar> menuBar;
};

TEST_F(CHelpMenuTest, TheHelpMenuIsTheLastMenuOfTheBarWhileTheAttachmentLives)
{
    auto help = std::make_unique<CHelpMenuAttachment>(270, cmd_About);
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{"File", "Help"}));
    ASSERT_NE(help->GetHelpMenu(), nullptr);
    EXPECT_EQ(help->GetHelpMenu()->CountItems(), 5);
    help.reset();
    EXPECT_EQ(BarTitles(), std::vector<std::string>{"File"});

    // A help menu the bar brought along stays when the attachment goes.
    menuBar->InstallMenu(LMenu::MakeMenu(270));
    help = std::make_unique<CHelpMenuAttachment>(270, cmd_About);
    help.reset();
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{"File", "Help"}));

    // Nothing to show it in, or nothing to show: the class library's null-pointer failure.
    try {
        // No resource holds menu 271, so construction must throw; reaching the next line is the
        // failure.
        CHelpMenuAttachment missing(271, cmd_About);
        ADD_FAILURE() << "a missing menu was accepted";
    } catch (const LException& exception) {
        EXPECT_EQ(exception.GetErrorCode(), err_NilPointer);
    }
    menuBar.reset();
    // The menu resource is still there this time, but the bar to show it in has gone.
    EXPECT_THROW(CHelpMenuAttachment(270, cmd_About), LException);
}

TEST_F(CHelpMenuTest, ItsItemsFollowTheCommandsWhenTheTriggerIsAsked)
{
    app->answers[cmd_About] = {};
    app->answers[2700] = {true, false, kMenuNoMark, ""};
    app->answers[2701] = {false, false, kMenuNoMark, ""};
    app->answers[2703] = {true, true, kMenuCheckMark, "Mail to Support"};
    app->answers[2704] = {true, false, kMenuNoMark, ""};
    auto help = std::make_unique<CHelpMenuAttachment>(270, cmd_About);
    app->AddAttachment(help.get());
    LMenu* helpMenu = help->GetHelpMenu();

    // Opening the File menu asks for the About command: the help items follow.
    gLog.clear();
    menuBar->UpdateMenuStatus(*menuBar->FetchMenu(129));
    // The help items are asked before the trigger's own status, which is logged as command 1. The
    // separator holds no command and is not asked.
    EXPECT_EQ(gLog, (std::vector<std::string>{"app status 2700", "app status 2701", "app status 2703",
                                              "app status 2704", "app status 1"}));
    EXPECT_TRUE(helpMenu->GetItem(1)->enabled);
    EXPECT_FALSE(helpMenu->GetItem(2)->enabled);
    EXPECT_EQ(helpMenu->GetItem(3)->text, "Mail to Support");
    EXPECT_EQ(helpMenu->GetItem(3)->mark, kMenuCheckMark);

    // Other status queries leave the help menu alone.
    gLog.clear();
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    std::string name;
    // Command 2704 is in the help menu but is not the trigger, so the other items are not asked.
    app->ProcessCommandStatus(2704, enabled, usesMark, mark, name);
    EXPECT_EQ(gLog, std::vector<std::string>{"app status 2704"});

    // A help menu holding the trigger itself asks once, not for ever.
    helpMenu->AppendCommand("About", cmd_About);
    gLog.clear();
    menuBar->UpdateMenuStatus(*helpMenu);
    // Updating the help menu reaches the About item, which is the trigger and starts another
    // update from within. That one asks for About a second time, and the recursion stops there.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "app status 1"), 2); // its own item, and once inside
    EXPECT_TRUE(helpMenu->GetItem(6)->enabled);
}

TEST_F(CHelpMenuTest, ChoicesOfItsItemsSendTheItemsCommands)
{
    app->answers[2703] = {};
    auto help = std::make_unique<CHelpMenuAttachment>(270, cmd_About);
    app->AddAttachment(help.get());

    // A synthetic command names a menu and a position in it. It is turned into the item's command
    // when the menu is 270 and the item has one; otherwise nothing is obeyed and ProcessCommand
    // answers false.
    struct SCase
    {
        const char* name;
        CommandT sent;
        bool handled;
        std::vector<std::string> log;
    } cases[] = {
        {"the third item's choice", LMenu::SyntheticCommand(270, 3), true, {"app obeys 2703"}},
        {"a separator has no command", LMenu::SyntheticCommand(270, 4), false, {}},
        {"another menu's choice is not the help menu's", LMenu::SyntheticCommand(129, 3), false, {}},
        {"an item beyond the menu", LMenu::SyntheticCommand(270, 9), false, {}},
        {"the command itself", 2703, true, {"app obeys 2703"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        EXPECT_EQ(app->ProcessCommand(c.sent, nullptr), c.handled);
        EXPECT_EQ(gLog, c.log);
    }
    gLog.clear();
    // Choosing through the bar asks for the item's status before the command is sent, which the
    // direct calls above do not.
    EXPECT_TRUE(menuBar->ChooseItem(270, 3)); // the help menu is a menu of the bar like any other
    EXPECT_EQ(gLog, (std::vector<std::string>{"app status 2703", "app obeys 2703"}));
}
} // namespace
