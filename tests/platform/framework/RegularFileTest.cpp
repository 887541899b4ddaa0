#include "platform/framework/URegularFile.h"

#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct SOpen
{
    URegularFile::EOpened result = URegularFile::EOpened::kOpened;
    std::error_code error;
    std::string bytes;
};

SOpen Open(const fs::path& file)
{
    SOpen opened;
    if (std::FILE* stream = URegularFile::OpenForReading(file, opened.result, opened.error)) {
        char buffer[16];
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, stream);
        opened.bytes.assign(buffer, read);
        std::fclose(stream);
    }
    return opened;
}
} // namespace

TEST(RegularFileTest, OnlyARegularFileIsOpenedAndNothingElseMakesTheCallerWait)
{
    CTempFolder folder;
    std::ofstream(folder / "layout.wkst", std::ios::binary) << "WkSt";
    fs::create_directory(folder / "folder.wkst");
    fs::create_symlink("layout.wkst", folder / "link.wkst");
    fs::create_symlink("loop.wkst", folder / "loop.wkst");
    CNamedPipe pipe(folder / "x.wkst");
    ASSERT_TRUE(pipe.Made());
    // A socket file, as a running program's hand-over point is one.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket.wkst").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct SCase
    {
        fs::path file;
        URegularFile::EOpened result;
        int error;
        std::string bytes;
    };
    const SCase cases[] = {
        {folder / "layout.wkst", URegularFile::EOpened::kOpened, 0, "WkSt"},
        {folder / "link.wkst", URegularFile::EOpened::kOpened, 0, "WkSt"},
        {folder / "folder.wkst", URegularFile::EOpened::kNotRegular, 0, ""},
        {pipe.Path(), URegularFile::EOpened::kNotRegular, 0, ""},
        {folder / "socket.wkst", URegularFile::EOpened::kNotRegular, 0, ""},
        {"/dev/null", URegularFile::EOpened::kNotRegular, 0, ""},
        {folder / "gone.wkst", URegularFile::EOpened::kCannotOpen, ENOENT, ""},
        {folder / "loop.wkst", URegularFile::EOpened::kCannotOpen, ELOOP, ""},
        {folder / "layout.wkst" / "inside", URegularFile::EOpened::kCannotOpen, ENOTDIR, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file.string());
        SOpen opened;
        EXPECT_FALSE(pipe.Blocked([&] { opened = Open(c.file); }));
        EXPECT_EQ(opened.result, c.result);
        EXPECT_EQ(opened.error.value(), c.error);
        EXPECT_EQ(opened.bytes, c.bytes);
    }
    close(listening);
}

// A program that writes into a pipe (`cat layout > x.wkst`) waits in its open for a reader;
// the refusal must leave it waiting for the reader it meant.
TEST(RegularFileTest, APipeIsRefusedWithoutLettingAWriterThatWaitsOnItGoOn)
{
    CTempFolder folder;
    CNamedPipe pipe(folder / "x.svg");
    ASSERT_TRUE(pipe.Made());
    CWaitingWriter writer(pipe.Path(), "<svg/>");
    ASSERT_TRUE(writer.WaitsInItsOpen()) << "the writer never waited in its open";

    EXPECT_EQ(Open(pipe.Path()).result, URegularFile::EOpened::kNotRegular);
    EXPECT_FALSE(writer.WasLetGo()) << "the refusal let the writer go on";
    EXPECT_EQ(writer.ReadAsItsReader(), "<svg/>");
}

// The name is given to a pipe, with a writer waiting on it, after it was looked at and before
// it is opened: what is read is the file that was looked at, and the writer still waits.
TEST(RegularFileTest, ANameGivenToAPipeBetweenTheLookAndTheOpenReadsTheFileLookedAt)
{
    CTempFolder folder;
    const fs::path file = folder / "layout.wkst";
    std::ofstream(file, std::ios::binary) << "WkSt";
    CNamedPipe pipe(folder / "pipe");
    ASSERT_TRUE(pipe.Made());
    CWaitingWriter writer(pipe.Path());
    ASSERT_TRUE(writer.WaitsInItsOpen());
    bool swapped = false;
    URegularFile::SetBetweenLookAndOpenForTesting(
        [&](const fs::path&) { swapped = rename(pipe.Path().c_str(), file.c_str()) == 0; });
    const SOpen opened = Open(file);
    URegularFile::SetBetweenLookAndOpenForTesting({});

    if (swapped) {
        writer.MovedTo(file);
    }
    ASSERT_TRUE(swapped);
    EXPECT_EQ(opened.result, URegularFile::EOpened::kOpened);
    EXPECT_EQ(opened.bytes, "WkSt");
    EXPECT_FALSE(writer.WasLetGo());
    // The pipe now has the file's name; its writer's reader finds it there.
    EXPECT_TRUE(fs::is_fifo(file));
}

TEST(RegularFileTest, AFileTheUserMayNotReadGivesTheSystemsReason)
{
    CTempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    std::ofstream(folder / "private.wkst", std::ios::binary) << "WkSt";
    fs::permissions(folder / "private.wkst", fs::perms::none);
    auto refused = [&] {
        const SOpen opened = Open(folder / "private.wkst");
        return opened.result == URegularFile::EOpened::kCannotOpen && opened.error == std::errc::permission_denied;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(refused());
        return;
    }
    // The superuser reads every file: a child that has become nobody tries instead.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        _exit(dropped ? (refused() ? 0 : 1) : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused, 2: could not become nobody";
}
