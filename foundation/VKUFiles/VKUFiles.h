#pragma once

#include "platform/system/MacTypes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// Files, folders and paths. A file reference is its path; a path to a file that does not
// exist yet is simply that path. Names joined to a folder must be plain item names
// (ItemNames::IsPlain): names read from files never reach outside their folder.
class VKUFiles
{
public:
    // The item's name in Mac Roman. fnfErr, destination unchanged, when there is no item.
    static OSErr GetFileName(std::string& destination, const std::filesystem::path& item);

    // The absolute path (UTF-8) of the file, also when it does not exist yet (its folder's
    // real path, "/" and the name). When the folder cannot be reached, a minor error is
    // reported and the result is the name in double quotes.
    static std::string GetFullPathToFile(const std::filesystem::path& file);

    // Appends "/" unless the path already ends in one.
    static void SetPathEndToSeparator(std::string& path);
    // True when the path is not empty and begins with '/'.
    static bool IsAbsolutePath(std::string_view path);

    // Finder type and creator: files on this system carry none, so only whether the item
    // exists is returned (fnfErr when not, else 0); folders, too, are left unchanged.
    static OSErr SetFileTypeAndCreator(const std::filesystem::path& item, OSType creator, OSType type);

    // Gives the existing file the name suffix (without its dot), first cutting the name so
    // that name, dot and suffix take at most 31 characters. False when the name already
    // ends in "." and the suffix, or when the file could not be renamed; an existing file of
    // the new name is never replaced. On success the file's path is updated.
    static bool RenameWithFileSuffix(std::filesystem::path& file, std::string_view suffix);

    // Finds or creates the folder of that (UTF-8) name in the parent; true when it exists
    // afterwards as a folder.
    static bool GetCreateFolder(const std::filesystem::path& parent, std::string_view name,
                                std::filesystem::path& folder);
    // Finds or creates the user's Application Support folder of that name (created when
    // missing, as is the folder holding it); 0 on success, else an error code.
    static OSErr GetCreateAppSupportFolder(std::string_view name, std::filesystem::path& folder);
    // The file of that name in the bundle folder; fnfErr when there is none.
    static OSErr GetFSRefForLocalFile(std::string_view name, std::filesystem::path& file);

    // The file's size in bytes; 0 when it cannot be reached.
    static std::uint64_t GetFileSize(const std::filesystem::path& file);
    // 0 when the file exists (a folder is not a file), else fnfErr.
    static OSErr CheckFSSpecExists(const std::filesystem::path& file);

    // fopen of the path, of the name in the folder, nothing reported; null on failure or for
    // a name that is not plain.
    static FILE* OpenFSRefAsFileHandle(const std::filesystem::path& item, const char* mode);
    static FILE* OpenFileInFolder(const std::filesystem::path& folder, std::string_view name, const char* mode);
    // Creates the file or empties it; the result of fclose, or 0 when it could not be opened.
    static int CreateEmptyFile(const std::filesystem::path& file);
    // fopen of the file's path; a failure is reported as a minor error and gives null.
    // Documents and exports are written through CSafeFileWriter instead.
    static FILE* OpenFSSpecAsFileHandle(const std::filesystem::path& file, const char* mode);

    // The File Manager's code for a system error (fnfErr for a missing item, ioErr when
    // nothing closer fits).
    static OSErr ErrorFromSystem(const std::error_code& error);

private:
    // The path as above; false, after the minor error, when the folder cannot be reached.
    static bool GetFullPathToFile(const std::filesystem::path& file, std::string& path);
};
