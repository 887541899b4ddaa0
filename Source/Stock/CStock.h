#pragma once

#include "platform/system/MacTypes.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CCountedCIG;
class CCompositeItemGeometry;
class CStockLibraries;

// The user's stock of track pieces: how many of which product number of which track library
// the user owns, kept in one XML file ("Quorvel_Stock", one "StockItem" per entry with
// "ProductNr", "Railset" and "Count"). Each entry is a deep copy of its library's element
// with the count owned. Library names and product numbers are Mac Roman; file names UTF-8.
//
// Items of a library that is missing from the libraries folder or cannot be read are kept
// aside as they were read and written back with the stock, so a library that is away for a
// while loses none of its stock. A stock file that cannot be read completely is copied aside
// before it is first overwritten.
class CStock
{
public:
    // Library name, then product number: no pair of names can collide in it.
    using tKey = std::pair<std::string, std::string>;

    // The stock, made on first use; null once the program's objects have ended
    // (StProgramObjects).
    static CStock* Instance();
    // The program's end and tests: deletes the stock; a next Instance() starts afresh.
    static void DeleteInstance();

    CStock();
    virtual ~CStock();
    CStock(const CStock&) = delete;
    CStock& operator=(const CStock&) = delete;

    // The file name made absolute: a name that does not begin with '/' names a file in the
    // program's Application Support folder (created when missing; failing that is fatal).
    void LocalFileToAbsolutePath();
    std::string GetAbsoluteFilename();

    // Stores a given name first, then loads the stock from the file (absolute or not). An
    // empty name shows an internal-error alert and loads nothing.
    bool Load(const std::optional<std::string>& fileName = std::nullopt);
    // Writes the stock to its file; false, after telling the user, when that failed (the file
    // is then as it was).
    bool Save();
    // Writes the document through a temporary file renamed over the path. False, after
    // telling the user, when the file could not be written or a damaged file read from the
    // path could not be kept aside first.
    bool SaveToFile(const std::filesystem::path& path);
    // Empties the stock and reads the file. False when the file is missing, cannot be read, is
    // not a stock file, holds no items or has a damaged item (the items before it stay).
    bool LoadFromFile(const std::filesystem::path& path);

    // A new entry copied from the element of that product number in the library, with the
    // count; null after an internal-error alert when the library is not listed, cannot be
    // read or lacks the product number. The second form reads through the caller's libraries,
    // and puts the message into failure instead of showing it when failure is given.
    static std::unique_ptr<CCountedCIG> CreateCountedCIG(const std::string& library, const std::string& productNr,
                                                         SInt32 count);
    static std::unique_ptr<CCountedCIG> CreateCountedCIG(CStockLibraries& libraries, const std::string& library,
                                                         const std::string& productNr, SInt32 count,
                                                         std::string* failure = nullptr);

    CCountedCIG* FindElement(const std::string& library, const std::string& productNr) const;
    // With an entry of the same library piece, its count grows by the element's, the caller
    // keeps the element and the result is 0; otherwise the stock takes the element (element
    // becomes null) and the result is 1.
    int AddElement(std::unique_ptr<CCountedCIG>& element);
    // Takes the entry of the element's library piece out of the stock and hands it over
    // (null when there is none).
    std::unique_ptr<CCountedCIG> RemoveElement(const CCompositeItemGeometry* element);
    // Deletes every entry, the items kept aside too.
    void ClearStock();
    // Deletes the entries whose count is below 1; returns their number.
    int RemoveZeroCountElements();
    // The entries in key order (shared: the stock keeps them); returns their number.
    int GetElements(std::vector<CCountedCIG*>& rows) const;
    int GetSumOfElementTypes() const;
    SInt32 GetSumOfAllElements() const;

    // The items kept aside because their library is missing or cannot be read, with their
    // counts, in key order.
    const std::map<tKey, SInt32>& GetKeptItems() const { return mKeptItems; }

private:
    // The file's outcome for the damaged-file rule.
    enum class EFileState
    {
        kRead,   // read, or nothing there to lose
        kDamaged // there, but not read completely
    };
    EFileState ReadItems(const std::filesystem::path& path, bool& result);
    void NoteDamagedFile(const std::filesystem::path& path);
    bool KeepDamagedFileAside(const std::filesystem::path& path);

    std::string mFileName;
    std::map<tKey, std::unique_ptr<CCountedCIG>> mEntries;
    std::map<tKey, SInt32> mKeptItems;
    // A stock file read from here was damaged: it is copied aside before it is overwritten.
    std::filesystem::path mDamagedFile;
};
