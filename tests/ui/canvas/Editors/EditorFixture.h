#pragma once

// The small layout of the action tests on a canvas, with the application's undoer, the
// program's window layouts and English texts, and the Qt window system (offscreen) whose
// modal loops play the test's script.
#include "support/DialogScripting.h"
#include "support/ProgramLayouts.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/UTickCount.h"
#include "platform/system/Program.h"
#include "support/ProgramLayouts.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"

class EditorFixture : public TDialogScripting<ActionFixture>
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
        StartScript();
    }

    void TearDown() override
    {
        EndScript();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        UDesktop::DeleteAdoptedWindows();
        LCommander::SwitchTarget(nullptr);
        ActionFixture::TearDown();
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int{UUnits::GetSystemDefaultUnit()});
        UTickCount::UseSystemClock();
        WindowSystem::DefaultInstance().Reset();
    }
};
