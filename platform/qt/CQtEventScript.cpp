/*
 * Turns scripted user actions into Qt mouse, key and wheel events and sends them straight to
 * widgets. The chaining methods hand closures to Then, so the target widget, the focus and a
 * pane's position are looked up when a step plays, not when it is added. The closures keep the
 * window by reference, so it must live until they have played. Mouse steps share gPressed: a press
 * sets it, moves follow it and a release clears it.
 */
#include "platform/qt/CQtEventScript.h"

#include "platform/framework/LWindow.h"
#include "platform/qt/CQtWindowHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWheelEvent>

namespace
{
QWidget* HostWidget(LWindow& window)
{
    return static_cast<QWidget*>(window.GetHost().GetNativeHandle());
}

// The widget with the keyboard focus in the window, or the window's own widget.
QWidget* KeyWidget(LWindow& window)
{
    QWidget* host = HostWidget(window);
    // focusWidget names the child that would have the keyboard if the window were active, so keys
    // find their widget even while it is not.
    QWidget* focus = host != nullptr ? host->focusWidget() : nullptr;
    return focus != nullptr ? focus : host;
}

// The widget that took the last press gets the moves and the release until then, as the
// window system's implicit grab would have it.
QPointer<QWidget> gPressed;

// Here button is the one that changed and buttons those down after the event: a press sends Left
// and Left, a release Left and none, a drag none and Left.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Press(LWindow& window, const SPoint32& portPoint, Qt::KeyboardModifiers modifiers)
{
    QPoint local;
    if (QWidget* widget = CQtEventScript::WidgetAt(window, portPoint, local)) {
        // Set before the event goes out, because the handler may turn the event loop, and a move
        // or release step played there must already find the pressed widget.
        gPressed = widget;
        SendMouse(widget, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
}

void Release(LWindow& window, const SPoint32& portPoint, Qt::KeyboardModifiers modifiers)
{
    QPoint local;
    QWidget* widget = CQtEventScript::WidgetAt(window, portPoint, local);
    // The pressed widget gets the release even outside its bounds: with the widget at (100, 40) in
    // the host, point (90, 50) becomes local (-10, 10). Without a press, or once that widget is
    // deleted, the widget under the point gets it.
    if (gPressed) {
        widget = gPressed;
        local = widget->mapFrom(HostWidget(window), QPoint(portPoint.h, portPoint.v));
    }
    gPressed = nullptr;
    if (widget != nullptr) {
        SendMouse(widget, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton, modifiers);
    }
}

// Qt's letter keys carry upper-case codes, so Key_A gives "a" and with Shift "A". Shift changes
// nothing else: Key_1 with it still gives "1". With Control or Alt the text is empty.
QString TextOfKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's keys type their characters as the main keys do.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde &&
        (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        QChar character(key);
        return (modifiers & Qt::ShiftModifier) != 0 ? QString(character) : QString(character.toLower());
    }
    return QString();
}

void SendKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}
} // namespace

QWidget* CQtEventScript::WidgetAt(LWindow& window, const SPoint32& portPoint, QPoint& outLocal)
{
    QWidget* host = HostWidget(window);
    if (host == nullptr) {
        return nullptr;
    }
    QPoint port(portPoint.h, portPoint.v);
    // childAt passes over hidden children and those transparent for mouse events, such as the
    // OpenGL pane's widget, so the host gets their clicks.
    QWidget* child = host->childAt(port);
    QWidget* target = child != nullptr ? child : host;
    outLocal = target->mapFrom(host, port);
    return target;
}

CQtEventScript& CQtEventScript::QtMousePress(LWindow& window, const SPoint32& portPoint,
                                             Qt::KeyboardModifiers modifiers)
{
    return static_cast<CQtEventScript&>(Then([&window, portPoint, modifiers] { Press(window, portPoint, modifiers); }));
}

CQtEventScript& CQtEventScript::QtMouseMove(LWindow& window, const SPoint32& portPoint)
{
    return static_cast<CQtEventScript&>(Then([&window, portPoint] {
        QPoint local;
        QWidget* widget = gPressed ? gPressed.data() : WidgetAt(window, portPoint, local);
        if (widget != nullptr) {
            local = widget->mapFrom(HostWidget(window), QPoint(portPoint.h, portPoint.v));
            Qt::MouseButtons buttons = gPressed ? Qt::LeftButton : Qt::NoButton;
            SendMouse(widget, QEvent::MouseMove, local, Qt::NoButton, buttons, Qt::NoModifier);
        }
    }));
}

CQtEventScript& CQtEventScript::QtMouseRelease(LWindow& window, const SPoint32& portPoint,
                                               Qt::KeyboardModifiers modifiers)
{
    return static_cast<CQtEventScript&>(
        Then([&window, portPoint, modifiers] { Release(window, portPoint, modifiers); }));
}

CQtEventScript& CQtEventScript::QtClick(LWindow& window, const SPoint32& portPoint, Qt::KeyboardModifiers modifiers)
{
    QtMousePress(window, portPoint, modifiers);
    return QtMouseRelease(window, portPoint, modifiers);
}

CQtEventScript& CQtEventScript::QtClickPane(LWindow& window, PaneIDT paneID, Qt::KeyboardModifiers modifiers)
{
    Then([&window, paneID, modifiers] { Press(window, PanePoint(window, paneID), modifiers); });
    // The centre is worked out again here, so a pane that the press moved is released at its new
    // place.
    Then([&window, paneID, modifiers] { Release(window, PanePoint(window, paneID), modifiers); });
    return *this;
}

CQtEventScript& CQtEventScript::QtDoubleClickPane(LWindow& window, PaneIDT paneID)
{
    // Four steps of plain presses and releases; no MouseButtonDblClick event is sent.
    QtClickPane(window, paneID);
    return QtClickPane(window, paneID);
}

CQtEventScript& CQtEventScript::QtKey(LWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Then([&window, key, modifiers] {
        if (QWidget* widget = KeyWidget(window)) {
            SendKey(widget, key, modifiers, TextOfKey(key, modifiers));
        }
    });
    return *this;
}

CQtEventScript& CQtEventScript::QtType(LWindow& window, const std::string& utf8Text)
{
    // One step per code point: an emoji stored as two QChars stays whole, while a combining accent
    // is a step of its own. The key is Key_unknown, so a line break does not arrive as Key_Return;
    // use QtKey for that.
    for (char32_t character : QString::fromStdString(utf8Text).toUcs4()) {
        QString text = QString::fromUcs4(&character, 1);
        Then([&window, text] {
            if (QWidget* widget = KeyWidget(window)) {
                SendKey(widget, Qt::Key_unknown, Qt::NoModifier, text);
            }
        });
    }
    return *this;
}

CQtEventScript& CQtEventScript::QtWheel(LWindow& window, const SPoint32& portPoint, int angleDeltaY, int angleDeltaX)
{
    Then([&window, portPoint, angleDeltaY, angleDeltaX] {
        QPoint local;
        if (QWidget* widget = WidgetAt(window, portPoint, local)) {
            // The angle is in eighths of a degree, 120 for one notch of a usual mouse wheel; the
            // vertical amount comes first in the parameters but second in the QPoint.
            QWheelEvent wheel(QPointF(local), QPointF(widget->mapToGlobal(local)), QPoint(),
                              QPoint(angleDeltaX, angleDeltaY), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Not taken by a control's widget: the window's widget gets it, as Qt would pass it.
            if (!QApplication::sendEvent(widget, &wheel) || !wheel.isAccepted()) {
                QWidget* host = HostWidget(window);
                if (host != widget) {
                    QPoint port(portPoint.h, portPoint.v);
                    QWheelEvent hostWheel(QPointF(port), QPointF(host->mapToGlobal(port)), QPoint(),
                                          QPoint(angleDeltaX, angleDeltaY), Qt::NoButton, Qt::NoModifier,
                                          Qt::NoScrollPhase, false);
                    QApplication::sendEvent(host, &hostWheel);
                }
            }
        }
    });
    return *this;
}

CQtEventScript& CQtEventScript::AnswerAlert(int buttonIndex)
{
    Then([buttonIndex] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box == nullptr || !box->isVisible()) {
                continue;
            }
            if (auto* button = box->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(buttonIndex))) {
                button->click();
                // The click may lead to a box being deleted, which would leave a stale pointer in
                // the list of widgets, so the search ends here.
                return;
            }
        }
    });
    return *this;
}
