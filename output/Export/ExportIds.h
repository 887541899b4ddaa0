#pragma once

#include "foundation/VKUStr/STextKey.h"

// The texts of the image export (string list 300).
namespace ExportIds
{
// The alerts' title and texts: the file could not be made (its path and why), no memory for
// the image, no image made, not drawn, not written (its path and why), too large.
inline constexpr STextKey kAlertTitle = ProgramText(145);
inline constexpr STextKey kCannotWriteText = ProgramText(146);
inline constexpr STextKey kNoMemoryText = ProgramText(147);
inline constexpr STextKey kNoImageText = ProgramText(148);
inline constexpr STextKey kRenderFailedText = ProgramText(149);
inline constexpr STextKey kExportFailedText = ProgramText(150);
inline constexpr STextKey kTooLargeText = ProgramText(151);
// The first of the formats' names in the save dialog's format menu, in the menu's order.
inline constexpr STextKey kFirstFormatName = ProgramText(333);

// Every text named above, for the test that checks each against the resources.
inline constexpr STextKey kTexts[] = {kAlertTitle,     kCannotWriteText, kNoMemoryText,  kNoImageText,
                                      kRenderFailedText, kExportFailedText, kTooLargeText, kFirstFormatName};
} // namespace ExportIds
