#include "platform/qt/CQtEventLoop.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/UDesktop.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <utility>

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
// What the window system delivers of the user's input that can start something: keys,
// presses, the wheel and a close request. Moves and releases finish what already began.
bool IsUserInput(const QEvent& event)
{
    if (!event.spontaneous()) {
        return false;
    }
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Installed on the application: swallows the user's input while the check says so.
class CInputHold : public QObject
{
public:
    explicit CInputHold(std::function<bool()> held) : mHeld(std::move(held)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return (IsUserInput(*event) && mHeld()) || QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> mHeld;
};
} // namespace

CQtEventLoop::CQtEventLoop() = default;

CQtEventLoop::~CQtEventLoop() = default;

void CQtEventLoop::Run()
{
    if (mTestMode) {
        while (!mQuitting && RunOneTurn() == ELoopTurn::Handled) {
        }
        return;
    }
    if (!mQuitting) {
        QApplication::exec();
    }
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
        if (mModalDepth == 0) {
            UDesktop::DeleteClosedWindows();
        }
        return played ? ELoopTurn::Handled : ELoopTurn::RanOut;
    }
    if (mQuitting) {
        return ELoopTurn::RanOut;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return mQuitting ? ELoopTurn::RanOut : ELoopTurn::Handled;
}

void CQtEventLoop::ProcessPendingEvents()
{
    HandlePending();
    if (mTestMode) {
        LPeriodical::DevoteTime();
    }
}

bool CQtEventLoop::IsClosingModal() const
{
    // The innermost loop's alone: a dialog that comes up while an outer one winds down takes
    // its input as any does.
    return !mModalChecks.empty() && (*mModalChecks.back())();
}

bool CQtEventLoop::RunModal(const std::function<bool()>& isDone)
{
    ++mModalDepth;
    mModalChecks.push_back(&isDone);
    if (!mTestMode && mInputHold == nullptr && QCoreApplication::instance() != nullptr) {
        mInputHold = std::make_unique<CInputHold>([this] { return IsClosingModal(); });
        QCoreApplication::instance()->installEventFilter(mInputHold.get());
    }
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
    mModalChecks.pop_back();
    if (mModalChecks.empty()) {
        mInputHold.reset();
    }
    --mModalDepth;
    return done || isDone();
}
