#include "platform/system/CPreferencesStore.h"

#include "support/NamedPipe.h"
#include "support/PipeAtSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

const std::string kHeader = "# Preferences, one key a line: key=kind:value\n";
} // namespace

TEST(CPreferencesStore, WritesOneTypedLineAKeyAndSkipsDamagedLines)
{
    const std::string domain = "org.quorvel.StoreFormat";
    fs::path file = CPreferencesStore::DomainFile(domain);
    ASSERT_FALSE(file.empty());
    {
        std::ofstream out(file, std::ios::binary);
        out << "# hand-edited\n"
               "good=int:-17\r\n"
               "no equals sign\n"
               "badnumber=int:12abc\n"
               "toobig=char:300\n"
               "oddhex=data:abc\n"
               "unknown=float:1.5\n"
               "sp%20ace=text:a%0Ab\n";
    }
    EXPECT_EQ(CPreferencesStore::Read(domain, "good"), CPreferencesStore::TValue(std::int32_t(-17)));
    EXPECT_EQ(CPreferencesStore::Read(domain, "sp ace"), CPreferencesStore::TValue(std::string("a\nb")));
    for (const char* key : {"badnumber", "toobig", "oddhex", "unknown"}) {
        EXPECT_FALSE(CPreferencesStore::Read(domain, key)) << key;
    }

    CPreferencesStore::Write(domain, "flag", false);
    CPreferencesStore::Write(domain, "small", std::int8_t(-2));
    CPreferencesStore::Write(domain, "block", CPreferencesStore::TData{0xca, 0xfe});
    CPreferencesStore::Write(domain, "k=#", std::string("50% ü"));
    ASSERT_TRUE(CPreferencesStore::Sync(domain));
    EXPECT_EQ(FileText(file), "# Preferences, one key a line: key=kind:value\n"
                              "block=data:cafe\n"
                              "flag=bool:false\n"
                              "good=int:-17\n"
                              "k%3D%23=text:50%25 ü\n"
                              "small=char:-2\n"
                              "sp%20ace=text:a%0Ab\n");
}

// Whatever stands where the file belongs and is no regular file (a folder, a named pipe, a
// link to a device that never ends) holds no values, is never waited for, and is not replaced:
// the values stay pending until the file can be written.
TEST(CPreferencesStore, WhatIsNoRegularFileIsNeitherReadNorReplaced)
{
    const std::string domain = "org.quorvel.StoreFailure";
    const fs::path file = CPreferencesStore::DomainFile(domain);
    ASSERT_FALSE(file.empty());
    for (const CNotRegularFile::EKind kind : CNotRegularFile::kEveryKind) {
        std::optional<CNotRegularFile> odd(std::in_place, kind, file);
        SCOPED_TRACE(odd->Name());
        ASSERT_TRUE(odd->Made());
        CPreferencesStore::Write(domain, "kept", std::int32_t(5));
        EXPECT_FALSE(odd->Blocked([&] {
            const CPreferencesStore::StReadSession session(domain);
            EXPECT_EQ(CPreferencesStore::Read(domain, "other"), std::nullopt);
            EXPECT_EQ(CPreferencesStore::Read(domain, "kept"), CPreferencesStore::TValue(std::int32_t(5)));
            EXPECT_FALSE(CPreferencesStore::Sync(domain));
        }));
        EXPECT_EQ(fs::symlink_status(file).type(), odd->Type()) << "replaced";

        odd.reset();
        ASSERT_TRUE(CPreferencesStore::Sync(domain));
        EXPECT_NE(FileText(file).find("kept=int:5\n"), std::string::npos);
        fs::remove(file);
    }
}

TEST(CPreferencesStore, DomainIsAPlainFileName)
{
    for (const char* domain : {"", ".", "..", "../escape", "a/b"}) {
        EXPECT_TRUE(CPreferencesStore::DomainFile(domain).empty()) << domain;
        CPreferencesStore::Write(domain, "key", true);
        EXPECT_FALSE(CPreferencesStore::Read(domain, "key")) << domain;
        EXPECT_FALSE(CPreferencesStore::Sync(domain)) << domain;
    }
}

TEST(CPreferencesStore, ReadingSessionReadsAsSingleReadsDo)
{
    const std::string domain = "org.quorvel.StoreSession";
    const fs::path file = CPreferencesStore::DomainFile(domain);
    ASSERT_FALSE(file.empty());
    {
        std::ofstream out(file, std::ios::binary);
        out << "a=int:1\nb=text:x\n";
    }
    const CPreferencesStore::StReadSession session(domain);
    const CPreferencesStore::StReadSession nested(domain);
    EXPECT_EQ(CPreferencesStore::Read(domain, "a"), CPreferencesStore::TValue(std::int32_t(1)));
    EXPECT_FALSE(CPreferencesStore::Read(domain, "missing"));
    // Pending writes come first, and what a sync wrote is read afterwards.
    CPreferencesStore::Write(domain, "b", std::string("y"));
    EXPECT_EQ(CPreferencesStore::Read(domain, "b"), CPreferencesStore::TValue(std::string("y")));
    ASSERT_TRUE(CPreferencesStore::Sync(domain));
    EXPECT_EQ(CPreferencesStore::Read(domain, "b"), CPreferencesStore::TValue(std::string("y")));
    // Another domain is read as ever.
    EXPECT_FALSE(CPreferencesStore::Read("org.quorvel.StoreOther", "a"));
}

// A sync writes the file's keys with its own over them, as it found them: keys it did not
// write stay, a missing file is made, and without anything to write nothing is written.
TEST(CPreferencesStore, ASyncKeepsTheFilesOtherKeysAndMakesAMissingFile)
{
    const std::string domain = "org.quorvel.StoreMerge";
    const fs::path file = CPreferencesStore::DomainFile(domain);
    ASSERT_FALSE(file.empty());
    const struct
    {
        const char* name;
        std::optional<std::string> before;
        std::string after;
    } cases[] = {
        {"over a file", "# hand-edited\nother=text:x\nkept=int:1\n", kHeader + "kept=int:5\nother=text:x\n"},
        {"where there is none", std::nullopt, kHeader + "kept=int:5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        if (c.before) {
            WriteText(file, *c.before);
        }
        EXPECT_TRUE(CPreferencesStore::Sync(domain));
        EXPECT_EQ(fs::exists(file), c.before.has_value()) << "written without anything to write";
        CPreferencesStore::Write(domain, "kept", std::int32_t(5));
        ASSERT_TRUE(CPreferencesStore::Sync(domain));
        EXPECT_EQ(FileText(file), c.after);
    }
    fs::remove(file);
}

// The name given to a named pipe while the sync writes, after it read the file there: the sync
// decides on what stands there as it replaces it, so it neither opens the pipe nor replaces
// it, and fails. Its values stay pending for the next sync.
TEST(CPreferencesStore, APipeMadeAtTheNameDuringTheSyncIsNeitherOpenedNorReplaced)
{
    const std::string domain = "org.quorvel.StoreRace";
    const fs::path file = CPreferencesStore::DomainFile(domain);
    ASSERT_FALSE(file.empty());
    WriteText(file, "other=int:7\n");
    CPreferencesStore::Write(domain, "kept", std::int32_t(5));
    {
        CPipeAtSave pipe;
        EXPECT_FALSE(CPreferencesStore::Sync(domain));
        pipe.ExpectLeftAsItWas();
    }
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(CPreferencesStore::Sync(domain));
    EXPECT_EQ(FileText(file), kHeader + "kept=int:5\n");
    fs::remove(file);
}

// A file its owner made read-only is not written over (a save through a new file would
// replace it all the same), and a failed sync keeps its values pending.
TEST(CPreferencesStore, AReadOnlyFileIsNotWrittenOver)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write every file";
    }
    const std::string domain = "org.quorvel.StoreReadOnly";
    const fs::path file = CPreferencesStore::DomainFile(domain);
    ASSERT_FALSE(file.empty());
    WriteText(file, "other=int:7\n");
    fs::permissions(file, fs::perms::owner_read);
    CPreferencesStore::Write(domain, "kept", std::int32_t(5));
    EXPECT_FALSE(CPreferencesStore::Sync(domain));
    EXPECT_EQ(FileText(file), "other=int:7\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(CPreferencesStore::Sync(domain));
    EXPECT_EQ(FileText(file), kHeader + "kept=int:5\nother=int:7\n");
    fs::remove(file);
}
