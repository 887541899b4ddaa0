#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs a helper program built next to the test binary (tests/helpers) with this process's
// environment, so it finds the same temporary home, bundle and sanitizer options, and waits
// for it.
struct SChildRun
{
    // The exit status; -1 when it could not be started or was ended by a signal.
    int status = -1;
    // What it wrote to standard output.
    std::string output;
};

SChildRun RunChildProgram(const std::string& name, const std::vector<std::string>& args);

// Tests of what a process leaves behind when it fails or is killed: the body runs in a forked
// copy of the test process, which ends with _exit (no exit handlers, no leak check).
namespace ChildProcess
{
// Runs the body in a child and returns the text it returned; nothing when the child did not
// end normally.
std::optional<std::string> Run(const std::function<std::string()>& body);

enum class EKill
{
    kKilled,   // killed after writing the bytes
    kFinished, // ended before writing them
    kUnobservable
};

// Runs the body in a child and kills it (SIGKILL) as soon as it has written the number of
// bytes (as the kernel counts its writes), unless it ends first. Returns only when the child
// and every process it started have ended, so whatever they leave on disk is final.
// kUnobservable when the child's write count cannot be read (no /proc).
EKill KillAfterWriting(const std::function<void()>& body, std::uint64_t bytes);
} // namespace ChildProcess
