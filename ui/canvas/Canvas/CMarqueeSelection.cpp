#include "ui/canvas/Canvas/CMarqueeSelection.h"

#include "platform/framework/LMarqueeTask.h"

#include <utility>

namespace
{
CMarqueeSelection gMarqueeSelection;
}

CMarqueeSelection* CMarqueeSelection::Instance()
{
    return &gMarqueeSelection;
}

void CMarqueeSelection::DoMarquee(LMarqueeReceiver& receiver, SMouseDownEvent& mouseDown)
{
    // A press while a marquee runs (or a modal loop within it) may start another one inside
    // the first one's loop: each task lives in its own call, so the outer one outlives the
    // inner one and takes its place again once it is over.
    LMarqueeTask task(receiver, mouseDown);
    LMarqueeTask* outer = std::exchange(mTask, &task);
    task.DoMarquee();
    mLastRect = task.GetMarqueeRect();
    mTask = outer;
}

const SRect32* CMarqueeSelection::GetMarqueeRect()
{
    if (mTask != nullptr) {
        mLastRect = mTask->GetMarqueeRect();
    }
    return &mLastRect;
}

void CMarqueeSelection::ResetForTesting()
{
    mTask = nullptr;
    mLastRect = SRect32{};
}
