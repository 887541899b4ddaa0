#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CCountedCIG;
class CStock;

// Writes the stock in one of its two exchange formats: the XML list of the inventory program
// Mac-MoVe ("Mac-MoVe", "Liste", one "Zeile" per row) and a tab-separated text (a header line,
// then product number, library and count per line). Files are UTF-8 and written through a
// temporary file, so a failed export leaves an existing file as it was.
class CStockExporter
{
public:
    enum
    {
        kWholeStock = 1,
        kRemainingStock = 2
    };

    // Exports the whole stock.
    explicit CStockExporter(CStock* stock);
    virtual ~CStockExporter();
    CStockExporter(const CStockExporter&) = delete;
    CStockExporter& operator=(const CStockExporter&) = delete;

    // Exports what remains of the stock after the used rows (a worksheet's usage list); the
    // rows are copied.
    void SetRemainingAfter(const std::vector<CCountedCIG*>& used);
    int GetMode() const { return mMode; }

    // The rows to export, shared: they belong to the stock or to this exporter.
    void GetStockElements(std::vector<CCountedCIG*>& rows);
    // False, after telling the user, when the file could not be written.
    bool ExportToMacMove(const std::filesystem::path& file);
    // The lines of the text format, Mac Roman, each ending in a line feed.
    void StockToStringList(std::vector<std::string>& lines);
    // Writes the text format to the file, given the extension "csv" unless it has it (file
    // is updated). False, after telling the user, when the file could not be written.
    bool ExportToTextFile(std::filesystem::path& file);

private:
    CStock* mStock;
    int mMode = kWholeStock;
    std::vector<std::unique_ptr<CCountedCIG>> mUsed;
    std::vector<std::unique_ptr<CCountedCIG>> mRemaining;
};
