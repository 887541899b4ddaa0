#include "platform/system/CPreferencesStore.h"

#include "support/NamedPipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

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
