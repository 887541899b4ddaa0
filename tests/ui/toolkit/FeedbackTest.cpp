/*
 * Covers the feedback given while the user works: status text, cursor position and floating tags.
 * Each comes from a singleton that writes into a pane or label and outlives a test, so teardown
 * resets it. Time is scripted: IdleAfter moves the clock by ticks, 60 to a second, and expired
 * texts go at an idle turn. Texts from the model arrive as UTF-8, while the status pane holds Mac
 * Roman.
 */
#include "ToolkitFixture.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/LStaticText.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtToolTip.h"
#include "platform/system/Program.h"
#include "platform/system/services/IStatusText.h"
#include "platform/system/services/IToolTip.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <QLabel>

#include <string>

namespace
{
// The toolbar's gradient view as the status bar sees it: a pane with a text.
class CTextPane : public LPane
{
public:
    using LPane::LPane;
    std::string GetDescriptor() const override { return mText; }
    void SetDescriptor(const std::string& text) override { mText = text; }

private:
    std::string mText;
};

class FeedbackTest : public CToolkitFixture
{
protected:
    void TearDown() override
    {
        // The windows these singletons were bound to are locals of the test and already gone, so
        // the singletons must let go of them before the next test. The zoom source and the unit
        // preference are set back separately.
        CStatusBar::Instance().Reset();
        CCursorPosDisplay::Instance().Reset();
        CCursorPosDisplay::SetZoomSource({});
        VKToolTip::Instance().Reset();
        CQVWindows::Instance().Reset();
        SetUnit(UUnits::GetSystemDefaultUnit());
        CToolkitFixture::TearDown();
    }

    static void SetUnit(SInt32 unit) { VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, unit); }

    // Turns of the event loop after the clock moved on by the ticks.
    static void IdleAfter(std::uint32_t ticks)
    {
        CEventScript script;
        // Advancing by 0 ticks is useful too: it gives an idle turn at the present time, which is
        // when a new status text has its start noted.
        script.AdvanceTicks(ticks);
        Play(script);
    }
};

TEST_F(FeedbackTest, StatusTextGoesAfterTenSecondsUnlessRemembered)
{
    LWindow toolbar(Window(EWindowKind::Floating, CQVWindows::kToolbar), nullptr);
    auto* view = Add(toolbar, std::make_unique<CTextPane>(Pane(CStatusBar::kStatusViewID, 0, 0, 300, 20)));
    toolbar.Show();
    CStatusBar& bar = CStatusBar::Instance();
    bar.Print("%d pieces", 7); // not bound yet: nothing
    EXPECT_EQ(view->GetDescriptor(), "");
    bar.Initialize(&toolbar);

    bar.Print("%d pieces", 7);
    EXPECT_EQ(view->GetDescriptor(), "7 pieces");
    IdleAfter(0);   // the time starts at the first idle turn
    // The limit is passed only beyond 600 ticks: at 600 the text stays, at 601 it goes.
    IdleAfter(600); // ten seconds: still there
    EXPECT_EQ(view->GetDescriptor(), "7 pieces");
    IdleAfter(1);
    EXPECT_EQ(view->GetDescriptor(), "");

    // A remembered text comes back in place of an empty one and never goes.
    bar.ShowText("Ready");
    bar.RememberCurrentText();
    bar.Print("%s", "Moving");
    IdleAfter(0);
    // 5000 ticks are far beyond the limit, yet the text stays: while a text is remembered the
    // shown one does not expire, and an empty print is what brings the remembered one back.
    IdleAfter(5000);
    EXPECT_EQ(view->GetDescriptor(), "Moving");
    bar.Print("%s", "");
    EXPECT_EQ(view->GetDescriptor(), "Ready");
    view->SetDescriptor("");
    // The pane was emptied behind the bar's back; the next idle turn puts the remembered text in
    // again.
    IdleAfter(1);
    EXPECT_EQ(view->GetDescriptor(), "Ready");

    bar.ForgetRememberedText();
    // With nothing remembered the expiry is back in force. Texts are cut to 255 characters, so 300
    // come out as 255.
    bar.ShowText(std::string(300, 'x'));
    EXPECT_EQ(view->GetDescriptor(), std::string(255, 'x'));
    IdleAfter(0);
    IdleAfter(601);
    EXPECT_EQ(view->GetDescriptor(), "");
}

TEST_F(FeedbackTest, TheModelsStatusTextsAreShownAsTheyAre)
{
    LWindow toolbar(Window(EWindowKind::Floating, CQVWindows::kToolbar), nullptr);
    auto* view = Add(toolbar, std::make_unique<CTextPane>(Pane(CStatusBar::kStatusViewID, 0, 0, 300, 20)));
    CStatusBar::Instance().Initialize(&toolbar);
    StatusText::Install(&CStatusBar::Instance().GetStatusTextService());
    // The text is not taken as a format, so both percent signs survive, and the UTF-8 pair C3 A4
    // becomes the single Mac Roman byte 8A.
    StatusText::Get().Print("100% of \xC3\xA4%s");
    StatusText::Install(nullptr);
    EXPECT_EQ(view->GetDescriptor(), "100% of \x8A%s");

    auto resources = std::make_shared<CLanguageResources>();
    ASSERT_TRUE(resources->LoadData(R"(<qvresources language="en"><strings id="300">
        <item n="171">%d pieces of %d products</item></strings></qvresources>)"));
    CLanguageResources::SetCurrent(resources);
    CStatusBar::Instance().PrintStr(171, 12, 3);
    EXPECT_EQ(view->GetDescriptor(), "12 pieces of 3 products");
}

TEST_F(FeedbackTest, TheCursorPositionIsShownInTheUsersUnit)
{
    LWindow worksheet(Window(EWindowKind::Document, CQVWindows::kWorksheetWindow), nullptr);
    auto* field = Add(
        worksheet, std::make_unique<LStaticText>(Pane(CCursorPosDisplay::kFieldID, 0, 0, 200, 16), SStaticTextInfo{}));
    worksheet.Show();
    CCursorPosDisplay& display = CCursorPosDisplay::Instance();
    display.Initialize(&worksheet);

    // No worksheet on a canvas yet: nothing shown.
    display.ShowValue(1234);
    EXPECT_EQ(field->GetText(), "");
    CCursorPosDisplay::SetZoomSource([] { return std::optional<double>(2.0); }); // two pixels a millimetre

    struct SCase
    {
        SInt32 unit;
        std::string value;
        SPoint32 point;
        std::string pointText;
        std::string size;
    };
    // At two pixels a millimetre -101 is -50.5 mm and rounds down to -51, while 111 is 55.5 and
    // gives 55. In centimetres -106 is -53 mm, shown as -5.3.
    const SCase cases[] = {
        {UUnits::kMillimetre, " 1234 mm", {-101, 111}, "  -51 /    55 mm", "50.0 x 25.0 mm"}, // rounded down
        {UUnits::kCentimetre, "123.4 cm", {-106, 110}, " -5.3 /   5.5 cm", "5.0 x 2.5 cm"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.unit);
        SetUnit(c.unit);
        display.ShowValue(1234);
        EXPECT_EQ(field->GetText(), c.value);
        display.ShowPoint(c.point.h, c.point.v);
        EXPECT_EQ(field->GetText(), c.pointText);
        // The rectangle lists top, left, bottom, right: 120 - 20 = 100 pixels across are 50 mm,
        // and 60 - 10 = 50 pixels down are 25 mm.
        display.ShowSize(SRect32{10, 20, 60, 120});
        EXPECT_EQ(field->GetText(), c.size);
    }

    // A hidden window shows nothing.
    worksheet.Hide();
    display.ShowValue(1);
    // The display keeps its last text, the size from the final case, instead of taking the new
    // value.
    EXPECT_EQ(display.GetText(), "5.0 x 2.5 cm");
}

TEST_F(FeedbackTest, ATagShowsBesideThePointAndGoesAfterItsTime)
{
    VKToolTip& tip = VKToolTip::Instance();
    tip.SetDisplayTime(90);
    tip.SetOffsets(5, 20);
    tip.ShowTag(300, 200, "12.5 cm");
    ASSERT_TRUE(tip.IsTagShown());
    const QLabel* label = tip.GetTagWindow()->GetLabel();
    EXPECT_EQ(label->pos(), QPoint(305, 220));
    EXPECT_EQ(label->text(), QString("12.5 cm"));
    EXPECT_TRUE(label->windowFlags().testFlag(Qt::FramelessWindowHint));

    IdleAfter(0);
    IdleAfter(89);
    EXPECT_TRUE(tip.IsTagShown());
    // Unlike the status text, a tag goes as soon as its time is reached: shown at 89 ticks, gone
    // at 90.
    IdleAfter(1);
    EXPECT_FALSE(tip.IsTagShown());

    // A new tag starts the time again; Mac Roman text is shown as such.
    tip.ShowTag(10, 10, "\x80");
    IdleAfter(0);
    IdleAfter(50);
    tip.ShowTag(10, 10, "again");
    IdleAfter(0);
    IdleAfter(50);
    // 100 ticks have passed since the first tag but only 50 since the second, below the limit of
    // 90.
    EXPECT_TRUE(tip.IsTagShown());
    tip.HideTag();
    EXPECT_FALSE(tip.IsTagShown());
}

TEST_F(FeedbackTest, NoTagShowsUnderAModalWindow)
{
    VKToolTip& tip = VKToolTip::Instance();
    LWindow dialog(Window(EWindowKind::Modal, 7), nullptr);
    dialog.Show();
    tip.ShowTag(10, 10, "hidden");
    EXPECT_FALSE(tip.IsTagShown());
    EXPECT_FALSE(tip.IsRepeating());
    dialog.Hide();

    tip.ShowTag(10, 10, "shown");
    EXPECT_TRUE(tip.IsTagShown());
    // A modal window coming up hides the tag at the next turn.
    dialog.Show();
    IdleAfter(0);
    EXPECT_FALSE(tip.IsTagShown());
}

TEST_F(FeedbackTest, TheModelsTagsArePlacedFromTheWorksheetWindowsPort)
{
    LWindow worksheet(Window(EWindowKind::Document, CQVWindows::kWorksheetWindow, SRect32{100, 50, 500, 650}), nullptr);
    worksheet.Show();
    // The model's point is relative to the worksheet window, which the tip service finds through
    // this registry.
    CQVWindows::Instance().Register(&worksheet);
    ToolTip::Install(&VKToolTip::Instance().GetToolTipService());
    ToolTip::Get().ShowTag(40, 30, "45\xC2\xB0");
    ToolTip::Install(nullptr);
    ASSERT_TRUE(VKToolTip::Instance().IsTagShown());
    const QLabel* label = VKToolTip::Instance().GetTagWindow()->GetLabel();
    SRect32 content = worksheet.GetGlobalBounds();
    EXPECT_EQ(label->pos(), QPoint(content.left + 40, content.top + 30));
    EXPECT_EQ(label->text(), QString::fromUtf8("45\xC2\xB0"));
}
} // namespace
