#pragma once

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
