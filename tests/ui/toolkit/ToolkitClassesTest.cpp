#include "ToolkitFixture.h"

#include "platform/framework/LPushButton.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "ui/toolkit/UToolkitClasses.h"
#include "ui/toolkit/controls/CColorChooserControl.h"
#include "ui/toolkit/controls/CColorPaletteControl.h"
#include "ui/toolkit/controls/CIcnsBevelButton.h"
#include "ui/toolkit/controls/CRoundArrowControl.h"
#include "ui/toolkit/controls/CSmartURLCtrl.h"
#include "ui/toolkit/controls/CSysIconPane.h"
#include "ui/toolkit/dialogs/CAboutDialogWindow.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/help/ABalloon.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/lists/CSimpleListControl.h"
#include "ui/toolkit/toolbar/CGradientView.h"

#include <QCursor>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Texts of the fixture layout: the round arrows' titles, a list and a help tag.
constexpr const char* kTexts = R"(<?xml version="1.0" encoding="UTF-8"?>
<qvresources language="en">
<strings id="7100"><item n="1">&lt;</item><item n="2">&gt;</item><item n="3">Web</item><item n="4">Help text</item></strings>
<strings id="1400"><item n="1">-Turnouts</item><item n="2">Right</item><item n="3">Left</item></strings>
</qvresources>
)";

constexpr const char* kLayouts = R"(<qvlayouts>
  <layout id="7100">
    <window class="MsWn" frame="100 100 400 300">
      <pane class="DblT" id="1" frame="10 10 80 22" maxchars="12"/>
      <pane class="SmLs" id="2" frame="10 40 150 100" strings="1400"/>
      <pane class="ColC" id="3" frame="170 10 40 40" message="31"/>
      <pane class="CoCh" id="4" frame="220 10 40 40"/>
      <pane class="SyIc" id="7" frame="10 150 32 32" icon="fldr"/>
      <pane class="sURL" id="8" frame="50 150 100 20" title="7100/3"/>
      <pane class="RArw" id="9" frame="160 150 24 24" title="7100/1" message="45"/>
      <pane class="RArw" id="10" frame="190 150 24 24" title="7100/2"/>
      <pane class="ICbt" id="11" frame="220 150 40 40" message="44"/>
      <pane class="push" id="12" frame="270 150 80 20" title="7100/3">
        <attachment class="ABal" text="7100/4"/>
      </pane>
      <pane class="GrVw" id="5" frame="0 260 400 40"/>
    </window>
  </layout>
  <layout id="7101">
    <window class="ABdg" frame="0 0 200 100" default="900">
      <pane class="push" id="900" frame="10 10 80 20" message="900"/>
    </window>
  </layout>
</qvlayouts>)";

class ToolkitClassesTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        URegistrar::Reset();
        URegistrar::RegisterStandardClasses();
        UToolkitClasses::RegisterClasses();
        VKToolTip::Instance().Reset();
        auto texts = std::make_shared<CLanguageResources>();
        ASSERT_TRUE(texts->LoadData(kTexts));
        CLanguageResources::SetCurrent(texts);
        CLayoutResources::SError error;
        auto file = CLayoutResources::Read(kLayouts, "toolkit.qv", *texts, &error);
        ASSERT_TRUE(file) << CLayoutResources::Describe("toolkit.qv", error);
        UReanimator::SetResources(file);
        mWindow = LWindow::MakeWindow(7100, nullptr);
        ASSERT_NE(mWindow, nullptr);
    }

    void TearDown() override
    {
        mWindow.reset();
        VKToolTip::Instance().Reset();
        UReanimator::SetResources(nullptr);
        UTickCount::UseSystemClock();
    }

    template <class Pane> Pane* Find(PaneIDT id) { return dynamic_cast<Pane*>(mWindow->FindPaneByID(id)); }

    std::unique_ptr<LWindow> mWindow;
};

TEST_F(ToolkitClassesTest, EveryClassIsBuiltFromItsLayout)
{
    EXPECT_NE(dynamic_cast<VKMsgWindow*>(mWindow.get()), nullptr);
    ASSERT_NE(Find<CDoubleEditText>(1), nullptr);
    EXPECT_EQ(Find<CDoubleEditText>(1)->GetMaxChars(), 12);
    auto* list = Find<CSimpleListControl>(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItems().size(), 1U) << "filled once made: one heading";
    ASSERT_NE(Find<CColorPaletteControl>(3), nullptr);
    EXPECT_EQ(Find<CColorPaletteControl>(3)->GetValueMessage(), 31);
    EXPECT_NE(Find<CColorChooserControl>(4), nullptr);
    EXPECT_NE(Find<CGradientView>(5), nullptr);
    EXPECT_NE(Find<CSysIconPane>(7), nullptr);
    ASSERT_NE(Find<CSmartURLCtrl>(8), nullptr);
    EXPECT_EQ(Find<CSmartURLCtrl>(8)->GetDescriptor(), "Web");
    EXPECT_NE(Find<CIcnsBevelButton>(11), nullptr);
    auto* help = Find<LPushButton>(12);
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->GetAttachments().size(), 1U);
    auto* balloon = dynamic_cast<ABalloon*>(help->GetAttachments()[0]);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->GetText(), "Help text");

    std::unique_ptr<LWindow> about = LWindow::MakeWindow(7101, nullptr);
    EXPECT_NE(dynamic_cast<CAboutDialogWindow*>(about.get()), nullptr);
}

TEST_F(ToolkitClassesTest, TheRoundArrowPointsAsItsTitleSays)
{
    mWindow->Show();
    for (auto [id, back] : {std::pair{PaneIDT(9), true}, std::pair{PaneIDT(10), false}}) {
        auto* arrow = Find<CRoundArrowControl>(id);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->PointsBack(), back);
        auto* button = qobject_cast<QToolButton*>(WidgetOf(arrow));
        ASSERT_NE(button, nullptr) << "the 'iRAw' widget";
        EXPECT_EQ(button->arrowType(), back ? Qt::LeftArrow : Qt::RightArrow);
        EXPECT_TRUE(button->text().isEmpty());
    }
    CHeard heard;
    Find<CRoundArrowControl>(9)->AddListener(&heard);
    qobject_cast<QToolButton*>(WidgetOf(Find<CRoundArrowControl>(9)))->click();
    EXPECT_EQ(std::count(heard.messages.begin(), heard.messages.end(), 45), 1);
}

TEST_F(ToolkitClassesTest, TheIcnsBevelButtonShowsItsIconFileOrSaysWhichIsMissing)
{
    mWindow->Show();
    auto* bevel = Find<CIcnsBevelButton>(11);
    ASSERT_NE(bevel, nullptr);
    std::vector<std::uint8_t> kind;
    ASSERT_TRUE(bevel->GetDataTag(kControlEntireControl, tag_BevelKind, kind));
    EXPECT_EQ(kind, (std::vector<std::uint8_t>{0, kBevelKindRounded}));
    auto* button = qobject_cast<QToolButton*>(WidgetOf(bevel));
    ASSERT_NE(button, nullptr);

    bevel->SetIconFile("Padlock.icns");
    EXPECT_FALSE(button->icon().isNull()) << "the .png of the same stem";
    EXPECT_EQ(button->iconSize(), QSize(36, 36));
    EXPECT_TRUE(Alerts().empty());

    bevel->SetIconFile("Nowhere.icns");
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_NE(Alerts()[0].text.find("CQVBundle::GetFSRefForResource() failed for icon file 'Nowhere.icns'"),
              std::string::npos);
}

TEST_F(ToolkitClassesTest, TheBalloonShowsItsTextOnceTheMouseRestsOverItsPane)
{
    mWindow->Show();
    auto* help = Find<LPushButton>(12);
    auto* balloon = dynamic_cast<ABalloon*>(help->GetAttachments()[0]);
    SRect32 content = mWindow->GetGlobalBounds();
    SRect32 frame = help->CalcPortFrameRect();
    SPoint32 over{content.left + frame.left + 5, content.top + frame.top + 5};

    UTickCount::SetTestTicks(1000);
    QCursor::setPos(over.h, over.v);
    // Over the button's widget: the move reaches the window, and the pane under the mouse.
    CQtEventScript move;
    move.QtMouseMove(*mWindow, SPoint32{frame.left + 5, frame.top + 5});
    Play(move);
    EXPECT_TRUE(balloon->IsIdling());

    EventRecord idle;
    UTickCount::AdvanceTestTicks(ABalloon::kRestTicks - 1);
    balloon->SpendTime(idle);
    EXPECT_FALSE(VKToolTip::Instance().IsTagShown()) << "not rested long enough";
    UTickCount::AdvanceTestTicks(1);
    balloon->SpendTime(idle);
    EXPECT_TRUE(VKToolTip::Instance().IsTagShown());
    EXPECT_EQ(VKToolTip::Instance().GetText(), "Help text");

    QCursor::setPos(content.left + 1, content.top + 1);
    balloon->SpendTime(idle);
    EXPECT_FALSE(VKToolTip::Instance().IsTagShown()) << "leaving the pane hides its tag";
    EXPECT_FALSE(balloon->IsIdling());
}
} // namespace
