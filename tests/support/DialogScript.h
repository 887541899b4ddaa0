#pragma once

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtEventScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

// The user's actions on a modal dialog, played one per turn of its loop once it runs: each
// may add steps of real input to the script, which run before the next action. The owner
// plays the script in the event loop.
class CDialogScript
{
public:
    using TDialog = std::function<LWindow*()>;
    using TAction = std::function<void(LWindow&)>;

    CDialogScript() = default;
    explicit CDialogScript(TDialog dialog) : mDialogOf(std::move(dialog)) {}
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    // What answers the dialog that is up.
    void SetDialog(TDialog dialog) { mDialogOf = std::move(dialog); }
    void Do(TAction action)
    {
        if (mActions.empty()) {
            mScript.Then([this] { Next(); });
        }
        mActions.push_back(std::move(action));
    }
    void ClickOn(PaneIDT pane)
    {
        Do([this, pane](LWindow& window) { mScript.QtClickPane(window, pane); });
    }
    // Every action ran.
    bool Done() const { return mActions.empty(); }
    void DropActions() { mActions.clear(); }

    CQtEventScript& Script() { return mScript; }

private:
    void Next()
    {
        if (mActions.empty()) {
            return;
        }
        LWindow* window = mDialogOf ? mDialogOf() : nullptr;
        if (window == nullptr) {
            ADD_FAILURE() << "no dialog is up for the next action";
            mActions.clear();
            return;
        }
        TAction action = std::move(mActions.front());
        mActions.pop_front();
        action(*window);
        if (!mActions.empty()) {
            mScript.Then([this] { Next(); });
        }
    }

    TDialog mDialogOf;
    std::deque<TAction> mActions;
    CQtEventScript mScript;
};

// A dialog script the event loop plays while it lives; every action must have run by its end.
class CPlayedDialogScript : public CDialogScript
{
public:
    explicit CPlayedDialogScript(TDialog dialog) : CDialogScript(std::move(dialog))
    {
        EventLoop::Get().PlayScript(&Script());
    }
    ~CPlayedDialogScript()
    {
        EXPECT_TRUE(Done()) << "the dialog closed before every scripted action ran";
        EventLoop::Get().PlayScript(nullptr);
    }
};
