#include "platform/framework/LAction.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LCommander.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gLog;

// Obeys one command and one key, answers the status of its command, logs its duty hooks.
class CTestCommander : public LCommander
{
public:
    CTestCommander(std::string name, LCommander* super, CommandT command, char key)
        : LCommander(super), mName(std::move(name)), mCommand(command), mKey(key)
    {
    }
    ~CTestCommander() override { gLog.push_back("~" + mName); }

    bool ObeyCommand(CommandT command, void* ioParam) override
    {
        if (command != mCommand) {
            return LCommander::ObeyCommand(command, ioParam);
        }
        gLog.push_back(mName + " obeys " + std::to_string(command));
        return true;
    }
    void FindCommandStatus(CommandT command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           std::string& name) override
    {
        if (command != mCommand) {
            LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
            return;
        }
        enabled = true;
        name = mName;
    }
    bool HandleKeyPress(const EventRecord& keyEvent) override
    {
        if (char(keyEvent.message & charCodeMask) != mKey) {
            return LCommander::HandleKeyPress(keyEvent);
        }
        gLog.push_back(mName + " key");
        return true;
    }

protected:
    void BeTarget() override { gLog.push_back(mName + " be target"); }
    void DontBeTarget() override { gLog.push_back(mName + " dont be target"); }
    void PutOnDuty(LCommander*) override { gLog.push_back(mName + " on"); }
    void TakeOffDuty() override { gLog.push_back(mName + " off"); }

private:
    std::string mName;
    CommandT mCommand;
    char mKey;
};

// Takes one message away from its host.
class CBlocker : public LAttachment
{
public:
    explicit CBlocker(MessageT message) : LAttachment(message, false) {}
    int seen = 0;

protected:
    void ExecuteSelf(MessageT, void*) override { ++seen; }
};

EventRecord Key(char c)
{
    EventRecord event;
    event.what = keyDown;
    event.message = std::uint8_t(c);
    return event;
}

// app <- window <- field, app <- palette
struct SChain
{
    CTestCommander app{"app", nullptr, 300, 'a'};
    CTestCommander window{"window", &app, 200, 'w'};
    CTestCommander field{"field", &window, 100, 'f'};
    CTestCommander palette{"palette", &app, 400, 'p'};
    SChain() { gLog.clear(); }
    ~SChain() { LCommander::SwitchTarget(nullptr); }
};
} // namespace

TEST(Commander, CommandsStatusAndKeysTravelUpTheChain)
{
    SChain chain;
    struct SCase
    {
        CommandT command;
        char key;
        bool handled;
        std::string by;
    } cases[] = {{100, 'f', true, "field"}, {200, 'w', true, "window"}, {300, 'a', true, "app"}, {400, 'p', false, ""}};
    for (const SCase& c : cases) {
        gLog.clear();
        EXPECT_EQ(chain.field.ProcessCommand(c.command), c.handled) << c.command;
        EXPECT_EQ(chain.field.ProcessKeyPress(Key(c.key)), c.handled) << c.key;

        bool enabled = !c.handled;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        chain.field.ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
        EXPECT_EQ(enabled, c.handled);
        EXPECT_EQ(name, c.by);
        if (c.handled) {
            EXPECT_EQ(gLog, (std::vector<std::string>{c.by + " obeys " + std::to_string(c.command), c.by + " key"}));
        }
    }
}

TEST(Commander, AttachmentsSeeEverythingFirstAndMayStopTheHost)
{
    SChain chain;
    CBlocker commandBlocker(200);
    CBlocker keyBlocker(msg_KeyPress);
    auto owned = std::make_unique<CBlocker>(200);
    CBlocker* ownedBlocker = owned.get();
    chain.window.AddAttachment(&commandBlocker);
    chain.window.AddAttachment(&keyBlocker);
    chain.window.AdoptAttachment(std::move(owned));

    EXPECT_TRUE(chain.field.ProcessCommand(200)); // taken by the attachments
    EXPECT_TRUE(chain.field.ProcessKeyPress(Key('a')));
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(commandBlocker.seen, 1);
    EXPECT_EQ(ownedBlocker->seen, 1); // the second blocker still saw it
    EXPECT_EQ(keyBlocker.seen, 1);

    chain.window.RemoveAttachment(&keyBlocker);
    EXPECT_TRUE(chain.field.ProcessKeyPress(Key('a')));
    EXPECT_EQ(gLog, std::vector<std::string>{"app key"});
}

TEST(Commander, SwitchingTheTargetMovesOnlyTheChainBelowTheSharedPart)
{
    SChain chain;
    LCommander::SwitchTarget(&chain.field);
    EXPECT_EQ(gLog, (std::vector<std::string>{"app on", "window on", "field on", "field be target"}));
    EXPECT_TRUE(chain.app.IsOnDuty());
    EXPECT_FALSE(chain.palette.IsOnDuty());

    gLog.clear();
    LCommander::SwitchTarget(&chain.palette);
    EXPECT_EQ(gLog, (std::vector<std::string>{"field dont be target", "field off", "window off", "palette on",
                                              "palette be target"}));
    EXPECT_TRUE(chain.palette.IsTarget());
    EXPECT_FALSE(chain.window.IsOnDuty());
}

TEST(Commander, ADestroyedCommanderClosesTheChainAndPassesTheTargetUp)
{
    CTestCommander app("app", nullptr, 300, 'a');
    auto window = std::make_unique<CTestCommander>("window", &app, 200, 'w');
    CTestCommander field("field", window.get(), 100, 'f');
    LCommander::SwitchTarget(window.get());

    window.reset();
    EXPECT_EQ(field.GetSuperCommander(), &app);
    EXPECT_TRUE(app.IsTarget());
    EXPECT_TRUE(field.ProcessCommand(300));
    LCommander::SwitchTarget(nullptr);
}

TEST(Commander, AnActionNobodyKeepsIsPerformedOnceAndDeleted)
{
    struct CCountingAction : LAction
    {
        int* redone;
        bool* deleted;
        CCountingAction(int* r, bool* d) : redone(r), deleted(d) {}
        ~CCountingAction() override { *deleted = true; }
        void RedoSelf() override { ++*redone; }
        void UndoSelf() override {}
    };
    CTestCommander app("app", nullptr, 300, 'a');
    CTestCommander field("field", &app, 100, 'f');
    int redone = 0;
    bool deleted = false;
    field.PostAction(std::make_unique<CCountingAction>(&redone, &deleted));
    EXPECT_EQ(redone, 1);
    EXPECT_TRUE(deleted);
}

namespace
{
// Keeps what is posted to its host, as the undoer does.
class CKeeper : public LAttachment
{
public:
    CKeeper() : LAttachment(msg_PostAction, false) {}
    int kept = 0;

protected:
    void ExecuteSelf(MessageT, void* ioParam) override
    {
        static_cast<std::unique_ptr<LAction>*>(ioParam)->reset();
        ++kept;
    }
};

struct CPerformCount : LAction
{
    int* performed;
    explicit CPerformCount(int* p) : performed(p) {}
    void RedoSelf() override { ++*performed; }
    void UndoSelf() override {}
};
} // namespace

TEST(Commander, PostingToTheChainFallsBackFromTheGivenCommanderToTargetToDefault)
{
    LCommander* const savedDefault = LCommander::GetDefaultCommander();
    SChain chain;
    CKeeper atField;
    CKeeper atPalette;
    CKeeper atApp;
    chain.field.AddAttachment(&atField);
    chain.palette.AddAttachment(&atPalette);
    chain.app.AddAttachment(&atApp);
    int performed = 0;

    LCommander::SwitchTarget(&chain.field);
    LCommander::PostToChain(std::make_unique<CPerformCount>(&performed), &chain.palette);
    EXPECT_EQ(atPalette.kept, 1) << "the given commander comes first, whatever the target";
    LCommander::PostToChain(std::make_unique<CPerformCount>(&performed));
    EXPECT_EQ(atField.kept, 1) << "then the target";

    LCommander::SwitchTarget(nullptr);
    LCommander::SetDefaultCommander(&chain.app);
    LCommander::PostToChain(std::make_unique<CPerformCount>(&performed));
    EXPECT_EQ(atApp.kept, 1) << "then the default commander";
    EXPECT_EQ(performed, 0);

    // Without any commander the change is still made, once.
    LCommander::SetDefaultCommander(nullptr);
    if (LApplication::GetApplication() == nullptr) {
        LCommander::PostToChain(std::make_unique<CPerformCount>(&performed));
        EXPECT_EQ(performed, 1);
    }
    LCommander::SetDefaultCommander(savedDefault);
}

TEST(Commander, OnlyEscapeWithoutCommandOptionOrControlIsAPlainEscape)
{
    const struct
    {
        std::uint8_t character;
        std::uint16_t modifiers;
        bool plain;
    } cases[] = {
        {char_Escape, 0, true},
        {char_Escape, shiftKey, true},
        {char_Escape, alphaLock, true},
        {char_Escape, cmdKey, false},
        {char_Escape, optionKey, false},
        {char_Escape, controlKey, false},
        {char_Escape, shiftKey | cmdKey, false},
        {char_Return, 0, false},
        {'.', cmdKey, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainEscape(MakeKeyEvent(0x35, c.character, c.modifiers, 0)), c.plain)
            << int(c.character) << " with modifiers " << c.modifiers;
    }
}
