#include "support/CommandTable.h"
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/IContextMenu.h"
#include "platform/framework/LCMAttachment.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/LView.h"
#include "platform/framework/UReanimator.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gContextMenuLog;

class CLoggingPane : public LPane
{
public:
    explicit CLoggingPane(const SPaneInfo& info) : LPane(info) {}

protected:
    void ClickSelf(const SMouseDownEvent&) override
    {
        gContextMenuLog.push_back("click " + std::to_string(GetPaneID()));
    }
};

using CTestApp = TTableCommander<LApplication>;

// Offers "Cut" for whatever pane was clicked, then the command list; logs its steps.
class CTestCMAttachment : public LCMAttachment
{
public:
    explicit CTestCMAttachment(std::string name) : LCMAttachment(500), mName(std::move(name)) {}

protected:
    void PreCMSelect(const EventRecord& event) override
    {
        LPane* host = GetHostPane();
        LPane* clicked = host != nullptr
                             ? host->FindDeepSubPaneContaining(GetMouseDown().wherePort.h, GetMouseDown().wherePort.v)
                             : nullptr;
        gContextMenuLog.push_back(mName + " pre " + std::to_string(clicked != nullptr ? clicked->GetPaneID() : 0) +
                                  " at " + std::to_string(GetMouseDown().wherePort.h) + "," +
                                  std::to_string(GetMouseDown().wherePort.v));
    }
    void AddCommands(LMenu& menu) override
    {
        AppendCommand(menu, 3100, "Cut");
        AppendSeparator(menu);
        LCMAttachment::AddCommands(menu);
    }
    void PostCMSelect() override { gContextMenuLog.push_back(mName + " post"); }

private:
    std::string mName;
};

class CContextMenuTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gContextMenuLog.clear();
        ContextMenu::DefaultInstance().Reset();
        UReanimator::SetResources(FileWithMenu(500, "", {{"Info", 4000}, {"Fails", 666}}));
        app = std::make_unique<CTestApp>("app", gContextMenuLog);
        app->answers = {{3100, {}}, {4000, {}}, {666, {}}};
        app->onObey = [](CommandT command) {
            if (command == 666) {
                throw std::runtime_error("command failed");
            }
        };
        window = std::make_unique<LWindow>(Window(EWindowKind::Document, 1000, SRect32{100, 100, 400, 500}), app.get());
        auto view = std::make_unique<LView>(Pane(10, 20, 20, 200, 200), SViewInfo{{200, 200}});
        view->AdoptSubPane(std::make_unique<CLoggingPane>(Pane(11, 10, 10, 50, 50)));
        this->view = view.get();
        window->AdoptSubPane(std::move(view));
        window->Show();
        window->Select();
    }

    void TearDown() override
    {
        window.reset();
        app.reset();
        UReanimator::SetResources(nullptr);
        ContextMenu::DefaultInstance().Reset();
        CWindowFixture::TearDown();
    }

    // Clicks the port point while the script plays the user of the menu.
    void ClickWith(std::uint16_t modifiers, const SPoint32& portPoint, CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        window->HandleClick(CEventScript::MakeMouseEvent(*window, mouseDown, portPoint, modifiers), portPoint);
        EventLoop::Get().PlayScript(nullptr);
    }

    static CHeadlessContextMenu& Menu() { return ContextMenu::DefaultInstance(); }

    std::unique_ptr<CTestApp> app;
    std::unique_ptr<LWindow> window;
    LView* view = nullptr;
};

TEST_F(CContextMenuTest, AContextualClickShowsTheMenuAndSendsTheChosenCommand)
{
    view->AdoptAttachment(std::make_unique<CTestCMAttachment>("view"));
    const SPoint32 inPane{45, 45};
    struct SCase
    {
        const char* name;
        std::function<void()> user;
        std::vector<std::string> log;
    } cases[] = {
        {"an item chosen", [] { Menu().ChooseCommand(3100); }, {"view pre 11 at 45,45", "app obeys 3100", "view post"}},
        {"an item of the command list",
         [] { Menu().ChooseItem(3); },
         {"view pre 11 at 45,45", "app obeys 4000", "view post"}},
        {"a separator cannot be chosen, Escape cancels",
         [] {
             EXPECT_FALSE(Menu().ChooseItem(2));
             Menu().Cancel();
         },
         {"view pre 11 at 45,45", "view post"}},
        {"the user went away", nullptr, {"view pre 11 at 45,45", "view post"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gContextMenuLog.clear();
        CEventScript script;
        if (c.user) {
            script.Then(c.user);
        }
        ClickWith(controlKey, inPane, script);
        EXPECT_EQ(gContextMenuLog, c.log);
        EXPECT_EQ(Menu().GetLastTexts(), (std::vector<std::string>{"Cut", "-", "Info", "Fails"}));
        SRect32 bounds = window->GetGlobalBounds();
        EXPECT_EQ(Menu().GetLastPoint(), (SPoint32{bounds.left + 45, bounds.top + 45}));
    }

    // An ordinary click is the pane's.
    gContextMenuLog.clear();
    CEventScript none;
    ClickWith(0, inPane, none);
    EXPECT_EQ(gContextMenuLog, std::vector<std::string>{"click 11"});
    EXPECT_EQ(Menu().GetPopUpCount(), 4);
}

TEST_F(CContextMenuTest, TheNearestAttachmentUpFromTheClickedPaneTakesIt)
{
    window->AdoptAttachment(std::make_unique<CTestCMAttachment>("window"));
    view->AdoptAttachment(std::make_unique<CTestCMAttachment>("view"));
    CEventScript script;
    script.Then([] { Menu().ChooseCommand(3100); });
    ClickWith(controlKey, SPoint32{45, 45}, script);
    EXPECT_EQ(gContextMenuLog, (std::vector<std::string>{"view pre 11 at 45,45", "app obeys 3100", "view post"}));

    // Outside the view only the window's attachment is on the way.
    gContextMenuLog.clear();
    CEventScript outside;
    outside.Then([] { Menu().Cancel(); });
    ClickWith(controlKey, SPoint32{250, 250}, outside);
    EXPECT_EQ(gContextMenuLog, (std::vector<std::string>{"window pre 0 at 250,250", "window post"}));
}

TEST_F(CContextMenuTest, AClickWithoutAContextualMenuStaysAClick)
{
    // A contextual click nobody takes is an ordinary click with the Control key.
    CEventScript none;
    ClickWith(controlKey, SPoint32{45, 45}, none);
    EXPECT_EQ(gContextMenuLog, std::vector<std::string>{"click 11"});
    EXPECT_EQ(Menu().GetPopUpCount(), 0);

    // A menu without items is not shown, and the click is still taken.
    class CEmpty : public LCMAttachment
    {
    protected:
        void AddCommands(LMenu&) override { gContextMenuLog.push_back("asked"); }
    };
    gContextMenuLog.clear();
    view->AdoptAttachment(std::make_unique<CEmpty>());
    ClickWith(controlKey, SPoint32{45, 45}, none);
    EXPECT_EQ(gContextMenuLog, std::vector<std::string>{"asked"});
    EXPECT_EQ(Menu().GetPopUpCount(), 0);
}

TEST_F(CContextMenuTest, TheClickIsForgottenAlsoWhenTheCommandFails)
{
    view->AdoptAttachment(std::make_unique<CTestCMAttachment>("view"));
    CEventScript script;
    script.Then([] { Menu().ChooseCommand(666); });
    EventLoop::Get().PlayScript(&script);
    SPoint32 point{45, 45};
    EXPECT_THROW(window->HandleClick(CEventScript::MakeMouseEvent(*window, mouseDown, point, controlKey), point),
                 std::runtime_error);
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_EQ(gContextMenuLog, (std::vector<std::string>{"view pre 11 at 45,45", "app obeys 666", "view post"}));
    EXPECT_FALSE(Menu().IsOpen());
}
} // namespace
