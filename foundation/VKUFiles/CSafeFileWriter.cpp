/*
 * Saves a file by writing a temporary one in the same folder and renaming it over the target after
 * its data has been synced. The constructor makes the temporary file and its stream, the caller
 * writes through File, and Commit closes the stream and renames. The destructor closes and removes
 * what an abandoned writer leaves behind. All writers share one redirect path, guarded by a mutex,
 * that can send their streams to a device.
 */
#include "foundation/VKUFiles/CSafeFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::mutex gRedirectMutex;
fs::path gRedirect;

// Returns a copy made under the lock, so the caller can go on using it while another thread sets a
// new path.
fs::path Redirect()
{
    std::lock_guard lock(gRedirectMutex);
    return gRedirect;
}

// A hidden name beside the target that no other writer uses.
int CreateTemporary(const fs::path& target, fs::path& temporary)
{
    // Kept well below the longest name a folder takes.
    std::string base = "." + target.filename().string().substr(0, 200) + ".";
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base;
        for (int i = 0; i < 8; ++i) {
            name += kLetters[random() % (sizeof(kLetters) - 1)];
        }
        temporary = target.parent_path() / name;
        // O_EXCL makes the call fail when the name is taken, so two writers cannot end up with the
        // same file. Only that failure is worth another name; others are returned at once with
        // errno set.
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The sync of a file does not cover its name in the folder, so the folder is synced after the
// rename. A failure is ignored, as the new file is already in place.
void SyncFolder(const fs::path& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
} // namespace

void CSafeFileWriter::RedirectWritesForTesting(const fs::path& device)
{
    std::lock_guard lock(gRedirectMutex);
    gRedirect = device;
}

CSafeFileWriter::CSafeFileWriter(const fs::path& target)
{
    std::error_code error;
    mTarget = fs::absolute(target, error);
    if (error) {
        mError = error;
        return;
    }
    // Renaming over a link would replace the link itself. Resolving it first also puts the
    // temporary file in the real target's folder, and rename works only within one file system.
    if (fs::is_symlink(mTarget, error)) {
        fs::path resolved = fs::weakly_canonical(mTarget, error);
        if (!error) {
            mTarget = resolved;
        }
    }
    int fd = CreateTemporary(mTarget, mTemporary);
    if (fd < 0) {
        mError = std::error_code(errno, std::generic_category());
        // After a failed creation the path may name a file that belongs to someone else; clearing
        // it keeps the destructor from removing that file.
        mTemporary.clear();
        return;
    }
    // The saved file keeps the permissions of the one it replaces.
    struct stat old
    {
    };
    // The mask 07777 keeps the permission bits and drops the file type. Without an old regular
    // file, the mode given at creation, less the process's umask, stands.
    if (stat(mTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(fd, old.st_mode & 07777);
    }
    if (fs::path device = Redirect(); !device.empty()) {
        close(fd);
        mFile = std::fopen(device.c_str(), "wb");
    } else {
        mFile = fdopen(fd, "wb");
        if (!mFile) {
            close(fd);
        }
    }
    if (!mFile) {
        Fail(errno);
    }
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (mFile) {
        std::fclose(mFile);
    }
    if (!mCommitted && !mTemporary.empty()) {
        unlink(mTemporary.c_str());
    }
}

void CSafeFileWriter::Fail(int error)
{
    // An errno of 0 is turned into EIO, so mError reads as a failure after each call.
    mError = std::error_code(error ? error : EIO, std::generic_category());
    if (!mTemporary.empty()) {
        unlink(mTemporary.c_str());
        mTemporary.clear();
    }
}

std::error_code CSafeFileWriter::WriteWholeFile(const fs::path& target, std::string_view bytes)
{
    CSafeFileWriter writer(target);
    if (!writer.File()) {
        return writer.Error() ? writer.Error() : std::make_error_code(std::errc::bad_file_descriptor);
    }
    // On a short write the return leaves closing the stream and removing the temporary file to the
    // destructor.
    if (std::fwrite(bytes.data(), 1, bytes.size(), writer.File()) != bytes.size()) {
        return std::make_error_code(std::errc::io_error);
    }
    return writer.Commit();
}

std::error_code CSafeFileWriter::Commit()
{
    if (!mFile) {
        return mError ? mError : std::make_error_code(std::errc::bad_file_descriptor);
    }
    FILE* file = mFile;
    // Cleared before the close, so the destructor does not close the stream again and a second
    // Commit returns an error.
    mFile = nullptr;
    int error = 0;
    errno = 0;
    if (std::ferror(file)) {
        error = EIO; // an earlier write already failed
    } else if (std::fflush(file) != 0 || std::ferror(file)) {
        // fsync gives EINVAL for files that cannot be synced, such as some devices, so that is not
        // counted as a failure.
        error = errno;
    } else if (fsync(fileno(file)) != 0 && errno != EINVAL) {
        error = errno;
    }
    errno = 0;
    // The stream is closed even after an earlier error, and the first error is the one kept.
    if (std::fclose(file) != 0 && !error) {
        error = errno;
    }
    if (error) {
        Fail(error);
        return mError;
    }
    if (std::rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
        Fail(errno);
        return mError;
    }
    mCommitted = true;
    SyncFolder(mTarget.parent_path());
    return {};
}
