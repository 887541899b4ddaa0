#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

// Files named from outside (the command line, a hand-over, a drop, a recent entry, a file
// dialog, a preferences or support folder) opened for reading. Only a regular file is opened:
// a named pipe, a device or a socket under such a name would hold the opening thread (a pipe
// until some writer comes) or never end. Such a file is not even opened, so a program writing
// into a pipe of that name goes on waiting for its reader. What is read is always the file
// that was looked at, even when the name is given to something else in between.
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

    // The whole file through OpenForReading; nothing when it is not opened or a read failed
    // (a read error gives kCannotOpen with its reason).
    static std::optional<std::string> ReadWhole(const std::filesystem::path& file, EOpened& result,
                                                std::error_code& error);

    // Tests: called with the name after it has been looked at and before what it named is
    // opened, so a test can give the name to something else right there. Empty ends it.
    static void SetBetweenLookAndOpenForTesting(std::function<void(const std::filesystem::path&)> call);
};
