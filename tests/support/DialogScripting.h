#pragma once

// A fixture's scripted user of one modal dialog: the test lists what the user does, then
// runs the dialog; each step runs once the dialog is up, inside its modal loop.
#include "support/DialogScript.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <gtest/gtest.h>

#include <string>

template <class Base> class TDialogScripting : public Base
{
protected:
    using TDialog = CDialogScript::TDialog;
    using TAction = CDialogScript::TAction;

    // The event loop plays the script from now on.
    void StartScript() { EventLoop::Get().PlayScript(&mScript); }
    void EndScript()
    {
        EXPECT_TRUE(mDialogScript.Done()) << "the dialog closed before every scripted action ran";
        mDialogScript.DropActions();
        EventLoop::Get().PlayScript(nullptr);
    }

    // The user's actions on the dialog that TDialog answers, played one after the other once
    // the dialog is up: each may add steps of real input, which run before the next action.
    void Script(TDialog dialog) { mDialogScript.SetDialog(std::move(dialog)); }
    void Do(TAction action) { mDialogScript.Do(std::move(action)); }
    // Types the text over the whole text of the field, as the user does after selecting it.
    void TypeInto(PaneIDT field, const std::string& text)
    {
        Do([this, field, text](LWindow& window) {
            auto* edit = dynamic_cast<LEditText*>(window.FindPaneByID(field));
            ASSERT_NE(edit, nullptr);
            LCommander::SwitchTarget(edit);
            edit->SelectAll();
            mScript.QtType(window, text);
        });
    }
    // The number put into the field whole, as pasting does.
    void Enter(PaneIDT field, double value)
    {
        Do([field, value](LWindow& window) {
            VKUPP::SetCtrlDoubleValue(&window, field, value, true);
            auto* edit = dynamic_cast<LEditText*>(window.FindPaneByID(field));
            // What a field says when the user changed its text.
            edit->BroadcastMessage(edit->GetValueMessage(), edit);
        });
    }
    void ClickOn(PaneIDT pane) { mDialogScript.ClickOn(pane); }
    // Presses the default button (1) or the other (2) of the alert that the last action opened.
    void AnswerAlert(int button = 1)
    {
        Do([this, button](LWindow&) { mScript.AnswerAlert(button); });
    }

    static std::string TextOf(LWindow& window, PaneIDT field)
    {
        return dynamic_cast<LEditText&>(*window.FindPaneByID(field)).GetText();
    }

    CDialogScript mDialogScript;
    CQtEventScript& mScript = mDialogScript.Script();
};
