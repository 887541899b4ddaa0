#pragma once

#include "platform/framework/FrameworkEvents.h"

#include <functional>

// What an edit field does with a key: takes it as input, edits with it (the editing keys:
// Backspace, Delete, arrows, Home, End), refuses it with a beep, or passes it up the
// chain of command (Return, Enter, Tab, Escape, command keys).
enum class EKeyStatus
{
    Input,
    Edit,
    Reject,
    PassUp
};

using TKeyFilter = std::function<EKeyStatus(const EventRecord& keyEvent)>;

// The class library's key filters. The character is the key event's Mac Roman character.
class UKeyFilters
{
public:
    // Editing keys edit; command keys and the navigation keys (Return, Enter, Tab, Escape,
    // Page Up and Down, F-keys, Help) pass up; every other character is input.
    static EKeyStatus PrintingCharField(const EventRecord& keyEvent);
    // As PrintingCharField, with only the digits as input.
    static EKeyStatus IntegerField(const EventRecord& keyEvent);
    // Digits and a minus sign.
    static EKeyStatus NegativeIntegerField(const EventRecord& keyEvent);
    // Letters and digits.
    static EKeyStatus AlphaNumericField(const EventRecord& keyEvent);

    // The keys every filter treats alike: PassUp, Edit, or Input for a printing character
    // (the filter then decides on the character).
    static EKeyStatus ClassifyKey(const EventRecord& keyEvent);
};

enum class EKeyFilterKind
{
    PrintingChar,
    Integer,
    NegativeInteger,
    AlphaNumeric
};
