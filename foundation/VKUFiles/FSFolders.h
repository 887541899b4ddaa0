#pragma once

#include "platform/system/MacTypes.h"

#include <filesystem>
#include <vector>

// The folder that holds the item. An empty parent (and 0) for the root folder; fnfErr when
// the item does not exist.
OSErr FSGetParentRef(const std::filesystem::path& item, std::filesystem::path& parent);

// Stamps the item's modification time with the current time, one second later when that
// equals the stored time, so the time always changes. An error reading the stored time is
// returned; a failure to write it gives 0.
OSErr FSRefreshContentModDate(const std::filesystem::path& item);
// The same with the current time given (for tests).
OSErr FSRefreshContentModDate(const std::filesystem::path& item, std::filesystem::file_time_type now);

// Every item of the folder (not of its sub-folders; links are listed, never followed),
// ordered by name. On an error the list is empty and the error is returned; changed tells
// whether the folder changed during the scan (never, on this system).
OSErr FSGetFolderItemRefs(const std::filesystem::path& folder, std::vector<std::filesystem::path>& items,
                          bool& changed);
