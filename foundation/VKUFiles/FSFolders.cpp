/*
 * Finds an item's parent, renews its modification time and lists a folder, reporting results as
 * OSErr codes. The file-system calls that touch the disk take an error code, so their failures do
 * not throw. Where such an error is passed on, VKUFiles::ErrorFromSystem translates it.
 */
#include "foundation/VKUFiles/FSFolders.h"

#include "foundation/VKUFiles/VKUFiles.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

OSErr FSGetParentRef(const fs::path& item, fs::path& parent)
{
    std::error_code error;
    fs::path absolute = fs::absolute(item, error).lexically_normal();
    if (!error && !absolute.has_filename()) {
        absolute = absolute.parent_path(); // "/a/b/" names "/a/b"
    }
    // symlink_status looks at the link itself, so a link whose target is gone still has a parent.
    if (!error && !fs::exists(fs::symlink_status(absolute, error))) {
        return fnfErr;
    }
    if (error) {
        return VKUFiles::ErrorFromSystem(error);
    }
    // parent_path of the root is the root again; the empty path lets a caller climbing upwards
    // stop.
    parent = absolute == absolute.root_path() ? fs::path() : absolute.parent_path();
    return noErr;
}

OSErr FSRefreshContentModDate(const fs::path& item)
{
    return FSRefreshContentModDate(item, fs::file_time_type::clock::now());
}

OSErr FSRefreshContentModDate(const fs::path& item, fs::file_time_type now)
{
    std::error_code error;
    fs::file_time_type stored = fs::last_write_time(item, error);
    if (error) {
        return VKUFiles::ErrorFromSystem(error);
    }
    if (now == stored) {
        now += std::chrono::seconds(1);
    }
    fs::last_write_time(item, now, error);
    return noErr;
}

OSErr FSGetFolderItemRefs(const fs::path& folder, std::vector<fs::path>& items, bool& changed)
{
    items.clear();
    changed = false;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        items.push_back(it->path());
    }
    // An error while opening or advancing ends the loop above, and the names found so far are
    // thrown away.
    if (error) {
        items.clear();
        return VKUFiles::ErrorFromSystem(error);
    }
    // The system returns names in no set order. This compares bytes, so "B" comes before "a" and
    // "file10" before "file2".
    std::sort(items.begin(), items.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); });
    return noErr;
}
