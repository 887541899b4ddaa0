#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The library editor as a program: what main does.
class CKitbenchProgram
{
public:
    static int Main(int argc, char** argv);
    // The files among the arguments (options start with '-' until "--").
    static std::vector<std::filesystem::path> FileArguments(const std::vector<std::string>& arguments);
};
