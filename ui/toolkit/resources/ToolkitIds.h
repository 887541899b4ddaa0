#pragma once

#include "foundation/VKUStr/STextKey.h"

// The toolkit's texts of the shared list (string list 300). The canvas and the program use
// these names for the same items; no other file names their numbers again.

// The title of an alert about an unexpected failure, and an address that could not be opened
// (only web pages open).
inline constexpr STextKey txt_SomethingWentWrongTitle = ProgramText(2);
inline constexpr STextKey txt_AddressNotOpenedText = ProgramText(154);

// The cursor display's size read-out: width, height (doubles), the unit's short name.
inline constexpr STextKey txt_CursorSizeFormat = ProgramText(303);

// The about pane's fixed line.
inline constexpr STextKey txt_AboutFixedLine = ProgramText(213);

// The rotation pop-up's label ("%d Degrees").
inline constexpr STextKey txt_RotateDegreesLabel = ProgramText(304);

// Every text named above, for the test that checks each against the language files and
// that no item has two names.
inline constexpr STextKey kToolkitTextKeys[] = {txt_SomethingWentWrongTitle, txt_AddressNotOpenedText,
                                                txt_CursorSizeFormat, txt_AboutFixedLine, txt_RotateDegreesLabel};
