#pragma once

#include "platform/framework/FrameworkEvents.h"

class IPeriodicalScheduler;

// An object that gets time on the main thread: idlers when the event loop has nothing
// else to do, repeaters at every turn of the loop. A periodical may start or stop itself
// and others, or be destroyed, while time is being handed out.
class LPeriodical
{
public:
    LPeriodical() = default;
    virtual ~LPeriodical();
    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;

    virtual void SpendTime(const EventRecord& event) = 0;

    void StartIdling();
    void StopIdling();
    bool IsIdling() const;

    void StartRepeating();
    void StopRepeating();
    bool IsRepeating() const;

    static void DevoteTimeToIdlers(const EventRecord& event);
    static void DevoteTimeToRepeaters(const EventRecord& event);
    // One idle turn of an event loop: a null event stamped with TickCount() goes to the
    // repeaters, then to the idlers.
    static void DevoteTime();
    static bool AnyRunning();

    // Borrowed; null for none. The new scheduler is told at once whether there is work.
    static void InstallScheduler(IPeriodicalScheduler* scheduler);
};
