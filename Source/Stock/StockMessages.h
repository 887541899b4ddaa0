#pragma once

// The items of string list 300 that the stock, its exchange formats and its panel show.
enum
{
    kStockMessages = 300,

    kStockFileWriteFailedText = 164, // the file could not be written
    kStockStatusText = 171,          // "%d pieces of %d products" (pieces, entries)
    kStockChooseFilePrompt = 314,    // choosing a stock file; also the title of a refused choice
    kStockExportDefaultName = 315,
    kStockNoSelectionTitle = 316,
    kStockNoSelectionText = 317,
    kStockTextFormatName = 318,
    kStockMacMoveFormatName = 319,
    kStockTextHeader = 320, // the header line of the text format; ends in a carriage return
    kStockExportFailedTitle = 321,
    kStockClearTitle = 322,
    kStockClearText = 323,
    kStockImportPrompt = 324,
    kStockUnknownFormatTitle = 325,
    kStockUnknownFormatText = 326,
    kStockImportedTitle = 327,
    kStockImportedText = 328, // number of items, format name
    kStockNothingImportedTitle = 329,
    kStockNothingImportedText = 330,
    kStockNotAStockFileText = 332,

    kStockDamagedTitle = 1161,
    kStockDamagedText = 1162, // file, number of items read
    kStockBackupTitle = 1163,
    kStockBackupText = 1164, // the backup's path
    kStockNotSavedTitle = 1165,
    kStockNotSavedText = 1166,     // file, why
    kStockBackupFailedText = 1167, // file, why
    kStockLinesRejectedTitle = 1168,
    kStockLinesRejectedText = 1169, // number of lines, file, the first rejected lines and why
    kStockNotThreeFieldsText = 1170,
};
