/*
 * Runs the progress window and the string dialog, both built from the bundle's English strings and
 * layouts, as real Qt windows. The fixture registers the pane classes and loads the resources
 * before a test makes a window, and takes them back afterwards. The progress controllers get
 * pointers to mCurrent and mMaximum, so a test moves the bar by changing those fields and calling
 * Update. Two clocks are kept apart: mMilliseconds drives the delay before the window shows, while
 * the test tick count limits repainting. For the dialog, script steps are queued before Execute,
 * which does not return until it is answered.
 */
#include "ToolkitFixture.h"

#include "platform/framework/LEditText.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtWindowHost.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "support/PlannerClassStandIns.h"
#include "ui/toolkit/UToolkitClasses.h"
#include "ui/toolkit/dialogs/CAskForStringDialog.h"
#include "ui/toolkit/dialogs/CProgressController.h"

#include <QPointer>

namespace
{
// The program's progress window and string dialog from the bundle's layout file.
class ProgressTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        URegistrar::Reset();
        URegistrar::RegisterStandardClasses();
        // The program's layout file names the toolkit's and the canvas's classes too.
        UToolkitClasses::RegisterClasses();
        RegisterPlannerClassStandIns();
        CLanguageResources english;
        // The strings come first because ReadFile takes them as input when it reads the layouts.
        ASSERT_TRUE(english.Load(Program::BundleDir() / "Language Support" / "en.qv"));
        CLayoutResources::SError error;
        auto file =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.qv", english, &error);
        ASSERT_TRUE(file) << CLayoutResources::Describe("layouts.qv", error);
        UReanimator::SetResources(file);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order, before the base fixture goes, so no test inherits this
        // one's layouts or classes.
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CToolkitFixture::TearDown();
    }

    // A stopwatch the test moves.
    CSimpleTimer::TClock Clock()
    {
        // Splits the count into whole seconds and microseconds: 1001 gives {1, 1000}. The field is
        // read through this at each call, so a controller sees later changes, and the clock must
        // not outlive the fixture.
        return [this] { return CSimpleTimer::STime{mMilliseconds / 1000, (mMilliseconds % 1000) * 1000}; };
    }

    static std::int32_t BarValue(const CProgressController& progress)
    {
        return dynamic_cast<LProgressBar*>(progress.GetWindow()->FindPaneByID(CProgressController::kProgressBarID))
            ->GetValue();
    }

    static std::int32_t Paints(const CProgressController& progress)
    {
        return static_cast<CQtWindowHost&>(progress.GetWindow()->GetHost()).GetPaintCount();
    }

    std::int64_t mMilliseconds = 0;
    std::int32_t mCurrent = 0;
    std::int32_t mMaximum = 40;
};

TEST_F(ProgressTest, TheWindowShowsOnlyOnceTheDelayHasPassed)
{
    {
        CProgressController quick(nullptr, &mCurrent, &mMaximum, ProgramText(301), 500, Clock());
        EXPECT_EQ(quick.GetWindow()->GetDescriptor(), "Text");
        // Started at 0, the controller has now waited exactly 500, which is not yet past its delay
        // of 500.
        mMilliseconds = 500;
        mCurrent = 10;
        quick.Update(std::nullopt);
        EXPECT_FALSE(quick.GetWindow()->IsShown()) << "an operation that ends within its delay shows nothing";
    }

    CProgressController slow(nullptr, &mCurrent, &mMaximum, ProgramText(301), 500, Clock());
    EXPECT_EQ(dynamic_cast<LProgressBar*>(slow.GetWindow()->FindPaneByID(501))->GetMaxValue(), 40);
    // This controller started at 500, so 1001 makes 501 elapsed, the first millisecond beyond the
    // delay.
    mMilliseconds = 1001;
    slow.Update(ProgramText(302));
    EXPECT_TRUE(slow.GetWindow()->IsShown());
    EXPECT_EQ(BarValue(slow), 0) << "the first update after the delay only shows the window";
    // With the window up, this update carries mCurrent to the bar; it is still the 10 set in the
    // block above.
    slow.Update(ProgramText(302));
    EXPECT_EQ(BarValue(slow), 10);
    EXPECT_NE(slow.GetWindow()->FindPaneByID(502)->GetDescriptor().find("Flex Track"), std::string::npos);
    slow.Update(std::nullopt);
    EXPECT_NE(slow.GetWindow()->FindPaneByID(502)->GetDescriptor().find("Flex Track"), std::string::npos)
        << "item 0 keeps the status text";

    // A delay of 0 shows the window from the constructor, without waiting for an Update.
    CProgressController atOnce(nullptr, &mCurrent, &mMaximum, ProgramText(301), 0, Clock());
    EXPECT_TRUE(atOnce.GetWindow()->IsShown());
}

// Updates repaint at once, at most once every 4 ticks, and never wait.
TEST_F(ProgressTest, UpdatesRepaintAtMostEveryFourTicks)
{
    CProgressController progress(nullptr, &mCurrent, &mMaximum, ProgramText(301), 0, Clock());
    // The window system puts the new window on the screen.
    EventLoop::Get().ProcessPendingEvents();
    // Four ticks let the next Update repaint, so the count taken after it is a firm baseline for
    // the comparisons below.
    UTickCount::AdvanceTestTicks(4);
    progress.Update(std::nullopt);
    const std::int32_t shown = Paints(progress);
    EXPECT_GE(shown, 1);
    // Test ticks move only when advanced, so an equal count after the loop shows that no Update
    // waited for time to pass.
    const std::uint32_t start = TickCount();
    for (int i = 1; i <= 100; ++i) {
        // The last round sets 100 % 40 = 20, the value expected of the bar although nothing was
        // repainted.
        mCurrent = i % 40;
        progress.Update(std::nullopt);
    }
    EXPECT_EQ(TickCount(), start);
    EXPECT_EQ(Paints(progress), shown) << "within the same 4 ticks";
    EXPECT_EQ(BarValue(progress), 20) << "the bar follows every update";
    // Three ticks are one short of the interval, so the count must hold; the single tick further
    // down completes the four.
    UTickCount::AdvanceTestTicks(3);
    progress.Update(std::nullopt);
    EXPECT_EQ(Paints(progress), shown);
    UTickCount::AdvanceTestTicks(1);
    progress.Update(std::nullopt);
    EXPECT_GT(Paints(progress), shown);
}

TEST_F(ProgressTest, DeletingTheControllerClosesItsWindow)
{
    auto progress = std::make_unique<CProgressController>(nullptr, &mCurrent, &mMaximum, ProgramText(301), 0, Clock());
    // QPointer becomes null by itself when the widget is destroyed, so it can still be asked after
    // the controller is gone.
    QPointer<QWidget> widget = static_cast<QWidget*>(progress->GetWindow()->GetHost().GetNativeHandle());
    ASSERT_FALSE(widget.isNull());
    EXPECT_TRUE(widget->isVisible());
    progress.reset();
    // Either outcome counts as closed: the widget is already destroyed, or it is hidden and still
    // waiting for deletion.
    EXPECT_TRUE(widget.isNull() || !widget->isVisible());
}

TEST_F(ProgressTest, TheStringDialogAnswersTheTextEnteredOnOKOnly)
{
    CAskForStringDialog& ask = CAskForStringDialog::Instance();
    CQtEventScript script;
    EventLoop::Get().PlayScript(&script);

    // The field shows the initial text; the script changes it and answers OK.
    script.Then([&ask] {
        // The dialog exists only while Execute runs, so each step asks for it when it is played
        // instead of capturing it beforehand.
        ASSERT_NE(ask.GetDialog(), nullptr);
        EXPECT_EQ(ask.GetDialog()->GetDescriptor(), "Text");
        auto* field = dynamic_cast<LEditText*>(ask.GetDialog()->FindPaneByID(CAskForStringDialog::kEditFieldID));
        EXPECT_EQ(field->GetText(), "Old name");
        field->SetText("Yard");
    });
    script.Then([&ask, &script] { script.QtKey(*ask.GetDialog(), Qt::Key_Return); });
    EXPECT_TRUE(ask.Execute(nullptr, 301, "Old name"));
    EXPECT_EQ(ask.GetText(), "Yard");
    EXPECT_EQ(ask.GetDialog(), nullptr);

    script.Then([&ask] {
        dynamic_cast<LEditText*>(ask.GetDialog()->FindPaneByID(CAskForStringDialog::kEditFieldID))->SetText("Depot");
    });
    script.Then([&ask, &script] { script.QtKey(*ask.GetDialog(), Qt::Key_Escape); });
    // Escape discards the edit: the answer is the initial text again, not "Depot".
    EXPECT_FALSE(ask.Execute(nullptr, 301, "Old name"));
    EXPECT_EQ(ask.GetText(), "Old name");

    // A script that runs out cancels; the initial text is cut to 255 characters.
    EXPECT_FALSE(ask.Execute(nullptr, 301, std::string(300, 'x')));
    EXPECT_EQ(ask.GetText(), std::string(255, 'x'));
    // Takes the local script out of the event loop before it is destroyed.
    EventLoop::Get().PlayScript(nullptr);
}
} // namespace
