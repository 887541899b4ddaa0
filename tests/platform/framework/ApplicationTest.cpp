/*
 * Drives an application object through a scripted event loop and checks how it starts, quits and
 * refreshes its menus. The program subclass logs its hooks and counts menu updates, so each test
 * compares those records after feeding in commands, events or idle time.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LPeriodical.h"

#include <string>
#include <vector>

namespace
{
class CApplicationTest : public CWindowFixture
{
};

class CProgram : public LApplication
{
public:
    std::vector<std::string> log;
    bool allowQuit = true;

    int menuUpdates = 0;
    void UpdateMenus() override { ++menuUpdates; }

protected:
    void StartUp() override { log.push_back("start up"); }
    bool AttemptQuitSelf(std::int32_t) override
    {
        log.push_back("asked to quit");
        return allowQuit;
    }
};

TEST_F(CApplicationTest, RunStartsUpOnceAndEndsWhenQuittingIsAllowed)
{
    CProgram program;
    EXPECT_EQ(LCommander::GetTarget(), &program);
    CEventScript script;
    // The lambdas capture by reference and play inside Run, so this first quit meets allowQuit as
    // false and is refused. The third step asks again with true and ends the loop, which leaves
    // the fourth unplayed.
    script.Then([&] { program.ProcessCommand(cmd_Quit); });
    script.Then([&] { program.allowQuit = true; });
    script.Then([&] { program.HandleAppleEvent(ae_Quit, {}); });
    script.Then([&] { program.log.push_back("never played"); });
    program.allowQuit = false;
    EventLoop::Get().PlayScript(&script);
    program.Run();

    EXPECT_EQ(program.log, (std::vector<std::string>{"start up", "asked to quit", "asked to quit"}));
    EXPECT_EQ(program.GetState(), EProgramState::Quitting);
    EXPECT_TRUE(EventLoop::Get().IsQuitting());
    // An open event after quitting must add no second "start up", so the log stays at three
    // entries.
    program.HandleAppleEvent(ae_OpenApp, {});
    EXPECT_EQ(program.log.size(), 3U);

    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    std::string name;
    program.ProcessCommandStatus(cmd_Quit, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
}

TEST_F(CApplicationTest, TheMenusAreUpdatedOnceAtTheNextIdleMomentAfterTheStatusChanged)
{
    CProgram program;
    // Uses up any update left pending by construction, so the count below starts from zero.
    LPeriodical::DevoteTime();
    program.menuUpdates = 0;
    LCommander::SetUpdateCommandStatus(true);
    LCommander::SetUpdateCommandStatus(true);
    EXPECT_EQ(program.menuUpdates, 0) << "not while the change is being made";
    LPeriodical::DevoteTime();
    LPeriodical::DevoteTime();
    EXPECT_EQ(program.menuUpdates, 1);
    EXPECT_FALSE(LCommander::GetUpdateCommandStatus());

    // Another target answers for the commands.
    LCommander other(&program);
    LCommander::SwitchTarget(&other);
    LPeriodical::DevoteTime();
    EXPECT_EQ(program.menuUpdates, 2);
    // Hands the target back while other still exists, since other is destroyed before program.
    LCommander::SwitchTarget(&program);
}
} // namespace
