#pragma once

#include "support/TestHome.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// The desktop's launcher (xdg-open) of a test's making, alone in a folder to put on PATH: it
// writes its process id and its arguments, a line each, to a record beside it, then ends
// with a status, or stays until killed (as a launcher that waits for its viewer does), or
// cannot be run at all (its interpreter is missing).
class CFakeLauncher
{
public:
    enum class EEnd
    {
        Shows,
        FindsNoViewer,
        Stays,
        CannotRun,
    };

    struct SRun
    {
        pid_t pid = 0;
        std::vector<std::string> arguments;
    };

    explicit CFakeLauncher(EEnd end);
    // Kills a launcher that stayed.
    ~CFakeLauncher();
    CFakeLauncher(const CFakeLauncher&) = delete;
    CFakeLauncher& operator=(const CFakeLauncher&) = delete;

    const std::filesystem::path& Folder() const { return mFolder.Path(); }
    // The run, once the launcher has written all of its record.
    std::optional<SRun> Run() const;
    // The launcher's process is there and not yet ended (a zombie has ended).
    static bool IsRunning(pid_t pid);

private:
    CTempFolder mFolder;
};

// What the person is to hear of the manual with each launcher, for the programs' tables of
// tests: told that it cannot be shown with none on the path and with one that finds no viewer,
// nothing with one that shows it or stays.
struct SLauncherCase
{
    const char* name;
    // None: no launcher on the path.
    std::optional<CFakeLauncher::EEnd> launcher;
    bool told;
};

inline const SLauncherCase kLauncherCases[] = {
    {"None", std::nullopt, true},
    {"FindsNoViewer", CFakeLauncher::EEnd::FindsNoViewer, true},
    {"Shows", CFakeLauncher::EEnd::Shows, false},
    {"Stays", CFakeLauncher::EEnd::Stays, false},
};
