#include "platform/framework/CSafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::mutex gRedirectMutex;
fs::path gRedirect;
std::string gRedirectExtension;

// The device the writes to the target go to instead, or empty.
fs::path Redirect(const fs::path& target)
{
    std::lock_guard lock(gRedirectMutex);
    return gRedirectExtension.empty() || target.extension() == gRedirectExtension ? gRedirect : fs::path();
}

std::atomic<bool> gRefuseUnnamed{false};

std::error_code SystemError(int error)
{
    return std::error_code(error, std::generic_category());
}

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 8;

std::string RandomLetters()
{
    std::string letters;
    std::random_device random;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        letters += kLetters[random() % kLetters.size()];
    }
    return letters;
}

// A hidden name beside the target that no other writer uses. Kept well below the longest
// name a folder takes.
std::string HiddenName(const std::string& target)
{
    return "." + target.substr(0, 200) + "." + RandomLetters();
}

// The named file a save writes to where the file system cannot make one without a name:
// the mark, random letters, "-" and the target's name. Its writer holds a lock on it as long
// as it lives; a killed save leaves it behind unlocked.
constexpr std::string_view kFallbackMark = ".qvsave-";

std::string FallbackName(const std::string& target)
{
    return std::string(kFallbackMark) + RandomLetters() + "-" + target.substr(0, 200);
}

bool IsFallbackName(std::string_view name)
{
    if (!name.starts_with(kFallbackMark)) {
        return false;
    }
    name.remove_prefix(kFallbackMark.size());
    if (name.size() < kRandomLength + 2 || name[kRandomLength] != '-') {
        return false;
    }
    return name.substr(0, kRandomLength).find_first_not_of(kLetters) == std::string_view::npos;
}

// A fallback file younger than this is never taken for a left-over one: its writer may not
// have locked it yet.
constexpr std::time_t kStaleAfterSeconds = 10;

// Removes the fallback file when it is a left-over of ours: a plain file of this user with
// one name, untouched for a while, that no writer holds.
void RemoveIfStale(int folder, const char* name)
{
    // Read and write, as a lock over NFS needs; read only for a file saved read-only.
    int fd = openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
        return;
    }
    struct stat file
    {
    };
    const bool ours = fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == geteuid() &&
                      file.st_nlink == 1 && std::time(nullptr) - file.st_mtime >= kStaleAfterSeconds;
    // A writer keeps its lock until its file has the target's name or is gone.
    if (ours && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat named
        {
        };
        if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == file.st_dev &&
            named.st_ino == file.st_ino) {
            unlinkat(folder, name, 0);
        }
    }
    close(fd);
}

void RemoveStaleFallbackFiles(int folder)
{
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* entries = fdopendir(listing);
    if (!entries) {
        close(listing);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(entries)) {
        if (IsFallbackName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(entries);
    for (const std::string& name : names) {
        RemoveIfStale(folder, name.c_str());
    }
}

bool IsTaken(int folder, const std::string& name)
{
    struct stat status
    {
    };
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// What the last step of a save needs, made before it starts: the file without a name, the
// hidden name it is linked under and the target's name, all in one folder.
struct SPlacement
{
    int folder;
    int file;
    const char* procPath; // the file as /proc/self/fd/N
    const char* hiddenName;
    const char* targetName;
};

// Links the file under its hidden name and renames it over the target; errno, or 0. Runs in a
// child that shares this process's memory, so it makes system calls only: no library state,
// no interceptor of a sanitizer.
int LinkAndRename(const SPlacement& p)
{
    long linked = syscall(SYS_linkat, AT_FDCWD, p.procPath, p.folder, p.hiddenName, AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) {
        // Without /proc; this needs a privilege on older kernels.
        linked = syscall(SYS_linkat, p.file, "", p.folder, p.hiddenName, AT_EMPTY_PATH);
    }
    if (linked != 0) {
        return errno;
    }
#ifdef SYS_renameat
    const long renamed = syscall(SYS_renameat, p.folder, p.hiddenName, p.folder, p.targetName);
#else
    const long renamed = syscall(SYS_renameat2, p.folder, p.hiddenName, p.folder, p.targetName, 0);
#endif
    if (renamed != 0) {
        const int error = errno;
        syscall(SYS_unlinkat, p.folder, p.hiddenName, 0);
        return error;
    }
    return 0;
}

bool IsInPlace(const SPlacement& p)
{
    struct stat file
    {
    };
    struct stat target
    {
    };
    return fstat(p.file, &file) == 0 && fstatat(p.folder, p.targetName, &target, AT_SYMLINK_NOFOLLOW) == 0 &&
           file.st_dev == target.st_dev && file.st_ino == target.st_ino;
}

// The file has a name only between the link and the rename. Both run in a child process of
// their own, which finishes them even when this process is killed in between; its signals
// are blocked, so only a kill aimed at the child as well can part them.
int LinkAndRenameInChild(const SPlacement& p)
{
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = vfork();
    if (child == 0) {
        _exit(LinkAndRename(p));
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0) {
        return LinkAndRename(p);
    }
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // The child's word is lost (a program that lets its children go unwaited, or a killed
    // child): the target says whether it got there.
    if (IsInPlace(p)) {
        return 0;
    }
    unlinkat(p.folder, p.hiddenName, 0);
    return EIO;
}

void SyncFolder(int folder)
{
    int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
} // namespace

void CSafeFileWriter::RedirectWritesForTesting(const fs::path& device, const std::string& extension)
{
    std::lock_guard lock(gRedirectMutex);
    gRedirect = device;
    gRedirectExtension = extension;
}

void CSafeFileWriter::RefuseUnnamedFilesForTesting(bool refuse)
{
    gRefuseUnnamed = refuse;
}

void CSafeFileWriter::RemoveLeftOverFiles(const fs::path& folder)
{
    const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        RemoveStaleFallbackFiles(fd);
        close(fd);
    }
}

CSafeFileWriter::CSafeFileWriter(const fs::path& target)
{
    std::error_code error;
    mTarget = fs::absolute(target, error);
    if (error) {
        mError = error;
        return;
    }
    if (fs::is_symlink(mTarget, error)) {
        fs::path resolved = fs::weakly_canonical(mTarget, error);
        if (!error) {
            mTarget = resolved;
        }
    }
    if (!OpenFile()) {
        Fail(errno);
        return;
    }
    // The saved file keeps the permissions of the one it replaces, without the set-id bits
    // that a write to it would have cleared.
    struct stat old
    {
    };
    if (stat(mTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(mFd, old.st_mode & 0777);
    }
    mOutput = mFd;
    if (fs::path device = Redirect(mTarget); !device.empty()) {
        mOutput = open(device.c_str(), O_WRONLY | O_CLOEXEC);
        if (mOutput < 0) {
            Fail(errno);
            return;
        }
    }
    // A stream of our own over the file, so that the first error of any write is kept: the
    // stream's error flag alone says only that one failed.
    mFile = fopencookie(this, "w", cookie_io_functions_t{nullptr, WriteToStream, SeekInStream, nullptr});
    if (!mFile) {
        Fail(errno);
    }
}

CSafeFileWriter::~CSafeFileWriter()
{
    Discard();
}

bool CSafeFileWriter::OpenFile()
{
    mFolder = open(mTarget.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (mFolder < 0) {
        return false;
    }
    // A file without a name: a process killed while writing it leaves nothing behind.
    if (gRefuseUnnamed) {
        errno = EOPNOTSUPP;
    } else {
        mFd = openat(mFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (mFd >= 0) {
            return true;
        }
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return false;
    }
    // The file system cannot make one: a hidden name beside the target, locked while this
    // writer lives, so that a later save can tell a killed save's file from a live one.
    const std::string target = mTarget.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = FallbackName(target);
        mFd = openat(mFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (mFd >= 0) {
            flock(mFd, LOCK_EX | LOCK_NB);
            mNamedTemporary = std::move(name);
            RemoveStaleFallbackFiles(mFolder);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

ssize_t CSafeFileWriter::WriteToStream(void* cookie, const char* data, size_t size)
{
    auto& writer = *static_cast<CSafeFileWriter*>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(writer.mOutput, data + done, size - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            if (!writer.mWriteError) {
                writer.mWriteError = written < 0 ? errno : EIO;
            }
            break;
        }
    }
    // Fewer bytes than asked sets the stream's error flag.
    return static_cast<ssize_t>(done);
}

int CSafeFileWriter::SeekInStream(void* cookie, off64_t* offset, int whence)
{
    const auto& writer = *static_cast<const CSafeFileWriter*>(cookie);
    const off64_t position = lseek64(writer.mOutput, *offset, whence);
    if (position < 0) {
        return -1;
    }
    *offset = position;
    return 0;
}

void CSafeFileWriter::CloseStream()
{
    if (mFile) {
        // Writes out what the stream still holds; WriteToStream notes a failure.
        if (std::fclose(mFile) != 0 && !mWriteError) {
            mWriteError = EIO;
        }
        mFile = nullptr;
    }
}

void CSafeFileWriter::Discard()
{
    CloseStream();
    if (mOutput >= 0 && mOutput != mFd) {
        close(mOutput);
    }
    mOutput = -1;
    if (mFd >= 0) {
        close(mFd);
        mFd = -1;
    }
    if (!mNamedTemporary.empty()) {
        unlinkat(mFolder, mNamedTemporary.c_str(), 0);
        mNamedTemporary.clear();
    }
    if (mFolder >= 0) {
        close(mFolder);
        mFolder = -1;
    }
}

void CSafeFileWriter::Fail(int error)
{
    mError = SystemError(error ? error : EIO);
    Discard();
}

std::error_code CSafeFileWriter::WriteWholeFile(const fs::path& target, std::string_view bytes)
{
    CSafeFileWriter writer(target);
    if (!writer.File()) {
        return writer.Error() ? writer.Error() : std::make_error_code(std::errc::bad_file_descriptor);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), writer.File()) != bytes.size()) {
        return writer.Abandon();
    }
    return writer.Commit();
}

std::error_code CSafeFileWriter::Abandon()
{
    if (!mFile) {
        return mError ? mError : std::make_error_code(std::errc::bad_file_descriptor);
    }
    const int firstError = mWriteError;
    Fail(firstError);
    return mError;
}

std::error_code CSafeFileWriter::Commit()
{
    if (!mFile) {
        return mError ? mError : std::make_error_code(std::errc::bad_file_descriptor);
    }
    CloseStream();
    int error = mWriteError;
    if (!error && fsync(mFd) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (!error) {
        error = PutInPlace();
    }
    if (error) {
        Fail(error);
        return mError;
    }
    SyncFolder(mFolder);
    Discard();
    return {};
}

int CSafeFileWriter::PutInPlace()
{
    const std::string target = mTarget.filename().string();
    if (!mNamedTemporary.empty()) {
        if (renameat(mFolder, mNamedTemporary.c_str(), mFolder, target.c_str()) != 0) {
            return errno;
        }
        mNamedTemporary.clear();
        return 0;
    }
    std::string hidden;
    for (int attempt = 0; attempt < 100 && hidden.empty(); ++attempt) {
        hidden = HiddenName(target);
        if (IsTaken(mFolder, hidden)) {
            hidden.clear();
        }
    }
    if (hidden.empty()) {
        return EEXIST;
    }
    const std::string procPath = "/proc/self/fd/" + std::to_string(mFd);
    return LinkAndRenameInChild({mFolder, mFd, procPath.c_str(), hidden.c_str(), target.c_str()});
}
