#pragma once

#include <string>
#include <vector>

class CCountedCIG;
class CWorksheet;

// Brings the catalogue pieces of a worksheet up to date from their track libraries (looked up
// by library name; a piece by its product number). Generic elements, and pieces whose library
// or library element is gone, stay as they are.
class USyncWSElements
{
public:
    // The name of the log of pieces a price synchronisation did not find.
    static constexpr const char* kErrorLogName = "Price Synchronization Errors.log";

    // Mid-rail flag, description, manufacturer, availability and the library's trackbed width
    // from the library element; the element keeps its place on the worksheet.
    static void SyncWSElementsWithLib(CWorksheet* worksheet);
    // Every catalogue piece takes the prefix of the library element of the first usage row of
    // its product number.
    static void SyncPrefixesWithLib(CWorksheet* worksheet);
    // The rows take their library's prices (a price of 0 only when QVSkipEmptyForRSSync is
    // off), the user is told how many changed, and the rows whose library or element is
    // missing are written to the log. The number of rows updated.
    static int SyncPricesWithLib(const std::vector<CCountedCIG*>& rows);
    // The lines (Mac Roman, each ending in a line feed) into the log in the program's
    // Application Support folder, replacing it safely. False after a report.
    static bool WriteErrorLog(const std::vector<std::string>& lines);
};
