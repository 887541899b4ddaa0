#include "ui/canvas/Canvas/CMarqueeSelection.h"

#include "platform/framework/LMarqueeTask.h"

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
    mTask = std::make_unique<LMarqueeTask>(receiver, mouseDown);
    mTask->DoMarquee();
    mLastRect = mTask->GetMarqueeRect();
    mTask.reset();
}

const SRect32* CMarqueeSelection::GetMarqueeRect()
{
    if (mTask) {
        mLastRect = mTask->GetMarqueeRect();
    }
    return &mLastRect;
}

void CMarqueeSelection::ResetForTesting()
{
    mTask.reset();
    mLastRect = SRect32{};
}
