#include "platform/framework/URegularFile.h"

#include "platform/framework/TNeverDestroyed.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::function<void(const std::filesystem::path&)>& BetweenLookAndOpen()
{
    static TNeverDestroyed<std::function<void(const std::filesystem::path&)>> call;
    return *call;
}

std::error_code SystemError(int number)
{
    return std::error_code(number, std::generic_category());
}

// Opens for reading the very file that the path descriptor stands for: through its entry in
// /proc the open never goes by the name again, so a name given to a pipe meanwhile changes
// nothing. Without /proc the name is opened once more and must still be the same file.
int OpenLookedAt(int looked, const struct stat& lookedAt, const std::filesystem::path& file)
{
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(("/proc/self/fd/" + std::to_string(looked)).c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
        fd = open(file.c_str(), kFlags);
    }
    if (fd < 0) {
        return -1;
    }
    struct stat opened
    {
    };
    if (fstat(fd, &opened) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    if (opened.st_dev != lookedAt.st_dev || opened.st_ino != lookedAt.st_ino) {
        close(fd);
        // Another file than the one looked at: nothing that was asked for.
        errno = ENXIO;
        return -1;
    }
    return fd;
}
} // namespace

void URegularFile::SetBetweenLookAndOpenForTesting(std::function<void(const std::filesystem::path&)> call)
{
    BetweenLookAndOpen() = std::move(call);
}

std::FILE* URegularFile::OpenForReading(const std::filesystem::path& file, EOpened& result, std::error_code& error)
{
    error.clear();
    result = EOpened::kCannotOpen;
    // The name is looked at through a path descriptor, which opens nothing: opening a pipe,
    // even without waiting, lets a writer that waits in its own open go on, and its first
    // write then finds no reader.
    const int looked = open(file.c_str(), O_PATH | O_CLOEXEC);
    if (looked < 0) {
        error = SystemError(errno);
        return nullptr;
    }
    struct stat status
    {
    };
    if (fstat(looked, &status) != 0) {
        error = SystemError(errno);
        close(looked);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        close(looked);
        result = EOpened::kNotRegular;
        return nullptr;
    }
    if (const auto& call = BetweenLookAndOpen()) {
        call(file);
    }
    const int fd = OpenLookedAt(looked, status, file);
    const int openError = errno;
    close(looked);
    if (fd < 0) {
        const bool replaced = openError == ENXIO;
        error = replaced ? std::error_code() : SystemError(openError);
        result = replaced ? EOpened::kNotRegular : EOpened::kCannotOpen;
        return nullptr;
    }
    // Reads of a regular file wait for the disk as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = fdopen(fd, "rb");
    if (!stream) {
        error = SystemError(errno);
        close(fd);
        return nullptr;
    }
    result = EOpened::kOpened;
    return stream;
}

std::optional<std::string> URegularFile::ReadWhole(const std::filesystem::path& file, EOpened& result,
                                                   std::error_code& error)
{
    std::FILE* stream = OpenForReading(file, result, error);
    if (!stream) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(stream) != 0;
    const int readError = errno;
    std::fclose(stream);
    if (failed) {
        result = EOpened::kCannotOpen;
        error = SystemError(readError != 0 ? readError : EIO);
        return std::nullopt;
    }
    return bytes;
}
