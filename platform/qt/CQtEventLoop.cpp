#include "platform/qt/CQtEventLoop.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtWindowHost.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformwindow.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <utility>

// Qt lets this one name send an event as the window system's own (QtTest defines it too;
// neither program links that).
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace
{
// How often a modal loop looks whether it is done, when no event comes.
constexpr int kModalCheckMilliseconds = 10;

// What a turn without waiting handles: posted events, then the widgets deleted later.
void HandlePending()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool IsKey(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool IsBlocked(QWindow* window)
{
    return QGuiApplicationPrivate::instance()->isWindowBlocked(window);
}

// Where keys go now: the modal dialog shown, else the window that has the keyboard, or, while
// it is between windows (the dialog that had it is gone, the next has not got it yet), the one
// that gets it next.
QWindow* WindowForKeys()
{
    if (QWidget* modal = CQtWindowHost::ModalDialog(); modal != nullptr && modal->isVisible()) {
        return modal->windowHandle();
    }
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus != nullptr && focus->isVisible() && !IsBlocked(focus)) {
        return focus;
    }
    QWidget* next = CQtWindowHost::WindowForKeysAfterDialog();
    return next != nullptr && next->isVisible() ? next->windowHandle() : nullptr;
}

// A key the window system gave a window that cannot take it now: one that has gone (a dialog
// closed with the click or key just before), or one behind a modal dialog (the screen's focus
// fell to the window under the pointer as the alert above the dialog went). The window that
// has the keys now takes it; a pop-up (a menu, a list opened from a dialog) keeps its own.
bool KeyMeantForAnother(QWindow* window, QWindow* keys)
{
    if (keys == nullptr || keys == window || window->type() == Qt::Popup) {
        return false;
    }
    QWidget* modal = CQtWindowHost::ModalDialog();
    return !window->isVisible() || (modal != nullptr && modal->windowHandle() == keys);
}

bool IsShownOrHiddenWindowOfOurs(xcb_window_t id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(), [id](const QWindow* window) {
        return window->handle() != nullptr && window->handle()->winId() == id;
    });
}

// Keys the X server gave a window of ours that has gone since (an alert answered with the
// Return typed before them, whose box is no more by the time they are read): Qt drops keys
// for a window it does not know. They are the keys of the window that has the keyboard now.
class CKeysOfGoneWindows : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & ~0x80;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
            return false;
        }
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (IsShownOrHiddenWindowOfOurs(key->event)) {
            return false;
        }
        if (QWindow* window = WindowForKeys(); window != nullptr && window->handle() != nullptr) {
            key->event = static_cast<xcb_window_t>(window->handle()->winId());
            key->child = XCB_NONE;
        }
        return false;
    }
};
} // namespace

// Installed on the application: keeps the user's input while the loop says so.
class CQtEventLoop::CInputHold : public QObject
{
public:
    explicit CInputHold(CQtEventLoop& loop) : mLoop(loop) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt hands the window system's input to the window first, then on to its widgets.
        return event->spontaneous() && watched->isWindowType() && event != mLoop.mDelivering &&
               mLoop.TakeInput(static_cast<QWindow*>(watched), *event);
    }

private:
    CQtEventLoop& mLoop;
};

// Counts the turns of our own while they run.
class CQtEventLoop::StTurn
{
public:
    explicit StTurn(CQtEventLoop& loop) : mLoop(loop) { ++mLoop.mTurns; }
    ~StTurn()
    {
        --mLoop.mTurns;
        // What this turn could not hand on goes to the loop that handles events next.
        mLoop.PostReleaseIfDue();
    }
    StTurn(const StTurn&) = delete;
    StTurn& operator=(const StTurn&) = delete;

private:
    CQtEventLoop& mLoop;
};

CQtEventLoop::CQtEventLoop() = default;

CQtEventLoop::~CQtEventLoop()
{
    if (mKeysOfGoneWindows != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(mKeysOfGoneWindows.get());
    }
}

void CQtEventLoop::Run()
{
    if (mTestMode) {
        while (!mQuitting && RunOneTurn() == ELoopTurn::Handled) {
        }
        return;
    }
    if (!mQuitting) {
        // Keys for a window that cannot take them go where they belong from the start.
        InstallInputHold();
        QApplication::exec();
    }
    // What waited for the nested loops goes before the program takes its objects down.
    StNestedLoop::RunDeferred();
}

void CQtEventLoop::Quit()
{
    mQuitting = true;
    if (mOutermost != nullptr) {
        mOutermost->exit(0);
    }
    // exit, not quit: quit first asks every window to close, and the worksheet window
    // refuses (it closes the layout instead), which cancels the quit.
    QCoreApplication::exit(0);
}

ELoopTurn CQtEventLoop::RunOneTurn()
{
    if (mTestMode) {
        bool played = !mQuitting && mScript != nullptr && mScript->PlayNext();
        HandlePending();
        LPeriodical::DevoteTime();
        if (mModalLoops.empty()) {
            UDesktop::DeleteClosedWindows();
            StNestedLoop::RunDeferred();
        }
        return played ? ELoopTurn::Handled : ELoopTurn::RanOut;
    }
    if (mQuitting) {
        return ELoopTurn::RanOut;
    }
    StTurn turn(*this);
    // The user's input held back for this loop comes first; then this turn has handled
    // something and waits for nothing more.
    const bool released = ReleaseHeldInput(GetModalDepth());
    QCoreApplication::processEvents(released ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
    return mQuitting ? ELoopTurn::RanOut : ELoopTurn::Handled;
}

void CQtEventLoop::ProcessPendingEvents()
{
    // Not a turn of a loop: the code that calls it is still running, and the held input
    // waits until it has returned. What it handles may free no object of that code.
    StTurn turn(*this);
    StNestedLoop nested;
    HandlePending();
    if (mTestMode) {
        LPeriodical::DevoteTime();
    }
}

bool CQtEventLoop::IsClosingModal() const
{
    // The innermost loop's alone: a dialog that comes up while an outer one winds down takes
    // its input as any does.
    return !mModalLoops.empty() && (*mModalLoops.back().isDone)();
}

bool CQtEventLoop::HoldsInput() const
{
    if (IsClosingModal()) {
        return true;
    }
    if (mHeld.empty()) {
        return false;
    }
    // Input waits behind the held input, but for a dialog that came up since it was held.
    return mModalLoops.empty() || mModalLoops.back().serial <= mLastHoldSerial;
}

bool CQtEventLoop::TakeInput(QWindow* window, QEvent& event)
{
    bool hold = false;
    switch (event.type()) {
    case QEvent::ShortcutOverride:
        // Taken, so that no shortcut runs now: the key press that follows is held, or goes
        // to the window that has the keyboard now, where Qt looks for its shortcut.
        if (HoldsInput() || KeyMeantForAnother(window, WindowForKeys())) {
            event.accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        hold = HoldsInput();
        if (!hold && KeyMeantForAnother(window, WindowForKeys())) {
            const std::unique_ptr<QEvent> copy(event.clone());
            SendKey(*copy, nullptr);
            return true;
        }
        break;
    case QEvent::Wheel:
    case QEvent::Close:
    case QEvent::MouseButtonPress:
        hold = HoldsInput();
        break;
    case QEvent::MouseButtonDblClick:
        hold = HoldsInput() || (mHeldButtons & static_cast<const QMouseEvent&>(event).button()) != 0;
        break;
    case QEvent::MouseButtonRelease:
        // A press that was not held began something that its moves and release finish now
        // (a drag that starts once the mouse has moved far enough); a held one waits with
        // the whole of its gesture.
        hold = (mHeldButtons & static_cast<const QMouseEvent&>(event).button()) != 0;
        break;
    case QEvent::MouseMove:
        hold = (mHeldButtons & static_cast<const QMouseEvent&>(event).buttons()) != 0;
        break;
    default:
        return false;
    }
    if (!hold) {
        return false;
    }
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick) {
        mHeldButtons |= static_cast<const QMouseEvent&>(event).button();
    } else if (event.type() == QEvent::MouseButtonRelease) {
        mHeldButtons &= ~static_cast<const QMouseEvent&>(event).button();
    }
    Hold(window, event);
    return true;
}

void CQtEventLoop::Hold(QWindow* window, const QEvent& event)
{
    const bool closing = IsClosingModal();
    SHeldInput held;
    held.event.reset(event.clone());
    held.window = window;
    held.depth = closing || mHeld.empty() ? GetModalDepth() : mHeld.back().depth;
    mHeld.push_back(std::move(held));
    mLastHoldSerial = mModalSerial;
    if (closing && mModalLoops.size() == 1 && mOutermost != nullptr) {
        // Done: the loop need not wait for its next look.
        mOutermost->exit(0);
    }
    PostReleaseIfDue();
}

bool CQtEventLoop::ReleaseHeldInput(std::int32_t depth)
{
    bool released = false;
    for (;;) {
        // One at a time and from the front again: what is handed on may run a loop that
        // hands on the rest, or holds more.
        auto next =
            std::find_if(mHeld.begin(), mHeld.end(), [depth](const SHeldInput& held) { return held.depth > depth; });
        if (next == mHeld.end()) {
            return released;
        }
        SHeldInput held = std::move(*next);
        mHeld.erase(next);
        released = true;
        if (held.event->type() == QEvent::MouseButtonPress || held.event->type() == QEvent::MouseButtonDblClick) {
            // Its release, when it comes, follows it straight away.
            mHeldButtons &= ~static_cast<const QMouseEvent&>(*held.event).button();
        }
        Deliver(held);
    }
}

void CQtEventLoop::PostReleaseIfDue()
{
    // Only when no turn of ours runs, so that the main loop or the outermost modal loop
    // handles it next, and only for input that loop takes: else the post would come back
    // at every turn.
    const std::int32_t depth = GetModalDepth();
    const bool due = mTurns == 0 && std::any_of(mHeld.begin(), mHeld.end(),
                                                [depth](const SHeldInput& held) { return held.depth > depth; });
    if (!due || mReleasePosted || QCoreApplication::instance() == nullptr || mInputHold == nullptr) {
        return;
    }
    mReleasePosted = true;
    QMetaObject::invokeMethod(
        mInputHold.get(), [this] { ReleaseFromPost(); }, Qt::QueuedConnection);
}

void CQtEventLoop::ReleaseFromPost()
{
    mReleasePosted = false;
    // Handled by the main loop or the outermost modal loop: a turn of their own. Inside a
    // turn of ours, that turn's end asks again.
    if (mTurns == 0) {
        ReleaseHeldInput(GetModalDepth());
    }
}

void CQtEventLoop::Deliver(SHeldInput& held)
{
    QEvent* event = held.event.get();
    const QEvent* outer = std::exchange(mDelivering, event);
    // A click, the wheel or a close request belongs to the window it was meant for; on a
    // window that has gone since (the dialog's own) it is dropped, as the window system
    // drops it.
    QWindow* meantFor =
        held.window != nullptr && held.window->isVisible() && !IsBlocked(held.window) ? held.window.data() : nullptr;
    if (IsKey(*event)) {
        SendKey(*event, meantFor);
    } else if (meantFor != nullptr) {
        qt_sendSpontaneousEvent(meantFor, event);
    }
    mDelivering = outer;
}

void CQtEventLoop::SendKey(QEvent& key, QWindow* orElse)
{
    // To the window that has the keyboard now, as a key typed now; sent as our own, so that Qt
    // looks for a shortcut first, as it does for a key of the window system.
    QWindow* keys = WindowForKeys();
    if (QWindow* window = keys != nullptr ? keys : orElse) {
        const QEvent* outer = std::exchange(mDelivering, &key);
        QCoreApplication::sendEvent(window, &key);
        mDelivering = outer;
    }
}

void CQtEventLoop::InstallInputHold()
{
    if (mTestMode || mInputHold != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    mInputHold = std::make_unique<CInputHold>(*this);
    QCoreApplication::instance()->installEventFilter(mInputHold.get());
    mKeysOfGoneWindows = std::make_unique<CKeysOfGoneWindows>();
    QCoreApplication::instance()->installNativeEventFilter(mKeysOfGoneWindows.get());
}

bool CQtEventLoop::RunModal(const std::function<bool()>& isDone)
{
    StNestedLoop nested;
    InstallInputHold();
    mModalLoops.push_back({&isDone, ++mModalSerial});
    bool done = isDone();
    if (mTestMode || mOutermost != nullptr) {
        // Tests play their script; an inner modal loop turns the outermost one's events.
        while (!done && RunOneTurn() == ELoopTurn::Handled) {
            done = isDone();
        }
    } else if (!done && !mQuitting) {
        QEventLoop loop;
        mOutermost = &loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (isDone() || mQuitting) {
                loop.exit(0);
            }
        });
        check.start(kModalCheckMilliseconds);
        loop.exec();
        mOutermost = nullptr;
    }
    mModalLoops.pop_back();
    PostReleaseIfDue();
    return done || isDone();
}
