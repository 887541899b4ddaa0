#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Item lookup in the numbered string lists of the language file, for the class library's
// own texts (the undo menu item). The resource layer installs the real lookup; until
// then every item reads as the empty text.
class UIndString
{
public:
    using Lookup = std::function<std::string(std::int16_t listID, std::int16_t index)>;

    // Item index (from 1) of string list listID, Mac Roman bytes; empty when missing.
    static std::string Get(std::int16_t listID, std::int16_t index);
    // An empty lookup restores the default.
    static void Install(Lookup lookup);
};
