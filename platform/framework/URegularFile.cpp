#include "platform/framework/URegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* URegularFile::OpenForReading(const std::filesystem::path& file, EOpened& result, std::error_code& error)
{
    error.clear();
    // The type is looked at before the open: opening a pipe, even without waiting, lets a
    // writer that waits in its own open go on, and its first write then finds no reader.
    struct stat status
    {
    };
    if (stat(file.c_str(), &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        result = EOpened::kCannotOpen;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        result = EOpened::kNotRegular;
        return nullptr;
    }
    // Without O_NONBLOCK a pipe's open waits for a writer; O_NOCTTY keeps a terminal named
    // like a document from becoming ours.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A socket, or a device that is not there, cannot be opened at all.
        const bool special = errno == ENXIO;
        error = special ? std::error_code() : std::error_code(errno, std::generic_category());
        result = special ? EOpened::kNotRegular : EOpened::kCannotOpen;
        return nullptr;
    }
    // What was opened is looked at again: the name may have been given to a pipe meanwhile.
    if (fstat(fd, &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        close(fd);
        result = EOpened::kCannotOpen;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        close(fd);
        result = EOpened::kNotRegular;
        return nullptr;
    }
    // Reads of a regular file wait for the disk as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = fdopen(fd, "rb");
    if (!stream) {
        error = std::error_code(errno, std::generic_category());
        close(fd);
        result = EOpened::kCannotOpen;
        return nullptr;
    }
    result = EOpened::kOpened;
    return stream;
}
