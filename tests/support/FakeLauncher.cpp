#include "support/FakeLauncher.h"

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
// The record's last line: the launcher has written all of it.
constexpr const char* kEnd = "-- end";
} // namespace

CFakeLauncher::CFakeLauncher(EEnd end)
{
    const std::string record = (mFolder / "record").string();
    if (record.find('\'') != std::string::npos) {
        throw std::runtime_error("a temporary folder with a quote in its name");
    }
    // Only the shell's own commands and absolute paths: the folder is all of PATH.
    std::string script = end == EEnd::CannotRun ? "#!/nonexistent/sh\n" : "#!/bin/sh\n";
    script += "printf '%s\\n' \"$$\" \"$@\" '" + std::string(kEnd) + "' > '" + record + "'\n";
    switch (end) {
    case EEnd::Shows:
        script += "exit 0\n";
        break;
    case EEnd::FindsNoViewer:
        // What xdg-open answers when no program handles the file's type.
        script += "exit 3\n";
        break;
    case EEnd::Stays:
        script += "exec /bin/sleep 3600\n";
        break;
    case EEnd::CannotRun:
        break;
    }
    const fs::path launcher = mFolder / "xdg-open";
    std::ofstream(launcher) << script;
    fs::permissions(launcher, fs::perms::owner_all);
}

CFakeLauncher::~CFakeLauncher()
{
    if (const std::optional<SRun> run = Run(); run && IsRunning(run->pid)) {
        kill(run->pid, SIGKILL);
    }
}

std::optional<CFakeLauncher::SRun> CFakeLauncher::Run() const
{
    std::ifstream record(mFolder / "record");
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);) {
        lines.push_back(line);
    }
    if (lines.size() < 2 || lines.back() != kEnd) {
        return std::nullopt;
    }
    SRun run;
    run.pid = pid_t(std::stol(lines.front()));
    run.arguments.assign(lines.begin() + 1, lines.end() - 1);
    return run;
}

bool CFakeLauncher::IsRunning(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line)) {
        return false;
    }
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) {
        return false;
    }
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}
