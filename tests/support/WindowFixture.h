#pragma once

#include "platform/framework/IEventLoop.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LPane.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UTickCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// Windows, the chain of command, the clock and the event loop are program-wide: each test
// starts with none of its neighbours' windows, no target, a test clock at 1000 ticks and
// the headless window system's defaults.
class CWindowFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        UTickCount::SetTestTicks(1000);
        WindowSystem::DefaultInstance().Reset();
        EventLoop::DefaultInstance().Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        LPane::SetLastPaneClicked(nullptr);
        LApplication::SetMenuKeyHandler({});
    }

    void TearDown() override
    {
        EventLoop::Get().PlayScript(nullptr);
        UDesktop::DeleteAdoptedWindows();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        LApplication::SetMenuKeyHandler({});
        UTickCount::UseSystemClock();
        WindowSystem::DefaultInstance().Reset();
    }

    static SPaneInfo Pane(PaneIDT id, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
    {
        SPaneInfo info;
        info.paneID = id;
        info.left = left;
        info.top = top;
        info.width = width;
        info.height = height;
        return info;
    }

    static SWindowInfo Window(EWindowKind kind, PaneIDT id = 1, const SRect32& bounds = SRect32{100, 100, 400, 500})
    {
        SWindowInfo info;
        info.windowID = id;
        info.kind = kind;
        info.bounds = bounds;
        info.title = "Window " + std::to_string(id);
        return info;
    }

    static EventRecord KeyEvent(std::uint8_t keyCode, std::uint8_t charCode, std::uint16_t modifiers = 0)
    {
        return MakeKeyEvent(keyCode, charCode, modifiers, TickCount());
    }
};

// The same with one document window, shown, for the panes of a test.
class CShownWindowFixture : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        mWindow->Show();
    }

    void TearDown() override
    {
        mWindow.reset();
        CWindowFixture::TearDown();
    }

    std::unique_ptr<LWindow> mWindow;
};
