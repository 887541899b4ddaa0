/*
 * Finds, names, creates, renames and opens files, and translates system errors into OSErr codes.
 * Names from callers are joined to a folder through ItemNames::Child, whose empty result counts as
 * a failure. CreateEmptyFile and OpenFSSpecAsFileHandle first have GetFullPathToFile build an
 * absolute path, and it reports to CErr when it cannot. Output paths are set on success only,
 * except the string of GetFullPathToFile, which holds the quoted name after a failure.
 */
#include "foundation/VKUFiles/VKUFiles.h"

#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUFiles/VKUPath.h"
#include "platform/system/ItemNames.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/Utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The longest file name, counted in characters, that the old file system allowed; renamed
// names keep to it.
constexpr std::size_t kMaxRenamedName = 31;

// Codes not listed give an empty string and not null, so the result can be appended to a message
// without a test.
const char* FailureDetail(OSErr error)
{
    switch (error) {
    case -35:
        return "(Volume not found.)";
    case -36:
        return "(I/O error.)";
    case -37:
        return "(Bad filename or volume name.)";
    case -51:
        return "(Invalid reference number.)";
    case -53:
        return "(Volume is offline.)";
    case -56:
        return "(No such drive.)";
    default:
        return "";
    }
}

// Renames without ever replacing an existing item.
bool RenameNoReplace(const fs::path& from, const fs::path& to)
{
    // The kernel checks the new name and renames in one step. A separate test for existence would
    // leave a gap in which another process could take the name.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two errors mean that the flag or the call is not supported. Others, such as EEXIST for
    // a taken name, are final answers.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without that flag: a hard link fails when the name is taken.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    // The link gave the file a second name; the rename is complete only when the first one is
    // gone.
    return unlink(from.c_str()) == 0;
}
} // namespace

OSErr VKUFiles::GetFileName(std::string& destination, const fs::path& item)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(item, error))) {
        return fnfErr;
    }
    // A path that ends in a separator has no file name of its own: for "/a/b/" the name "b" comes
    // from the parent path "/a/b".
    fs::path name = item.has_filename() ? item.filename() : item.parent_path().filename();
    destination = MacRoman::FromUtf8(name.string());
    return noErr;
}

std::string VKUFiles::GetFullPathToFile(const fs::path& file)
{
    std::string path;
    GetFullPathToFile(file, path);
    return path;
}

// Only the folder has to exist and has its links resolved. The last name is added unchanged, so
// the file may be missing, and a link in that place is not followed.
bool VKUFiles::GetFullPathToFile(const fs::path& file, std::string& path)
{
    path = "\"" + file.filename().string() + "\"";
    std::error_code error;
    fs::path folder = fs::absolute(file, error).parent_path();
    if (!error) {
        folder = fs::canonical(folder, error);
    }
    if (!error && !fs::is_directory(folder, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error || file.filename().empty()) {
        OSErr code = bdNamErr; // no name at all
        // A missing folder is reported as dirNFErr here, because ErrorFromSystem would turn the
        // same ENOENT into fnfErr.
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            code = dirNFErr;
        } else if (error) {
            code = ErrorFromSystem(error);
        }
        CErr::MinorError(code, __PRETTY_FUNCTION__,
                         (std::string("Failed to create path to file.\n") + FailureDetail(code)).c_str());
        return false;
    }
    path = (folder / file.filename()).string();
    return true;
}

void VKUFiles::SetPathEndToSeparator(std::string& path)
{
    // An empty path becomes "/", the root folder.
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
}

bool VKUFiles::IsAbsolutePath(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

// Creator and type are not stored; the result only tells whether the item exists. Links are
// followed, so one with a missing target gives fnfErr.
OSErr VKUFiles::SetFileTypeAndCreator(const fs::path& item, OSType creator, OSType type)
{
    std::error_code error;
    return fs::exists(item, error) ? noErr : fnfErr;
}

bool VKUFiles::RenameWithFileSuffix(fs::path& file, std::string_view suffix)
{
    std::string name = file.filename().string();
    if (!VKUPath::CheckAppendFileSuffix(name, suffix, true)) {
        return false;
    }
    std::size_t suffixLength = Utf8::CountCharacters(suffix);
    // The 1 is room for a character between name and suffix. With a 3-character suffix a
    // 30-character name would need 34, so it is cut to 31 - 1 - 3 = 27 and the whole comes to 31.
    // A suffix of 30 or more leaves nothing of the name, and the comparison keeps the unsigned
    // subtraction from wrapping.
    if (Utf8::CountCharacters(name) + 1 + suffixLength > kMaxRenamedName) {
        name = Utf8::FirstCharacters(name, kMaxRenamedName - 1 > suffixLength ? kMaxRenamedName - 1 - suffixLength : 0);
    }
    VKUPath::CheckAppendFileSuffix(name, suffix, false);
    auto renamed = ItemNames::Child(file.parent_path(), name);
    if (!renamed || !RenameNoReplace(file, *renamed)) {
        return false;
    }
    // Changed only after the rename has succeeded, so after a failure the caller's path is still
    // the old one.
    file = *renamed;
    return true;
}

bool VKUFiles::GetCreateFolder(const fs::path& parent, std::string_view name, fs::path& folder)
{
    auto child = ItemNames::Child(parent, name);
    if (!child) {
        return false;
    }
    std::error_code error;
    // A folder already there is accepted as it is, while a plain file of that name makes the call
    // fail. Only one level is created, so the parent must exist.
    if (!fs::is_directory(*child, error) && !fs::create_directory(*child, error)) {
        return false;
    }
    folder = *child;
    return true;
}

OSErr VKUFiles::GetCreateAppSupportFolder(std::string_view name, fs::path& folder)
{
    // A refused name gives bdNamErr, which the caller can tell from dirNFErr for a folder that
    // could not be had.
    if (!ItemNames::IsPlain(name)) {
        return bdNamErr;
    }
    fs::path found = Program::ApplicationSupportFolder(std::string(name), true);
    if (found.empty()) {
        return dirNFErr;
    }
    folder = std::move(found);
    return noErr;
}

OSErr VKUFiles::GetFSRefForLocalFile(std::string_view name, fs::path& file)
{
    fs::path bundle;
    if (!CQVBundle::Instance()->GetBundleLocation(bundle)) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "CFBundleCopyBundleURL() failed");
    }
    auto local = ItemNames::Child(bundle, name);
    std::error_code error;
    if (!local || !fs::exists(*local, error)) {
        return fnfErr;
    }
    file = *local;
    return noErr;
}

// Gives 0 for a missing file, a folder or an unreadable size as well as for an empty file, so 0
// alone does not prove that the file is there.
std::uint64_t VKUFiles::GetFileSize(const fs::path& file)
{
    std::error_code error;
    std::uintmax_t size = fs::is_regular_file(file, error) ? fs::file_size(file, error) : 0;
    return error ? 0 : size;
}

// status follows links, so a link to a folder is refused like the folder itself, and a link to
// nothing counts as missing.
OSErr VKUFiles::CheckFSSpecExists(const fs::path& file)
{
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    return fs::exists(status) && !fs::is_directory(status) ? noErr : fnfErr;
}

FILE* VKUFiles::OpenFSRefAsFileHandle(const fs::path& item, const char* mode)
{
    return item.empty() ? nullptr : std::fopen(item.c_str(), mode);
}

FILE* VKUFiles::OpenFileInFolder(const fs::path& folder, std::string_view name, const char* mode)
{
    auto file = ItemNames::Child(folder, name);
    return file ? std::fopen(file->c_str(), mode) : nullptr;
}

int VKUFiles::CreateEmptyFile(const fs::path& file)
{
    std::string path;
    if (!GetFullPathToFile(file, path)) {
        return 0;
    }
    // Mode "w" cuts a file that already exists to zero bytes.
    FILE* stream = std::fopen(path.c_str(), "w");
    return stream ? std::fclose(stream) : 0;
}

FILE* VKUFiles::OpenFSSpecAsFileHandle(const fs::path& file, const char* mode)
{
    std::string path;
    // A path that could not be formed holds only the quoted name: opening that would make
    // a stray file in the current folder.
    FILE* stream = GetFullPathToFile(file, path) ? std::fopen(path.c_str(), mode) : nullptr;
    if (!stream) {
        // When the path could not be formed, GetFullPathToFile has already made its own report,
        // and this one follows with the quoted name.
        CErr::MinorError(-1, __PRETTY_FUNCTION__, ("The file at '" + path + "' could not be opened.").c_str());
    }
    return stream;
}

OSErr VKUFiles::ErrorFromSystem(const std::error_code& error)
{
    if (!error) {
        return noErr;
    }
    // Only these two categories carry errno values here; a number from another could match one of
    // the cases below by chance.
    if (error.category() != std::generic_category() && error.category() != std::system_category()) {
        return ioErr;
    }
    switch (error.value()) {
    // ENOENT does not say whether the item or a folder above it is missing, so both give fnfErr.
    case ENOENT:
        return fnfErr;
    case ENOTDIR:
        return dirNFErr;
    case EACCES:
    case EPERM:
        return permErr;
    case EROFS:
        return vLckdErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    case EEXIST:
    case ENOTEMPTY:
        return dupFNErr;
    case ENAMETOOLONG:
    case EINVAL:
        return bdNamErr;
    case EISDIR:
        return notAFileErr;
    case ENOMEM:
        return memFullErr;
    default:
        return ioErr;
    }
}
