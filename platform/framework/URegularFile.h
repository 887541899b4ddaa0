#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

// Files named from outside (the command line, a hand-over, a drop, a recent entry, a file
// dialog) opened for reading. Only a regular file is opened: a named pipe, a device or a
// socket under a document's name would hold the opening thread (a pipe until some writer
// comes) or never end. Such a file is not even opened, so a program writing into a pipe
// of that name goes on waiting for its reader.
class URegularFile
{
public:
    enum class EOpened
    {
        kOpened,
        // A folder, pipe, device or socket: nothing that could hold a document.
        kNotRegular,
        // Missing, not permitted, ...: the error says why.
        kCannotOpen
    };

    // A stream ("rb") of the file, never blocking on the way; null when it is not opened,
    // with why in result and, for kCannotOpen, the system's reason in error.
    static std::FILE* OpenForReading(const std::filesystem::path& file, EOpened& result, std::error_code& error);
};
