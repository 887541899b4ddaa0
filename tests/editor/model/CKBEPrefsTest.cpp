#include "editor/model/CKBEPrefs.h"
#include "editor/EditorTestSupport.h"
#include "platform/framework/CSafeFileWriter.h"
#include "support/FileBytes.h"
#include "support/NamedPipe.h"
#include "support/PipeAtSave.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// A field in the processor's byte order at a file offset.
template <typename T> void Put(Bytes& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The header and fixed part as the table of the format lays them out (record at offset 8).
Bytes FixedPart(FourCharCode magic, SInt32 version)
{
    Bytes b(8 + 452, 0);
    Put<UInt32>(b, 0, magic);
    Put<SInt32>(b, 4, version);
    b[8 + 384] = 1;               // full paths
    b[8 + 385] = 0;               // joined joints inactive
    b[8 + 390] = 7;               // reserved flag, kept as it is
    b[8 + 392] = 1;               // no deletion confirmation
    b[8 + 394] = 0;               // polygon point labels
    Put<SInt32>(b, 8 + 396, 2);   // language
    Put<SInt32>(b, 8 + 400, 2);   // window placement
    Put<SInt32>(b, 8 + 404, 2);   // start-up action
    Put<SInt32>(b, 8 + 408, 250); // zoom
    Put<SInt32>(b, 8 + 412, 0);   // minimum list zoom: 0 reads as 25
    Put<SInt16>(b, 8 + 444, 40);  // bounds: top, left, bottom, right
    Put<SInt16>(b, 8 + 446, 10);
    Put<SInt16>(b, 8 + 448, 700);
    Put<SInt16>(b, 8 + 450, 900);
    return b;
}

void AppendRecent(Bytes& b, const std::string& path)
{
    const auto length = static_cast<UInt32>(path.size());
    b.resize(b.size() + 4);
    Put<UInt32>(b, b.size() - 4, length);
    b.insert(b.end(), path.begin(), path.end());
}

class CKBEPrefsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        mFile = CKBEPrefs::StandardFile(true);
        fs::remove(mFile);
    }
    void TearDown() override
    {
        CSafeFileWriter::RedirectWritesForTesting({});
        fs::remove(mFile);
        EditorTest::TearDown();
    }

    static void ExpectDefaults(const CKBEPrefs& p)
    {
        EXPECT_FALSE(p.fullPaths);
        EXPECT_TRUE(p.joinedJointsInactive);
        EXPECT_FALSE(p.rememberGeneratorValues);
        EXPECT_TRUE(p.jointLabels && p.outlinesOnly && p.centreCross && p.polygonPointLabels);
        EXPECT_FALSE(p.hideIdentical || p.noDeletionConfirmation || p.noComponentDeletionConfirmation);
        EXPECT_EQ(p.reservedFlag, 0);
        EXPECT_EQ(p.language, 1);
        EXPECT_EQ(p.startupAction, 1);
        EXPECT_EQ(p.zoom, 100);
        EXPECT_EQ(p.windowPlacement, 1);
        EXPECT_EQ(p.minListZoom, 25);
        EXPECT_EQ(p.windowBounds.bottom + p.windowBounds.right, 0);
        for (const fs::path& entry : p.recentFiles) {
            EXPECT_TRUE(entry.empty());
        }
    }

    fs::path mFile;
};
} // namespace

TEST_F(CKBEPrefsTest, FirstStartUsesTheDefaultsAndWritesTheNewVersion)
{
    {
        CKBEPrefs prefs;
        ExpectDefaults(prefs);
        EXPECT_TRUE(Alerts().empty());
    }
    EXPECT_EQ(mFile.parent_path().filename(), "Kitbench");
    EXPECT_EQ(mFile.filename(), "Kitbench Preferences");
    const Bytes bytes = ReadFileBytes(mFile);
    // Header, fixed part and ten free entries of a 32-bit length each.
    ASSERT_EQ(bytes.size(), 8u + 452u + 10u * 4u);
    const Bytes header(bytes.begin(), bytes.begin() + 8);
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(header, (Bytes{'f', 'e', 'r', 'p', 2, 0, 0, 0}));
    } else {
        EXPECT_EQ(header, (Bytes{'p', 'r', 'e', 'f', 0, 0, 0, 2}));
    }
    EXPECT_EQ(bytes[8 + 385], 1); // joined joints inactive
    EXPECT_EQ(bytes[8 + 412], 25);
}

TEST_F(CKBEPrefsTest, FieldsAndFullPathsReadBackAsWritten)
{
    // Far longer than the 63 characters of the old record, and not ASCII.
    const fs::path deep = fs::path("/home/modeller/Gleispläne") / std::string(120, 'x') / "Bahnhof Süd.rset";
    {
        CKBEPrefs prefs;
        prefs.fullPaths = true;
        prefs.noComponentDeletionConfirmation = true;
        prefs.reservedFlag = 3;
        prefs.language = 2;
        prefs.zoom = 475;
        prefs.windowBounds = {44, 12, 800, 1200};
        prefs.AddRecentFile("/libs/B.rset");
        prefs.AddRecentFile(deep);
    }
    CKBEPrefs again;
    EXPECT_TRUE(again.fullPaths);
    EXPECT_TRUE(again.noComponentDeletionConfirmation);
    EXPECT_EQ(again.reservedFlag, 3);
    EXPECT_EQ(again.language, 2);
    EXPECT_EQ(again.zoom, 475);
    EXPECT_EQ(again.windowBounds.top, 44);
    EXPECT_EQ(again.windowBounds.right, 1200);
    EXPECT_EQ(again.recentFiles[0], deep);
    EXPECT_EQ(again.recentFiles[1], fs::path("/libs/B.rset"));
    EXPECT_TRUE(again.recentFiles[2].empty());
    EXPECT_EQ(again.GetPreferencesFile(), mFile);
}

TEST_F(CKBEPrefsTest, TheOldVersionIsReadAndRewrittenAsTheNewOne)
{
    Bytes v1 = FixedPart(CKBEPrefs::kMagic, 1);
    v1.resize(8 + 1152, 0);
    // An old recent entry: volume, folder id and a Pascal name; it names no file here.
    v1[8 + 452 + 6] = 3;
    std::memcpy(&v1[8 + 452 + 7], "A.r", 3);
    WriteFileBytes(mFile, v1);
    {
        CKBEPrefs prefs;
        EXPECT_TRUE(Alerts().empty());
        EXPECT_TRUE(prefs.fullPaths);
        EXPECT_FALSE(prefs.joinedJointsInactive);
        EXPECT_EQ(prefs.reservedFlag, 7);
        EXPECT_TRUE(prefs.noDeletionConfirmation);
        EXPECT_FALSE(prefs.polygonPointLabels);
        EXPECT_EQ(prefs.language, 2);
        EXPECT_EQ(prefs.windowPlacement, 2);
        EXPECT_EQ(prefs.startupAction, 2);
        EXPECT_EQ(prefs.zoom, 250);
        EXPECT_EQ(prefs.minListZoom, 25);
        EXPECT_EQ(prefs.windowBounds.left, 10);
        EXPECT_EQ(prefs.windowBounds.bottom, 700);
        EXPECT_TRUE(prefs.recentFiles[0].empty());
    }
    const Bytes rewritten = ReadFileBytes(mFile);
    ASSERT_EQ(rewritten.size(), 8u + 452u + 40u);
    Bytes expected = FixedPart(CKBEPrefs::kMagic, 2);
    Put<SInt32>(expected, 8 + 412, 25);
    expected.resize(rewritten.size(), 0);
    EXPECT_EQ(rewritten, expected);
}

TEST_F(CKBEPrefsTest, FilesOfAnotherKindVersionOrDamagedLeaveTheDefaults)
{
    const std::string kind = "Preferences|The preferences file is not one of this program.";
    const std::string version = "Preferences|The preferences file is of another version.";
    Bytes good = FixedPart(CKBEPrefs::kMagic, 2);
    for (int i = 0; i < 10; ++i) {
        AppendRecent(good, "/libs/L" + std::to_string(i) + ".rset");
    }
    Bytes longEntry = FixedPart(CKBEPrefs::kMagic, 2);
    AppendRecent(longEntry, "/" + std::string(CKBEPrefs::kMaxPathLength, 'p'));
    Bytes lyingLength = good;
    Put<UInt32>(lyingLength, 8 + 452, 5000000);
    Bytes oldShort = FixedPart(CKBEPrefs::kMagic, 1);
    oldShort.resize(8 + 1100);
    const Bytes foreign = FixedPart(__builtin_bswap32(CKBEPrefs::kMagic), 2);
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::string alert;
    } cases[] = {
        {"empty", {}, kind},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 6), kind},
        {"bad magic", FixedPart(MakeFourCharCode("RSet"), 2), kind},
        {"other byte order", foreign, kind},
        {"version 3", FixedPart(CKBEPrefs::kMagic, 3), version},
        {"version 0", FixedPart(CKBEPrefs::kMagic, 0), version},
        {"entries cut off", Bytes(good.begin(), good.end() - 3), kind},
        {"entry length beyond the file", lyingLength, kind},
        {"entry longer than a path", longEntry, kind},
        {"bytes after the last entry",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }(),
         kind},
        {"old record cut short", oldShort, kind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(mFile, c.bytes);
        CServiceRecorder::Instance().Clear();
        {
            CKBEPrefs prefs;
            ExpectDefaults(prefs);
            EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
        }
        // The defaults were written over the refused file.
        CKBEPrefs rewritten;
        EXPECT_EQ(rewritten.language, 1);
    }
    CServiceRecorder::Instance().Clear();
    WriteFileBytes(mFile, good);
    CKBEPrefs prefs;
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(prefs.recentFiles[9], fs::path("/libs/L9.rset"));
}

// A folder, a named pipe or a link to a device where the file belongs holds no preferences:
// the defaults stay after the alert of a file of another kind, nothing waits for the pipe, and
// saving leaves what stands there as it is and says so.
TEST_F(CKBEPrefsTest, WhatIsNoRegularFileLeavesTheDefaultsAndIsNotReplaced)
{
    const std::string otherKind = "Preferences|The preferences file is not one of this program.";
    for (const CNotRegularFile::EKind kind : CNotRegularFile::kEveryKind) {
        CNotRegularFile odd(kind, mFile);
        SCOPED_TRACE(odd.Name());
        ASSERT_TRUE(odd.Made());
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(odd.Blocked([&] {
            CKBEPrefs prefs;
            ExpectDefaults(prefs);
            EXPECT_EQ(Alerts(), std::vector<std::string>{otherKind});
            prefs.language = 2;
        }));
        EXPECT_EQ(fs::symlink_status(mFile).type(), odd.Type()) << "replaced";
        const auto told = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(told.size(), 2u);
        EXPECT_NE(told[1].text.find("it is not a regular file"), std::string::npos) << told[1].text;
    }
}

// The name given to a named pipe while the preferences are saved, after the file there was
// read: the save decides on what stands there as it replaces it, so it neither opens the pipe
// nor replaces it, and says so.
TEST_F(CKBEPrefsTest, APipeMadeAtTheNameDuringTheSaveIsNeitherOpenedNorReplaced)
{
    {
        CKBEPrefs prefs;
    }
    ASSERT_TRUE(fs::is_regular_file(mFile));
    CServiceRecorder::Instance().Clear();
    {
        CPipeAtSave pipe;
        {
            CKBEPrefs prefs;
            prefs.language = 2;
        }
        pipe.ExpectLeftAsItWas();
    }
    const auto told = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find("it is not a regular file."), std::string::npos) << told[0].text;
}

TEST_F(CKBEPrefsTest, RelativeRecentEntriesAreDropped)
{
    Bytes b = FixedPart(CKBEPrefs::kMagic, 2);
    AppendRecent(b, "../elsewhere/A.rset");
    AppendRecent(b, std::string("/libs/B\0.rset", 13));
    AppendRecent(b, "/libs/C.rset");
    for (int i = 3; i < 10; ++i) {
        AppendRecent(b, "");
    }
    WriteFileBytes(mFile, b);
    CKBEPrefs prefs;
    EXPECT_TRUE(prefs.recentFiles[0].empty());
    EXPECT_TRUE(prefs.recentFiles[1].empty());
    EXPECT_EQ(prefs.recentFiles[2], fs::path("/libs/C.rset"));
}

TEST_F(CKBEPrefsTest, AFailedSaveReportsAndKeepsTheOldFile)
{
    {
        CKBEPrefs prefs;
        prefs.language = 2;
    }
    const Bytes before = ReadFileBytes(mFile);
    CServiceRecorder::Instance().Clear();
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    {
        CKBEPrefs prefs;
        prefs.language = 1;
    }
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(ReadFileBytes(mFile), before);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);
}

TEST_F(CKBEPrefsTest, AssignmentCopiesEverythingButTheFile)
{
    CKBEPrefs a;
    a.hideIdentical = true;
    a.minListZoom = 5;
    a.AddRecentFile("/libs/A.rset");
    CKBEPrefs b;
    const fs::path file = b.GetPreferencesFile();
    b = a;
    EXPECT_TRUE(b.hideIdentical);
    EXPECT_EQ(b.minListZoom, 5);
    EXPECT_EQ(b.recentFiles[0], fs::path("/libs/A.rset"));
    EXPECT_EQ(b.GetPreferencesFile(), file);
}

TEST_F(CKBEPrefsTest, RecentListOperations)
{
    CKBEPrefs p;
    const auto fill = [&] {
        for (int i = 9; i >= 0; --i) {
            p.AddRecentFile("/libs/R" + std::to_string(i) + ".rset");
        }
    };
    const auto names = [&] {
        std::string out;
        for (const fs::path& e : p.recentFiles) {
            out += (e.empty() ? std::string("-") : e.stem().string()) + " ";
        }
        return out;
    };
    fill();
    EXPECT_EQ(names(), "R0 R1 R2 R3 R4 R5 R6 R7 R8 R9 ");
    // Entry 4 again: entries 0 to 3 move down, the old entry 4 goes.
    p.AddRecentFile("/libs/R4.rset");
    EXPECT_EQ(names(), "R4 R0 R1 R2 R3 R5 R6 R7 R8 R9 ");
    // A file of that name in another folder is another file: the tenth entry drops out.
    p.AddRecentFile("/elsewhere/R4.rset");
    EXPECT_EQ(names(), "R4 R4 R0 R1 R2 R3 R5 R6 R7 R8 ");
    EXPECT_EQ(p.recentFiles[0], fs::path("/elsewhere/R4.rset"));
    EXPECT_EQ(p.recentFiles[1], fs::path("/libs/R4.rset"));
    p.AddRecentFile("/libs/New.rset");
    p.AddRecentFile("/libs/./New.rset");
    EXPECT_EQ(names(), "New R4 R4 R0 R1 R2 R3 R5 R6 R7 ");
    p.RemoveRecentFileAt(3);
    EXPECT_EQ(names(), "New R4 R4 R1 R2 R3 R5 R6 R7 - ");
    // By path: the name alone, or the name in another folder, removes nothing.
    p.RemoveRecentFile("R5.rset");
    p.RemoveRecentFile("/other/R5.rset");
    EXPECT_EQ(names(), "New R4 R4 R1 R2 R3 R5 R6 R7 - ");
    p.RemoveRecentFile("/libs/R5.rset");
    p.RemoveRecentFile("/libs/R4.rset");
    EXPECT_EQ(names(), "New R4 R1 R2 R3 R6 R7 - - - ");
    EXPECT_EQ(p.recentFiles[1], fs::path("/elsewhere/R4.rset"));
    p.RemoveRecentFile("/libs/Missing.rset");
    p.RemoveRecentFileAt(-1);
    p.RemoveRecentFileAt(10);
    EXPECT_EQ(names(), "New R4 R1 R2 R3 R6 R7 - - - ");
    p.RemoveRecentFileAt(9);
    p.RemoveRecentFileAt(0);
    EXPECT_EQ(names(), "R4 R1 R2 R3 R6 R7 - - - - ");
}
