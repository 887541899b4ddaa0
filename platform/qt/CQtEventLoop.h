#pragma once

#include "platform/framework/IEventLoop.h"

class QEventLoop;

// The event loop on Qt: the main loop is QApplication's; a modal loop nests a QEventLoop
// only at its outermost call (inner modal loops turn that one's event processing), and a
// turn also gives the periodicals their time.
//
// Test mode (the GUI test main sets it): a turn plays the script's next step, then handles
// what is pending without waiting; with no script or no step left it runs out at once,
// so a modal loop in a test ends as cancelled instead of waiting for a user.
class CQtEventLoop : public IEventLoop
{
public:
    CQtEventLoop();
    ~CQtEventLoop() override;

    void Run() override;
    void Quit() override;
    bool IsQuitting() const override { return mQuitting; }
    ELoopTurn RunOneTurn() override;
    void ProcessPendingEvents() override;
    bool RunModal(const std::function<bool()>& isDone) override;
    std::int32_t GetModalDepth() const override { return mModalDepth; }
    void PlayScript(CEventScript* script) override { mScript = script; }
    CEventScript* GetScript() const override { return mScript; }

    void SetTestMode(bool testMode) { mTestMode = testMode; }
    bool IsTestMode() const { return mTestMode; }

private:
    CEventScript* mScript = nullptr;
    QEventLoop* mOutermost = nullptr;
    std::int32_t mModalDepth = 0;
    bool mQuitting = false;
    bool mTestMode = false;
};
