#include "support/MarqueeParts.h"
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/CHeadlessWindowSystem.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/LMarqueeReceiver.h"
#include "platform/framework/LMarqueeTask.h"
#include "platform/framework/LView.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
class CMarqueeTaskTest : public CShownWindowFixture
{
protected:
    void SetUp() override
    {
        CShownWindowFixture::SetUp();
        // The view's image is scrolled: the marquee is in its local (image) coordinates.
        mView = new CSelectingView(Pane(5, 20, 30, 200, 150));
        mWindow->AdoptSubPane(std::unique_ptr<LPane>(mView));
        mView->ResizeImageTo(400, 300, false);
        mView->ScrollImageTo(5, 5, false);
        mWindow->Select();
    }

    // The window's port point of a local point of the view.
    SPoint32 Port(std::int32_t h, std::int32_t v) const
    {
        SPoint32 point{h, v};
        mView->LocalToPortPoint(point);
        return point;
    }

    void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    CSelectingView* mView = nullptr;
};

TEST_F(CMarqueeTaskTest, TheReceiverHearsEveryChangeOfTheRectangleUntilTheRelease)
{
    mView->selected = {false, true, false};
    std::vector<bool> whileDrawn;
    CEventScript script;
    script.MouseDown(*mWindow, Port(5, 5))
        .MouseMove(*mWindow, Port(30, 30))
        .Then([&] { whileDrawn = mView->selected; })
        .MouseMove(*mWindow, Port(30, 30))
        .MouseMove(*mWindow, Port(25, 95))
        .MouseUp(*mWindow, Port(25, 95));
    Play(script);

    ASSERT_EQ(mView->result, true);
    // Updated while it is drawn: the first element as soon as it is inside, the other one
    // it held dropped at once; a move that keeps the rectangle changes nothing.
    EXPECT_EQ(whileDrawn, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(mView->updates,
              (std::vector<CSelectingView::SUpdate>{{{5, 5, 5, 5}, {5, 5, 30, 30}}, {{5, 5, 30, 30}, {5, 5, 95, 25}}}));
    EXPECT_EQ(mView->selected, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(mWindow->GetTracker(), nullptr);
}

TEST_F(CMarqueeTaskTest, ShiftAddsAndTheRectangleMayRunBackwards)
{
    mView->selected = {false, true, false};
    CEventScript script;
    script.MouseDown(*mWindow, Port(95, 95), shiftKey).MouseMove(*mWindow, Port(5, 50)).MouseUp(*mWindow, Port(5, 50));
    Play(script);
    ASSERT_EQ(mView->result, true);
    ASSERT_EQ(mView->updates.size(), 1u);
    EXPECT_EQ(mView->updates[0].newMarquee, (SRect32{50, 5, 95, 95}));
    EXPECT_EQ(mView->selected, (std::vector<bool>{false, true, true}));
}

TEST_F(CMarqueeTaskTest, EscapeOrALoopWithoutReleaseBreaksItOff)
{
    CEventScript script;
    script.MouseDown(*mWindow, Port(5, 5))
        .MouseMove(*mWindow, Port(40, 40))
        .Key(*mWindow, vkey_Escape, char_Escape)
        .MouseMove(*mWindow, Port(90, 90))
        .MouseUp(*mWindow, Port(90, 90));
    Play(script);
    EXPECT_EQ(mView->result, false);
    EXPECT_EQ(mView->cancelled, 1);
    EXPECT_EQ(mView->updates.size(), 1u);

    mView->result.reset();
    CEventScript unfinished;
    unfinished.MouseDown(*mWindow, Port(5, 5)).MouseMove(*mWindow, Port(40, 40));
    Play(unfinished);
    EXPECT_EQ(mView->result, false);
    EXPECT_EQ(mView->cancelled, 2);
    EXPECT_EQ(mWindow->GetTracker(), nullptr);
}

TEST_F(CMarqueeTaskTest, TheOutlineIsRedrawnWhereItIsAndDrawnInGrey)
{
    auto& host = static_cast<CHeadlessWindowHost&>(mWindow->GetHost());
    auto encloses = [](const SRect32& outer, const SRect32& inner) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    SRect32 invalid;
    CEventScript script;
    script.MouseDown(*mWindow, Port(10, 10))
        .MouseMove(*mWindow, Port(40, 30))
        .Then([&] { invalid = host.GetInvalidRect(); })
        .MouseUp(*mWindow, Port(40, 30));
    Play(script);
    SPoint32 topLeft = Port(9, 9);
    EXPECT_TRUE(encloses(invalid, SRect32{topLeft.v, topLeft.h, topLeft.v + 22, topLeft.h + 32}));

    CRecordingDrawPort port(SRect32{0, 0, 300, 300});
    port.PenSize(3, 3);
    LMarqueeTask::DrawMarquee(port, SRect32{10, 10, 30, 40});
    ASSERT_EQ(port.Records().size(), 1u);
    const SDrawRecord& frame = port.Records()[0];
    EXPECT_EQ(frame.verb, EShapeVerb::Frame);
    EXPECT_EQ(frame.state.size, (SDimension32{1, 1}));
    EXPECT_EQ(frame.state.pattern.rows, SPattern::Gray().rows);
    // The caller's pen is left as it was.
    EXPECT_EQ(port.GetPenSize(), (SDimension32{3, 3}));
}
} // namespace
