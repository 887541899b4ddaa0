#pragma once

// The program-wide printing-in-progress flag: set by the print command for the length of a
// job, so that drawing code can tell a page from the screen. Main thread only.
namespace UPrintingFlag
{
bool IsPrinting();
void SetPrinting(bool printing);
} // namespace UPrintingFlag
