#pragma once

#include "foundation/VKUStr/STextKey.h"

#include <cstdint>

// The printout's layout and the texts of printing (string list 300).
namespace PrintingIds
{
// The printout's layout (its print view and footline are CQVPrintout's panes).
inline constexpr std::int32_t kPrintoutLayout = 800;

// Page setup and print alerts: title, text.
inline constexpr STextKey kNoPrinterTitle = ProgramText(119);
inline constexpr STextKey kNoPrinterText = ProgramText(120);
inline constexpr STextKey kPrintingImpossibleTitle = ProgramText(121);
inline constexpr STextKey kPrintingImpossibleText = ProgramText(122);
inline constexpr STextKey kPrintingSystemError = ProgramText(123);
inline constexpr STextKey kPrintErrorTitle = ProgramText(124);
inline constexpr STextKey kPagesNotPrinted = ProgramText(128);
// The paper set up that the printer cannot print on, with its width and height in mm.
inline constexpr STextKey kPaperNotTaken = ProgramText(126);
// The status texts of a print run: cancelled; pages printed, with their number; one page.
inline constexpr STextKey kPrintCancelled = ProgramText(125);
inline constexpr STextKey kPagesPrinted = ProgramText(129);
inline constexpr STextKey kOnePagePrinted = ProgramText(1507);
// The footline: row and column of a page; the bold labels before the layout's name and the page.
inline constexpr STextKey kFootlineRowColumn = ProgramText(130);
inline constexpr STextKey kFootlineLayoutLabel = ProgramText(209);
inline constexpr STextKey kFootlinePageLabel = ProgramText(210);

// Every text and window named above, for the test that checks each against the resources.
inline constexpr STextKey kTexts[] = {
    kNoPrinterTitle,    kNoPrinterText,       kPrintingImpossibleTitle, kPrintingImpossibleText, kPrintingSystemError,
    kPrintErrorTitle,   kPagesNotPrinted,     kPaperNotTaken,           kPrintCancelled,         kPagesPrinted,
    kFootlineRowColumn, kFootlineLayoutLabel, kFootlinePageLabel,       kOnePagePrinted};
inline constexpr std::int32_t kWindows[] = {kPrintoutLayout};
} // namespace PrintingIds
