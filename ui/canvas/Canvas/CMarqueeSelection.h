#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkTypes.h"

class LMarqueeReceiver;
class LMarqueeTask;

// Runs the marquee of the arrow and select tools and tells others its rectangle meanwhile.
class CMarqueeSelection
{
public:
    static CMarqueeSelection* Instance();

    // Runs a marquee task for the receiver until the button comes up.
    void DoMarquee(LMarqueeReceiver& receiver, SMouseDownEvent& mouseDown);
    // The running task's rectangle; the last one once it is over (empty before any).
    const SRect32* GetMarqueeRect();
    bool IsRunning() const { return mTask != nullptr; }

    // Forgets the last rectangle (tests).
    void ResetForTesting();

private:
    // The innermost running task (owned by its DoMarquee call), else null.
    LMarqueeTask* mTask = nullptr;
    SRect32 mLastRect{};
};
