#include "support/RealWindows.h"
#include "support/WindowFixture.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LPushButton.h"
#include "platform/qt/CQtAlertService.h"
#include "platform/qt/CQtEventLoop.h"
#include "platform/qt/CQtEventScript.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This binary runs on a real X server (Xvfb): activation and screenshots need one.
const char* QVTestWindowSystem()
{
    return "xcb";
}

namespace
{
// A pane that paints itself in one colour.
class CSwatch : public LPane
{
public:
    CSwatch(const SPaneInfo& info, RGBColor color) : LPane(info), mColor(color) {}

protected:
    void DrawSelf() override
    {
        SRect32 frame;
        CalcLocalFrameRect(frame);
        IDrawPort* port = UDrawPort::Current();
        port->RGBForeColor(mColor);
        port->PaintRect(frame);
    }

private:
    RGBColor mColor;
};

class CRealWindowsTest : public CWindowFixture
{
};

TEST_F(CRealWindowsTest, APaletteTheWindowSystemActivatesLeavesTheDocumentsTarget)
{
    LWindow document(Window(EWindowKind::Document, 1, SRect32{60, 60, 360, 460}), nullptr);
    auto field = std::make_unique<LEditText>(Pane(5, 10, 10, 120, 22), SEditTextInfo{}, &document);
    LEditText* rawField = field.get();
    document.AdoptSubPane(std::move(field));
    document.AdoptSubPane(std::make_unique<CSwatch>(Pane(6, 100, 100, 80, 60), RGBColor{0xFFFF, 0, 0}));
    document.Show();
    document.Select();
    LCommander::SwitchTarget(rawField);
    ASSERT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == HostOf(document); }));

    LWindow palette(Window(EWindowKind::Floating, 2, SRect32{60, 500, 260, 700}), nullptr);
    auto button = std::make_unique<LPushButton>(Pane(7, 10, 10, 80, 24), SPushButtonInfo{50, "Tool"});
    palette.AdoptSubPane(std::move(button));
    palette.Show();
    HostOf(palette)->activateWindow();
    ASSERT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == HostOf(palette); }));

    QWidget* host = HostOf(palette);
    QPoint point(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, point, host->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(host->childAt(point) != nullptr ? host->childAt(point) : host, &press);
    EXPECT_EQ(LCommander::GetTarget(), rawField);
    EXPECT_TRUE(document.IsWindowActive());
    EXPECT_TRUE(palette.IsWindowActive());

    // The document's pane is on the screen in its colour.
    QWidget* documentHost = HostOf(document);
    QImage shot;
    ASSERT_TRUE(HandleEventsUntil([&] {
        shot = documentHost->screen()->grabWindow(documentHost->winId()).toImage();
        return !shot.isNull() && shot.pixelColor(140, 130) == QColor(255, 0, 0);
    }));
    EXPECT_EQ(shot.pixelColor(20, 200), documentHost->palette().color(QPalette::Window));
}

// On X without a window manager the focus falls to the screen when the window that has it
// goes; keys would then reach no window until a click. An alert that closes, or a palette
// hidden while it had the focus, gives it back to the document window the program holds
// active.
TEST_F(CRealWindowsTest, AWindowThatGoesWithTheFocusGivesItBackToTheActiveDocumentWindow)
{
    LWindow document(Window(EWindowKind::Document, 1, SRect32{60, 60, 360, 460}), nullptr);
    LWindow palette(Window(EWindowKind::Floating, 2, SRect32{60, 500, 260, 700}), nullptr);
    document.Show();
    palette.Show();

    const std::pair<const char*, std::function<void()>> goes[] = {
        {"an alert answered",
         [] {
             CQtEventScript script;
             script.Then([] {
                 ASSERT_TRUE(HandleEventsUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }))
                     << "the alert never had the focus";
             });
             script.Then([] {
                 auto* ok = QApplication::activeWindow()->findChild<QPushButton*>(QStringLiteral("alertButton1"));
                 ASSERT_NE(ok, nullptr);
                 ok->click();
             });
             EventLoop::Get().PlayScript(&script);
             CQtAlertService().ShowAlert(EAlertLevel::Note, "A note", "Read and close.");
             EventLoop::Get().PlayScript(nullptr);
         }},
        {"a palette hidden",
         [&palette] {
             HostOf(palette)->activateWindow();
             ASSERT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == HostOf(palette); }));
             palette.Hide();
         }},
    };
    for (const auto& [what, go] : goes) {
        SCOPED_TRACE(what);
        document.Select();
        ASSERT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == HostOf(document); }));
        go();
        EXPECT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == HostOf(document); }))
            << "active: " << (QApplication::activeWindow() != nullptr ? "another window" : "none");
        EXPECT_TRUE(document.IsWindowActive());
    }
}
// What the window below a modal loop is sent: its keys and its mouse presses and releases,
// in order.
class CInputRecorder : public QWidget
{
public:
    std::vector<std::string> got;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        got.push_back("key " + QKeySequence(event->keyCombination()).toString().toStdString());
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override { got.push_back("press"); }
    void mouseReleaseEvent(QMouseEvent* event) override { got.push_back("release"); }
};

void SendKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, QEvent::KeyPress, key,
                                                                                         modifiers);
}

void SendButton(QWidget& widget, QEvent::Type type)
{
    const QPointF at(20, 20);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        widget.windowHandle(), at, widget.mapToGlobal(at),
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type);
}

class CModalLoopInputTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        below.setGeometry(60, 60, 300, 200);
        below.show();
        below.activateWindow();
        ASSERT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == &below; }));
    }

    CInputRecorder below;
    CQtEventLoop loop; // as the programs run it, not the tests' scripted loop
};

// A key typed as a dialog closes, queued with what closed it, came to the window below while
// the dialog's loop was still winding down: there a Quit deleted what the code that ran the
// dialog went on to use. It waits until that code has returned, and is then handled in the
// order it came, before what came after it; so is a click.
TEST_F(CModalLoopInputTest, InputThatComesAsALoopEndsReachesTheWindowBelowAfterTheCodeThatRanIt)
{
    bool done = false;
    QTimer::singleShot(0, [&] {
        done = true;
        SendKey(below.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        SendButton(below, QEvent::MouseButtonPress);
        SendButton(below, QEvent::MouseButtonRelease);
    });
    EXPECT_TRUE(loop.RunModal([&] { return done; }));
    EXPECT_TRUE(below.got.empty()) << below.got.front();
    // The code that ran the dialog goes on, and has what is pending handled on the way.
    loop.ProcessPendingEvents();
    EXPECT_TRUE(below.got.empty()) << below.got.front();
    EXPECT_EQ(loop.GetHeldInputCount(), 3U);

    // Back in the loop below.
    SendKey(below.windowHandle(), Qt::Key_A);
    EXPECT_TRUE(HandleEventsUntil([&] { return below.got.size() >= 4; }));
    EXPECT_EQ(below.got, (std::vector<std::string>{"key Ctrl+Q", "press", "release", "key A"}));
    EXPECT_EQ(loop.GetHeldInputCount(), 0U);
}

// A dialog that comes up before the held input's turn (the code that ran the first one asks
// again) takes its own keys; what was held still waits for the loop below.
TEST_F(CModalLoopInputTest, ADialogThatComesUpMeanwhileTakesItsOwnInput)
{
    bool done = false;
    QTimer::singleShot(0, [&] {
        done = true;
        SendKey(below.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    });
    ASSERT_TRUE(loop.RunModal([&] { return done; }));

    CInputRecorder dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setGeometry(120, 120, 200, 100);
    dialog.show();
    dialog.activateWindow();
    QTimer::singleShot(0, [&] { SendKey(dialog.windowHandle(), Qt::Key_Return); });
    QDeadlineTimer patience(Scaled(kTestPatience));
    EXPECT_TRUE(loop.RunModal([&] { return !dialog.got.empty() || patience.hasExpired(); }));
    EXPECT_EQ(dialog.got, std::vector<std::string>{"key Return"});
    dialog.hide();
    EXPECT_TRUE(below.got.empty());

    EXPECT_TRUE(HandleEventsUntil([&] { return !below.got.empty(); }));
    EXPECT_EQ(below.got, std::vector<std::string>{"key Ctrl+Q"});
}

// A press taken before the loop ended began something (a drag that starts once the pointer
// has moved far enough): its release finishes it at once, also in the next loop the code
// runs, and is not held back behind the loop below.
TEST_F(CModalLoopInputTest, TheReleaseOfAPressTakenBeforeFinishesWhatItBegan)
{
    SendButton(below, QEvent::MouseButtonPress);
    ASSERT_TRUE(HandleEventsUntil([&] { return !below.got.empty(); }));
    bool moved = false;
    QTimer::singleShot(0, [&] {
        moved = true;
        SendKey(below.windowHandle(), Qt::Key_Escape);
        SendButton(below, QEvent::MouseButtonRelease);
    });
    ASSERT_TRUE(loop.RunModal([&] { return moved; }));
    // The drag's own loop, which ends with the release.
    QDeadlineTimer patience(Scaled(kTestPatience));
    EXPECT_TRUE(loop.RunModal([&] { return below.got.back() == "release" || patience.hasExpired(); }));
    EXPECT_EQ(below.got, (std::vector<std::string>{"press", "release"}));

    EXPECT_TRUE(HandleEventsUntil([&] { return below.got.size() == 3; }));
    EXPECT_EQ(below.got.back(), "key Esc");
}
} // namespace
