#include "platform/framework/CSafeFileWriter.h"

#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/NamedPipe.h"
#include "support/PipeAtSave.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string Read(const fs::path& file)
{
    return ReadFileText(file);
}

std::size_t CountItems(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

std::set<std::string> ItemNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

// Set back a minute, as a file left by a save killed a while ago.
void MakeOld(const fs::path& item)
{
    fs::last_write_time(item, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

// A folder holding the user's file, "old contents" with mode 0640.
class SafeSave : public testing::Test
{
protected:
    void SetUp() override
    {
        std::ofstream(mTarget, std::ios::binary) << "old contents";
        fs::permissions(mTarget, fs::perms(0640));
    }
    void TearDown() override
    {
        CSafeFileWriter::RedirectWritesForTesting({});
        CSafeFileWriter::RefuseUnnamedFilesForTesting(false);
        CSafeFileWriter::RefuseRenameFlagsForTesting(false);
        CSafeFileWriter::SetBeforeReplacingForTesting({});
    }

    CTempFolder mFolder;
    fs::path mTarget = mFolder / "Layout.wkst";
};

// Sets the process's umask for one scope.
class CScopedUmask
{
public:
    explicit CScopedUmask(mode_t mask) : mBefore(umask(mask)) {}
    ~CScopedUmask() { umask(mBefore); }

private:
    mode_t mBefore;
};
} // namespace

TEST_F(SafeSave, CommitReplacesTheTargetAndKeepsItsPermissions)
{
    {
        CSafeFileWriter writer(mTarget);
        ASSERT_NE(writer.File(), nullptr);
        std::fputs("new contents", writer.File());
        EXPECT_EQ(Read(mTarget), "old contents"); // untouched until committed
        EXPECT_EQ(CountItems(mFolder.Path()), 1u) << "the file being written has no name";
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Read(mTarget), "new contents");
    EXPECT_EQ(fs::status(mTarget).permissions(), fs::perms(0640));
    EXPECT_EQ(CountItems(mFolder.Path()), 1u);

    // Set-id bits are not carried over, as a write to the file itself would have cleared them.
    fs::permissions(mTarget, fs::perms(04750));
    EXPECT_FALSE(CSafeFileWriter::WriteWholeFile(mTarget, "again"));
    EXPECT_EQ(fs::status(mTarget).permissions(), fs::perms(0750));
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

    CSafeFileWriter writer(mTarget);
    std::fputs("given up", writer.File());
    EXPECT_EQ(writer.Abandon(), std::errc::io_error) << "no write failed: the caller's own check did";
    EXPECT_EQ(writer.File(), nullptr);
    EXPECT_EQ(Read(mTarget), "old contents");
    EXPECT_EQ(CountItems(mFolder.Path()), 1u);
}

// A full disk says so whether the stream finds it while writing (a large file) or only when
// it is flushed (a small one); the first error is kept, never replaced by a generic one.
TEST_F(SafeSave, AFailedWriteNamesItsCauseAndKeepsTheTarget)
{
    const struct
    {
        const char* name;
        std::size_t size;
        bool abandon;
    } cases[] = {
        {"failing at the flush", 12, false},
        {"failing while writing", 1 << 20, false},
        {"given up by the caller", 1 << 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSafeFileWriter::RedirectWritesForTesting("/dev/full");
        CSafeFileWriter writer(mTarget);
        CSafeFileWriter::RedirectWritesForTesting({});
        ASSERT_NE(writer.File(), nullptr);
        const std::string bytes(c.size, 'n');
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), writer.File()) == bytes.size();
        EXPECT_EQ(written, c.size < BUFSIZ);
        std::error_code failed = c.abandon ? writer.Abandon() : writer.Commit();
        EXPECT_EQ(failed, std::errc::no_space_on_device);
        EXPECT_EQ(writer.Error(), failed);
        EXPECT_EQ(Read(mTarget), "old contents");
        EXPECT_EQ(CountItems(mFolder.Path()), 1u);
        EXPECT_TRUE(writer.Commit()); // nothing more to commit
    }

    // A file size limit (a quota, or a disk that fills half way) in a child of its own.
    const std::optional<std::string> cause = ChildProcess::Run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return CSafeFileWriter::WriteWholeFile(mTarget, std::string(1 << 20, 'n')).message();
    });
    EXPECT_EQ(cause, std::make_error_code(std::errc::file_too_large).message());
    EXPECT_EQ(Read(mTarget), "old contents");
    EXPECT_EQ(CountItems(mFolder.Path()), 1u);
}

TEST_F(SafeSave, NewFilesAndLinkedFiles)
{
    const struct
    {
        mode_t umask;
        fs::perms permissions;
    } masks[] = {{022, fs::perms(0644)}, {027, fs::perms(0640)}};
    for (const auto& m : masks) {
        CScopedUmask scoped(m.umask);
        const fs::path file = mFolder / ("New " + std::to_string(m.umask) + ".wkst");
        CSafeFileWriter writer(file);
        std::fputs("fresh", writer.File());
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(Read(file), "fresh");
        EXPECT_EQ(fs::status(file).permissions(), m.permissions);
    }

    fs::create_symlink("Layout.wkst", mFolder / "Link.wkst");
    {
        CSafeFileWriter writer(mFolder / "Link.wkst");
        EXPECT_EQ(writer.Target(), mTarget);
        std::fputs("through the link", writer.File());
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_TRUE(fs::is_symlink(mFolder / "Link.wkst"));
    EXPECT_EQ(Read(mTarget), "through the link");

    CSafeFileWriter nowhere(mFolder / "missing" / "x.wkst");
    EXPECT_EQ(nowhere.File(), nullptr);
    EXPECT_EQ(nowhere.Error(), std::errc::no_such_file_or_directory);
    EXPECT_TRUE(nowhere.Commit());
}

// A save killed anywhere, from its first write to the rename (or the exchange of the names and
// the removal of the old file), leaves the old or the new file and nothing else beside it.
TEST_F(SafeSave, AKilledSaveLeavesTheOldOrTheNewFileAndNothingElse)
{
    const std::string old = Read(mTarget);
    const std::string fresh(4 << 20, 'n');
    for (const CSafeFileWriter::EReplace replace :
         {CSafeFileWriter::EReplace::kAnything, CSafeFileWriter::EReplace::kOnlyRegularFile}) {
        SCOPED_TRACE(static_cast<int>(replace));
        const auto save = [&] {
            CSafeFileWriter writer(mTarget, replace);
            for (std::size_t at = 0; at < fresh.size(); at += 1000) {
                std::fwrite(fresh.data() + at, 1, std::min<std::size_t>(1000, fresh.size() - at), writer.File());
            }
            writer.Commit();
        };
        constexpr int kSteps = 16;
        int killedBeforeTheEnd = 0;
        // The last steps kill it after its last write: while it syncs and puts the file in place.
        for (int step = 0; step <= kSteps + 4; ++step) {
            SCOPED_TRACE(step);
            WriteFileText(mTarget, old);
            const std::uint64_t bytes = fresh.size() * std::min(step, kSteps) / kSteps;
            const ChildProcess::EKill result = ChildProcess::KillAfterWriting(save, bytes);
            if (result == ChildProcess::EKill::kUnobservable) {
                GTEST_SKIP() << "the writes of a child cannot be counted here";
            }
            EXPECT_EQ(CountItems(mFolder.Path()), 1u) << "nothing but the target";
            const std::string now = Read(mTarget);
            EXPECT_TRUE(now == old || now == fresh) << now.size() << " bytes";
            killedBeforeTheEnd += now == old;
        }
        EXPECT_GT(killedBeforeTheEnd, 0) << "the save was never interrupted";
    }
}

// Where a file without a name cannot be made (refused here, as some file systems do), a
// killed save leaves its named file behind. The next save into the folder, or a start, removes
// it, and nothing a live save, another user or another program keeps.
TEST_F(SafeSave, WithoutFilesWithoutANameTheNextSaveRemovesWhatAKilledSaveLeft)
{
    CSafeFileWriter::RefuseUnnamedFilesForTesting(true);
    const std::string fresh(4 << 20, 'n');
    const auto killedSave = [&]() -> std::string {
        const std::set<std::string> before = ItemNames(mFolder.Path());
        const ChildProcess::EKill result = ChildProcess::KillAfterWriting(
            [&] {
                CSafeFileWriter writer(mTarget);
                for (std::size_t at = 0; at < fresh.size(); at += 1000) {
                    std::fwrite(fresh.data() + at, 1, 1000, writer.File());
                }
                writer.Commit();
            },
            fresh.size() / 2);
        if (result != ChildProcess::EKill::kKilled) {
            return {};
        }
        std::set<std::string> left = ItemNames(mFolder.Path());
        for (const std::string& name : before) {
            left.erase(name);
        }
        return left.size() == 1 ? *left.begin() : std::string();
    };
    const std::string left = killedSave();
    if (left.empty() && CountItems(mFolder.Path()) == 1) {
        GTEST_SKIP() << "the writes of a child cannot be counted here";
    }
    ASSERT_EQ(left.rfind(".qvsave-", 0), 0u) << left;
    EXPECT_EQ(Read(mTarget), "old contents");
    // Just written: it may be a save that is only starting.
    CSafeFileWriter::RemoveLeftOverFiles(mFolder.Path());
    ASSERT_TRUE(fs::exists(mFolder / left));
    auto live = std::make_unique<CSafeFileWriter>(mFolder / "Other.wkst");
    ASSERT_NE(live->File(), nullptr);
    ASSERT_TRUE(fs::exists(mFolder / left));

    // What stays: names of other patterns, a link, a file with a second name, a live save's
    // file, another user's.
    for (const char* name :
         {".qvsave-short", ".Layout.wkst.AbCdEfGh", ".qvsave-AbCd_fGh-Layout.wkst", ".qvsave-TwoNames-Layout.wkst"}) {
        WriteFileText(mFolder / name, "kept");
    }
    fs::create_hard_link(mFolder / ".qvsave-TwoNames-Layout.wkst", mFolder / "second name");
    fs::create_symlink("Layout.wkst", mFolder / ".qvsave-LinkLink-Layout.wkst");
    if (geteuid() == 0) {
        WriteFileText(mFolder / ".qvsave-OtherOne-Layout.wkst", "another user's");
        ASSERT_EQ(lchown((mFolder / ".qvsave-OtherOne-Layout.wkst").c_str(), 65534, 65534), 0);
    }
    std::set<std::string> kept = ItemNames(mFolder.Path());
    kept.erase(left);
    for (const std::string& name : ItemNames(mFolder.Path())) {
        if (!fs::is_symlink(mFolder / name)) {
            MakeOld(mFolder / name);
        }
    }

    EXPECT_FALSE(CSafeFileWriter::WriteWholeFile(mFolder / "Notes.txt", "notes"));
    kept.insert("Notes.txt");
    EXPECT_EQ(ItemNames(mFolder.Path()), kept);
    EXPECT_EQ(Read(mTarget), "old contents");

    // Once the live save is given up its file goes with it; a start clears the folder too.
    live.reset();
    const std::string again = killedSave();
    ASSERT_FALSE(again.empty());
    MakeOld(mFolder / again);
    CSafeFileWriter::RemoveLeftOverFiles(mFolder.Path());
    for (const std::string& name : ItemNames(mFolder.Path())) {
        EXPECT_TRUE(kept.contains(name)) << name;
    }
}

// A save that may replace only a regular file decides on what stands at the name as it
// replaces it, in every way the file system lets it save: it replaces a regular file, makes a
// missing one, and leaves anything else that came there meanwhile as it is, with nothing of
// its own beside it. A named pipe is never opened: its writer waits on for its reader.
TEST_F(SafeSave, OnlyARegularFileIsReplacedWhereOnlyThatMayBe)
{
    constexpr auto kOnlyRegularFile = CSafeFileWriter::EReplace::kOnlyRegularFile;
    const struct
    {
        const char* name;
        bool refuseUnnamed;
        bool refuseRenameFlags;
    } ways[] = {
        {"a file without a name, exchanged", false, false},
        {"a named file, exchanged", true, false},
        {"a file without a name, where rename takes no flags", false, true},
        {"a named file, where rename takes no flags", true, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        CSafeFileWriter::RefuseUnnamedFilesForTesting(way.refuseUnnamed);
        CSafeFileWriter::RefuseRenameFlagsForTesting(way.refuseRenameFlags);

        WriteFileText(mTarget, "old contents");
        fs::permissions(mTarget, fs::perms(0640));
        EXPECT_FALSE(CSafeFileWriter::WriteWholeFile(mTarget, "new contents", kOnlyRegularFile));
        EXPECT_EQ(Read(mTarget), "new contents");
        EXPECT_EQ(fs::status(mTarget).permissions(), fs::perms(0640));
        EXPECT_EQ(CountItems(mFolder.Path()), 1u);

        fs::remove(mTarget);
        EXPECT_FALSE(CSafeFileWriter::WriteWholeFile(mTarget, "made", kOnlyRegularFile));
        EXPECT_EQ(Read(mTarget), "made");
        EXPECT_EQ(CountItems(mFolder.Path()), 1u);

        // Given to a pipe between the write and the replacing.
        {
            CPipeAtSave pipe;
            EXPECT_EQ(CSafeFileWriter::WriteWholeFile(mTarget, "not saved", kOnlyRegularFile),
                      CSafeFileWriter::NotRegularFileError());
            pipe.ExpectLeftAsItWas();
            EXPECT_EQ(ItemNames(mFolder.Path()), std::set<std::string>{"Layout.wkst"});
        }
        // Given to a folder or a link there.
        for (const CNotRegularFile::EKind kind : {CNotRegularFile::kFolder, CNotRegularFile::kDeviceLink}) {
            std::optional<CNotRegularFile> odd;
            CSafeFileWriter::SetBeforeReplacingForTesting([&](const fs::path& target) {
                fs::remove(target);
                odd.emplace(kind, target);
            });
            WriteFileText(mTarget, "old contents");
            EXPECT_EQ(CSafeFileWriter::WriteWholeFile(mTarget, "not saved", kOnlyRegularFile),
                      CSafeFileWriter::NotRegularFileError());
            CSafeFileWriter::SetBeforeReplacingForTesting({});
            ASSERT_TRUE(odd && odd->Made());
            SCOPED_TRACE(odd->Name());
            EXPECT_EQ(fs::symlink_status(mTarget).type(), odd->Type()) << "replaced";
            EXPECT_EQ(CountItems(mFolder.Path()), 1u);
        }
        // Standing there before the save: nothing is written at all.
        for (const CNotRegularFile::EKind kind : CNotRegularFile::kEveryKind) {
            fs::remove_all(mTarget);
            CNotRegularFile odd(kind, mTarget);
            SCOPED_TRACE(odd.Name());
            ASSERT_TRUE(odd.Made());
            EXPECT_FALSE(odd.Blocked([&] {
                CSafeFileWriter writer(mTarget, kOnlyRegularFile);
                EXPECT_EQ(writer.File(), nullptr);
                EXPECT_EQ(writer.Error(), CSafeFileWriter::NotRegularFileError());
            }));
            EXPECT_EQ(fs::symlink_status(mTarget).type(), odd.Type()) << "replaced";
            EXPECT_EQ(CountItems(mFolder.Path()), 1u);
        }
        fs::remove_all(mTarget);
    }
}
