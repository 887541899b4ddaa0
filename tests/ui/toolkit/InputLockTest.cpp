/*
 * Checks that commands, command status and keys climb from the target through its
 * super-commanders, and that a lock on the application cuts this off. Two chains under one
 * application write what they take to a shared log, and a table of inputs is compared with that
 * log, the enabled flag and the recorded beeps. The lock is put on or taken off before each input.
 * A second test looks at the same lock through a menu.
 */
#include "support/CommandTable.h"
#include "support/WindowFixture.h"

#include "platform/framework/LMenu.h"
#include "platform/framework/LMenuBar.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/toolkit/attachments/CCmdDisablerAttachment.h"
#include "ui/toolkit/attachments/CKeyDisablerAttachment.h"
#include "ui/toolkit/attachments/CKeyLockAttachment.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> gLockLog;

// Obeys and enables one command, takes one key.
template <class Base, class... Args>
std::unique_ptr<TTableCommander<Base>> MakeCommander(const std::string& name, CommandT command, char key,
                                                     Args&&... args)
{
    auto commander = std::make_unique<TTableCommander<Base>>(name, gLockLog, std::forward<Args>(args)...);
    // A default answer is enough: the status cases expect command 200 to come out enabled from it.
    commander->answers[command] = {};
    commander->key = key;
    return commander;
}

using CTestApp = TTableCommander<LApplication>;

// app <- worksheet window <- canvas; app <- information window <- field. The application
// takes keys only while the worksheet is on duty, as the program has it.
class CInputLockTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gLockLog.clear();
        CServiceRecorder::Instance().Clear();
        // Super-commanders come first, because each commander below takes a raw pointer to the one
        // above it.
        app = MakeCommander<LApplication>("app", 300, 'a');
        worksheet = MakeCommander<LWindow>("worksheet", 200, 'w', Window(EWindowKind::Document, 1000), app.get());
        canvas = MakeCommander<LCommander>("canvas", 100, 'c', worksheet.get());
        info = std::make_unique<LWindow>(Window(EWindowKind::Document, 20000), app.get());
        field = MakeCommander<LCommander>("field", 400, 'f', info.get());
        keyLock = std::make_unique<CKeyLockAttachment>(worksheet.get());
        // Attached before any lock, so it stands first in the application's list, which the second
        // test compares.
        app->AddAttachment(keyLock.get());
        menuBar = std::make_unique<LMenuBar>();
        auto file = std::make_unique<LMenu>(129, "File");
        file->AppendItem(MenuItem("Save", 300, 'S'));
        menuBar->InstallMenu(std::move(file));
    }

    void TearDown() override
    {
        // The lock goes first, while the application it was built on still exists; then
        // subordinates go before their super-commanders.
        Unlock();
        menuBar.reset();
        keyLock.reset();
        field.reset();
        info.reset();
        canvas.reset();
        worksheet.reset();
        app.reset();
        CWindowFixture::TearDown();
    }

    // What the application locker does while the user picks a joint.
    void Lock()
    {
        // Assigning over an earlier disabler destroys it, so locked cases in a row leave one of
        // each kind on the application.
        cmdDisabler = std::make_unique<CCmdDisablerAttachment>(app.get());
        keyDisabler = std::make_unique<CKeyDisablerAttachment>(app.get());
        app->AddAttachment(cmdDisabler.get());
        app->AddAttachment(keyDisabler.get());
    }
    void Unlock()
    {
        // Destroying a disabler also takes it off the application. On an empty pointer this does
        // nothing, so Unlock may run without a Lock.
        cmdDisabler.reset();
        keyDisabler.reset();
    }

    static int Beeps()
    {
        int beeps = 0;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            beeps += entry.kind == "beep" && entry.text == "50" ? 1 : 0;
        }
        return beeps;
    }

    // TearDown empties these by hand, since members would otherwise outlive the base class's
    // TearDown.
    std::unique_ptr<CTestApp> app;
    std::unique_ptr<TTableCommander<LWindow>> worksheet;
    std::unique_ptr<TTableCommander<LCommander>> canvas;
    std::unique_ptr<LWindow> info;
    std::unique_ptr<TTableCommander<LCommander>> field;
    std::unique_ptr<CKeyLockAttachment> keyLock;
    std::unique_ptr<CCmdDisablerAttachment> cmdDisabler;
    std::unique_ptr<CKeyDisablerAttachment> keyDisabler;
    std::unique_ptr<LMenuBar> menuBar;
};

TEST_F(CInputLockTest, CommandsStatusAndKeysThroughTheChainAndTheLocks)
{
    enum EInput
    {
        Command,
        Status,
        Key,
        MenuKey
    };
    struct SCase
    {
        const char* name;
        // True makes the canvas the target, false the information window's field.
        bool worksheetOnDuty;
        bool locked;
        EInput input;
        int number; // command or character
        std::vector<std::string> log;
        // Stays false for inputs other than Status, the one input that writes it.
        bool enabled;
        int beeps;
    } cases[] = {
        {"the target obeys its command", true, false, Command, 100, {"canvas obeys 100"}, false, 0},
        {"a super-commander obeys", true, false, Command, 200, {"worksheet obeys 200"}, false, 0},
        {"the top of the chain obeys", true, false, Command, 300, {"app obeys 300"}, false, 0},
        {"another chain's command is nobody's", true, false, Command, 400, {}, false, 0},
        {"status from a super-commander", true, false, Status, 200, {}, true, 0},
        {"status from the top", false, false, Status, 300, {}, true, 0},
        {"status nobody answers", true, false, Status, 400, {}, false, 0},
        {"the target's key", true, false, Key, 'c', {"canvas key c"}, false, 0},
        {"the application's key while the worksheet is on duty", true, false, Key, 'a', {"app key a"}, false, 0},
        {"the application's key while another window is", false, false, Key, 'a', {}, false, 0},
        {"that window's own key", false, false, Key, 'f', {"field key f"}, false, 0},
        {"a key equivalent", true, false, MenuKey, 's', {"app obeys 300"}, false, 0},
        {"locked: the application's commands are disabled", true, true, Status, 300, {}, false, 0},
        {"locked: a key equivalent is none", true, true, MenuKey, 's', {}, false, 1},
        {"locked: the application refuses keys", true, true, Key, 'a', {}, false, 1},
        {"locked: a key nobody takes beeps too", true, true, Key, 'z', {}, false, 1},
        {"locked: a key the key lock keeps back beeps too", false, true, Key, 'a', {}, false, 1},
        {"unlocked again: all as before", true, false, MenuKey, 's', {"app obeys 300"}, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gLockLog.clear();
        CServiceRecorder::Instance().Clear();
        // Set anew for each case, since the whole table shares one fixture.
        c.locked ? Lock() : Unlock();
        LCommander::SwitchTarget(c.worksheetOnDuty ? static_cast<LCommander*>(canvas.get()) : field.get());
        bool enabled = false;
        switch (c.input) {
        case Command:
            // Starts at the target and climbs until someone answers: from the canvas, 200 passes
            // to the worksheet, while 400 belongs to the field on the other chain and logs
            // nothing.
            LCommander::GetTarget()->ProcessCommand(c.number, nullptr);
            break;
        case Status: {
            bool usesMark = false;
            std::uint16_t mark = 0;
            std::string name;
            LCommander::GetTarget()->ProcessCommandStatus(c.number, enabled, usesMark, mark, name);
            break;
        }
        case Key:
            // Keys enter at the application, which hands them on to the target: 'c' is logged by
            // the canvas although the application is the one called.
            app->DispatchKeyDown(KeyEvent(0, std::uint8_t(c.number)));
            break;
        case MenuKey:
            // The lower-case 's' with the command key finds the item whose key is 'S', and its
            // command 300 ends at the application.
            app->DispatchKeyDown(KeyEvent(1, std::uint8_t(c.number), cmdKey));
            break;
        }
        EXPECT_EQ(gLockLog, c.log);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(Beeps(), c.beeps);
    }
}

TEST_F(CInputLockTest, WhileLockedEveryItemTheApplicationAnswersForIsDisabled)
{
    // An attachment ahead of the lock that answers for its command (as the undoer does).
    class CEnabler : public LAttachment
    {
    public:
        CEnabler() : LAttachment(msg_CommandStatus, true) {}

    protected:
        void ExecuteSelf(MessageT, void* ioParam) override
        {
            auto* status = static_cast<SCommandStatus*>(ioParam);
            // For cmd_Undo the host is kept from answering, so this attachment's word stands; for
            // other commands the host is asked as usual.
            SetExecuteHost(status->command != cmd_Undo);
            if (status->command == cmd_Undo) {
                *status->enabled = true;
            }
        }
    } enabler;
    // Goes on before Lock, so the disablers follow it in the list and must override the Undo it
    // enables.
    app->AddAttachment(&enabler);
    LCommander::SwitchTarget(canvas.get());
    LMenu* file = menuBar->FetchMenu(129);
    // Becomes item 2, after the Save item from SetUp.
    file->AppendCommand("Undo", cmd_Undo);

    Lock();
    menuBar->UpdateMenuStatus(*file);
    EXPECT_FALSE(file->GetItem(1)->enabled);
    EXPECT_FALSE(file->GetItem(2)->enabled);
    EXPECT_FALSE(menuBar->ChooseItem(129, 1));

    Unlock();
    menuBar->UpdateMenuStatus(*file);
    EXPECT_TRUE(file->GetItem(1)->enabled);
    EXPECT_TRUE(file->GetItem(2)->enabled);
    // Unlocking removed just the two disablers and kept the order of the rest.
    EXPECT_EQ(app->GetAttachments(), (std::vector<LAttachment*>{keyLock.get(), &enabler}));
}
} // namespace
