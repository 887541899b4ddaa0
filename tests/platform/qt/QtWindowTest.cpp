#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/IControlImp.h"
#include "platform/framework/LBevelButton.h"
#include "platform/framework/LChasingArrows.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LCheckBoxGroupBox.h"
#include "platform/framework/LDialogBox.h"
#include "platform/framework/LDisclosureTriangle.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LIconControl.h"
#include "platform/framework/LLittleArrows.h"
#include "platform/framework/LMLTEPane.h"
#include "platform/framework/LPlacard.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPopupGroupBox.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LRadioButton.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/LSeparatorLine.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/LTabsControl.h"
#include "platform/framework/LTextGroupBox.h"
#include "platform/framework/LWindowHeader.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtWindowHost.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
class CHeardWindow : public LListener
{
public:
    std::vector<MessageT> heard;
    void ListenToMessage(MessageT message, void*) override { heard.push_back(message); }
};

class CQtWindowTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        CServiceRecorder::Instance().Clear();
    }

    static QWidget* HostOf(LWindow& window) { return static_cast<QWidget*>(window.GetHost().GetNativeHandle()); }

    static QWidget* WidgetOf(LPane* pane)
    {
        auto* control = dynamic_cast<LControlPane*>(pane);
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    static QRect QRectOf(const SRect32& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    static int Beeps()
    {
        int beeps = 0;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            beeps += entry.kind == "beep" ? 1 : 0;
        }
        return beeps;
    }

    template <class Pane> static Pane* Add(LView& view, std::unique_ptr<Pane> pane)
    {
        Pane* raw = pane.get();
        view.AdoptSubPane(std::move(pane));
        return raw;
    }
};

TEST_F(CQtWindowTest, EveryStandardControlIsAWidgetAtItsFrameClippedByItsScroller)
{
    LWindow window(Window(EWindowKind::Document, 1, SRect32{50, 50, 650, 850}), nullptr);
    std::vector<LPane*> controls;
    SViewInfo box{{180, 80}};
    controls.push_back(Add(window, std::make_unique<LPushButton>(Pane(1, 10, 10, 90, 22), SPushButtonInfo{1, "Push"})));
    controls.push_back(Add(window, std::make_unique<LCheckBox>(Pane(2, 110, 10, 90, 22), SCheckBoxInfo{2, "Check"})));
    controls.push_back(
        Add(window, std::make_unique<LRadioButton>(Pane(3, 210, 10, 90, 22), SRadioButtonInfo{3, "Radio"})));
    controls.push_back(
        Add(window, std::make_unique<LEditText>(Pane(4, 310, 10, 90, 22), SEditTextInfo{4, "text"}, &window)));
    controls.push_back(Add(window, std::make_unique<LStaticText>(Pane(5, 410, 10, 90, 22), SStaticTextInfo{"Static"})));
    controls.push_back(
        Add(window, std::make_unique<LPopupButton>(Pane(6, 510, 10, 90, 22), SPopupButtonInfo{6, "", {"a", "b"}})));
    controls.push_back(
        Add(window, std::make_unique<LScrollBar>(Pane(7, 610, 10, 16, 100), SScrollBarInfo{7, 0, 0, 10})));
    controls.push_back(
        Add(window, std::make_unique<LTabsControl>(Pane(8, 10, 50, 200, 30), STabsControlInfo{8, {"One", "Two"}})));
    controls.push_back(Add(window, std::make_unique<LProgressBar>(Pane(9, 220, 50, 100, 16), SProgressBarInfo{40})));
    controls.push_back(
        Add(window, std::make_unique<LBevelButton>(Pane(10, 330, 50, 60, 30), SBevelButtonInfo{10, "Bevel"})));
    controls.push_back(Add(window, std::make_unique<LSeparatorLine>(Pane(11, 400, 60, 100, 2))));
    controls.push_back(
        Add(window, std::make_unique<LLittleArrows>(Pane(12, 510, 50, 16, 24), SLittleArrowsInfo{12, 0, 0, 9})));
    controls.push_back(Add(window, std::make_unique<LChasingArrows>(Pane(13, 540, 50, 16, 16))));
    controls.push_back(
        Add(window, std::make_unique<LDisclosureTriangle>(Pane(14, 570, 50, 16, 16), SDisclosureTriangleInfo{14})));
    controls.push_back(Add(window, std::make_unique<LIconControl>(Pane(15, 600, 50, 32, 32), SIconControlInfo{15, 1})));
    controls.push_back(
        Add(window, std::make_unique<LMLTEPane>(Pane(16, 10, 100, 200, 60), SMLTEPaneInfo{16, "lines"}, &window)));
    controls.push_back(
        Add(window, std::make_unique<LTextGroupBox>(Pane(17, 220, 100, 180, 80), box, STextGroupBoxInfo{"Group"})));
    controls.push_back(Add(window, std::make_unique<LCheckBoxGroupBox>(Pane(18, 410, 100, 180, 80), box,
                                                                       SCheckBoxGroupBoxInfo{18, "Checked"})));
    controls.push_back(Add(window, std::make_unique<LPopupGroupBox>(Pane(19, 10, 200, 180, 80), box,
                                                                    SPopupGroupBoxInfo{19, "", {"x", "y"}})));
    controls.push_back(Add(window, std::make_unique<LPlacard>(Pane(20, 200, 200, 100, 20), SViewInfo{{100, 20}},
                                                              SPlacardInfo{"Placard"})));
    controls.push_back(Add(window, std::make_unique<LWindowHeader>(Pane(21, 310, 200, 200, 30), SViewInfo{{200, 30}})));

    SScrollerViewInfo scrollerInfo;
    scrollerInfo.scrollingViewID = 31;
    auto* scroller =
        Add(window, std::make_unique<LScrollerView>(Pane(30, 10, 300, 215, 115), SViewInfo{{215, 115}}, scrollerInfo));
    auto* image = Add(*scroller, std::make_unique<LView>(Pane(31, 0, 0, 200, 100), SViewInfo{{600, 400}}));
    auto* inside = Add(*image, std::make_unique<LPushButton>(Pane(32, 150, 80, 100, 40), SPushButtonInfo{32, "Half"}));
    window.Show();
    QWidget* host = HostOf(window);

    for (LPane* pane : controls) {
        SCOPED_TRACE(pane->GetPaneID());
        auto* view = dynamic_cast<LControlView*>(pane);
        QWidget* widget = WidgetOf(view != nullptr ? &view->GetControlSubPane() : pane);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), host);
        EXPECT_EQ(widget->geometry(), QRectOf(pane->CalcPortFrameRect()));
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(widget->mask().isEmpty());
    }

    // The scroller's frame cuts the button: the part outside it is masked away.
    QWidget* half = WidgetOf(inside);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->geometry(), QRect(160, 380, 100, 40));
    EXPECT_EQ(half->mask().boundingRect(), QRect(0, 0, 50, 20));
    EXPECT_TRUE(WidgetOf(scroller->GetVerticalBar())->isVisible());

    // Scrolled, the widget moves with the image; scrolled out of sight, it hides.
    image->ScrollImageTo(100, 50, true);
    EXPECT_EQ(half->geometry(), QRect(60, 330, 100, 40));
    EXPECT_TRUE(half->mask().isEmpty());
    image->ScrollImageTo(400, 300, true);
    EXPECT_FALSE(half->isVisible());
}

TEST_F(CQtWindowTest, AButtonBroadcastsOncePerClickAndAQuietSetterNever)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    auto* button = Add(window, std::make_unique<LPushButton>(Pane(5, 10, 10, 100, 24), SPushButtonInfo{42, "Go"}));
    auto* box = Add(window, std::make_unique<LCheckBox>(Pane(6, 10, 40, 100, 24), SCheckBoxInfo{43, "Box"}));
    window.Show();
    CHeardWindow heard;
    button->AddListener(&heard);
    box->AddListener(&heard);

    CQtEventScript script;
    script.QtClickPane(window, 5).QtClickPane(window, 6);
    Play(script);
    EXPECT_EQ(heard.heard, (std::vector<MessageT>{42, 43}));
    EXPECT_EQ(box->GetValue(), 1);
    auto* check = qobject_cast<QAbstractButton*>(WidgetOf(box));
    EXPECT_TRUE(check->isChecked());

    // A choice in a pop-up's menu sets its value, which broadcasts.
    auto* popup = Add(window, std::make_unique<LPopupButton>(Pane(7, 10, 70, 100, 24),
                                                             SPopupButtonInfo{44, "", {"one", "two", "three"}}));
    popup->AddListener(&heard);
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(popup));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 2));
    EXPECT_EQ(popup->GetCurrentMenuItem(), 3);
    popup->SetValueQuietly(1);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(heard.heard, (std::vector<MessageT>{42, 43, 44}));

    box->StopBroadcasting();
    box->SetValueQuietly(0);
    EXPECT_FALSE(box->IsBroadcasting());
    box->StartBroadcasting();
    box->SetValueQuietly(1);
    EXPECT_TRUE(box->IsBroadcasting());
    EXPECT_EQ(heard.heard.size(), 3U);
    EXPECT_TRUE(check->isChecked());
}

TEST_F(CQtWindowTest, APopupsTitleShowsLeftOfItsMenuInTheTitleWidthAndTheMenuStillChooses)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    SPopupButtonInfo info{44, "Currency:", {"EUR", "USD"}};
    info.titleWidth = 70;
    auto* popup = Add(window, std::make_unique<LPopupButton>(Pane(7, 30, 14, 200, 20), info));
    window.Show();
    CHeardWindow heard;
    popup->AddListener(&heard);

    QWidget* widget = WidgetOf(popup);
    ASSERT_NE(widget, nullptr);
    auto* title = widget->findChild<QLabel*>();
    auto* combo = widget->findChild<QComboBox*>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Currency:"));
    // Title then menu, side by side within the pane's frame.
    const QRect frame = QRectOf(popup->CalcPortFrameRect());
    EXPECT_EQ(widget->geometry(), frame);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->geometry(), QRect(0, 0, 70, 20));
    EXPECT_EQ(combo->geometry(), QRect(70, 0, 130, 20));
    EXPECT_EQ(combo->count(), 2);

    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 1));
    EXPECT_EQ(popup->GetCurrentMenuItem(), 2);
    EXPECT_EQ(heard.heard, (std::vector<MessageT>{44}));

    popup->SetDescriptor("W\x8Ahrung:");
    EXPECT_EQ(title->text(), QStringLiteral("W\u00E4hrung:"));
    popup->ResizeFrameBy(40, 0, true);
    EXPECT_EQ(title->width(), 70);
    EXPECT_EQ(combo->geometry().right() + 1, 240);
}

TEST_F(CQtWindowTest, ReturnAndEscapeGiveOKAndCancelInADialog)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        auto dialog = std::make_unique<LDialogBox>(Window(EWindowKind::Modal, 1000), SDialogBoxInfo{900, 901}, nullptr);
        Add(*dialog, std::make_unique<LPushButton>(Pane(900, 200, 160, 80, 24), SPushButtonInfo{msg_OK, "OK"}));
        Add(*dialog, std::make_unique<LPushButton>(Pane(901, 100, 160, 80, 24), SPushButtonInfo{msg_Cancel, "Cancel"}));
        LCommander* group = dialog->AdoptSubCommander(std::make_unique<LTabGroup>(dialog.get()));
        auto* field = Add(*dialog, std::make_unique<LEditText>(Pane(11, 10, 10, 100, 22), SEditTextInfo{}, group));
        dialog->SetLatentSub(group);
        StDialogHandler handler(std::move(dialog), nullptr);
        handler.GetDialog()->Show();
        ASSERT_EQ(LCommander::GetTarget(), field);

        CQtEventScript script;
        script.QtType(*handler.GetDialog(), "7").QtKey(*handler.GetDialog(), key);
        EventLoop::Get().PlayScript(&script);
        MessageT message = msg_Nothing;
        while (message != msg_OK && message != msg_Cancel) {
            message = handler.DoDialog();
        }
        EventLoop::Get().PlayScript(nullptr);
        EXPECT_EQ(message, key == Qt::Key_Escape ? msg_Cancel : msg_OK);
        EXPECT_EQ(field->GetText(), "7");
        EXPECT_EQ(qobject_cast<QLineEdit*>(WidgetOf(field))->text(), QString("7"));
    }
}

TEST_F(CQtWindowTest, TabFollowsTheTabGroupAndTypedTextStaysMacRoman)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    LCommander* group = window.AdoptSubCommander(std::make_unique<LTabGroup>(&window));
    std::vector<LEditText*> fields;
    for (PaneIDT id : {11, 12, 13}) {
        fields.push_back(
            Add(window, std::make_unique<LEditText>(Pane(id, 10, 30 * (id - 10), 120, 22), SEditTextInfo{}, group)));
    }
    fields[1]->Disable();
    window.SetLatentSub(group);
    window.Show();
    ASSERT_EQ(LCommander::GetTarget(), fields[0]);

    CQtEventScript script;
    // "ő" has no Mac Roman code: refused with a beep; "é" has one.
    script.QtType(window, "ab\xC5\x91\xC3\xA9").QtKey(window, Qt::Key_Tab).QtType(window, "c");
    script.QtKey(window, Qt::Key_Backtab, Qt::ShiftModifier).QtKey(window, Qt::Key_End).QtType(window, "d");
    Play(script);
    EXPECT_EQ(fields[0]->GetText(), "ab\x8E"
                                    "d");
    EXPECT_EQ(fields[2]->GetText(), "c");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(WidgetOf(fields[0]))->text(), QString::fromUtf8("ab\xC3\xA9"
                                                                                       "d"));
    EXPECT_TRUE(WidgetOf(fields[0])->hasFocus() || QApplication::focusWidget() == nullptr);
}

// A limit set once the widget exists holds for typing and pasting alike.
TEST_F(CQtWindowTest, AMaxCharsSetAfterTheWidgetExistsLimitsTypingAndPasting)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    auto* field = Add(window, std::make_unique<LEditText>(Pane(11, 10, 10, 120, 22), SEditTextInfo{}, &window));
    window.SetLatentSub(field);
    window.Show();
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(field));
    ASSERT_NE(edit, nullptr);
    field->SetMaxChars(4);

    CQtEventScript typing;
    typing.QtType(window, "abcdef");
    Play(typing);
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_EQ(edit->text(), QString("abcd"));

    for (const char* pasted : {"12345678", "xyz"}) {
        SCOPED_TRACE(pasted);
        field->SetText("");
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        CQtEventScript paste;
        paste.QtKey(window, Qt::Key_V, Qt::ControlModifier);
        Play(paste);
        EXPECT_LE(field->GetText().size(), 4U);
        EXPECT_EQ(edit->text().toStdString(), field->GetText());
        EXPECT_EQ(std::string(pasted).substr(0, field->GetText().size()), field->GetText()) << "a prefix or nothing";
    }
    EXPECT_EQ(field->GetText(), "xyz") << "text within the limit is pasted whole";
}

TEST_F(CQtWindowTest, ClicksAndTheWheelFindPanesInAScrolledView)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    SScrollerViewInfo scrollerInfo;
    scrollerInfo.scrollingViewID = 2;
    auto* scroller =
        Add(window, std::make_unique<LScrollerView>(Pane(1, 0, 0, 215, 215), SViewInfo{{215, 215}}, scrollerInfo));
    auto* view = Add(*scroller, std::make_unique<LView>(Pane(2, 0, 0, 200, 200), SViewInfo{{1000, 1000}}));
    auto* button = Add(*view, std::make_unique<LPushButton>(Pane(3, 500, 500, 80, 24), SPushButtonInfo{77, "Far"}));
    window.Show();
    CHeardWindow heard;
    button->AddListener(&heard);

    CQtEventScript script;
    // Three notches down (48 pixels each) on the window's own widget.
    script.QtWheel(window, {100, 100}, -360);
    Play(script);
    EXPECT_EQ(view->GetScrollPosition(), (SPoint32{0, 144}));
    EXPECT_EQ(scroller->GetVerticalBar()->GetValue(), 144);

    // Moved by the user in its widget, a bar scrolls the view.
    auto* bar = qobject_cast<QScrollBar*>(WidgetOf(scroller->GetVerticalBar()));
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->GetScrollPosition().v, 144 + scroller->GetVerticalBar()->GetPageStep());

    scroller->GetHorizontalBar()->SetValue(450);
    scroller->GetVerticalBar()->SetValue(450);
    EXPECT_EQ(WidgetOf(button)->geometry(), QRect(50, 50, 80, 24));
    script.QtClick(window, {60, 60});
    Play(script);
    EXPECT_EQ(heard.heard, (std::vector<MessageT>{77}));
}

TEST_F(CQtWindowTest, AnExceptionInAClickHandlerIsReportedAndTheLoopGoesOn)
{
    class CThrower : public LListener
    {
    public:
        void ListenToMessage(MessageT message, void*) override
        {
            ++calls;
            throw std::runtime_error("click handler failed");
        }
        int calls = 0;
    } thrower;
    LWindow window(Window(EWindowKind::Document), nullptr);
    auto* button = Add(window, std::make_unique<LPushButton>(Pane(5, 10, 10, 100, 24), SPushButtonInfo{42, "Go"}));
    button->AddListener(&thrower);
    window.Show();

    CQtEventScript script;
    script.QtClickPane(window, 5).QtClickPane(window, 5);
    Play(script);
    EXPECT_EQ(thrower.calls, 2);
    std::vector<CServiceRecorder::Entry> reports = CServiceRecorder::Instance().EntriesOf("exception");
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_NE(reports[0].text.find("click handler failed"), std::string::npos);
}

TEST_F(CQtWindowTest, TenThousandRefreshesMakeOnePaint)
{
    class CCounted : public LPane
    {
    public:
        using LPane::LPane;
        int draws = 0;

    protected:
        void DrawSelf() override { ++draws; }
    };
    LWindow window(Window(EWindowKind::Document), nullptr);
    auto* pane = Add(window, std::make_unique<CCounted>(Pane(5, 10, 10, 100, 100)));
    window.Show();
    EventLoop::Get().ProcessPendingEvents();
    auto& host = static_cast<CQtWindowHost&>(window.GetHost());
    std::int32_t paints = host.GetPaintCount();
    int draws = pane->draws;

    for (int i = 0; i < 10000; ++i) {
        pane->Refresh();
    }
    EventLoop::Get().ProcessPendingEvents();
    EXPECT_EQ(host.GetPaintCount(), paints + 1);
    EXPECT_EQ(pane->draws, draws + 1);
}

TEST_F(CQtWindowTest, TwoActivationsPendingAtOnceSettleOnTheLastWindowShown)
{
    class CActivationCounter : public QObject
    {
    public:
        int changes = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            changes += event->type() == QEvent::ActivationChange ? 1 : 0;
            return false;
        }
    };
    LWindow first(Window(EWindowKind::Document, 1), nullptr);
    LWindow second(Window(EWindowKind::Document, 2, SRect32{100, 600, 300, 800}), nullptr);
    CActivationCounter counter;
    HostOf(first)->installEventFilter(&counter);
    HostOf(second)->installEventFilter(&counter);
    first.Show();
    second.Show();
    second.Select();
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    int settled = counter.changes;
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(counter.changes, settled);
    EXPECT_EQ(UDesktop::FetchTopRegular(), &second);
}

TEST_F(CQtWindowTest, AClickInAPaletteKeepsTheDocumentsTarget)
{
    LWindow document(Window(EWindowKind::Document, 1), nullptr);
    auto* field = Add(document, std::make_unique<LEditText>(Pane(5, 10, 10, 100, 22), SEditTextInfo{}, &document));
    document.Show();
    LCommander::SwitchTarget(field);
    LWindow palette(Window(EWindowKind::Floating, 2, SRect32{100, 600, 300, 800}), nullptr);
    auto* button = Add(palette, std::make_unique<LPushButton>(Pane(6, 10, 10, 80, 24), SPushButtonInfo{50, "Tool"}));
    palette.Show();
    CHeardWindow heard;
    button->AddListener(&heard);

    CQtEventScript script;
    script.QtClickPane(palette, 6).QtType(palette, "x");
    Play(script);
    EXPECT_EQ(heard.heard, (std::vector<MessageT>{50}));
    EXPECT_EQ(LCommander::GetTarget(), field);
    // Keys typed while the palette has the window system's focus go to the target.
    EXPECT_EQ(field->GetText(), "x");
}

TEST_F(CQtWindowTest, AlertsAreAnsweredByTheScriptAndCancelledWhenItRunsOut)
{
    CQtEventScript script;
    EventLoop::Get().PlayScript(&script);
    script.AnswerAlert(2);
    EXPECT_FALSE(AlertService::Get().AskWithButtons("Title", "Question", "Yes", "No"));
    script.AnswerAlert(1);
    EXPECT_TRUE(AlertService::Get().AskWithButtons("Title", "Question", "Yes", "No"));
    EXPECT_FALSE(AlertService::Get().AskOKCancel("Title", "Nobody answers"));
    AlertService::Get().ShowAlert(EAlertLevel::Caution, "Shown", "and gone");
    EventLoop::Get().PlayScript(nullptr);

    std::vector<CServiceRecorder::Entry> asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[0].kind, "No");
    EXPECT_EQ(asked[1].kind, "Yes");
    EXPECT_EQ(asked[2].kind, "cancel");
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1U);
}
} // namespace
