#pragma once

#include "Source/TrackLibraries/CRailSet.h"
#include "platform/system/MacTypes.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One library the program offers.
struct tRSDiskEntry
{
    // The stored size of a name, terminating NUL included.
    static constexpr std::size_t kNameSize = 256;

    // The file name (Mac Roman), with '*' appended while another library already uses it.
    std::string name;
    // From the library's header; a library's defaults when the header cannot be read.
    tModelScale modelScale = kDefaultModelScale;
    tRailSetContentType contentType = kRSContentTracks;
    std::filesystem::path file;
};

// The libraries the program offers: the library files of the folder "Railsets" in the
// bundle folder and its sub-folders, scanned once, plus those the user adds from elsewhere.
// Library files are recognised by their contents (the magic "RSet"), not by their names;
// each folder is visited in the order of its item names, and a folder reached again through
// a symbolic link is not scanned twice. Entries are never removed, and pointers to them stay
// valid until the program's objects end (StProgramObjects).
class CRailsetFolder
{
public:
    // The one list, found and scanned on first use; null once the program's objects have
    // ended (StProgramObjects).
    static CRailsetFolder* Instance();
    // The program's end and tests: forgets the list; a next Instance() looks for the folder
    // and scans it again.
    static void ResetInstance();
    // The start-up check: true when the program can go on; false when the folder is missing,
    // after the user was told (an alert, shown once, when the list was made).
    static bool CheckRailsetsFolderAtStartUp();
    virtual ~CRailsetFolder();

    bool IsFolderFound() const { return mFolderFound; }

    // The folder named exactly "Railsets" in the bundle folder; false when there is none.
    bool GetRailsetsFolderFSRef(std::filesystem::path& folder) const;
    // Lists the library files of the folder and its sub-folders; 0, or the error of the first
    // listing that failed (what was listed stays).
    OSErr ScanRailsetsFolderContents(const std::filesystem::path& folder);
    // True when the same file is listed already (after an alert; the caller drops it).
    // Otherwise the name is made unique among the entries by appending '*' (each time after
    // an alert), within the stored size of names, and the result is false.
    bool TestMakeUniqueName(const std::filesystem::path& file, std::string& name);
    // Appends an entry with the library's scale and content type, read from its header.
    tRSDiskEntry* BufferLibrary(const std::filesystem::path& file, const std::string& name);
    // Lets the user add a library file from anywhere; the new entry, or null when the user
    // cancelled or the file was refused.
    tRSDiskEntry* LoadExternalRailset();

    // The first entry of that name (byte for byte), or null.
    const tRSDiskEntry* GetRailsetEntry(const std::string& name) const;
    // The entries of exactly that scale and content type, in list order; their number.
    int GetRailsetEntries(std::vector<const tRSDiskEntry*>& out, tModelScale scale,
                          tRailSetContentType contentType) const;
    // A new library on the file of that entry, not read yet; null without such an entry.
    std::unique_ptr<CRailSet> GetRailset(const std::string& name) const;
    bool ContainsRailset(const std::string& name) const;
    // The name of a library holding the product number: first among the libraries of that
    // manufacturer, then among all. False when none holds it.
    bool FindLibraryForElement(const std::string& manufacturer, const std::string& productNumber,
                               std::string& name) const;
    const std::deque<tRSDiskEntry>& GetEntries() const { return mEntries; }

private:
    using FolderID = std::pair<std::uintmax_t, std::uintmax_t>;

    CRailsetFolder();
    OSErr ScanFolder(const std::filesystem::path& folder, std::set<FolderID>& visited);

    std::deque<tRSDiskEntry> mEntries;
    bool mFolderFound = false;
};
