#include "platform/framework/CHeadlessEventLoop.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/framework/UDesktop.h"

void CHeadlessEventLoop::Run()
{
    while (!mQuitting && RunOneTurn() == ELoopTurn::Handled) {
    }
}

ELoopTurn CHeadlessEventLoop::RunOneTurn()
{
    if (mModalDepth == 0) {
        UDesktop::DeleteClosedWindows();
        StNestedLoop::RunDeferred();
    }
    if (mQuitting) {
        return ELoopTurn::RanOut;
    }
    bool played = mScript != nullptr && mScript->PlayNext();
    LPeriodical::DevoteTime();
    return played ? ELoopTurn::Handled : ELoopTurn::RanOut;
}

void CHeadlessEventLoop::ProcessPendingEvents()
{
    StNestedLoop nested;
    LPeriodical::DevoteTime();
}

bool CHeadlessEventLoop::RunModal(const std::function<bool()>& isDone)
{
    StNestedLoop nested;
    ++mModalDepth;
    bool done = isDone();
    while (!done && RunOneTurn() == ELoopTurn::Handled) {
        done = isDone();
    }
    --mModalDepth;
    return done || isDone();
}

void CHeadlessEventLoop::Reset()
{
    mScript = nullptr;
    mModalDepth = 0;
    mQuitting = false;
}
