#pragma once

#include "platform/system/MacTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CCountedCIG;
class CStock;
class CWorksheet;

// The part list of a worksheet: which library pieces it needs, how many of each and at what
// price, either all of them or only what the user's stock lacks, written as tab-separated
// text to a file or the clipboard.
class CPartlist
{
public:
    // Only what the stock lacks; any other mode lists every piece.
    static constexpr int kOnlyRequired = 2;
    static constexpr int kAllParts = 1;

    // Mode kOnlyRequired, then Rebuild.
    CPartlist(CWorksheet* worksheet, CStock* stock);
    virtual ~CPartlist();
    CPartlist(const CPartlist&) = delete;
    CPartlist& operator=(const CPartlist&) = delete;

    // The rows become copies of the worksheet's usage list, less what the stock covers in
    // mode kOnlyRequired. A row without a maker of its own ("-" or nothing) names the maker
    // its library's header names, as a library made in Kitbench keeps it.
    void Rebuild();
    void SetMode(int mode);
    int GetMode() const { return mMode; }

    // The rows (owned by the part list), ordered by product number.
    const std::vector<CCountedCIG*>& GetRows() const { return mRows; }
    int GetCount() const { return static_cast<int>(mRows.size()); }
    SInt32 GetSumOfAllElements() const;
    // Price x count summed over the rows, in cents (wide: many expensive pieces overflow 32 bits).
    std::int64_t GetTotalPrice() const;
    // The total in the first row's currency; empty without rows.
    std::string GetTotalPriceText() const;

    // The lines of the exported text (Mac Roman, each ending in a line feed): the header, one
    // line per row (numbered from "000" when asked), the total and the program's version.
    void GetAsStringList(std::vector<std::string>& out, bool numbered) const;

    // Asks for a file (the worksheet's name and the part-list word) and writes the list
    // there. False when there are no rows (after an alert), or the user cancelled, or the
    // file could not be written.
    bool ExportToFile(bool numbered);
    // The text (UTF-8) safely into the file: a failed write reports and leaves an existing
    // file as it was. False then.
    bool WriteToFile(const std::filesystem::path& file, bool numbered) const;
    // The text replaces the clipboard's contents. False when there are no rows (after an alert).
    bool ExportToClipboard(bool numbered) const;

    // The name the file dialog proposes (Mac Roman).
    std::string DefaultExportFileName() const;

private:
    bool ReportEmpty() const;

    CWorksheet* mWorksheet;
    CStock* mStock;
    std::vector<CCountedCIG*> mRows;
    int mMode = kOnlyRequired;
};
