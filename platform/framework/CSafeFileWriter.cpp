#include "platform/framework/CSafeFileWriter.h"

#include "platform/framework/TNeverDestroyed.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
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
std::atomic<bool> gRefuseRenameFlags{false};

std::mutex gBeforeReplacingMutex;

// Never destroyed: preferences are saved while a program ends.
std::function<void(const fs::path&)>& BeforeReplacing()
{
    static TNeverDestroyed<std::function<void(const fs::path&)>> call;
    return *call;
}

void CallBeforeReplacing(const fs::path& target)
{
    std::function<void(const fs::path&)> call;
    {
        std::lock_guard lock(gBeforeReplacingMutex);
        call = BeforeReplacing();
    }
    if (call) {
        call(target);
    }
}

// The errors of saves that only the writer knows of.
class CSaveErrorCategory : public std::error_category
{
public:
    const char* name() const noexcept override { return "save"; }
    std::string message(int) const override { return "it is not a regular file"; }
};

const CSaveErrorCategory gSaveErrors;

// What the last step of a save answers when something else than a regular file stood at the
// target: beyond every errno, so that it fits a child's exit status.
constexpr int kNotRegularStatus = 255;

std::error_code SystemError(int error)
{
    return error == kNotRegularStatus ? CSafeFileWriter::NotRegularFileError()
                                      : std::error_code(error, std::generic_category());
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

// What the last step of a save needs, made before it starts: the file, the hidden name it is
// linked under (or the name it was made with) and the target's name, all in one folder.
struct SPlacement
{
    int folder;
    int file;
    const char* procPath; // the file as /proc/self/fd/N; null when it was made with its name
    const char* hiddenName;
    const char* targetName;
    bool onlyRegularFile;
    // Whether rename may be asked to exchange two names or to refuse to replace one.
    bool renameFlags;
};

// The last step runs in a child that shares this process's memory, so everything from here
// to LinkAndRename makes system calls only: no library state, no interceptor of a sanitizer.

long RenameWith(const SPlacement& p, unsigned flags)
{
    return syscall(SYS_renameat2, p.folder, p.hiddenName, p.folder, p.targetName, flags);
}

long PlainRename(const SPlacement& p)
{
#ifdef SYS_renameat
    return syscall(SYS_renameat, p.folder, p.hiddenName, p.folder, p.targetName);
#else
    return RenameWith(p, 0);
#endif
}

// What the name stands for, looked at through a path descriptor: a named pipe is not opened
// (which would let a writer waiting in its own open go on), a link is not followed.
bool LookAt(int folder, const char* name, struct statx& seen)
{
    const long fd = syscall(SYS_openat, folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const long looked = syscall(SYS_statx, static_cast<int>(fd), "", AT_EMPTY_PATH, STATX_TYPE | STATX_INO, &seen);
    const int error = errno;
    syscall(SYS_close, static_cast<int>(fd));
    errno = error;
    return looked == 0;
}

// Whether the name stands for the save's own file.
bool NamesOwnFile(int folder, const char* name, int file)
{
    struct statx named
    {
    };
    struct statx own
    {
    };
    return LookAt(folder, name, named) &&
           syscall(SYS_statx, file, "", AT_EMPTY_PATH, STATX_TYPE | STATX_INO, &own) == 0 &&
           named.stx_dev_major == own.stx_dev_major && named.stx_dev_minor == own.stx_dev_minor &&
           named.stx_ino == own.stx_ino;
}

// The exchange put the new file at the target and what stood there under the hidden name. A
// regular file is the old one and goes; anything else goes back where it stood, and the save
// fails with the new file under the hidden name again.
int KeepOnlyRegularFile(const SPlacement& p)
{
    struct statx old
    {
    };
    if (LookAt(p.folder, p.hiddenName, old) && S_ISREG(old.stx_mode)) {
        syscall(SYS_unlinkat, p.folder, p.hiddenName, 0);
        return 0;
    }
    if (RenameWith(p, RENAME_EXCHANGE) != 0) {
        // The target went meanwhile: what stood there goes back alone.
        RenameWith(p, RENAME_NOREPLACE);
    }
    return kNotRegularStatus;
}

// Where rename takes no flags the look comes right before a plain rename. Moving the old file
// aside first instead would leave a moment with nothing under the name, and the file lost for
// good should the power go then; the look leaves only that moment to something made there.
int LookAndRename(const SPlacement& p)
{
    struct statx seen
    {
    };
    if (!LookAt(p.folder, p.targetName, seen)) {
        if (errno != ENOENT) {
            return errno;
        }
    } else if (!S_ISREG(seen.stx_mode)) {
        return kNotRegularStatus;
    }
    return PlainRename(p) == 0 ? 0 : errno;
}

// Renames the file over the target only when what stands there as it is renamed is a regular
// file, or nothing; errno, kNotRegularStatus, or 0. A look before a rename could always be
// overtaken, so the rename itself decides: it either makes the name or exchanges the two, and
// what it brought back is looked at afterwards.
int ReplaceOnlyRegularFile(const SPlacement& p)
{
    if (!p.renameFlags) {
        return LookAndRename(p);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (RenameWith(p, RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (errno == EEXIST) {
            if (RenameWith(p, RENAME_EXCHANGE) == 0) {
                return KeepOnlyRegularFile(p);
            }
            if (errno == ENOENT) {
                // The target went between the two: it may be made now.
                continue;
            }
        }
        if (errno != EINVAL && errno != ENOSYS) {
            return errno;
        }
        // A file system or kernel whose rename takes not both flags (NFS exchanges no names).
        return LookAndRename(p);
    }
    return EAGAIN;
}

// Links the file under its hidden name (unless it has its name already) and renames it over
// the target; errno, kNotRegularStatus, or 0.
int LinkAndRename(const SPlacement& p)
{
    if (p.procPath) {
        long linked = syscall(SYS_linkat, AT_FDCWD, p.procPath, p.folder, p.hiddenName, AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) {
            // Without /proc; this needs a privilege on older kernels.
            linked = syscall(SYS_linkat, p.file, "", p.folder, p.hiddenName, AT_EMPTY_PATH);
        }
        if (linked != 0) {
            return errno;
        }
    }
    const int error = p.onlyRegularFile ? ReplaceOnlyRegularFile(p) : (PlainRename(p) == 0 ? 0 : errno);
    // What a failed exchange could not put back stays under the hidden name, not lost.
    if (error != 0 && p.procPath && NamesOwnFile(p.folder, p.hiddenName, p.file)) {
        syscall(SYS_unlinkat, p.folder, p.hiddenName, 0);
    }
    return error;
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
    if (p.procPath && NamesOwnFile(p.folder, p.hiddenName, p.file)) {
        unlinkat(p.folder, p.hiddenName, 0);
    }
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

void CSafeFileWriter::SetBeforeReplacingForTesting(std::function<void(const fs::path&)> call)
{
    std::lock_guard lock(gBeforeReplacingMutex);
    BeforeReplacing() = std::move(call);
}

void CSafeFileWriter::RefuseRenameFlagsForTesting(bool refuse)
{
    gRefuseRenameFlags = refuse;
}

std::error_code CSafeFileWriter::NotRegularFileError()
{
    return std::error_code(1, gSaveErrors);
}

void CSafeFileWriter::RemoveLeftOverFiles(const fs::path& folder)
{
    const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        RemoveStaleFallbackFiles(fd);
        close(fd);
    }
}

CSafeFileWriter::CSafeFileWriter(const fs::path& target, EReplace replace) : mReplace(replace)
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
    // Nothing is written for a save that could not replace what stands there now; the
    // replacing decides again on what stands there then.
    struct stat there
    {
    };
    if (mReplace == EReplace::kOnlyRegularFile && lstat(mTarget.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
        mError = NotRegularFileError();
        return;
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
    // Only the save's own file goes: a failed exchange may have left another one there.
    if (!mNamedTemporary.empty() && mFd >= 0 && NamesOwnFile(mFolder, mNamedTemporary.c_str(), mFd)) {
        unlinkat(mFolder, mNamedTemporary.c_str(), 0);
    }
    mNamedTemporary.clear();
    if (mFd >= 0) {
        close(mFd);
        mFd = -1;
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

std::error_code CSafeFileWriter::WriteWholeFile(const fs::path& target, std::string_view bytes, EReplace replace)
{
    CSafeFileWriter writer(target, replace);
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
        CallBeforeReplacing(mTarget);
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
    std::string hidden = mNamedTemporary.string();
    std::string procPath;
    if (hidden.empty()) {
        for (int attempt = 0; attempt < 100 && hidden.empty(); ++attempt) {
            hidden = HiddenName(target);
            if (IsTaken(mFolder, hidden)) {
                hidden.clear();
            }
        }
        if (hidden.empty()) {
            return EEXIST;
        }
        procPath = "/proc/self/fd/" + std::to_string(mFd);
    }
    const int error =
        LinkAndRenameInChild({mFolder, mFd, procPath.empty() ? nullptr : procPath.c_str(), hidden.c_str(),
                              target.c_str(), mReplace == EReplace::kOnlyRegularFile, !gRefuseRenameFlags});
    if (error == 0) {
        mNamedTemporary.clear();
    }
    return error;
}
