#pragma once

#include <cstdint>

// A text of the language resources named by its list and item together, so that a call
// site cannot pair an item with the wrong list.
struct STextKey
{
    std::int16_t list;
    std::int16_t item;
};

// The program's shared string list: messages, alerts, status and label texts of every
// layer. It lives beside the string reader because the model, the toolkit, the canvas and
// the program all read it.
inline constexpr std::int16_t kProgramTexts = 300;

// An item of the shared list.
constexpr STextKey ProgramText(std::int16_t item)
{
    return STextKey{kProgramTexts, item};
}
