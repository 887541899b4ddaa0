#pragma once

#include <cstdint>

// A text of the language resources named by its list and item together, so that a call
// site cannot pair an item with the wrong list.
struct STextKey
{
    std::int16_t list;
    std::int16_t item;

    // The item offset further on in the same list: one of a run of texts picked by an index.
    constexpr STextKey Plus(int offset) const { return STextKey{list, std::int16_t(item + offset)}; }
};

// The program's shared string list: messages, alerts, status and label texts of every
// layer. It lives beside the string reader because the model, the toolkit, the canvas and
// the program all read it.
inline constexpr std::int16_t kProgramTexts = 300;

// The toolkit's list: the names of currencies and length units, and the alerts of number
// fields.
inline constexpr std::int16_t kToolkitTexts = 10001;

// An item of the shared list.
constexpr STextKey ProgramText(std::int16_t item)
{
    return STextKey{kProgramTexts, item};
}
