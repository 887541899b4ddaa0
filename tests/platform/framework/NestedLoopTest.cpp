// What a nested event loop may let go while a handler waits in it: a window closed inside is
// destroyed only once the loop is over; work deferred until then runs after it, in order; a
// handler's pane, window or attachment destroyed inside is seen to be gone.
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LView.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/framework/UMouseWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class NestedLoopTest : public CWindowFixture
{
protected:
    void TearDown() override
    {
        StNestedLoop::RunDeferred();
        CWindowFixture::TearDown();
    }

    // Runs a modal loop that plays the steps, then ends.
    static void RunLoopWith(std::vector<std::function<void()>> steps)
    {
        CEventScript script;
        for (auto& step : steps) {
            script.Then(std::move(step));
        }
        EventLoop::Get().PlayScript(&script);
        EventLoop::Get().RunModal([] { return false; });
        EventLoop::Get().PlayScript(nullptr);
    }
};

// A pane that counts its clicks.
class CCountingPane : public LPane
{
public:
    using LPane::LPane;
    void ClickSelf(const SMouseDownEvent&) override { ++clicks; }
    int clicks = 0;
};

// An attachment whose click runs a nested loop in which something else happens.
class CLoopingAttachment : public LAttachment
{
public:
    explicit CLoopingAttachment(std::function<void()> inside) : LAttachment(msg_Click), mInside(std::move(inside)) {}

protected:
    void ExecuteSelf(MessageT, void*) override
    {
        CEventScript script;
        script.Then(mInside);
        EventLoop::Get().PlayScript(&script);
        EventLoop::Get().RunModal([] { return false; });
        EventLoop::Get().PlayScript(nullptr);
    }

private:
    std::function<void()> mInside;
};

TEST_F(NestedLoopTest, DeferredWorkRunsAtOnceOutsideAndAfterTheOutermostLoopInside)
{
    std::vector<std::string> ran;
    StNestedLoop::Defer([&] { ran.push_back("outside"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"outside"}));

    RunLoopWith({[&] {
        StNestedLoop::Defer([&] { ran.push_back("first"); });
        // An inner loop's end is not the end of the outer one.
        RunLoopWith({[&] { StNestedLoop::Defer([&] { ran.push_back("second"); }); }});
        EXPECT_TRUE(StNestedLoop::IsRunning());
    }});
    // The handler that ran the loop goes on first: the work waits for the loop below.
    EXPECT_EQ(ran, (std::vector<std::string>{"outside"}));
    EXPECT_FALSE(StNestedLoop::IsRunning());
    EventLoop::Get().RunOneTurn();
    EXPECT_EQ(ran, (std::vector<std::string>{"outside", "first", "second"}));
}

TEST_F(NestedLoopTest, AnObjectDisposedInsideALoopLivesUntilTheLoopIsOver)
{
    auto pane = std::make_unique<LPane>(Pane(1, 0, 0, 10, 10));
    StLifeWatch lives(*pane);
    RunLoopWith({[&] { StNestedLoop::Dispose(std::move(pane)); }});
    EXPECT_TRUE(lives.Lives());
    StNestedLoop::RunDeferred();
    EXPECT_FALSE(lives.Lives());

    auto now = std::make_unique<LPane>(Pane(2, 0, 0, 10, 10));
    StLifeWatch goes(*now);
    StNestedLoop::Dispose(std::move(now));
    EXPECT_FALSE(goes.Lives()) << "outside any loop it goes at once";
}

TEST_F(NestedLoopTest, AWindowClosedInsideALoopIsDestroyedOnlyOnceTheLoopIsOver)
{
    LWindow* window = LWindow::Adopt(std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr));
    window->Show();
    StLifeWatch lives(*window);
    RunLoopWith({[&] {
        window->DoClose();
        // Between the events of the loop, as the event loop deletes closed windows.
        UDesktop::DeleteClosedWindows();
        EXPECT_TRUE(lives.Lives());
    }});
    EXPECT_TRUE(lives.Lives()) << "the handler that ran the loop may still use its window";
    EventLoop::Get().RunOneTurn();
    EXPECT_FALSE(lives.Lives());
}

TEST_F(NestedLoopTest, AWatchSeesItsObjectGoAndMayOutliveIt)
{
    auto pane = std::make_unique<LPane>(Pane(1, 0, 0, 10, 10));
    auto outer = std::make_unique<StLifeWatch>(*pane);
    {
        StLifeWatch inner(*pane);
        StLifeWatch again(*pane);
        EXPECT_TRUE(inner.Lives());
    }
    // The watches that ended left the pane's list; the one left still hears of its end.
    EXPECT_TRUE(outer->Lives());
    pane.reset();
    EXPECT_FALSE(outer->Lives());
    outer.reset();
}

// An attachment's loop (a contextual menu's) lets its host go: the host is neither clicked nor
// touched afterwards, nor is the attachment.
TEST_F(NestedLoopTest, AHostThatGoesWhileItsAttachmentsLoopRunsTakesNoClick)
{
    auto window = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
    window->Show();
    auto* pane = new CCountingPane(Pane(7, 10, 10, 50, 50));
    window->AdoptSubPane(std::unique_ptr<LPane>(pane));
    // Owned by the pane: it goes with it.
    pane->AdoptAttachment(std::make_unique<CLoopingAttachment>([&] { window->RemoveSubPane(pane).reset(); }));
    SMouseDownEvent click;
    click.wherePort = SPoint32{20, 20};
    window->Click(click);
    EXPECT_EQ(window->FindPaneByID(7), nullptr);

    auto* stays = new CCountingPane(Pane(8, 10, 10, 50, 50));
    window->AdoptSubPane(std::unique_ptr<LPane>(stays));
    stays->AdoptAttachment(std::make_unique<CLoopingAttachment>([] {}));
    window->Click(click);
    EXPECT_EQ(stays->clicks, 1) << "a host that stays is clicked as ever";
}

// The wait for the mouse ends when its window goes, and says the mouse did not move.
TEST_F(NestedLoopTest, TheWaitForTheMouseEndsWhenItsWindowGoes)
{
    auto window = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
    window->Show();
    CEventScript script;
    script.Then([&] { window.reset(); });
    EventLoop::Get().PlayScript(&script);
    LWindow* raw = window.get();
    EXPECT_FALSE(UMouseWait::WaitMouseMoved(raw, SPoint32{20, 20}, 3));
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_EQ(window, nullptr);
}
} // namespace
