#pragma once

#include "platform/framework/IEventLoop.h"

// The event loop without a window system: a turn plays the next step of the script, if
// any, and gives the periodicals their time; with no step left the turn runs out. Without
// a script nothing can happen, so every modal loop ends at once as cancelled.
class CHeadlessEventLoop : public IEventLoop
{
public:
    void Run() override;
    void Quit() override { mQuitting = true; }
    bool IsQuitting() const override { return mQuitting; }
    ELoopTurn RunOneTurn() override;
    void ProcessPendingEvents() override;
    bool RunModal(const std::function<bool()>& isDone) override;
    std::int32_t GetModalDepth() const override { return mModalDepth; }
    void PlayScript(CEventScript* script) override { mScript = script; }
    CEventScript* GetScript() const override { return mScript; }

    // Back to a fresh loop (not quitting, no script), for tests.
    void Reset();

private:
    CEventScript* mScript = nullptr;
    std::int32_t mModalDepth = 0;
    bool mQuitting = false;
};
