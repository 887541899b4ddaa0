#include "platform/qt/CQtEventLoop.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/UDesktop.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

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

bool CQtEventLoop::RunModal(const std::function<bool()>& isDone)
{
    ++mModalDepth;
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
    --mModalDepth;
    return done || isDone();
}
