// The about box: its version label, its sound and closing, and the credit lines' fade.
#include "support/CEnglishTexts.h"
#include "support/ProgramLayouts.h"
#include "support/WindowFixture.h"
#include "ui/toolkit/ToolkitPixels.h"

#include "app/Dialogs/CAboutDialog.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/LControl.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/toolkit/dialogs/CAboutDialogWindow.h"
#include "ui/toolkit/dialogs/CAboutPane.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QCoreApplication>
#include <QWidget>

#include <set>
#include <string>

namespace
{
// Drives the modal about box from a script. Execute doesn't return until the box has closed, so a
// test queues its steps in mScript first and calls Execute last; the steps run while the box is
// open.
class AboutBoxTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        ASSERT_TRUE(UseProgramLayouts());
        // The identity and the sound player are shared by the whole program, so both are kept here
        // for TearDown to put back.
        mIdentity = Program::Identity();
        mSounds = &SoundPlayer::Get();
        SoundPlayer::Install(&SoundPlayer::DefaultInstance());
        CServiceRecorder::Instance().Clear();
        EventLoop::Get().PlayScript(&mScript);
    }
    void TearDown() override
    {
        // The event loop holds a pointer to mScript, a member of this fixture, and must let go of
        // it before the fixture is destroyed.
        EventLoop::Get().PlayScript(nullptr);
        SoundPlayer::Install(mSounds);
        Program::SetIdentity(mIdentity);
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CWindowFixture::TearDown();
    }

    // Copies of what the box showed, taken while it was open, since the window is gone once
    // Execute has returned. The flags start false, so a step that never ran fails the checks.
    struct SSeen
    {
        std::string version;
        std::string okTitle;
        bool okEnabled = false;
        bool shown = false;
    };
    // Opens the box, reads it, and closes it with the message.
    SSeen Open(MessageT closeWith)
    {
        SSeen seen;
        mScript.Then([&seen, closeWith] {
            LWindow* box = CAboutDialog::Instance().GetDialog();
            // A failure here leaves just this step, not the test, because the assertion returns
            // from the lambda.
            ASSERT_NE(box, nullptr);
            // In Mac Roman the ellipsis is a single byte, in UTF-8 three, so the labels can be
            // compared only after this conversion.
            seen.version = MacRoman::ToUtf8(VKUPP::GetPaneDesc(box, CAboutDialog::kVersionLabel));
            seen.okTitle = VKUPP::GetPaneDesc(box, CAboutDialog::kOKButton);
            seen.okEnabled = box->FindPaneByID(CAboutDialog::kOKButton)->IsEnabled();
            seen.shown = box->IsShown();
            dynamic_cast<LControl*>(box->FindPaneByID(CAboutDialog::kOKButton))->BroadcastMessage(closeWith);
        });
        // The message only starts the fade-out. After kFadeTicks the box has to be closed, and the
        // next step is reached only if it is not.
        mScript.AdvanceTicks(CAboutDialogWindow::kFadeTicks);
        mScript.Then([] { ADD_FAILURE() << "the box stayed open"; });
        CAboutDialog::Instance().Execute(nullptr);
        // Drops the failure step that a box closing in time leaves unplayed; otherwise the next
        // run of the script would meet it.
        mScript.Clear();
        EXPECT_EQ(CAboutDialog::Instance().GetDialog(), nullptr);
        return seen;
    }

    CEnglishTexts mTexts;
    CEventScript mScript;
    ProgramIdentity mIdentity;
    ISoundPlayer* mSounds = nullptr;
};

TEST_F(AboutBoxTest, TheVersionLabelNamesTheBuildsVersionAndTheMachinesArchitecture)
{
    ProgramIdentity identity = Program::Identity();
    identity.version = "3.0.0";
    Program::SetIdentity(identity);
    const SSeen seen = Open(msg_OK);
    const std::string architecture = CAboutDialog::MachineArchitecture();
    // Checked by itself, because a label built from the fallback name would still match the
    // comparison below.
    EXPECT_NE(architecture, "unknown");
    EXPECT_EQ(seen.version, "Version 3.0.0 (" + architecture + ")");
    EXPECT_EQ(seen.okTitle, "OK");
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_TRUE(seen.shown);
    const auto sounds = CServiceRecorder::Instance().EntriesOf("sound");
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_EQ(sounds[0].text, std::to_string(kSndAbout));
}

TEST_F(AboutBoxTest, WithoutAVersionTheLabelShowsTheProductWithAnEllipsisAndTheSecondMessageCloses)
{
    ProgramIdentity identity = Program::Identity();
    identity.version = "";
    Program::SetIdentity(identity);
    EXPECT_EQ(Open(CAboutDialog::kCloseMessage).version, "Quorvel (\u2026)");
}

TEST_F(AboutBoxTest, TheBoxFadesInOnTheTickClockAndClosesOnlyOnceItHasFadedOut)
{
    struct SSample
    {
        std::uint32_t ticks; // since the fade began
        double opacity;
        bool shown;
    };
    std::vector<SSample> seen;
    // Only queues a step. ticks is captured by value because the step runs later, inside Execute,
    // when this call has long returned; seen outlives it and can be taken by reference.
    const auto sample = [this, &seen](std::uint32_t ticks) {
        mScript.Then([&seen, ticks] {
            auto* box = dynamic_cast<CAboutDialogWindow*>(CAboutDialog::Instance().GetDialog());
            ASSERT_NE(box, nullptr);
            auto* host = static_cast<QWidget*>(box->GetHost().GetNativeHandle());
            ASSERT_NE(host, nullptr);
            // Qt keeps a window's opacity in steps of 1/255, so the native value can differ from
            // the box's own by that much.
            EXPECT_NEAR(host->window()->windowOpacity(), box->GetOpacity(), 1.0 / 255);
            seen.push_back(SSample{ticks, box->GetOpacity(), box->IsShown()});
        });
    };
    // Each step's effect shows at the next one: the fade moves on after each step.
    sample(0);
    mScript.AdvanceTicks(5);
    sample(5);
    mScript.AdvanceTicks(5);
    sample(10);
    // 110 ticks in all, beyond the end of the fade: the opacity must stop at 1.
    mScript.AdvanceTicks(100);
    sample(110);
    mScript.Then([] {
        auto* box = CAboutDialog::Instance().GetDialog();
        dynamic_cast<LControl*>(box->FindPaneByID(CAboutDialog::kOKButton))->BroadcastMessage(msg_OK);
    });
    // The count starts again with the fade-out, whose first sample is still fully opaque.
    sample(0);
    mScript.AdvanceTicks(6);
    sample(6);
    // 6 + (kFadeTicks - 7) = kFadeTicks - 1, the last tick at which the box is still open, with an
    // opacity of 1 / kFadeTicks.
    mScript.AdvanceTicks(CAboutDialogWindow::kFadeTicks - 7);
    sample(CAboutDialogWindow::kFadeTicks - 1);
    mScript.AdvanceTicks(1);
    mScript.Then([] { ADD_FAILURE() << "the box stayed open after its fade"; });
    CAboutDialog::Instance().Execute(nullptr);
    mScript.Clear();
    EXPECT_EQ(CAboutDialog::Instance().GetDialog(), nullptr);

    // A double, since 5 / kFadeTicks in integers would lose the fraction.
    const double fade = CAboutDialogWindow::kFadeTicks;
    const std::vector<double> expected = {0.0, 5 / fade, 10 / fade, 1.0, 1.0, 1.0 - 6 / fade, 1.0 / fade};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[i].opacity, expected[i], 1e-9);
        EXPECT_TRUE(seen[i].shown);
    }
}

TEST_F(AboutBoxTest, ABoxWhoseLoopEndsWhileFadingOutClosesAtOnce)
{
    // No ticks follow the message, so the script runs out with the fade hardly begun, and Execute
    // itself has to close the box.
    mScript.Then([] {
        auto* box = CAboutDialog::Instance().GetDialog();
        dynamic_cast<LControl*>(box->FindPaneByID(CAboutDialog::kOKButton))->BroadcastMessage(msg_OK);
    });
    CAboutDialog::Instance().Execute(nullptr);
    EXPECT_EQ(CAboutDialog::Instance().GetDialog(), nullptr);
    EXPECT_EQ(CAboutDialogWindow::GetCurrent(), nullptr);
}

TEST_F(AboutBoxTest, TheFadeLaysTheLogoBackOverTheLineWithFallingThenRisingWeights)
{
    struct SCase
    {
        std::int32_t step;
        int weight; // -1: none
    };
    // The weight moves by 0x100 per step: at 32 it is 0xFF00 - 0x2000 = 0xDF00, and at 544 it is
    // (544 - 512) * 0x100 = 0x2000. At 256 the fall would pass below zero and stops at 0.
    const SCase cases[] = {{0, 0xFF00}, {32, 0xDF00}, {224, 0x1F00}, {256, 0},     {288, -1},
                           {480, -1},   {512, 0},     {544, 0x2000}, {736, 0xE000}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.step);
        const auto weight = CAboutPane::BlendWeight(c.step);
        // -1 marks the empty result, as 0 is a weight of its own.
        EXPECT_EQ(weight ? int{*weight} : -1, c.weight);
    }
}

TEST_F(AboutBoxTest, ThirtyFiveDistinctCreditLinesEachShownForTwentyFourDrawingsAndTheIndexWraps)
{
    const auto& credits = CAboutPane::Credits();
    // The set drops duplicates, so a repeated line would lower the count.
    EXPECT_EQ(std::set<std::string>(credits.begin(), credits.end()).size(), 35U);

    auto owned = std::make_unique<CAboutPane>(Pane(701, 0, 0, 400, 200));
    // Stays valid after the move below: the window then owns the pane, and the pane's address
    // doesn't change.
    CAboutPane* pane = owned.get();
    auto window = std::make_unique<LWindow>(Window(EWindowKind::Document, 1, SRect32{0, 0, 400, 200}), nullptr);
    window->AdoptSubPane(std::move(owned));
    window->Show();
    CToolkitPixels pixels(400, 200);
    // 34 full turns of 24 drawings end on index 34, the last of the 35, with its fade at 0. The
    // next 23 drawings stay there, and the 24th wraps to 0.
    for (int drawing = 0; drawing < 24 * 34; ++drawing) {
        pane->Draw(nullptr);
    }
    EXPECT_EQ(pane->GetCreditIndex(), 34);
    EXPECT_EQ(pane->GetFadeStep(), 0);
    for (int drawing = 0; drawing < 23; ++drawing) {
        pane->Draw(nullptr);
    }
    EXPECT_EQ(pane->GetCreditIndex(), 34);
    pane->Draw(nullptr);
    EXPECT_EQ(pane->GetCreditIndex(), 0);

    // The grey frame around the logo; the logo's sky above the lines, its ground below.
    EXPECT_TRUE(pixels.Is(0, 100, RGBColor{0x8800, 0x8800, 0x8800}));
    // Channels are compared with each other, not with fixed colours, so small changes in the
    // picture's shades don't matter.
    const QRgb sky = pixels.Pixel(40, 10);
    EXPECT_GT(qBlue(sky), qRed(sky));
    const QRgb ground = pixels.Pixel(40, 190);
    EXPECT_GT(qGreen(ground), qBlue(ground));
}

TEST_F(AboutBoxTest, ThePaneIsDrawnAgainOnlyOnceAHundredthOfASecondHasPassed)
{
    auto owned = std::make_unique<CAboutPane>(Pane(701, 0, 0, 400, 200));
    CAboutPane* pane = owned.get();
    EXPECT_TRUE(pane->IsRepeating());
    auto window = std::make_unique<LWindow>(Window(EWindowKind::Document, 1, SRect32{0, 0, 400, 200}), nullptr);
    window->AdoptSubPane(std::move(owned));
    window->Show();
    QCoreApplication::processEvents();
    window->UpdatePort();
    // The baseline, read once the first drawings are done; only the change from here on counts.
    const std::int32_t drawn = pane->GetFadeStep();
    // The same tick: no new drawing however often the pane gets time.
    for (int turn = 0; turn < 5; ++turn) {
        LPeriodical::DevoteTime();
        // DevoteTime gives the pane its turn, but a drawing it asks for may arrive as a queued
        // event, so the events are handled before the step is read.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(pane->GetFadeStep(), drawn);
    UTickCount::AdvanceTestTicks(1);
    LPeriodical::DevoteTime();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->GetFadeStep(), drawn + CAboutPane::kFadeStep);
    // Destroying the window destroys its pane, which must take itself off the list of periodicals,
    // or DevoteTime would later call a freed object.
    window.reset();
    EXPECT_FALSE(LPeriodical::AnyRunning());
}
} // namespace
