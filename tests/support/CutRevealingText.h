#pragma once

// A text for checking that a field, or a file, keeps all of what it is given: the letters A to
// Z over and over, no two neighbours alike, so that a cut anywhere shows.
#include <cstddef>
#include <string>

// With lines, every 60th character is a carriage return (a line break of a multi-line field).
inline std::string CutRevealingText(std::size_t length, bool lines = false)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += lines && i % 60 == 59 ? '\r' : char('A' + i % 26);
    }
    return text;
}
