#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>

// The event record the class library hands to clicks, keys, cursor tracking and
// periodicals. The host (Qt) fills it from its own events.
struct EventRecord
{
    std::uint16_t what = 0;      // nullEvent, mouseDown, ...
    std::uint32_t message = 0;   // keys: character code in the low byte, key code above it
    std::uint32_t when = 0;      // TickCount() when the event happened
    SPoint32 where;              // global mouse position
    std::uint16_t modifiers = 0; // cmdKey, shiftKey, ...
};

enum : std::uint16_t
{
    nullEvent = 0,
    mouseDown = 1,
    mouseUp = 2,
    keyDown = 3,
    keyUp = 4,
    autoKey = 5
};

enum : std::uint16_t
{
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    alphaLock = 0x0400,
    optionKey = 0x0800,
    controlKey = 0x1000
};

inline constexpr std::uint32_t charCodeMask = 0x000000FF;
inline constexpr std::uint32_t keyCodeMask = 0x0000FF00;

// A mouse-down as panes see it: the point in port coordinates and, once a pane takes
// the click, in that pane's local coordinates.
struct SMouseDownEvent
{
    SPoint32 wherePort;
    SPoint32 whereLocal;
    EventRecord macEvent;
};
