/*
 * Checks that a window's modified mark reaches the title of its Qt widget, and that a question of
 * three buttons returns and records the button a script pressed.
 */
#include "support/WindowFixture.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"

#include <QWidget>

namespace
{
using CQtDocumentWindowTest = CWindowFixture;

// The cast relies on the Qt window system being in use, where the native handle is the window's
// QWidget.
QWidget* HostOf(LWindow& window)
{
    return static_cast<QWidget*>(window.GetHost().GetNativeHandle());
}

TEST_F(CQtDocumentWindowTest, TheModifiedMarkShowsInTheTitleAndATitlesOwnMarkStaysLiteral)
{
    LWindow window(Window(EWindowKind::Document, 1), nullptr);
    // The name brings a "[*]" of its own. It has to be doubled for Qt, and a single one added at
    // the end for the mark.
    window.SetDescriptor("Plan [*] 1.wkst");
    EXPECT_FALSE(HostOf(window)->isWindowModified());
    window.SetModifiedMark(true);
    EXPECT_TRUE(window.HasModifiedMark());
    EXPECT_TRUE(HostOf(window)->isWindowModified());
    // Qt shows the mark in place of the last "[*]"; a doubled one is the text "[*]".
    EXPECT_EQ(HostOf(window)->windowTitle(), QStringLiteral("Plan [*][*] 1.wkst[*]"));
    window.SetModifiedMark(false);
    EXPECT_FALSE(HostOf(window)->isWindowModified());
}

TEST_F(CQtDocumentWindowTest, AQuestionOfThreeButtonsAnswersWithTheOnePressedAndTheLastWhenNobodyAnswers)
{
    // The recorder is shared by the whole program, so old entries would spoil the count of 3
    // below.
    CServiceRecorder::Instance().Clear();
    CQtEventScript script;
    EventLoop::Get().PlayScript(&script);
    script.AnswerAlert(2);
    EXPECT_EQ(AlertService::Get().AskWithThreeButtons("Title", "Save?", "Save", "Don't Save", "Cancel"), 2);
    script.AnswerAlert(1);
    EXPECT_EQ(AlertService::Get().AskWithThreeButtons("Title", "Save?", "Save", "Don't Save", "Cancel"), 1);
    // Both answers are used up, so this question falls to button 3, Cancel.
    EXPECT_EQ(AlertService::Get().AskWithThreeButtons("Title", "Save?", "Save", "Don't Save", "Cancel"), 3);
    EventLoop::Get().PlayScript(nullptr);

    const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[0].kind, "Don't Save");
    EXPECT_EQ(asked[1].kind, "Save");
    EXPECT_EQ(asked[2].kind, "Cancel");
}
} // namespace
