#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>
#include <memory>
#include <vector>

class IWindowHost;
class LWindow;
struct SWindowInfo;
class CHeadlessWindowSystem;

// A screen of the window system, in global coordinates: all of it, and the part windows
// may use (without menu bar, docks and panels).
struct SScreenInfo
{
    SRect32 bounds{};
    SRect32 available{};
    friend bool operator==(const SScreenInfo&, const SScreenInfo&) = default;
};

// The window system as the class library sees it: makes the hosts of windows and answers
// questions about screens, the mouse and the keyboard. The programs install the Qt one;
// headless (tests, the model) the default records what it is asked and answers what tests
// set.
class IWindowSystem
{
public:
    virtual ~IWindowSystem() = default;

    // A host for the window, not yet shown, with the window's kind, title and bounds.
    virtual std::unique_ptr<IWindowHost> MakeHost(LWindow& window, const SWindowInfo& info) = 0;

    // Every screen, the main screen (the one with the menu bar) first; never empty while
    // a screen exists.
    virtual std::vector<SScreenInfo> GetScreens() const = 0;

    // The mouse and the keyboard now: global mouse position, whether the button is down,
    // the modifier keys held (cmdKey, shiftKey, optionKey, controlKey).
    virtual SPoint32 GetGlobalMouse() const = 0;
    virtual bool IsMouseButtonDown() const = 0;
    virtual std::uint16_t GetModifiers() const = 0;

    // The system's alert sound (a refused key, a click outside a modal window).
    virtual void Beep() = 0;

    // Ticks between two clicks that still make a double click.
    virtual std::uint32_t GetDoubleClickTicks() const { return 30; }
};

using WindowSystem = TService<IWindowSystem, CHeadlessWindowSystem>;

#include "platform/framework/CHeadlessWindowSystem.h"
