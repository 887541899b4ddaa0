#pragma once

#include "platform/framework/IWindowHost.h"
#include "platform/framework/IWindowSystem.h"

#include <cstdint>
#include <string>
#include <vector>

// A host that keeps what it is told: shown or not, title, bounds, what is invalid and how
// often it was asked; nothing is ever drawn unless a test paints it (Paint).
class CHeadlessWindowHost : public IWindowHost
{
public:
    CHeadlessWindowHost(LWindow& window, const SRect32& globalBounds, const SRect32& frameWidths);

    void Show() override { mShown = true; }
    void Hide() override { mShown = false; }
    bool IsShown() const override { return mShown; }
    void Select() override;
    void SetTitle(const std::string& macRomanTitle) override { mTitle = macRomanTitle; }
    SRect32 GetGlobalBounds() const override { return mBounds; }
    void SetGlobalBounds(const SRect32& globalContent) override;
    SRect32 GetFrameWidths() const override { return mFrameWidths; }
    void InvalPortRect(const SRect32& portRect) override;
    // Paints at once through the current drawing port, when there is one.
    void UpdatePort() override;
    void CaptureMouse(bool capture) override { mCaptured = capture; }
    void* GetNativeHandle() const override { return nullptr; }

    const std::string& GetTitle() const { return mTitle; }
    bool IsCaptured() const { return mCaptured; }
    // The union of what was invalidated since the last paint; empty when nothing is.
    const SRect32& GetInvalidRect() const { return mInvalid; }
    std::int32_t GetInvalCalls() const { return mInvalCalls; }
    std::int32_t GetSelectCalls() const { return mSelectCalls; }

private:
    LWindow& mWindow;
    bool mShown = false;
    bool mCaptured = false;
    std::string mTitle;
    SRect32 mBounds;
    SRect32 mFrameWidths;
    SRect32 mInvalid;
    std::int32_t mInvalCalls = 0;
    std::int32_t mSelectCalls = 0;
};

// Headless window system: hosts are CHeadlessWindowHosts; one screen of 1280 x 1024 whose
// top 22 pixels are the menu bar until a test sets others; the mouse is where the test
// puts it; beeps are counted.
class CHeadlessWindowSystem : public IWindowSystem
{
public:
    CHeadlessWindowSystem();

    std::unique_ptr<IWindowHost> MakeHost(LWindow& window, const SWindowInfo& info) override;
    std::vector<SScreenInfo> GetScreens() const override { return mScreens; }
    SPoint32 GetGlobalMouse() const override { return mMouse; }
    bool IsMouseButtonDown() const override { return mButtonDown; }
    std::uint16_t GetModifiers() const override { return mModifiers; }
    void Beep() override { ++mBeeps; }

    // Test controls. Back to the defaults: Reset.
    void SetScreens(std::vector<SScreenInfo> screens) { mScreens = std::move(screens); }
    void SetMouse(const SPoint32& globalPoint, bool buttonDown);
    void SetModifiers(std::uint16_t modifiers) { mModifiers = modifiers; }
    // Frame widths of the hosts made from now on (default: a 22-pixel title bar).
    void SetFrameWidths(const SRect32& widths) { mFrameWidths = widths; }
    std::int32_t GetBeepCount() const { return mBeeps; }
    void Reset();

private:
    std::vector<SScreenInfo> mScreens;
    SPoint32 mMouse;
    bool mButtonDown = false;
    std::uint16_t mModifiers = 0;
    SRect32 mFrameWidths;
    std::int32_t mBeeps = 0;
};
