#pragma once

#include "platform/framework/TService.h"

#include <cstdint>
#include <functional>

class CEventScript;
class CHeadlessEventLoop;

// What one turn of a modal loop came to: events were handled, or nothing more can come (the
// test's script ran out, or the program is quitting): a modal loop then ends as cancelled.
enum class ELoopTurn
{
    Handled,
    RanOut
};

// The event loop of the program, as the class library drives it: the application's main
// loop, and modal loops (dialogs, alerts, pop-ups, drags) that run inside an event handler
// until they are done.
//
// In tests a script (CEventScript) stands in for the user: each turn of a loop plays its
// next step (a click, a key, typed text, ticks of the test clock, a callback) and then
// handles what that step caused. When the script is empty a turn answers RanOut at once,
// so no test ever waits for input.
class IEventLoop
{
public:
    virtual ~IEventLoop() = default;

    // The main loop: turns until Quit. Returns at once when a script runs out.
    virtual void Run() = 0;
    virtual void Quit() = 0;
    virtual bool IsQuitting() const = 0;

    // One turn: waits for at least one event (or plays one script step), handles what is
    // pending and gives the periodicals their time.
    virtual ELoopTurn RunOneTurn() = 0;
    // Handles what is pending without waiting (and without playing a script step).
    virtual void ProcessPendingEvents() = 0;

    // Turns until isDone answers true (checked before each turn): true then; false when a
    // turn ran out first (cancelled).
    virtual bool RunModal(const std::function<bool()>& isDone) = 0;
    // How many modal loops are running now, one inside the other.
    virtual std::int32_t GetModalDepth() const = 0;

    // Borrowed; null plays no script (real events, or nothing headless).
    virtual void PlayScript(CEventScript* script) = 0;
    virtual CEventScript* GetScript() const = 0;
};

using EventLoop = TService<IEventLoop, CHeadlessEventLoop>;

#include "platform/framework/CHeadlessEventLoop.h"
