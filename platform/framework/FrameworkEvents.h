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

class LWindow;

// A mouse-down in a window as the application's attachments see it (msg_Event) before the
// window takes it; an attachment that tells the host not to go on swallows the click.
struct SWindowClickEvent
{
    LWindow* window = nullptr;
    SPoint32 wherePort;
    EventRecord macEvent;
};

// Character codes of the special keys (the low byte of a key event's message), Mac Roman
// for every printing character.
enum : std::uint8_t
{
    char_Home = 0x01,
    char_Enter = 0x03,
    char_End = 0x04,
    char_Help = 0x05,
    char_Backspace = 0x08,
    char_Tab = 0x09,
    char_PageUp = 0x0B,
    char_PageDown = 0x0C,
    char_Return = 0x0D,
    char_FunctionKey = 0x10,
    char_Escape = 0x1B,
    char_LeftArrow = 0x1C,
    char_RightArrow = 0x1D,
    char_UpArrow = 0x1E,
    char_DownArrow = 0x1F,
    char_Space = 0x20,
    char_Period = 0x2E,
    char_FwdDelete = 0x7F
};

// Virtual key codes (the second byte of a key event's message) of the keys whose place on
// the keyboard matters rather than their character.
enum : std::uint8_t
{
    vkey_A = 0x00,
    vkey_Return = 0x24,
    vkey_Tab = 0x30,
    vkey_Space = 0x31,
    vkey_Backspace = 0x33,
    vkey_Escape = 0x35,
    vkey_Period = 0x2F,
    vkey_Enter = 0x4C,
    vkey_F5 = 0x60,
    vkey_F6 = 0x61,
    vkey_F7 = 0x62,
    vkey_F3 = 0x63,
    vkey_F8 = 0x64,
    vkey_F9 = 0x65,
    vkey_F11 = 0x67,
    vkey_F13 = 0x69,
    vkey_F14 = 0x6B,
    vkey_F10 = 0x6D,
    vkey_F12 = 0x6F,
    vkey_F15 = 0x71,
    vkey_Help = 0x72,
    vkey_Home = 0x73,
    vkey_PageUp = 0x74,
    vkey_FwdDelete = 0x75,
    vkey_F4 = 0x76,
    vkey_End = 0x77,
    vkey_F2 = 0x78,
    vkey_PageDown = 0x79,
    vkey_F1 = 0x7A,
    vkey_LeftArrow = 0x7B,
    vkey_RightArrow = 0x7C,
    vkey_DownArrow = 0x7D,
    vkey_UpArrow = 0x7E
};

// Further modifier bit: the mouse button is up (set in the modifiers of events while it is).
inline constexpr std::uint16_t btnState = 0x0080;

inline std::uint8_t CharCodeOf(const EventRecord& event)
{
    return std::uint8_t(event.message & charCodeMask);
}

inline std::uint8_t KeyCodeOf(const EventRecord& event)
{
    return std::uint8_t((event.message & keyCodeMask) >> 8);
}

// Escape with neither Command, Option nor Control held (Shift may be): the key that cancels
// what is under way.
inline bool IsPlainEscape(const EventRecord& event)
{
    return CharCodeOf(event) == char_Escape && (event.modifiers & (cmdKey | optionKey | controlKey)) == 0;
}

// A key event with the given key code, character code and modifiers.
inline EventRecord MakeKeyEvent(std::uint8_t keyCode, std::uint8_t charCode, std::uint16_t modifiers,
                                std::uint32_t when, std::uint16_t what = keyDown)
{
    EventRecord event;
    event.what = what;
    event.message = (std::uint32_t(keyCode) << 8) | charCode;
    event.modifiers = modifiers;
    event.when = when;
    return event;
}
