#pragma once

#include "platform/framework/IEventLoop.h"

#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractNativeEventFilter;
class QEvent;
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
// moment is held back, never dropped: a key or click meant for the window below would
// otherwise run there while the code that ran the dialog still waits on the stack, and a
// Quit could delete what that code is about to use. The loop below handles it, in order,
// at its next turn, once that code has returned; input that comes meanwhile waits behind
// it, except in a dialog that comes up meanwhile, which takes its own input.
//
// A key the window system gives a window that cannot take it (one that has gone, or one
// behind a modal dialog) goes to the window that has the keys in the program: the modal
// dialog, else the window with the keyboard.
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
    std::int32_t GetModalDepth() const override { return static_cast<std::int32_t>(mModalLoops.size()); }
    void PlayScript(CEventScript* script) override { mScript = script; }
    CEventScript* GetScript() const override { return mScript; }

    void SetTestMode(bool testMode) { mTestMode = testMode; }
    bool IsTestMode() const { return mTestMode; }
    // The innermost modal loop's dialog is done, the loop not yet: the user's input waits.
    bool IsClosingModal() const;
    // The user's input held back now, waiting for the loop below.
    std::size_t GetHeldInputCount() const { return mHeld.size(); }

private:
    class CInputHold;
    struct SModalLoop
    {
        const std::function<bool()>* isDone = nullptr;
        std::uint64_t serial = 0;
    };
    struct SHeldInput
    {
        std::unique_ptr<QEvent> event;
        QPointer<QWindow> window;
        // The depth of the modal loop it came after: a turn at a smaller depth takes it.
        std::int32_t depth = 0;
    };
    // A turn of our own that handles events (RunOneTurn, ProcessPendingEvents): while one
    // runs, only its own start hands held input on.
    class StTurn;

    void InstallInputHold();
    bool HoldsInput() const;
    // The user's input (a window system event for one of our windows): true when it is held
    // for later.
    bool TakeInput(QWindow* window, QEvent& event);
    void Hold(QWindow* window, const QEvent& event);
    // Hands the held input of loops deeper than depth on, oldest first; true when any went.
    bool ReleaseHeldInput(std::int32_t depth);
    // Asks the loop that handles events next (the main loop, the outermost modal loop) to
    // hand the held input on, once.
    void PostReleaseIfDue();
    void ReleaseFromPost();
    void Deliver(SHeldInput& held);
    // Hands a key to the window that has the keyboard now, else to the one given.
    void SendKey(QEvent& key, QWindow* orElse);

    CEventScript* mScript = nullptr;
    QEventLoop* mOutermost = nullptr;
    // The running modal loops, outermost first.
    std::vector<SModalLoop> mModalLoops;
    std::uint64_t mModalSerial = 0;
    // The newest modal loop when input was last held: dialogs after it take their input.
    std::uint64_t mLastHoldSerial = 0;
    std::vector<SHeldInput> mHeld;
    // The mouse buttons whose press is held: their moves and release are held with it.
    Qt::MouseButtons mHeldButtons;
    // The held event being handed on now, which the hold lets through.
    const QEvent* mDelivering = nullptr;
    // Installed on the application as the main loop or the first modal loop starts.
    std::unique_ptr<QObject> mInputHold;
    std::unique_ptr<QAbstractNativeEventFilter> mKeysOfGoneWindows;
    std::int32_t mTurns = 0;
    bool mReleasePosted = false;
    bool mQuitting = false;
    bool mTestMode = false;
};
