/*
 * Builds and serves the list of track libraries on disk. The first call of Instance() constructs
 * the folder object, which looks for "Railsets" in the bundle's location and walks it recursively.
 * Every library file found goes through TestMakeUniqueName, which settles its name or rejects it,
 * and then BufferLibrary, which appends it to mEntries. LoadExternalRailset sends a file chosen by
 * the user down the same path. The look-ups work on mEntries alone, except FindLibraryForElement,
 * which opens the listed files.
 */
#include "Source/TrackLibraries/CRailsetFolder.h"

#include "Source/Layouts/LayoutIds.h"
#include "Source/TrackLibraries/URailsetQueries.h"
#include "Source/Utilities/StProgramObjects.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/FSFolders.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IFileChooser.h"

#include <sys/stat.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kFolderName = "Railsets";
constexpr const char* kNotLocated = "-- Unable to locate the 'Railsets' folder!";

std::unique_ptr<CRailsetFolder>& Slot()
{
    static TNeverDestroyed<std::unique_ptr<CRailsetFolder>> instance;
    return *instance;
}

std::string NotLocated(const char* call)
{
    return std::string(call) + " failed " + kNotLocated;
}

// The folder's items by name; when they cannot be listed, a minor error of the caller's.
OSErr ListItems(const fs::path& folder, std::vector<fs::path>& items, const char* function)
{
    bool changed = false;
    const OSErr error = FSGetFolderItemRefs(folder, items, changed);
    if (error) {
        CErr::MinorError(error, function, NotLocated("FSGetDirectoryItems()").c_str());
    }
    return error;
}

bool IsSameFile(const fs::path& a, const fs::path& b)
{
    // equivalent() asks the file system, so two paths that reach one file through a link count as
    // the same. It fails when a file cannot be examined; then the normalised absolute paths are
    // compared, where "/a/./b" equals "/a/c/../b".
    std::error_code error;
    const bool same = fs::equivalent(a, b, error);
    if (!error) {
        return same;
    }
    return fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal();
}

// The name with one more '*', within the stored size of names: at the edge the last
// character before the stars gives way, so that the name still changes. False when the
// name holds nothing but stars already.
bool AppendStar(std::string& name)
{
    // The size counts the terminating NUL, so a name holds at most kNameSize - 1 characters. At
    // that length a name ending in "ab" becomes one ending in "a*", then "**", with its length
    // unchanged. Each call thus adds a star or turns a character into one, which is why the
    // renaming loop must end.
    if (name.size() + 1 >= tRSDiskEntry::kNameSize) {
        const std::size_t last = name.find_last_not_of('*');
        if (last == std::string::npos) {
            return false;
        }
        name.erase(last, 1);
    }
    name += '*';
    return true;
}

// Device and inode number name a folder whatever path leads to it, since stat follows links. On
// failure id is not set and must not be used.
bool FolderIdentity(const fs::path& folder, std::pair<std::uintmax_t, std::uintmax_t>& id)
{
    struct stat info
    {
    };
    if (::stat(folder.c_str(), &info) != 0) {
        return false;
    }
    id = {static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino)};
    return true;
}
} // namespace

CRailsetFolder* CRailsetFolder::Instance()
{
    std::unique_ptr<CRailsetFolder>& instance = Slot();
    // The slot is filled only when the constructor has returned, so nothing called during the scan
    // may call Instance(): it would start a second construction. After ResetInstance the next call
    // scans afresh, and libraries added by LoadExternalRailset are gone from the list. Once the
    // program objects have ended nothing new is made and the result may be null.
    if (!instance && !StProgramObjects::HaveEnded()) {
        instance.reset(new CRailsetFolder());
        CErr::CheckNull(instance.get(), __PRETTY_FUNCTION__, "Failed to construct CRailsetFolder singleton member");
    }
    return instance.get();
}

void CRailsetFolder::ResetInstance()
{
    Slot().reset();
}

bool CRailsetFolder::CheckRailsetsFolderAtStartUp()
{
    return Instance()->IsFolderFound();
}

CRailsetFolder::CRailsetFolder() : mFolderFound(true)
{
    fs::path folder;
    if (GetRailsetsFolderFSRef(folder)) {
        // The scan's error is not kept: mFolderFound tells that the folder exists, not that all of
        // it could be read.
        ScanRailsetsFolderContents(folder);
    } else {
        mFolderFound = false;
        VKUAlerts::ShowAlertStr(kRailsetNoFolderTitle, kRailsetNoFolderText);
    }
}

CRailsetFolder::~CRailsetFolder() = default;

bool CRailsetFolder::GetRailsetsFolderFSRef(fs::path& folder) const
{
    fs::path bundle;
    if (!CQVBundle::Instance()->GetBundleLocation(bundle)) {
        CErr::MinorError(fnfErr, __PRETTY_FUNCTION__, NotLocated("FSGetParentRef()").c_str());
        return false;
    }
    std::vector<fs::path> items;
    if (ListItems(bundle, items, __PRETTY_FUNCTION__) != noErr) {
        return false;
    }
    // The name must match exactly, case included, whatever the file system's view of case.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        std::error_code error;
        // is_directory follows symbolic links, so a link of this name that leads to a folder is
        // accepted too.
        if (it->filename() == kFolderName && fs::is_directory(*it, error)) {
            folder = *it;
            return true;
        }
    }
    return false;
}

OSErr CRailsetFolder::ScanRailsetsFolderContents(const fs::path& folder)
{
    std::set<FolderID> visited;
    return ScanFolder(folder, visited);
}

OSErr CRailsetFolder::ScanFolder(const fs::path& folder, std::set<FolderID>& visited)
{
    // A symbolic link may lead back into the tree: every folder is scanned once at most.
    FolderID id;
    // A folder without an identity is not recorded as visited; it goes on to ListItems, which
    // reports its own failure.
    if (FolderIdentity(folder, id) && !visited.insert(id).second) {
        return noErr;
    }
    std::vector<fs::path> items;
    if (OSErr error = ListItems(folder, items, __PRETTY_FUNCTION__)) {
        return error;
    }
    for (const fs::path& item : items) {
        std::error_code error;
        const fs::file_status status = fs::status(item, error);
        if (error) {
            // A link to nothing, or a link to itself: passed over like a file that went away.
            if (status.type() == fs::file_type::not_found ||
                error == std::make_error_condition(std::errc::too_many_symbolic_link_levels)) {
                continue;
            }
            // Any other error ends the scan of this folder: its remaining items are not listed,
            // but the entries made so far stay.
            const OSErr code = VKUFiles::ErrorFromSystem(error);
            CErr::MinorError(code, __PRETTY_FUNCTION__, "FSpGetFInfo() reported an error");
            return code;
        }
        if (fs::is_directory(status)) {
            // The result is dropped on purpose of the walk: a subfolder that cannot be read costs
            // its own libraries, not those of its siblings.
            ScanFolder(item, visited);
            continue;
        }
        // The content decides, not the extension: a library file under any extension is listed.
        if (!fs::is_regular_file(status) || !CRailSet::IsLibraryFile(item)) {
            continue;
        }
        std::string name;
        VKUFiles::GetFileName(name, item);
        if (!TestMakeUniqueName(item, name)) {
            BufferLibrary(item, name);
        }
    }
    return noErr;
}

// True means that the file must not be listed: it is there already, or no free name could be made.
// False leaves in name one that fits the stored size and equals no entry. With "A*" and "A"
// listed, another file named "A" becomes "A*", meets the first entry on the new walk and ends as
// "A**". A file listed earlier as "A*" is recognised in the same way when it is opened again as
// "A".
bool CRailsetFolder::TestMakeUniqueName(const fs::path& file, std::string& name)
{
    if (name.size() >= tRSDiskEntry::kNameSize) {
        name.resize(tRSDiskEntry::kNameSize - 1);
    }
    // After each change the walk starts again: a name made longer may equal an entry that
    // was passed already.
    for (bool changed = true; changed;) {
        changed = false;
        for (const tRSDiskEntry& entry : mEntries) {
            if (entry.name != name) {
                continue;
            }
            if (IsSameFile(entry.file, file)) {
                VKUAlerts::ShowAlertStr(kRailsetListedTitle, kRailsetListedText, name.c_str());
                return true;
            }
            const std::string listed = name;
            if (!AppendStar(name)) {
                return true;
            }
            VKUAlerts::ShowAlertStr(kRailsetRenamedTitle, kRailsetRenamedText, listed.c_str(), name.c_str());
            changed = true;
            break;
        }
    }
    return false;
}

tRSDiskEntry* CRailsetFolder::BufferLibrary(const fs::path& file, const std::string& name)
{
    tRSDiskEntry entry;
    entry.name = name.substr(0, tRSDiskEntry::kNameSize - 1);
    entry.file = file;
    // Scale and content type are taken once here, so that GetRailsetEntries can filter without
    // opening files.
    URailsetQueries::GetModelScaleAndType(file, entry.modelScale, entry.contentType);
    mEntries.push_back(std::move(entry));
    return &mEntries.back();
}

tRSDiskEntry* CRailsetFolder::LoadExternalRailset()
{
    const std::string prompt = MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kChooseRailsetPrompt));
    const std::optional<fs::path> chosen = FileChooser::Get().ChooseFileToOpen(prompt, {{"Railset", "rset"}});
    if (!chosen) {
        return nullptr;
    }
    if (!CRailSet::IsLibraryFile(*chosen)) {
        VKUAlerts::ShowInternalError("The file doesn't look like a Quorvel railset.");
        return nullptr;
    }
    std::string name;
    VKUFiles::GetFileName(name, *chosen);
    if (TestMakeUniqueName(*chosen, name)) {
        return nullptr;
    }
    return BufferLibrary(*chosen, name);
}

const tRSDiskEntry* CRailsetFolder::GetRailsetEntry(const std::string& name) const
{
    // Names are compared byte for byte with the listed name, so a library renamed to "A*" is not
    // found under its file name "A".
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const tRSDiskEntry& e) { return e.name == name; });
    return it == mEntries.end() ? nullptr : &*it;
}

int CRailsetFolder::GetRailsetEntries(std::vector<const tRSDiskEntry*>& out, tModelScale scale,
                                      tRailSetContentType contentType) const
{
    out.clear();
    for (const tRSDiskEntry& entry : mEntries) {
        if (entry.modelScale == scale && entry.contentType == contentType) {
            // The pointers lead into mEntries, which keeps the entries; the caller must not delete
            // them.
            out.push_back(&entry);
        }
    }
    return static_cast<int>(out.size());
}

std::unique_ptr<CRailSet> CRailsetFolder::GetRailset(const std::string& name) const
{
    const tRSDiskEntry* entry = GetRailsetEntry(name);
    // The library only knows its file yet: the caller must call Load() before using its pieces.
    // Each call makes a new object, unlike CRailsetBuffer::GetRailset.
    return entry ? std::make_unique<CRailSet>(entry->file) : nullptr;
}

bool CRailsetFolder::ContainsRailset(const std::string& name) const
{
    return GetRailsetEntry(name) != nullptr;
}

bool CRailsetFolder::FindLibraryForElement(const std::string& manufacturer, const std::string& productNumber,
                                           std::string& name) const
{
    // The first pass tries only libraries whose header names the manufacturer; the second takes
    // the first library in list order that holds the product number, whoever made it. Nothing is
    // cached, so a search without a match reads every listed library whole at least once. The name
    // given back is the listed one, stars included, fit for GetRailsetEntry; without a match it is
    // left unchanged.
    for (const bool byManufacturer : {true, false}) {
        for (const tRSDiskEntry& entry : mEntries) {
            if (byManufacturer) {
                // The header tells the manufacturer: a library of another one is not read whole.
                CRailSet header(entry.file);
                header.LoadHeader();
                if (header.GetManufacturer() != manufacturer) {
                    continue;
                }
            }
            CRailSet library(entry.file);
            library.Load();
            if (library.FindGeometry(productNumber)) {
                name = entry.name;
                return true;
            }
        }
    }
    return false;
}
