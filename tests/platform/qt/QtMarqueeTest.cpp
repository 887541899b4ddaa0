/*
 * Plays scripted Qt mouse and key events to a window holding a CSelectingView and checks what the
 * view recorded of the marquee. The fixture adds the view to the window, Port turns the view's
 * coordinates into the window's, and Play runs the event loop over the script. One test ends with
 * the release, the other with Escape.
 */
#include "support/MarqueeParts.h"
#include "support/WindowFixture.h"

#include "platform/qt/CQtEventScript.h"

#include <QCoreApplication>

#include <vector>

namespace
{
// The marquee on Qt's mouse events: the window that was pressed gets every move (also
// outside it) and the release; Escape breaks the marquee off.
class CQtMarqueeTest : public CShownWindowFixture
{
protected:
    void SetUp() override
    {
        CShownWindowFixture::SetUp();
        // The window takes ownership in the next line; this pointer only looks at the view.
        mView = new CSelectingView(Pane(5, 20, 30, 200, 150));
        mWindow->AdoptSubPane(std::unique_ptr<LPane>(mView));
        mWindow->Select();
        QCoreApplication::processEvents();
    }

    SPoint32 Port(std::int32_t h, std::int32_t v) const
    {
        SPoint32 point{h, v};
        mView->LocalToPortPoint(point);
        return point;
    }

    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        // Turns run until one handles nothing; only then is the script, a local of the test,
        // detached from the loop.
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    CSelectingView* mView = nullptr;
};

TEST_F(CQtMarqueeTest, TheReceiverHearsEachChangeUntilTheReleaseEvenOutsideTheWindow)
{
    CQtEventScript script;
    script.QtMousePress(*mWindow, Port(5, 5));
    script.QtMouseMove(*mWindow, Port(30, 30));
    script.QtMouseMove(*mWindow, Port(30, 30));
    script.QtMouseMove(*mWindow, Port(95, 600));
    script.QtMouseRelease(*mWindow, Port(95, 600));
    Play(script);

    ASSERT_EQ(mView->result, true);
    // Three moves give two updates, as the second stays at (30, 30). Each pairs the old rectangle
    // with the new.
    EXPECT_EQ(mView->updates, (std::vector<CSelectingView::SUpdate>{{{5, 5, 5, 5}, {5, 5, 30, 30}},
                                                                    {{5, 5, 30, 30}, {5, 5, 600, 95}}}));
    EXPECT_EQ(mView->selected, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(mWindow->GetTracker(), nullptr);
}

TEST_F(CQtMarqueeTest, EscapeBreaksItOff)
{
    CQtEventScript script;
    script.QtMousePress(*mWindow, Port(5, 5));
    script.QtMouseMove(*mWindow, Port(30, 30));
    script.QtKey(*mWindow, Qt::Key_Escape);
    script.QtMouseMove(*mWindow, Port(95, 95));
    script.QtMouseRelease(*mWindow, Port(95, 95));
    Play(script);

    EXPECT_EQ(mView->result, false);
    EXPECT_EQ(mView->cancelled, 1);
    // The move to (95, 95) after Escape adds no update.
    EXPECT_EQ(mView->updates.size(), 1u);
    EXPECT_EQ(mWindow->GetTracker(), nullptr);
}
} // namespace
