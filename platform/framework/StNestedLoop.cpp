#include "platform/framework/StNestedLoop.h"

#include "platform/framework/TNeverDestroyed.h"

#include <vector>

namespace
{
struct SNestedLoops
{
    int depth = 0;
    std::vector<std::function<void()>> deferred;
    std::function<void()> requester;
    bool requested = false;
};

SNestedLoops& Loops()
{
    // Never destroyed: what waits may be run while the program ends.
    static TNeverDestroyed<SNestedLoops> loops;
    return *loops;
}

void RequestRun()
{
    SNestedLoops& loops = Loops();
    if (loops.deferred.empty() || loops.requested || !loops.requester) {
        return;
    }
    loops.requested = true;
    loops.requester();
}
} // namespace

StNestedLoop::StNestedLoop()
{
    ++Loops().depth;
}

StNestedLoop::~StNestedLoop()
{
    // Not run here: the handler that started this loop goes on with its objects first.
    if (--Loops().depth == 0) {
        RequestRun();
    }
}

bool StNestedLoop::IsRunning()
{
    return Loops().depth > 0;
}

void StNestedLoop::Defer(std::function<void()> call)
{
    if (!IsRunning()) {
        call();
        return;
    }
    Loops().deferred.push_back(std::move(call));
}

void StNestedLoop::RunDeferred()
{
    SNestedLoops& loops = Loops();
    loops.requested = false;
    // Oldest first. What is deferred inside a nested loop that a call runs waits in the list
    // and runs in this same run, once that loop (and so the call) is over.
    while (!IsRunning() && !loops.deferred.empty()) {
        std::vector<std::function<void()>> calls = std::move(loops.deferred);
        loops.deferred.clear();
        for (std::function<void()>& call : calls) {
            call();
        }
    }
}

void StNestedLoop::SetRunRequester(std::function<void()> requester)
{
    Loops().requester = std::move(requester);
    Loops().requested = false;
}
