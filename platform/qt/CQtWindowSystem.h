#pragma once

#include "platform/framework/IWindowSystem.h"

// The window system on Qt Widgets: each LWindow gets a CQtWindowHost (one top-level
// QWidget); screens come from QGuiApplication; the beep goes to the sound player service.
// Needs a QApplication.
class CQtWindowSystem : public IWindowSystem
{
public:
    std::unique_ptr<IWindowHost> MakeHost(LWindow& window, const SWindowInfo& info) override;
    std::vector<SScreenInfo> GetScreens() const override;
    SPoint32 GetGlobalMouse() const override;
    bool IsMouseButtonDown() const override;
    std::uint16_t GetModifiers() const override;
    void Beep() override;
    std::uint32_t GetDoubleClickTicks() const override;
};
