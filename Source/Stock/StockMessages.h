#pragma once

#include "foundation/VKUStr/STextKey.h"

// The texts that the stock, its exchange formats and its panel show.
inline constexpr STextKey kStockFileWriteFailedText = ProgramText(164); // the file could not be written
inline constexpr STextKey kStockStatusText = ProgramText(171);          // "%d pieces of %d products" (pieces, entries)
// The same of one piece, of one product, of one piece of one product.
inline constexpr STextKey kStockStatusOnePieceText = ProgramText(1510);
inline constexpr STextKey kStockStatusOneProductText = ProgramText(1511);
inline constexpr STextKey kStockStatusOneEachText = ProgramText(1512);
// Choosing a stock file; also the title of a refused choice.
inline constexpr STextKey kStockChooseFilePrompt = ProgramText(314);
inline constexpr STextKey kStockExportDefaultName = ProgramText(315);
inline constexpr STextKey kStockNoSelectionTitle = ProgramText(316);
inline constexpr STextKey kStockNoSelectionText = ProgramText(317);
inline constexpr STextKey kStockTextFormatName = ProgramText(318);
inline constexpr STextKey kStockMacMoveFormatName = ProgramText(319);
// The header line of the text format; ends in a carriage return.
inline constexpr STextKey kStockTextHeader = ProgramText(320);
inline constexpr STextKey kStockExportFailedTitle = ProgramText(321);
inline constexpr STextKey kStockClearTitle = ProgramText(322);
inline constexpr STextKey kStockClearText = ProgramText(323);
inline constexpr STextKey kStockImportPrompt = ProgramText(324);
inline constexpr STextKey kStockUnknownFormatTitle = ProgramText(325);
inline constexpr STextKey kStockUnknownFormatText = ProgramText(326);
inline constexpr STextKey kStockImportedTitle = ProgramText(327);
inline constexpr STextKey kStockImportedText = ProgramText(328); // number of items, format name
inline constexpr STextKey kStockOneImportedText = ProgramText(1488);
inline constexpr STextKey kStockNothingImportedTitle = ProgramText(329);
inline constexpr STextKey kStockNothingImportedText = ProgramText(330);
inline constexpr STextKey kStockNotAStockFileText = ProgramText(332);
inline constexpr STextKey kStockDamagedTitle = ProgramText(1161);
inline constexpr STextKey kStockDamagedText = ProgramText(1162); // file, number of items read
inline constexpr STextKey kStockDamagedOneReadText = ProgramText(1491);
inline constexpr STextKey kStockBackupTitle = ProgramText(1163);
inline constexpr STextKey kStockBackupText = ProgramText(1164); // the backup's path
inline constexpr STextKey kStockNotSavedTitle = ProgramText(1165);
inline constexpr STextKey kStockNotSavedText = ProgramText(1166);     // file, why
inline constexpr STextKey kStockBackupFailedText = ProgramText(1167); // file, why
inline constexpr STextKey kStockLinesRejectedTitle = ProgramText(1168);
// Number of lines, file, the first rejected lines and why.
inline constexpr STextKey kStockLinesRejectedText = ProgramText(1169);
inline constexpr STextKey kStockOneLineRejectedText = ProgramText(1492);
inline constexpr STextKey kStockNotThreeFieldsText = ProgramText(1170);

// The part list's text: empty list, file, header, total and version lines.
inline constexpr STextKey kStockPartlistEmptyText = ProgramText(157);
inline constexpr STextKey kStockPartlistFileWord = ProgramText(158);
inline constexpr STextKey kStockPartlistExportTitle = ProgramText(163);
inline constexpr STextKey kStockPartlistHeaderFormat = ProgramText(165);
inline constexpr STextKey kStockPartlistTotalFormat = ProgramText(166);
inline constexpr STextKey kStockPartlistTotalOnePieceFormat = ProgramText(1482);
inline constexpr STextKey kStockPartlistVersionFormat = ProgramText(167);

// Every text named above, for the test that checks each against the language files and
// that no item has two names.
inline constexpr STextKey kStockTexts[] = {kStockFileWriteFailedText,
                                           kStockStatusText,
                                           kStockChooseFilePrompt,
                                           kStockExportDefaultName,
                                           kStockNoSelectionTitle,
                                           kStockNoSelectionText,
                                           kStockTextFormatName,
                                           kStockMacMoveFormatName,
                                           kStockTextHeader,
                                           kStockExportFailedTitle,
                                           kStockClearTitle,
                                           kStockClearText,
                                           kStockImportPrompt,
                                           kStockUnknownFormatTitle,
                                           kStockUnknownFormatText,
                                           kStockImportedTitle,
                                           kStockImportedText,
                                           kStockNothingImportedTitle,
                                           kStockNothingImportedText,
                                           kStockNotAStockFileText,
                                           kStockDamagedTitle,
                                           kStockDamagedText,
                                           kStockBackupTitle,
                                           kStockBackupText,
                                           kStockNotSavedTitle,
                                           kStockNotSavedText,
                                           kStockBackupFailedText,
                                           kStockLinesRejectedTitle,
                                           kStockLinesRejectedText,
                                           kStockNotThreeFieldsText,
                                           kStockPartlistEmptyText,
                                           kStockPartlistFileWord,
                                           kStockPartlistExportTitle,
                                           kStockPartlistHeaderFormat,
                                           kStockPartlistTotalFormat,
                                           kStockPartlistVersionFormat,
                                           kStockStatusOnePieceText,
                                           kStockStatusOneProductText,
                                           kStockStatusOneEachText,
                                           kStockOneImportedText,
                                           kStockDamagedOneReadText,
                                           kStockOneLineRejectedText,
                                           kStockPartlistTotalOnePieceFormat};
