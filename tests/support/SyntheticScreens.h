#pragma once

#include "platform/framework/IWindowSystem.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The window system with screens of the test's, installed while it lives; windows are the
// real window system's. With a mouse set, the mouse is there with its button down; else it
// is the real one.
class CSyntheticScreens : public IWindowSystem
{
public:
    CSyntheticScreens(IWindowSystem& real, std::vector<SScreenInfo> screens) : mReal(real), mScreens(std::move(screens))
    {
        WindowSystem::Install(this);
    }
    ~CSyntheticScreens() override { WindowSystem::Install(&mReal); }
    CSyntheticScreens(const CSyntheticScreens&) = delete;
    CSyntheticScreens& operator=(const CSyntheticScreens&) = delete;

    std::unique_ptr<IWindowHost> MakeHost(LWindow& window, const SWindowInfo& info) override
    {
        return mReal.MakeHost(window, info);
    }
    std::vector<SScreenInfo> GetScreens() const override { return mScreens; }
    SPoint32 GetGlobalMouse() const override { return mouse ? *mouse : mReal.GetGlobalMouse(); }
    bool IsMouseButtonDown() const override { return mouse ? true : mReal.IsMouseButtonDown(); }
    std::uint16_t GetModifiers() const override { return mouse ? 0 : mReal.GetModifiers(); }
    void Beep() override { mReal.Beep(); }
    std::uint32_t GetDoubleClickTicks() const override { return mReal.GetDoubleClickTicks(); }

    std::optional<SPoint32> mouse;

private:
    IWindowSystem& mReal;
    std::vector<SScreenInfo> mScreens;
};
