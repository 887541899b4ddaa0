/*
 * Exercises saving through a writer that leaves the target as it was until Commit. The tests write
 * through the stream from File(), then commit or let the writer go out of scope, and read the
 * folder back. Counting the folder's items shows whether a working file was left beside the
 * target. The fixture creates the user's file anew for each test and afterwards clears the write
 * redirection, which belongs to the class and not to one writer.
 */
#include "foundation/VKUFiles/CSafeFileWriter.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t CountItems(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// A folder holding the user's file, "old contents" with mode 0640.
class SafeSave : public testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary stream closes at the end of this statement, so the contents are in the
        // file before its mode is changed.
        std::ofstream(mTarget, std::ios::binary) << "old contents";
        fs::permissions(mTarget, fs::perms(0640));
    }
    void TearDown() override { CSafeFileWriter::RedirectWritesForTesting({}); }

    // Must stay declared before mTarget, whose initializer uses it.
    CTempFolder mFolder;
    fs::path mTarget = mFolder / "Layout.wkst";
};
} // namespace

TEST_F(SafeSave, CommitReplacesTheTargetAndKeepsItsPermissions)
{
    {
        CSafeFileWriter writer(mTarget);
        ASSERT_NE(writer.File(), nullptr);
        std::fputs("new contents", writer.File());
        EXPECT_EQ(Read(mTarget), "old contents"); // untouched until committed
        // Commit returns a std::error_code, which is true only when it holds an error, so
        // EXPECT_FALSE means success.
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Read(mTarget), "new contents");
    EXPECT_EQ(fs::status(mTarget).permissions(), fs::perms(0640));
    EXPECT_EQ(CountItems(mFolder.Path()), 1u);
}

TEST_F(SafeSave, WithoutCommitTheTargetStaysAndNothingIsLeft)
{
    {
        CSafeFileWriter writer(mTarget);
        ASSERT_NE(writer.File(), nullptr);
        std::fputs("half written", writer.File());
    }
    EXPECT_EQ(Read(mTarget), "old contents");
    EXPECT_EQ(CountItems(mFolder.Path()), 1u);
}

TEST_F(SafeSave, FailedWriteIsReportedAndKeepsTheTarget)
{
    // On Linux every write to /dev/full fails with ENOSPC. The fputs below may only fill the stdio
    // buffer, so the failure has to be taken from Commit and not from the write.
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    CSafeFileWriter writer(mTarget);
    ASSERT_NE(writer.File(), nullptr);
    std::fputs("new contents", writer.File());
    std::error_code failed = writer.Commit();
    EXPECT_EQ(failed, std::errc::no_space_on_device);
    EXPECT_EQ(writer.Error(), failed);
    EXPECT_EQ(Read(mTarget), "old contents");
    // The writer is still alive here, so the failed Commit itself must have cleaned up, without
    // waiting for the destructor.
    EXPECT_EQ(CountItems(mFolder.Path()), 1u);
    EXPECT_TRUE(writer.Commit()); // nothing more to commit
}

TEST_F(SafeSave, NewFilesAndLinkedFiles)
{
    {
        CSafeFileWriter writer(mFolder / "New.wkst");
        std::fputs("fresh", writer.File());
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Read(mFolder / "New.wkst"), "fresh");

    fs::create_symlink("Layout.wkst", mFolder / "Link.wkst");
    {
        CSafeFileWriter writer(mFolder / "Link.wkst");
        // The writer works on the file behind the link. Replacing the link's own path would turn
        // the link into a plain file and leave the real target with its old contents.
        EXPECT_EQ(writer.Target(), mTarget);
        std::fputs("through the link", writer.File());
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_TRUE(fs::is_symlink(mFolder / "Link.wkst"));
    EXPECT_EQ(Read(mTarget), "through the link");

    // With no parent folder there is no stream to write to, so callers have to check File() for
    // null before using it.
    CSafeFileWriter nowhere(mFolder / "missing" / "x.wkst");
    EXPECT_EQ(nowhere.File(), nullptr);
    EXPECT_EQ(nowhere.Error(), std::errc::no_such_file_or_directory);
    EXPECT_TRUE(nowhere.Commit());
}
