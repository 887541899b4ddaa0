/*
 * Hands out main-thread time to objects queued as idlers or repeaters. An object joins or leaves a
 * queue through its start and stop methods, and the event loop then drives SpendTime through the
 * DevoteTime calls. The two queues and the borrowed scheduler are one shared state, and the
 * scheduler hears only when the queues together go from empty to busy or back.
 */
#include "platform/framework/LPeriodical.h"

#include "platform/framework/IPeriodicalScheduler.h"
#include "platform/framework/TSafePtrList.h"
#include "platform/framework/UTickCount.h"

namespace
{
struct SQueues
{
    TSafePtrList<LPeriodical> idlers;
    TSafePtrList<LPeriodical> repeaters;
    IPeriodicalScheduler* scheduler = nullptr;
};

// Never destroyed: periodical singletons stop themselves in their destructors, which may
// run after every other static object is gone. Main thread only.
SQueues& Queues()
{
    static SQueues* queues = new SQueues;
    return *queues;
}

// Adds to or removes from one queue and tells the scheduler when work starts or ends.
template <class Change> void ChangeQueues(Change&& change)
{
    SQueues& queues = Queues();
    // Compared across both queues. The first idler added to empty queues reports true, a repeater
    // added next reports nothing, and false is reported only after both are gone.
    bool wasRunning = LPeriodical::AnyRunning();
    change(queues);
    bool isRunning = LPeriodical::AnyRunning();
    if (wasRunning != isRunning && queues.scheduler != nullptr) {
        queues.scheduler->PeriodicalsChanged(isRunning);
    }
}
} // namespace

LPeriodical::~LPeriodical()
{
    // Leaves both queues, so that no later turn calls SpendTime on a destroyed object.
    StopIdling();
    StopRepeating();
}

void LPeriodical::StartIdling()
{
    ChangeQueues([this](SQueues& queues) { queues.idlers.Add(this); });
}

void LPeriodical::StopIdling()
{
    ChangeQueues([this](SQueues& queues) { queues.idlers.Remove(this); });
}

bool LPeriodical::IsIdling() const
{
    return Queues().idlers.Contains(this);
}

void LPeriodical::StartRepeating()
{
    ChangeQueues([this](SQueues& queues) { queues.repeaters.Add(this); });
}

void LPeriodical::StopRepeating()
{
    ChangeQueues([this](SQueues& queues) { queues.repeaters.Remove(this); });
}

bool LPeriodical::IsRepeating() const
{
    return Queues().repeaters.Contains(this);
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& event)
{
    Queues().idlers.ForEach([&event](LPeriodical* periodical) { periodical->SpendTime(event); });
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& event)
{
    Queues().repeaters.ForEach([&event](LPeriodical* periodical) { periodical->SpendTime(event); });
}

void LPeriodical::DevoteTime()
{
    // Both queues receive the same event, so all periodicals in one turn see the same time.
    EventRecord event;
    event.what = nullEvent;
    event.when = TickCount();
    DevoteTimeToRepeaters(event);
    DevoteTimeToIdlers(event);
}

bool LPeriodical::AnyRunning()
{
    const SQueues& queues = Queues();
    return !queues.idlers.IsEmpty() || !queues.repeaters.IsEmpty();
}

void LPeriodical::InstallScheduler(IPeriodicalScheduler* scheduler)
{
    Queues().scheduler = scheduler;
    if (scheduler != nullptr) {
        // Needed because ChangeQueues reports only changes: periodicals started before the
        // installation would otherwise go unnoticed.
        scheduler->PeriodicalsChanged(AnyRunning());
    }
}
