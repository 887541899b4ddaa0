#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Names of files and folders that come from outside (library and element names read from
// files, names in settings) are joined to a folder only through these, so that such a name
// never reaches outside its folder.
namespace ItemNames
{
// True for a name that names an item inside its folder: not empty, not "." or "..", and
// without '/' or NUL.
bool IsPlain(std::string_view name);

// folder / name, or nothing when the name is not plain.
std::optional<std::filesystem::path> Child(const std::filesystem::path& folder, std::string_view name);
} // namespace ItemNames
