#pragma once

#include <functional>
#include <memory>
#include <utility>

// Marks an event loop that runs inside an event handler while it lives: a modal loop (a wait
// for the mouse, a drag, a pop-up, an alert, a file chooser) or a dialog's. Events handled
// inside one may run anything, a command that rebuilds a palette or replaces the layout among
// them, while the handler that started the loop waits to go on with its own objects. What
// would free such objects can wait here until the event being handled is over and no nested
// loop runs, when no handler of theirs can be on the stack any more.
class StNestedLoop
{
public:
    StNestedLoop();
    ~StNestedLoop();
    StNestedLoop(const StNestedLoop&) = delete;
    StNestedLoop& operator=(const StNestedLoop&) = delete;

    static bool IsRunning();

    // Runs the call once no nested loop runs and the event being handled is over (at once
    // when no nested loop runs now: the caller's own event is then the outermost one, and
    // its handler frees what it decides to).
    static void Defer(std::function<void()> call);
    // Destroys the object at once, or, while a nested loop runs, once none does.
    template <class T> static void Dispose(std::unique_ptr<T> object)
    {
        if (object == nullptr || !IsRunning()) {
            return;
        }
        auto held = std::make_shared<std::unique_ptr<T>>(std::move(object));
        Defer([held] { held->reset(); });
    }

    // Runs what waits, unless a nested loop runs (its end asks again). The event loop calls it
    // between the events of its outermost level.
    static void RunDeferred();
    // Asks for RunDeferred after the current event (the Qt loop posts it); without one the
    // headless loop's next outermost turn runs it.
    static void SetRunRequester(std::function<void()> requester);
};
