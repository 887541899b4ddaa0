#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CStock;
class CStockLibraries;

// Reads the stock's two exchange formats (see CStockExporter) into the stock. The preference
// QVStockImportAction decides whether an import replaces the stock (1, the default) or adds
// to its counts; the stock is cleared only once the first row has been made from its
// library, so an import that yields nothing leaves the stock as it was.
// Rows that cannot be imported are summed up in one message at the end.
class CStockImporter
{
public:
    enum EFormat
    {
        kUnknownFormat,
        kTextFormat,
        kMacMoveFormat
    };

    explicit CStockImporter(CStock* stock);
    virtual ~CStockImporter();
    CStockImporter(const CStockImporter&) = delete;
    CStockImporter& operator=(const CStockImporter&) = delete;

    // The format by the file's first line (of any length): the Mac-MoVe root element, else a
    // tab for the text format.
    static EFormat SniffFormat(const std::filesystem::path& file);

    // Each returns the number of imported rows. Mac-MoVe rows name the product number
    // ("Artikelnummer" or "Itemnumber"), the manufacturer ("Hersteller" or "Maker") and the
    // count ("Anzahl", else "Number"); the library is the one that holds the product number,
    // those of the manufacturer searched first. Rows without a library are passed over.
    int ImportFromMacMove(const std::filesystem::path& file);
    // Lines of product number, library and count separated by tabs (empty fields are
    // dropped, so a run of tabs separates as one); the header line is passed over.
    int ImportTextLines(const std::filesystem::path& file);

private:
    // Clears the stock before the first added row when the import replaces it.
    void BeginRow();
    // Adds a row of the library piece; otherwise notes why not.
    bool ImportRow(CStockLibraries& libraries, const std::string& library, const std::string& productNr, int count,
                   int line);
    void Reject(int line, const std::string& why);
    void ReportRejected(const std::filesystem::path& file) const;

    CStock* mStock;
    bool mCleared = false;
    int mRejectedCount = 0;
    std::vector<std::string> mRejected;
};
