#pragma once

// The track dialogs on the Qt window system (offscreen), made from the bundle's layout file
// with the English texts, over a worksheet with a canvas, the connect-with-tracks test
// library and an application commander that performs and keeps posted actions. Each test
// plays one script, whose steps run inside the dialogs' modal loops.
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ProgramLayouts.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"
#include "tests/Source/Layouts/ConnectWithTracks/ConnectWithTracksFixture.h"
#include "ui/toolkit/UToolkitClasses.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <functional>
#include <memory>
#include <string>

class TrackDialogsFixture : public ConnectWithTracksFixture
{
protected:
    void SetUp() override
    {
        ConnectWithTracksFixture::SetUp();
        UTickCount::SetTestTicks(1000);
        WindowSystem::DefaultInstance().Reset();
        EventLoop::DefaultInstance().Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        ASSERT_TRUE(UseProgramLayouts());
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int(UUnits::kMillimetre));
        mCanvas.ResizeFrameTo(4000, 4000, false);
        mCanvas.ResizeImageTo(4000, 4000, false);
        EData.edCanvas = &mCanvas;
        Worksheet().SetZoomFactor(1.0);
        CQVUndoAttachment::DeleteInstance();
        mApp = std::make_unique<LCommander>(nullptr);
        mApp->AddAttachment(CQVUndoAttachment::Instance());
        EventLoop::Get().PlayScript(&mScript);
    }

    void TearDown() override
    {
        EventLoop::Get().PlayScript(nullptr);
        UDesktop::DeleteAdoptedWindows();
        LCommander::SwitchTarget(nullptr);
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        mApp.reset();
        CQVUndoAttachment::DeleteInstance();
        EData.edCanvas = nullptr;
        UTickCount::UseSystemClock();
        WindowSystem::DefaultInstance().Reset();
        ConnectWithTracksFixture::TearDown();
    }

    // A step that runs once the dialog is up: it gets the dialog's window.
    void Step(std::function<LWindow*()> dialog, std::function<void(LWindow&)> step)
    {
        mScript.Then([dialog, step] {
            LWindow* window = dialog();
            ASSERT_NE(window, nullptr);
            step(*window);
        });
    }

    // Empties the field and types the text into it through its widget, as one step.
    void Type(std::function<LWindow*()> dialog, PaneIDT field, std::string text)
    {
        Step(dialog, [field, text](LWindow& window) {
            auto* edit = dynamic_cast<LEditText*>(window.FindPaneByID(field));
            ASSERT_NE(edit, nullptr);
            LCommander::SwitchTarget(edit);
            edit->SetText("");
            CQtEventScript typing;
            typing.QtType(window, text);
            PlayNow(typing);
        });
    }

    // A click on the pane's widget, as one step.
    void Click(std::function<LWindow*()> dialog, PaneIDT pane)
    {
        Step(dialog, [pane](LWindow& window) {
            CQtEventScript click;
            click.QtClickPane(window, pane);
            PlayNow(click);
        });
    }

    static void PlayNow(CEventScript& steps)
    {
        while (steps.PlayNext()) {
        }
    }

    // The undo of the last posted action.
    void Undo() { mApp->ProcessCommand(cmd_Undo); }

    static std::string Text(LWindow& window, PaneIDT pane) { return VKUPP::GetPaneDesc(&window, pane); }
    static bool Shown(LWindow& window, PaneIDT pane) { return window.FindPaneByID(pane)->IsVisible(); }

    static std::vector<std::string> AlertTitles()
    {
        std::vector<std::string> titles;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("alert")) {
            titles.push_back(entry.title);
        }
        return titles;
    }

    CQtEventScript mScript;
    LView mCanvas;
    std::unique_ptr<LCommander> mApp;
};
