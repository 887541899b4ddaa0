/*
 * Sends single keys to a window and checks, through one shared log, who saw them and in which
 * order. Command keys are offered to the menu handler first; what it leaves goes to the target
 * field, then up through the window to the application. An attachment on the window can stop a key
 * on that way.
 */
#include "support/WindowFixture.h"

#include "platform/framework/LAttachment.h"
#include "platform/framework/LEditText.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The menu handler, the attachment and the application all write here, so the order of entries is
// the order of dispatch. It must be emptied before each case.
std::vector<std::string> gKeyDispatchLog;

class CLoggingApp : public LApplication
{
public:
    bool HandleKeyPress(const EventRecord& event) override
    {
        gKeyDispatchLog.push_back("app " + std::to_string(CharCodeOf(event)));
        return true;
    }
};

// Takes key presses from its host, as a lock does while its commander is off duty.
class CKeySwallower : public LAttachment
{
public:
    // The false keeps the host from handling the key as well, so a swallowed Return does not reach
    // the application.
    CKeySwallower() : LAttachment(msg_KeyPress, false) {}

protected:
    void ExecuteSelf(MessageT, void* param) override
    {
        gKeyDispatchLog.push_back("swallowed " + std::to_string(CharCodeOf(*static_cast<EventRecord*>(param))));
    }
};

class CKeyDispatchTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gKeyDispatchLog.clear();
    }
};

TEST_F(CKeyDispatchTest, KeysGoToTheMenusThenTheTargetAndUpTheChain)
{
    struct SCase
    {
        const char* name;
        std::uint8_t character;
        std::uint16_t modifiers;
        bool swallowAtWindow;
        std::vector<std::string> log;
        std::string fieldText;
    };
    // The logs hold character codes: 13 is Return, 113 is q and 120 is x. The menus are not asked
    // about keys without the command key, and a typed b leaves no entry because the field takes it
    // before the window's attachment could.
    const std::vector<SCase> cases = {
        {"typed into the target", 'a', 0, false, {}, "a"},
        {"Return passes up to the application", char_Return, 0, false, {"app 13"}, ""},
        {"a menu key is the menu's", 'q', cmdKey, false, {"menu 113"}, ""},
        {"a command key without an item goes up", 'x', cmdKey, false, {"menu 120", "app 120"}, ""},
        {"an attachment on the way takes it", char_Return, 0, true, {"swallowed 13"}, ""},
        {"an attachment passes what the field takes", 'b', 0, true, {}, "b"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gKeyDispatchLog.clear();
        CLoggingApp application;
        LApplication::SetMenuKeyHandler([](const EventRecord& event) {
            gKeyDispatchLog.push_back("menu " + std::to_string(CharCodeOf(event)));
            // True means the menus took the key and ends the dispatch; for x the false lets it go
            // on to the application.
            return CharCodeOf(event) == 'q';
        });
        LWindow window(Window(EWindowKind::Document), &application);
        auto field = std::make_unique<LEditText>(Pane(5, 10, 10, 100, 20), SEditTextInfo{}, &window);
        LEditText* raw = field.get();
        window.AdoptSubPane(std::move(field));
        window.Show();
        LCommander::SwitchTarget(raw);
        CKeySwallower swallower;
        if (c.swallowAtWindow) {
            window.AddAttachment(&swallower);
        }

        window.HandleKeyDown(KeyEvent(vkey_A, c.character, c.modifiers));
        EXPECT_EQ(gKeyDispatchLog, c.log);
        EXPECT_EQ(raw->GetText(), c.fieldText);
    }
}
} // namespace
