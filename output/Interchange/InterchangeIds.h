#pragma once

#include "foundation/VKUStr/STextKey.h"

// The texts of the two interchange-file exports (string list 300).
namespace InterchangeIds
{
// The title of the alert that closes the version-1 export.
inline constexpr STextKey kExportedTitle = ProgramText(353);
// The status line after the version-2 file was written (its path).
inline constexpr STextKey kWrittenStatus = ProgramText(380);
// A file of a name the export decided on exists already: title, text (its name) and buttons.
inline constexpr STextKey kReplaceTitle = ProgramText(1270);
inline constexpr STextKey kReplaceText = ProgramText(1271);
inline constexpr STextKey kReplaceButton = ProgramText(1272);
inline constexpr STextKey kCancelButton = ProgramText(1273);
// A write that failed: title; the interchange file, the layout picture (path and reason).
inline constexpr STextKey kNotWrittenTitle = ProgramText(1274);
inline constexpr STextKey kFileNotWrittenText = ProgramText(1275);
inline constexpr STextKey kPictureNotWrittenText = ProgramText(1276);
// The layout picture could not be drawn (the most pixels a side).
inline constexpr STextKey kPictureNotDrawnText = ProgramText(1277);
// A folder has the name a file of the export would take (its path).
inline constexpr STextKey kFolderInTheWayText = ProgramText(1463);
// Every text named above, for the test that checks each against the language files and
// that no item has two names.
inline constexpr STextKey kTexts[] = {
    kExportedTitle, kWrittenStatus,   kReplaceTitle,       kReplaceText,           kReplaceButton,
    kCancelButton,  kNotWrittenTitle, kFileNotWrittenText, kPictureNotWrittenText, kPictureNotDrawnText,
    kFolderInTheWayText};
} // namespace InterchangeIds
