#include "platform/system/Program.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
struct SHostRun
{
    int status = -1; // exit status, -1 when it did not exit normally
    std::string output;
};

// Runs the bundle's qvmdimport with the arguments, this environment and, when given, another
// bundle folder. Standard error goes to this test's, for the log of a failure.
SHostRun RunHost(const std::vector<std::string>& arguments, const std::optional<fs::path>& bundle = std::nullopt)
{
    const std::string program = (Program::BundleDir() / "bin" / "qvmdimport").string();
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!bundle || std::string_view(*variable).substr(0, 14) != "QV_BUNDLE_DIR=") {
            environment.emplace_back(*variable);
        }
    }
    if (bundle) {
        environment.push_back("QV_BUNDLE_DIR=" + bundle->string());
    }
    std::vector<char*> envp;
    for (std::string& s : environment) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);

    SHostRun run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        std::array<char, 4096> buffer;
        for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
            run.output.append(buffer.data(), std::size_t(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeEnds[0]);
    return run;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string NotImported(const std::string& jsonPath)
{
    return "{\"path\":\"" + jsonPath + "\",\"imported\":false}\n";
}
} // namespace

TEST(Qvmdimport, ExitStatusTellsItsOwnFailuresOnly)
{
    CTempFolder folder;
    const fs::path text = folder / "notes.txt";
    WriteFile(text, "Not a layout");
    CTempFolder emptyBundle;

    const SHostRun noArguments = RunHost({});
    EXPECT_EQ(noArguments.status, 2);
    EXPECT_EQ(noArguments.output, "");

    const SHostRun noPlugIn = RunHost({text.string()}, emptyBundle.Path());
    EXPECT_EQ(noPlugIn.status, 1);
    EXPECT_EQ(noPlugIn.output, "");

    const SHostRun ran = RunHost({text.string()});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.output, NotImported(text.string()));
}

TEST(Qvmdimport, EveryFileGetsOneLineWhateverItHolds)
{
    CTempFolder folder;
    const fs::path text = folder / "notes.txt";
    const fs::path layout = folder / "layout.wkst";
    const fs::path shortFile = folder / "Wk";
    const fs::path missing = folder / "missing.wkst";
    WriteFile(text, "Not a layout");
    WriteFile(layout, std::string("WkSt\0\0\0\x05", 8));
    WriteFile(shortFile, "Wk");

    const SHostRun run = RunHost({text.string(), layout.string(), shortFile.string(), missing.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, NotImported(text.string()) + NotImported(layout.string()) + NotImported(shortFile.string()) +
                              NotImported(missing.string()));
}

TEST(Qvmdimport, PathsAreTakenAsTheFileSystemHasThem)
{
    CTempFolder folder;
    // Characters outside Mac Roman, a quote, and a path far longer than 1023 bytes.
    const fs::path unicode = folder / "\xE5\xB8\x83\xE5\xB1\x80 \"Bahnhof\".wkst";
    fs::path deep = folder.Path();
    for (int i = 0; i < 12; ++i) {
        deep /= std::string(100, char('a' + i));
    }
    fs::create_directories(deep);
    deep /= "layout.wkst";
    const fs::path notUtf8 = folder / "caf\xE9.wkst";
    for (const fs::path& path : {unicode, deep, notUtf8}) {
        WriteFile(path, std::string("WkSt\0\0\0\x05", 8));
    }
    ASSERT_GT(deep.string().size(), 1200u);

    // Arguments that a GUI toolkit would take as its own options are files too.
    const SHostRun run = RunHost({unicode.string(), deep.string(), notUtf8.string(), "-platform", "nonexistent"});
    EXPECT_EQ(run.status, 0);
    const std::string folderText = folder.Path().string();
    EXPECT_EQ(run.output, NotImported(folderText + "/\xE5\xB8\x83\xE5\xB1\x80 \\\"Bahnhof\\\".wkst") +
                              NotImported(deep.string()) + NotImported(folderText + "/caf\\ufffd.wkst") +
                              NotImported("-platform") + NotImported("nonexistent"));
}
