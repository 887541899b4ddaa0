#include "platform/framework/LTimerTask.h"

#include "platform/framework/UTickCount.h"

LTimerTask::LTimerTask(std::uint32_t intervalTicks, bool repeats) : mInterval(intervalTicks), mRepeats(repeats)
{
}

LTimerTask::~LTimerTask() = default;

void LTimerTask::Start()
{
    mStartTicks = TickCount();
    StartRepeating();
}

void LTimerTask::Stop()
{
    StopRepeating();
}

void LTimerTask::SpendTime(const EventRecord& event)
{
    std::uint32_t now = TickCount();
    if (now - mStartTicks < mInterval) {
        return;
    }
    if (mRepeats) {
        mStartTicks = now;
    } else {
        StopRepeating();
    }
    ExecuteTask();
}
