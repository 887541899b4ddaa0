/*
 * Runs the bundle's qvmdimport as a child process and compares its exit status and standard
 * output, byte for byte, with text built here. RunHost starts the program and collects what it
 * prints; Imported and NotImported build the expected JSON line for a path, and WrittenAttributes
 * the attributes of the fixture layout. The lines must come in the order of the arguments, so the
 * tests build both lists in the same order. The last test compares the preferences on disk before
 * and after each run instead.
 */
#include "../LayoutFixtures.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/Program.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace LayoutFixtures;
namespace fs = std::filesystem;

namespace
{
// When the pipe or the start fails, the status stays -1 and the output empty, so a test that
// expects 0, 1 or 2 fails.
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
    // These pointers lead into the strings above, so that vector must not change until the program
    // has started. The same holds for the environment below.
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        // The compared prefix is 14 characters long, equals sign included. The inherited entry is
        // left out so that the one added below is the sole definition; without another bundle the
        // environment passes through whole.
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
    // Close-on-exec keeps both pipe ends out of the program. The copy that dup2 makes on its
    // standard output does not have the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // As long as this process held the writing end, the read below would never see the end of the
    // output.
    close(pipeEnds[1]);
    if (spawned == 0) {
        std::array<char, 4096> buffer;
        // The output is drained before the wait: a program that fills the pipe blocks until
        // someone reads, and waiting first would then hang both.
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
    // The path must already be escaped as JSON; it goes in as given.
    return "{\"path\":\"" + jsonPath + "\",\"imported\":false}\n";
}

std::string Imported(const std::string& jsonPath, const std::string& attributes)
{
    return "{\"path\":\"" + jsonPath + "\",\"imported\":true," + attributes + "}\n";
}

// What the host prints for the layout of ModelWritten(), with the layers of its version.
std::string WrittenAttributes(const std::string& layers)
{
    return R"("kMDItemAuthors":["Anaïs Müller"],"kMDItemDescription":"Ein Bahnhof\rmit zwei Gleisen",)"
           R"("kMDItemLayerNames":)" +
           layers +
           R"(,"kMDItemVersion":"2.1","kMDItemTextContent":"H0 Test WL 15, N Club R2, Bahnhof\rNord, Ausfahrt, ")";
}

const std::string kLayersOfVersion4 = R"(["Tracks","Grüne Linie"])";
// Both version-3 files are expected to give this one name, even the one made from a layout that
// holds two named layers.
const std::string kLayersOfVersion3 = R"(["LocalizedLayerName"])";

// Every file below the folder with its bytes.
std::map<fs::path, Bytes> FilesBelow(const fs::path& folder)
{
    std::map<fs::path, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are listed with empty bytes, so a folder that appears or vanishes makes two
        // listings differ too.
        files[entry.path()] = entry.is_regular_file() ? ReadFile(entry.path()) : Bytes();
    }
    return files;
}
} // namespace

// Status 2 stands for missing arguments and 1 for a plug-in that cannot be loaded. A file that is
// no layout still gives 0 and is reported in the output.
TEST(Qvmdimport, ExitStatusTellsItsOwnFailuresOnly)
{
    CTempFolder folder;
    const fs::path text = folder / "notes.txt";
    WriteFile(text, "Not a layout");
    // RunHost still starts the program from the real bundle; just the variable points here, where
    // there is no plug-in to find.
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

TEST(Qvmdimport, PublishesTheFiveAttributesOfEachLayout)
{
    CTempFolder folder;
    const Bytes layout = ModelWritten();
    const struct
    {
        const char* name;
        Bytes bytes;
        std::string attributes;
    } cases[] = {
        {"v5.wkst", layout, WrittenAttributes(kLayersOfVersion4)},
        {"v4.wkst", WithVersion(layout, 4), WrittenAttributes(kLayersOfVersion4)},
        {"v3.wkst", WithVersion(layout, 3), WrittenAttributes(kLayersOfVersion3)},
        // A file of version 3's own time, without any layer section.
        {"assembled_v3.wkst", ReadFile(TestDataPath("layouts/layout_v3.wkst")),
         R"("kMDItemAuthors":["Ada Lovelace"],"kMDItemDescription":"A station with two sidings",)"
         R"("kMDItemLayerNames":["LocalizedLayerName"],"kMDItemVersion":"B","kMDItemTextContent":"H0 Test G1, ")"},
    };
    // One run gets all four files, so this also checks that nothing of one layout shows up in the
    // line of the next.
    std::vector<std::string> arguments;
    std::string expected;
    for (const auto& c : cases) {
        WriteFile(folder / c.name, c.bytes);
        arguments.push_back((folder / c.name).string());
        expected += Imported(arguments.back(), c.attributes);
    }
    const SHostRun run = RunHost(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, expected);
}

TEST(Qvmdimport, EveryFileGetsOneLineWhateverItHolds)
{
    CTempFolder folder;
    const Bytes layout = ModelWritten();
    const struct
    {
        const char* name;
        Bytes bytes;
    } files[] = {
        {"notes.txt", {'N', 'o', 't', ' ', 'a', ' ', 'l', 'a', 'y', 'o', 'u', 't'}},
        {"bad_magic.wkst",
         [&] {
             // The change is made to a copy, as the entries after this one are cut from the same
             // layout.
             Bytes b = layout;
             b[0] = 'w';
             return b;
         }()},
        {"header.wkst", Truncated(layout, 8)},
        {"truncated_elements.wkst", Truncated(layout, layout.size() - 200)},
        {"old_format.wkst", WithVersion(layout, 2)},
        {"Wk", {'W', 'k'}},
    };
    std::vector<std::string> arguments;
    std::string expected;
    for (const auto& f : files) {
        WriteFile(folder / f.name, f.bytes);
        arguments.push_back((folder / f.name).string());
    }
    // Opening a fifo to read normally blocks until a writer comes, and none does here. A host that
    // opened it that way would never end, and neither would this test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    for (const char* name : {"fifo", "folder", "missing.wkst"}) {
        arguments.push_back((folder / name).string());
    }
    // Built after both loops, so the expected lines follow the arguments through regular files,
    // fifo, folder and missing file.
    for (const std::string& argument : arguments) {
        expected += NotImported(argument);
    }

    const SHostRun run = RunHost(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, expected);
}

TEST(Qvmdimport, PathsAreTakenAsTheFileSystemHasThem)
{
    CTempFolder folder;
    // A folder and a file named in characters outside Mac Roman, a quote, a path far longer
    // than 1023 bytes, and a name that is not UTF-8.
    fs::create_directory(folder / "\xE5\xB8\x83\xE5\xB1\x80");
    const fs::path unicode = folder / "\xE5\xB8\x83\xE5\xB1\x80" / "\xE8\xBD\xA6\xE7\xAB\x99 \"Bahnhof\".wkst";
    fs::path deep = folder.Path();
    // Twelve names of 100 bytes with their separators make 1212 bytes, while each name stays
    // within the usual limit of 255.
    for (int i = 0; i < 12; ++i) {
        deep /= std::string(100, char('a' + i));
    }
    fs::create_directories(deep);
    deep /= "layout.wkst";
    // A lone E9 byte is not valid UTF-8. The file must still be found by its raw bytes, while the
    // output shows the replacement character, written as an escape, in its place.
    const fs::path notUtf8 = folder / "caf\xE9.wkst";
    for (const fs::path& path : {unicode, deep, notUtf8}) {
        WriteFile(path, ModelWritten());
    }
    ASSERT_GT(deep.string().size(), 1200u);

    // Arguments that a GUI toolkit would take as its own options are files too.
    const SHostRun run = RunHost({unicode.string(), deep.string(), notUtf8.string(), "-platform", "nonexistent"});
    EXPECT_EQ(run.status, 0);
    // The expected paths are spelled out where the JSON text differs from the path: the quote gets
    // a backslash, while the other characters of that name stay as UTF-8.
    const std::string folderText = folder.Path().string();
    const std::string attributes = WrittenAttributes(kLayersOfVersion4);
    EXPECT_EQ(
        run.output,
        Imported(folderText + "/\xE5\xB8\x83\xE5\xB1\x80/\xE8\xBD\xA6\xE7\xAB\x99 \\\"Bahnhof\\\".wkst", attributes) +
            Imported(deep.string(), attributes) + Imported(folderText + "/caf\\ufffd.wkst", attributes) +
            NotImported("-platform") + NotImported("nonexistent"));
}

TEST(Qvmdimport, NeverWritesThePreferences)
{
    // The planner's preferences, which the importer reads.
    const std::string domain = "org.quorvel.Quorvel";
    CPreferencesStore::Write(domain, "QVDefaultWSWidth", std::int32_t(5000));
    CPreferencesStore::Write(domain, "QVDefaultElmNameInfixChar", std::int8_t('/'));
    CPreferencesStore::Write(domain, "QVDefaultWSShowPrefix", true);
    // The values must be on disk before the listing below is taken and before another process can
    // read them.
    ASSERT_TRUE(CPreferencesStore::Sync(domain));
    // Two levels above the domain's file, so that the listing also covers files written beside it,
    // such as those of another domain.
    const fs::path configuration = CPreferencesStore::DomainFile(domain, false).parent_path().parent_path();
    const auto before = FilesBelow(configuration);
    // Without this, a listing that missed the preferences file would let the comparisons pass for
    // nothing.
    ASSERT_EQ(before.count(CPreferencesStore::DomainFile(domain, false)), 1u);

    CTempFolder folder;
    const Bytes layout = ModelWritten();
    WriteFile(folder / "layout.wkst", layout);
    WriteFile(folder / "v3.wkst", WithVersion(layout, 3));
    WriteFile(folder / "damaged.wkst", Truncated(layout, layout.size() / 2));
    WriteFile(folder / "old.wkst", WithVersion(layout, 1));
    // Each file gets a run of its own, so a failure names the file that caused the write. The
    // refused and missing ones count as well, since a failing import must leave the preferences
    // alone too.
    for (const char* name : {"layout.wkst", "v3.wkst", "damaged.wkst", "old.wkst", "missing.wkst"}) {
        EXPECT_EQ(RunHost({(folder / name).string()}).status, 0) << name;
        EXPECT_EQ(FilesBelow(configuration), before) << name;
    }
}
