#pragma once

#include "platform/framework/IEventLoop.h"

#include <memory>
#include <vector>

class QEventLoop;
class QObject;

// The event loop on Qt: the main loop is QApplication's; a modal loop nests a QEventLoop
// only at its outermost call (inner modal loops turn that one's event processing), and a
// turn also gives the periodicals their time.
//
// Test mode (the GUI test main sets it): a turn plays the script's next step, then handles
// what is pending without waiting; with no script or no step left it runs out at once,
// so a modal loop in a test ends as cancelled instead of waiting for a user.
//
// A modal loop goes on for a moment after its dialog is done (until it looks again, and
// through the events already queued with the one that closed it). The user's input of that
// moment is dropped: a key or click meant for the window below would otherwise run there
// while the code that ran the dialog still waits on the stack, and a Quit could delete what
// that code is about to use.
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
    // The innermost modal loop's dialog is done, the loop not yet: the user's input is not
    // taken now.
    bool IsClosingModal() const;

private:
    CEventScript* mScript = nullptr;
    QEventLoop* mOutermost = nullptr;
    // The running modal loops' checks, outermost first.
    std::vector<const std::function<bool()>*> mModalChecks;
    // Drops the user's input while IsClosingModal; installed while a modal loop runs.
    std::unique_ptr<QObject> mInputHold;
    std::int32_t mModalDepth = 0;
    bool mQuitting = false;
    bool mTestMode = false;
};
