/*
 * Starts helper programs or forks copies of the current process, and turns the way they end into a
 * result the caller can test. RunChildProgram and ChildProcess::Run carry the child's text through
 * a pipe, which the parent drains to its end before it waits for the exit status. KillAfterWriting
 * needs two forks: a watcher process that polls the writer's byte count under /proc, and the
 * writer itself. The watcher has no pipe and hands its verdict back as its own exit status.
 */
#include "support/ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SChildRun RunChildProgram(const std::string& name, const std::vector<std::string>& args)
{
    std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
    std::vector<char*> argv{program.data()};
    // argv needs writable char pointers, so they point into this copy; it must stay unchanged and
    // alive until the spawn.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    SChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or the read loop below would never see the end of the
    // output.
    close(pipeEnds[1]);
    if (spawned == 0) {
        std::array<char, 512> buffer;
        for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
            run.output.append(buffer.data(), static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeEnds[0]);
    return run;
}

namespace ChildProcess
{
namespace
{
int WaitFor(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}

// The bytes the process has written so far; nothing when they cannot be read.
std::optional<std::uint64_t> BytesWritten(pid_t process)
{
    const std::string path = "/proc/" + std::to_string(process) + "/io";
    std::FILE* io = std::fopen(path.c_str(), "r");
    if (!io) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> written;
    char line[128];
    unsigned long long value = 0;
    while (!written && std::fgets(line, sizeof line, io)) {
        // Lines with another label, such as "rchar: 10", fail at the first letter and give 0, so
        // the loop goes on to the next line.
        if (std::sscanf(line, "wchar: %llu", &value) == 1) {
            written = value;
        }
    }
    std::fclose(io);
    return written;
}

// Kills the child once it has written the bytes; the child is reaped in every case.
EKill Watch(pid_t child, std::uint64_t bytes)
{
    for (;;) {
        int status = 0;
        // The exit check comes before the count, so a child already seen to have ended is
        // kFinished even if it wrote enough bytes.
        if (waitpid(child, &status, WNOHANG) == child) {
            return EKill::kFinished;
        }
        const std::optional<std::uint64_t> written = BytesWritten(child);
        if (!written || *written >= bytes) {
            kill(child, SIGKILL);
            WaitFor(child);
            return written ? EKill::kKilled : EKill::kUnobservable;
        }
    }
}
} // namespace

std::optional<std::string> Run(const std::function<std::string()>& body)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    // Empties the stdio buffers before the fork; otherwise the child would inherit pending output
    // and could write it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string text = body();
        std::size_t done = 0;
        // write may take only part of the text, so done advances by what was accepted. An error
        // exits with 1, which makes the parent discard the partial text.
        while (done < text.size()) {
            const ssize_t written = write(pipeEnds[1], text.data() + done, text.size() - done);
            if (written <= 0) {
                _exit(1);
            }
            done += static_cast<std::size_t>(written);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    ssize_t got;
    // Reading comes before waiting: a child with more text than the pipe holds would block in
    // write and never exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    const int status = WaitFor(child);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}

EKill KillAfterWriting(const std::function<void()>& body, std::uint64_t bytes)
{
    std::fflush(nullptr);
    // A child of its own watches the writer: as its subreaper it also waits for whatever the
    // writer started and left running when it was killed.
    const pid_t watcher = fork();
    if (watcher == 0) {
        // Must be set before the writer is forked, so that processes orphaned by its death pass to
        // the watcher and can be waited for.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        const pid_t writer = fork();
        if (writer == 0) {
            body();
            _exit(0);
        }
        const EKill result = writer < 0 ? EKill::kUnobservable : Watch(writer, bytes);
        // Reaps until wait fails with something other than an interruption, normally because no
        // children are left.
        while (wait(nullptr) > 0 || errno == EINTR) {
        }
        _exit(static_cast<int>(result));
    }
    if (watcher < 0) {
        return EKill::kUnobservable;
    }
    const int status = WaitFor(watcher);
    if (status < 0 || !WIFEXITED(status)) {
        return EKill::kUnobservable;
    }
    // Reverses the cast in the watcher's _exit: status 0 is kKilled, 1 kFinished and 2
    // kUnobservable, so the enumerators must keep values that fit an exit status.
    return static_cast<EKill>(WEXITSTATUS(status));
}
} // namespace ChildProcess
