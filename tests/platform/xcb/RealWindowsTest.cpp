#include "support/RealWindows.h"
#include "support/WindowFixture.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LPushButton.h"
#include "platform/qt/CQtAlertService.h"
#include "platform/qt/CQtEventLoop.h"
#include "platform/qt/CQtEventScript.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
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
#include <utility>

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
// A key typed as a dialog closes, queued with what closed it, came to the window below while
// the dialog's loop was still winding down: there a Quit deleted what the code that ran the
// dialog went on to use. The user's input of that moment is dropped.
TEST_F(CRealWindowsTest, AKeyTypedAsAModalLoopEndsNeverReachesTheWindowBelow)
{
    // Counts the keys that reach it.
    class CKeyCounter : public QWidget
    {
    public:
        int keys = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override
        {
            ++keys;
            event->accept();
        }
    };
    CKeyCounter below;
    below.setGeometry(60, 60, 300, 200);
    below.show();
    below.activateWindow();
    ASSERT_TRUE(HandleEventsUntil([&] { return QApplication::activeWindow() == &below; }));

    // The dialog is done, and a Ctrl+Q is queued behind what closed it.
    bool done = false;
    QTimer::singleShot(0, [&] {
        done = true;
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            below.windowHandle(), QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    });
    CQtEventLoop loop; // as the programs run it, not the tests' scripted loop
    EXPECT_TRUE(loop.RunModal([&] { return done; }));
    EXPECT_EQ(below.keys, 0);

    // Once the loop has ended, keys come through again.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        below.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(HandleEventsUntil([&] { return below.keys == 1; }));
}
} // namespace
