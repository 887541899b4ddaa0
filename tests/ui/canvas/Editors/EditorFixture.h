#pragma once

// The small layout of the action tests on a canvas, with the application's undoer, the
// program's window layouts and English texts, and the Qt window system (offscreen) whose
// modal loops play the test's script.
#include "Source/Layouts/CDDItem.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/Program.h"
#include "support/DialogScript.h"
#include "support/ProgramLayouts.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"
#include "ui/toolkit/VKUPP.h"

#include <deque>
#include <functional>
#include <string>

class EditorFixture : public ActionFixture
{
protected:
    void SetUp() override
    {
        UTickCount::SetTestTicks(1000);
        WindowSystem::DefaultInstance().Reset();
        EventLoop::DefaultInstance().Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        // Before the layout is built: generic flex tracks are named in the unit.
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int{UUnits::kMillimetre});
        ActionFixture::SetUp();
        ASSERT_TRUE(UseProgramLayouts());
        EventLoop::Get().PlayScript(&mScript);
    }

    void TearDown() override
    {
        EXPECT_TRUE(mDialogScript.Done()) << "the dialog closed before every scripted action ran";
        EventLoop::Get().PlayScript(nullptr);
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        UDesktop::DeleteAdoptedWindows();
        LCommander::SwitchTarget(nullptr);
        ActionFixture::TearDown();
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int{UUnits::GetSystemDefaultUnit()});
        UTickCount::UseSystemClock();
        WindowSystem::DefaultInstance().Reset();
    }

    using TDialog = CDialogScript::TDialog;
    using TAction = CDialogScript::TAction;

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
    // Presses the default button of the alert that the last action opened.
    void AnswerAlert()
    {
        Do([this](LWindow&) { mScript.AnswerAlert(1); });
    }

    static std::string TextOf(LWindow& window, PaneIDT field)
    {
        return dynamic_cast<LEditText&>(*window.FindPaneByID(field)).GetText();
    }

    CDialogScript mDialogScript;
    CQtEventScript& mScript = mDialogScript.Script();
};
