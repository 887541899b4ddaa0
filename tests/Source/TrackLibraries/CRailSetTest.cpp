#include "Source/TrackLibraries/CRailSet.h"

#include "LibraryTestSupport.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "support/ElementBuilders.h"
#include "support/NamedPipe.h"

#include <gtest/gtest.h>

#include <regex>

using namespace LibraryTest;
using namespace ElementBuilders;

namespace
{
class CRailSetTest : public testing::Test
{
protected:
    void SetUp() override { CServiceRecorder::Instance().Clear(); }
    void TearDown() override { CSafeFileWriter::RedirectWritesForTesting({}); }

    // The fixture copied into the temporary folder under the name.
    std::filesystem::path Copy(const char* fixture, const char* name)
    {
        const std::filesystem::path file = mFolder / name;
        WriteBytes(file, Fixture(fixture));
        return file;
    }

    static std::string DamagedTitle() { return CEnglishTexts::Text(kLibraryDamagedTitle); }

    CEnglishTexts mTexts;
    CTempFolder mFolder;
    COneLayer mLayers;
};

// The library's bytes with a header record taken out, with another count, or with a record's
// length changed by the number of bytes.
Bytes Without(Bytes b, std::uint16_t id)
{
    const std::size_t at = HeaderRecordAt(b, id);
    b.erase(b.begin() + long(at), b.begin() + long(at + RecordLength(b, at)));
    return b;
}

Bytes WithCount(Bytes b, std::int32_t count)
{
    const Bytes value = RecordBytes::Big32(count);
    std::copy(value.begin(), value.end(), b.begin() + long(HeaderRecordAt(b, 100) + 4));
    return b;
}

Bytes WithLength(Bytes b, std::uint16_t id, int change)
{
    const std::size_t at = HeaderRecordAt(b, id);
    const int length = (b[at + 2] << 8 | b[at + 3]) + change;
    b[at + 2] = std::uint8_t(length >> 8);
    b[at + 3] = std::uint8_t(length);
    return b;
}

std::vector<double> Widths(const CRailSet& library, bool trackbed)
{
    std::vector<double> widths;
    for (const auto& e : library.GetElements()) {
        for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
            widths.push_back(trackbed ? e->GetBIGAtIndex(i)->GetTrackbedWidth() : e->GetBIGAtIndex(i)->GetRailWidth());
        }
    }
    return widths;
}

// The library's values in every piece, as a loaded library has them.
void ExpectPiecesCarryTheLibrary(const CRailSet& library, const std::string& prefix)
{
    for (const auto& e : library.GetElements()) {
        EXPECT_EQ(e->GetRailsetName(), library.GetName());
        EXPECT_EQ(e->GetPrefix(), prefix);
        EXPECT_EQ(e->GetCurrency(), library.GetCurrency());
        EXPECT_EQ(e->GetModelScale(), library.GetModelScale());
    }
    for (double w : Widths(library, true)) {
        EXPECT_DOUBLE_EQ(w, library.GetTrackbedWidth());
    }
    for (double w : Widths(library, false)) {
        EXPECT_DOUBLE_EQ(w, library.GetRailWidth());
    }
}
} // namespace

TEST_F(CRailSetTest, ReadsEveryHeaderRecordOfVersion2)
{
    CRailSet library(Copy("header_v2.rset", "Header.rset"));
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    EXPECT_FALSE(library.IsDamaged());
    EXPECT_EQ(library.GetNumberOfElements(), 0);
    EXPECT_EQ(library.GetModelScale(), kModelScaleN);
    EXPECT_EQ(library.GetContentType(), kRSContentTracks);
    EXPECT_EQ(library.GetCurrency(), kCurrencyUSDollar);
    EXPECT_DOUBLE_EQ(library.GetTrackGauge(), 9.0);
    EXPECT_DOUBLE_EQ(library.GetTrackbedWidth(), 18.0);
    EXPECT_DOUBLE_EQ(library.GetRailWidth(), 0.7);
    EXPECT_EQ(library.GetAuthor(), "Test Author");
    EXPECT_EQ(library.GetManufacturer(), "Maker");
    EXPECT_EQ(library.GetURL1(), "http://example.org/tracks");
    EXPECT_EQ(library.GetURL2(), "");
    EXPECT_EQ(library.GetPrefix(), "T");
    EXPECT_EQ(library.GetDescription(), "Test library");
    EXPECT_EQ(library.GetAdditionalText(), "More text");
    EXPECT_EQ(library.GetCreationDate(), "Jan  5. 2009, 10:20:30");
    EXPECT_EQ(library.GetModificationDate(), "Feb 14. 2010, 08:09:10");
}

TEST_F(CRailSetTest, SavesTheHeaderRecordsInTheOrderOfTheFormat)
{
    const std::filesystem::path file = Copy("header_v2.rset", "Header.rset");
    const Bytes fixture = ReadBytes(file);
    CRailSet library(file);
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    ASSERT_TRUE(library.Save());

    // Everything up to the modification date is the hand-assembled fixture, byte for byte;
    // the date is the time of saving, and the library holds what was written.
    const Bytes saved = ReadBytes(file);
    const std::size_t date = HeaderRecordAt(fixture, 115);
    ASSERT_GT(saved.size(), date + 4);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + long(date)), Bytes(fixture.begin(), fixture.begin() + long(date)));
    EXPECT_EQ(saved[date + 1], 115);
    const std::string written(saved.begin() + long(date + 4), saved.end() - 1);
    EXPECT_EQ(saved.back(), 0);
    EXPECT_EQ(saved.size(), date + 4 + written.size() + 1) << "nothing follows the header of an empty library";
    EXPECT_TRUE(
        std::regex_match(written, std::regex("[A-Z][a-z]{2} [ 1-3][0-9]\\. [0-9]{4}, [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << written;
    EXPECT_EQ(library.GetModificationDate(), written);
    EXPECT_EQ(library.GetCreationDate(), "Jan  5. 2009, 10:20:30");
}

TEST_F(CRailSetTest, LengthsAreStoredInTenthsRoundedToTheNearest)
{
    struct Case
    {
        double millimetres;
        int tenths;
    };
    const Case cases[] = {{16.5, 165}, {0.94, 9}, {0.96, 10}, {0.05, 1}, {33.0, 330}, {0.0, 0}};
    for (const Case& c : cases) {
        const std::filesystem::path file = mFolder / "Lengths.rset";
        {
            CRailSet library(file);
            library.SetTrackGauge(c.millimetres);
            library.SetTrackbedWidth(c.millimetres);
            library.SetRailWidth(c.millimetres);
            ASSERT_TRUE(library.Save());
        }
        const Bytes saved = ReadBytes(file);
        for (std::uint16_t id : {104, 105, 106}) {
            const std::size_t at = HeaderRecordAt(saved, id);
            ASSERT_LT(at, saved.size());
            EXPECT_EQ(Bytes(saved.begin() + long(at + 4), saved.begin() + long(at + 8)), RecordBytes::Big32(c.tenths))
                << c.millimetres << " in tag " << id;
        }
        CRailSet back(file);
        ASSERT_EQ(back.Load(), CRailSet::kLoadOK);
        EXPECT_DOUBLE_EQ(back.GetTrackGauge(), c.tenths / 10.0);
        EXPECT_DOUBLE_EQ(back.GetTrackbedWidth(), c.tenths / 10.0);
        EXPECT_DOUBLE_EQ(back.GetRailWidth(), c.tenths / 10.0);
    }
}

TEST_F(CRailSetTest, PiecesTakeTheLibrarysNamePrefixCurrencyScaleAndWidths)
{
    CRailSet library(Copy("pieces_v2.rset", "My Tracks.rset"));
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    ASSERT_EQ(library.GetNumberOfElements(), 3);
    EXPECT_EQ(library.GetName(), "My Tracks.rset");
    EXPECT_EQ(library.GetPrefix(), "ABCDEFG");
    EXPECT_DOUBLE_EQ(library.GetTrackbedWidth(), 40.0);
    EXPECT_DOUBLE_EQ(library.GetRailWidth(), 1.0);
    ExpectPiecesCarryTheLibrary(library, "ABCDEF");

    // Two pieces "G1": the later one is found.
    ASSERT_NE(library.FindGeometry("G1"), nullptr);
    EXPECT_EQ(library.FindGeometry("G1")->GetDescription(), "Straight 188, later");
    EXPECT_EQ(library.FindGeometry("WL 15"), library.GetElements()[0].get());
    EXPECT_EQ(library.FindGeometry("G"), nullptr);
}

TEST_F(CRailSetTest, ReadsTheBigEndianHeaderBlockOfVersion1)
{
    CRailSet library(Copy("pieces_v1.rset", "Old.rset"));
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    EXPECT_EQ(library.GetModelScale(), kModelScaleN);
    EXPECT_EQ(library.GetCurrency(), kCurrencyUSDollar);
    EXPECT_EQ(library.GetContentType(), kRSContentTracks);
    EXPECT_DOUBLE_EQ(library.GetTrackGauge(), 9.0);
    // Version 1 stored neither width: twice the gauge, and the rail width of N.
    EXPECT_DOUBLE_EQ(library.GetTrackbedWidth(), 18.0);
    EXPECT_DOUBLE_EQ(library.GetRailWidth(), 0.7);
    EXPECT_EQ(library.GetAuthor(), "Old Author");
    EXPECT_EQ(library.GetPrefix(), "OLDPREF") << "a field without its NUL is cut to the library's field";
    EXPECT_EQ(library.GetManufacturer(), "Old Maker");
    EXPECT_EQ(library.GetURL1(), "http://example.org/old");
    EXPECT_EQ(library.GetURL2(), "http://example.org/other");
    EXPECT_EQ(library.GetCreationDate(), "Jan  1. 2001, 01:02:03");
    EXPECT_EQ(library.GetModificationDate(), "Dec 31. 2002, 23:59:58");
    EXPECT_EQ(library.GetDescription(), std::string(255, 'D'));
    EXPECT_EQ(library.GetAdditionalText(), "-");
    ASSERT_EQ(library.GetNumberOfElements(), 3);
    ExpectPiecesCarryTheLibrary(library, "OLDPRE");
}

TEST_F(CRailSetTest, ReadsTheOldElementRecordsOfAVersion1Library)
{
    // tests/data/legacy/assemble.py: H0 in pounds, gauge 16.5, prefix "OH"; the pieces are
    // element records of version 1, the straight's saying N and francs.
    const Bytes old = ReadBytes(TestDataPath("legacy") / "library_v1.rset");
    WriteBytes(mFolder / "Old H0.rset", old);
    CRailSet library(mFolder / "Old H0.rset");
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    EXPECT_EQ(library.GetModelScale(), kModelScaleH0);
    EXPECT_EQ(library.GetCurrency(), 131);
    EXPECT_DOUBLE_EQ(library.GetTrackGauge(), 16.5);
    EXPECT_DOUBLE_EQ(library.GetTrackbedWidth(), 33.0);
    EXPECT_EQ(library.GetAuthor(), "H0 Old track");
    EXPECT_EQ(library.GetManufacturer(), "Old Maker");
    EXPECT_EQ(library.GetDescription(), "Old pieces");
    ExpectPiecesCarryTheLibrary(library, "OH");

    const struct
    {
        const char* name;
        const char* description;
        int availability, price, components;
    } pieces[] = {{"WL 15", "Turnout left 15", 1, 2450, 2}, {"G 188", "Straight 188", 2, 320, 1}};
    ASSERT_EQ(library.GetNumberOfElements(), 2);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(pieces[i].name);
        const CCompositeItemGeometry& e = *library.GetElements()[i];
        EXPECT_EQ(e.GetName(), pieces[i].name);
        EXPECT_EQ(e.GetDescription(), pieces[i].description);
        EXPECT_EQ(e.GetManufacturer(), "Maker");
        EXPECT_EQ(e.GetAvailability(), pieces[i].availability);
        EXPECT_EQ(e.GetPrice(), pieces[i].price);
        EXPECT_EQ(e.GetNumberOfBIGs(), pieces[i].components);
        // Version 1 elements are always outlined and filled.
        EXPECT_TRUE(e.GetOutlineFlag() && e.GetFillMode());
        EXPECT_EQ(e.GetPosition().x, i == 0 ? 100.5 : 500.0);
        EXPECT_DOUBLE_EQ(e.GetBIGAtIndex(0)->GetGauge(), 16.5);
    }
    EXPECT_EQ(library.FindGeometry("G 188"), library.GetElements()[1].get());
    EXPECT_EQ(AlertsTitled(DamagedTitle()), 0);

    // Cut inside the straight: the turnout stays, and the damage is said once.
    WriteBytes(mFolder / "Old H0.rset", Bytes(old.begin(), old.end() - 20));
    CRailSet cut(mFolder / "Old H0.rset");
    EXPECT_EQ(cut.Load(), CRailSet::kLoadDamaged);
    EXPECT_EQ(cut.GetNumberOfElements(), 1);
    EXPECT_EQ(AlertsTitled(DamagedTitle()), 1);
}

TEST_F(CRailSetTest, EveryLoadResult)
{
    const Bytes v2 = Fixture("pieces_v2.rset");
    const Bytes v1 = Fixture("pieces_v1.rset");
    auto without = [&](std::uint16_t id) { return Without(v2, id); };
    auto withCount = [&](std::int32_t count) { return WithCount(v2, count); };
    // The last piece is the later "G1": the file without it ends at a record's boundary.
    const std::size_t lastStart = [&] {
        const Bytes turnout = ReadBytes(TestDataPath("elements") / "turnout_v4.bin");
        const Bytes straight = ReadBytes(TestDataPath("elements") / "straight_v3.bin");
        return HeaderEnd(v2) + turnout.size() + straight.size();
    }();

    struct Case
    {
        const char* name;
        std::optional<Bytes> bytes; // none: no file
        int result;
        int pieces;
        bool damageAlert;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, CRailSet::kLoadCannotOpen, 0, false},
        {"empty file", Bytes{}, CRailSet::kLoadNotALibrary, 0, false},
        {"bad magic",
         [&] {
             Bytes b = v2;
             b[3] = 'T';
             return b;
         }(),
         CRailSet::kLoadNotALibrary, 0, false},
        {"version 3",
         [&] {
             Bytes b = v2;
             b[7] = 3;
             return b;
         }(),
         CRailSet::kLoadUnknownVersion, 0, false},
        {"version 0",
         [&] {
             Bytes b = v2;
             b[7] = 0;
             return b;
         }(),
         CRailSet::kLoadUnknownVersion, 0, false},
        {"version-1 header of 100 bytes", Bytes(v1.begin(), v1.begin() + 108), CRailSet::kLoadShortHeader, 0, false},
        {"version-1 header one byte short", Bytes(v1.begin(), v1.begin() + 867), CRailSet::kLoadShortHeader, 0, false},
        {"list cut after a piece", Bytes(v2.begin(), v2.begin() + long(lastStart)), CRailSet::kLoadDamaged, 2, true},
        {"list cut inside a piece", Bytes(v2.begin(), v2.end() - 10), CRailSet::kLoadDamaged, 2, true},
        {"version-1 list cut", Bytes(v1.begin(), v1.end() - 10), CRailSet::kLoadDamaged, 2, true},
        {"count beyond the file", withCount(1000000), CRailSet::kLoadDamaged, 3, true},
        {"negative count", withCount(-1), CRailSet::kLoadDamaged, 3, true},
        // A count too small hides no piece that follows it.
        {"count too small", withCount(1), CRailSet::kLoadDamaged, 3, true},
        {"count 0", withCount(0), CRailSet::kLoadDamaged, 3, true},
        {"version-1 count too small",
         [&] {
             Bytes b = v1;
             const Bytes one = RecordBytes::Big32(1);
             std::copy(one.begin(), one.end(), b.begin() + 8);
             return b;
         }(),
         CRailSet::kLoadDamaged, 3, true},
        // Bytes after the last piece that begin no piece are no piece.
        {"bytes after the last piece",
         [&] {
             Bytes b = v2;
             b.insert(b.end(), {'e', 'n', 'd', 0});
             return b;
         }(),
         CRailSet::kLoadOK, 3, false},
        // A missing record never makes the reader search on into the pieces: the records
        // after it are read, and so are all the pieces.
        {"no element count", without(100), CRailSet::kLoadDamaged, 3, true},
        {"no trackbed width", without(105), CRailSet::kLoadDamaged, 3, true},
        {"no modification date", without(115), CRailSet::kLoadDamaged, 3, true},
        {"whole file", v2, CRailSet::kLoadOK, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = mFolder / "Case.rset";
        std::filesystem::remove(file);
        if (c.bytes) {
            WriteBytes(file, *c.bytes);
        }
        CServiceRecorder::Instance().Clear();
        CRailSet library(file);
        EXPECT_EQ(library.Load(), c.result);
        EXPECT_EQ(library.GetNumberOfElements(), c.pieces);
        EXPECT_EQ(library.IsDamaged(), c.result == CRailSet::kLoadDamaged);
        EXPECT_EQ(AlertsTitled(DamagedTitle()), c.damageAlert ? 1 : 0);
        if (c.damageAlert) {
            // The element reader's own alert goes into that one message.
            EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);
        }
    }
}

// One header record's length damaged: longer (over the records after it, over the first
// piece, beyond the file), shorter, or 0. The records still whole and every piece are read;
// the damaged record's field keeps its default, and the library counts as damaged.
TEST_F(CRailSetTest, AHeaderRecordOfADamagedLengthLosesOnlyItsOwnField)
{
    const Bytes v2 = Fixture("pieces_v2.rset");
    CRailSet whole(Copy("pieces_v2.rset", "Whole.rset"));
    ASSERT_EQ(whole.Load(), CRailSet::kLoadOK);
    auto withLength = [&](std::uint16_t id, int change) { return WithLength(v2, id, change); };
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::uint16_t lost;
    };
    const std::size_t firstPieceAfterAuthor = HeaderEnd(v2) + 4 - HeaderRecordAt(v2, 107);
    const Case cases[] = {
        {"author over the next records", withLength(107, 30), 107},
        {"author over the first piece", withLength(107, int(firstPieceAfterAuthor)), 107},
        {"author beyond the file", withLength(107, 0xFFFF - (v2[HeaderRecordAt(v2, 107) + 3])), 107},
        {"author shorter", withLength(107, -3), 107},
        {"element count shorter", withLength(100, -2), 100},
        {"gauge of length 0", withLength(104, -4), 104},
        {"modification date longer", withLength(115, 6), 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = mFolder / "Case.rset";
        WriteBytes(file, c.bytes);
        CServiceRecorder::Instance().Clear();
        CRailSet library(file);
        EXPECT_EQ(library.Load(), CRailSet::kLoadDamaged);
        EXPECT_TRUE(library.IsDamaged());
        EXPECT_EQ(AlertsTitled(DamagedTitle()), 1);
        ASSERT_EQ(library.GetNumberOfElements(), whole.GetNumberOfElements());
        for (int i = 0; i < whole.GetNumberOfElements(); ++i) {
            EXPECT_EQ(library.GetElements()[std::size_t(i)]->GetName(), whole.GetElements()[std::size_t(i)]->GetName());
        }
        const CRailSet defaults(file);
        EXPECT_EQ(library.GetAuthor(), c.lost == 107 ? defaults.GetAuthor() : whole.GetAuthor());
        EXPECT_EQ(library.GetAnnouncedCount(), c.lost == 100 ? -1 : whole.GetAnnouncedCount());
        EXPECT_DOUBLE_EQ(library.GetTrackGauge(), c.lost == 104 ? defaults.GetTrackGauge() : whole.GetTrackGauge());
        EXPECT_EQ(library.GetModelScale(), whole.GetModelScale());
        EXPECT_EQ(library.GetManufacturer(), whole.GetManufacturer());
        EXPECT_EQ(library.GetDescription(), whole.GetDescription());
        EXPECT_EQ(library.GetCreationDate(), whole.GetCreationDate());
        ExpectPiecesCarryTheLibrary(library, library.GetPrefix().substr(0, CRailSet::kElementPrefixLength));
    }
}

TEST_F(CRailSetTest, ANamedPipeIsNoLibraryAndIsNeverWaitedFor)
{
    CNamedPipe pipe(mFolder / "Pipe.rset");
    ASSERT_TRUE(pipe.Made());
    bool library = true;
    EXPECT_FALSE(pipe.Blocked([&] { library = CRailSet::IsLibraryFile(pipe.Path()); }));
    EXPECT_FALSE(library);
    EXPECT_FALSE(CRailSet::IsLibraryFile(mFolder.Path()));
    EXPECT_TRUE(CRailSet::IsLibraryFile(Copy("pieces_v2.rset", "Library.rset")));
}

TEST_F(CRailSetTest, AWholeLibraryStillShowsWhatItsPiecesReported)
{
    // A piece whose grade has a height but no direction: read as level, with a minor error.
    const std::filesystem::path file = mFolder / "Grade.rset";
    {
        CRailSet library(file);
        library.GetElements().push_back(StraightElement(100.0, "G1"));
        library.GetElements().back()->SetGrade(CGradeVector({5, 5, 0}, {5, 5, 0}, 3.0));
        ASSERT_TRUE(library.Save());
    }
    CServiceRecorder::Instance().Clear();
    CRailSet library(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.Load(), CRailSet::kLoadOK);
    testing::internal::GetCapturedStderr();
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("A grade without a direction was treated as level."), std::string::npos);
}

TEST_F(CRailSetTest, TheDamageMessageSaysHowManyPiecesWereRead)
{
    const Bytes v2 = Fixture("pieces_v2.rset");
    WriteBytes(mFolder / "Cut.rset", Bytes(v2.begin(), v2.end() - 10));
    CRailSet library(mFolder / "Cut.rset");
    ASSERT_EQ(library.Load(), CRailSet::kLoadDamaged);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().title, DamagedTitle());
    EXPECT_EQ(alerts.back().text, "The track library \"Cut.rset\" is damaged or incomplete: 2 of its 3 pieces could "
                                  "be read. " +
                                      CEnglishTexts::Text(kElementDamagedText) + " " +
                                      CEnglishTexts::Text(kLibraryRepairText));
    EXPECT_EQ(library.GetAnnouncedCount(), 3);
}

// A count that says fewer pieces than follow (0 even) is told as damage, every piece is read,
// and a save writes them all with their true count.
TEST_F(CRailSetTest, ACountTooSmallIsToldAndHidesNoPiece)
{
    Bytes v2 = Fixture("pieces_v2.rset");
    const Bytes zero = RecordBytes::Big32(0);
    std::copy(zero.begin(), zero.end(), v2.begin() + long(HeaderRecordAt(v2, 100) + 4));
    WriteBytes(mFolder / "Zero.rset", v2);
    CRailSet library(mFolder / "Zero.rset");
    ASSERT_EQ(library.Load(), CRailSet::kLoadDamaged);
    EXPECT_EQ(library.GetNumberOfElements(), 3);
    EXPECT_EQ(library.GetAnnouncedCount(), 0);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "The track library \"Zero.rset\" is damaged: it says it holds 0 pieces, but more "
                              "follow. 3 pieces could be read. " +
                                  CEnglishTexts::Text(kLibraryRepairText));

    CServiceRecorder::Instance().QueueAnswer(true);
    ASSERT_TRUE(library.Save());
    CRailSet saved(mFolder / "Zero.rset");
    EXPECT_EQ(saved.Load(), CRailSet::kLoadOK);
    EXPECT_EQ(saved.GetNumberOfElements(), 3);
}

// Quorvel reads a library for its palette, its stock and every layout that uses it: told once
// a run, the damage of one file comes up once, and again only when the file has changed. The
// library editor's opening tells it each time.
TEST_F(CRailSetTest, TheDamageOfAFileIsToldOncePerRunWhereTheProgramAsksSo)
{
    const Bytes damaged = WithCount(Fixture("pieces_v2.rset"), 1);
    WriteBytes(mFolder / "Few.rset", damaged);
    WriteBytes(mFolder / "Other.rset", damaged);
    const auto tellings = [this](const char* name, int loads) {
        CServiceRecorder::Instance().Clear();
        for (int i = 0; i < loads; ++i) {
            CRailSet library(mFolder / name);
            EXPECT_EQ(library.Load(), CRailSet::kLoadDamaged);
            EXPECT_TRUE(library.IsDamaged()) << "a load that does not tell still finds the damage";
        }
        return CServiceRecorder::Instance().EntriesOf("alert").size();
    };
    EXPECT_EQ(tellings("Few.rset", 3), 3u);

    CRailSet::TellDamageOncePerFile(true);
    EXPECT_EQ(tellings("Few.rset", 4), 1u);
    EXPECT_EQ(tellings("Other.rset", 2), 1u) << "each file is told";
    // Changed (saved by the editor, say) and still damaged: told again.
    Bytes changed = damaged;
    changed.push_back(0);
    WriteBytes(mFolder / "Few.rset", changed);
    EXPECT_EQ(tellings("Few.rset", 2), 1u);
    CRailSet::TellDamageOncePerFile(false);
    EXPECT_EQ(tellings("Few.rset", 2), 2u);
}

TEST_F(CRailSetTest, HeaderTextsLongerThanTheirFieldsAreCutAndTerminated)
{
    Bytes v2 = Fixture("header_v2.rset");
    const std::size_t at = HeaderRecordAt(v2, 111);
    v2.erase(v2.begin() + long(at), v2.begin() + long(at + RecordLength(v2, at)));
    RecordBytes longPrefix;
    longPrefix.Tag(111, Bytes(300, 'P')); // no NUL either
    v2.insert(v2.begin() + long(at), longPrefix.bytes.begin(), longPrefix.bytes.end());
    WriteBytes(mFolder / "Long.rset", v2);

    CRailSet library(mFolder / "Long.rset");
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    EXPECT_EQ(library.GetPrefix(), std::string(CRailSet::kPrefixSize - 1, 'P'));
    EXPECT_EQ(library.GetDescription(), "Test library") << "the record after it is read in its place";

    library.SetAuthor(std::string(500, 'a'));
    EXPECT_EQ(library.GetAuthor().size(), std::size_t(CRailSet::kAuthorSize - 1));
}

TEST_F(CRailSetTest, ALibraryReadsBackAsItWasSaved)
{
    const std::filesystem::path file = mFolder / "Round Trip.rset";
    CRailSet library(file);
    library.SetModelScale(kModelScaleH0);
    library.SetCurrency(kCurrencySwissFranc);
    library.SetContentType(kRSContentAccessories);
    library.SetTrackGauge(16.5);
    library.SetTrackbedWidth(36.0);
    library.SetRailWidth(0.9);
    library.SetAuthor("Author");
    library.SetManufacturer("Maker");
    library.SetURL1("http://example.org");
    library.SetPrefix("KB");
    library.SetDescription("Line one\rLine two");
    library.SetAdditionalText("Additional");
    library.SetCreationDateToNow();
    library.GetElements().push_back(StraightElement(188.0, "G1"));
    library.GetElements().push_back(Turnout("W1"));
    library.GetElements().push_back(Flex({{0, 0, 0}, {80, 40, 0}, {160, -20, 0}}));
    library.GetElements().push_back(Text("Platform"));
    library.GetElements().push_back(Circle(40.0));
    for (const auto& e : library.GetElements()) {
        // What a loaded library holds: its prefix and widths, aligned pieces, and no joints
        // on texts and circles.
        e->SetPrefix("KB");
        e->SetFillColor({0x1234, 0x5678, 0x9ABC});
        for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
            CBasicItemGeometry* component = e->GetBIGAtIndex(i);
            component->SetTrackbedWidth(36.0);
            component->SetRailWidth(0.9);
            if (component->GetType() == CBasicItemGeometry::kText ||
                component->GetType() == CBasicItemGeometry::kOval) {
                component->DisableJoint(0);
                component->DisableJoint(1);
            }
        }
        e->AlignComponentsLeftTop(nullptr);
    }
    ASSERT_TRUE(library.Save());
    for (const auto& e : library.GetElements()) {
        EXPECT_EQ(e->GetRailsetName(), "Round Trip.rset");
        EXPECT_EQ(e->GetCurrency(), kCurrencySwissFranc);
        const RGBColor fill = e->GetFillColor();
        EXPECT_EQ(fill.red | fill.green | fill.blue, 0) << "saving makes every fill black";
    }

    CRailSet back(file);
    ASSERT_EQ(back.Load(), CRailSet::kLoadOK);
    ASSERT_EQ(back.GetNumberOfElements(), library.GetNumberOfElements());
    for (int i = 0; i < library.GetNumberOfElements(); ++i) {
        EXPECT_EQ(Saved(*back.GetElements()[i]), Saved(*library.GetElements()[i])) << "piece " << i;
    }
    EXPECT_EQ(back.GetModelScale(), kModelScaleH0);
    EXPECT_EQ(back.GetCurrency(), kCurrencySwissFranc);
    EXPECT_EQ(back.GetContentType(), kRSContentAccessories);
    EXPECT_DOUBLE_EQ(back.GetTrackbedWidth(), 36.0);
    EXPECT_EQ(back.GetAuthor(), "Author");
    EXPECT_EQ(back.GetURL1(), "http://example.org");
    EXPECT_EQ(back.GetURL2(), "");
    EXPECT_EQ(back.GetDescription(), "Line one\rLine two");
    EXPECT_EQ(back.GetAdditionalText(), "Additional");
    EXPECT_EQ(back.GetCreationDate(), library.GetCreationDate());
    EXPECT_EQ(back.GetModificationDate(), library.GetModificationDate());
}

// Only the library editor saves libraries: its alert is in its language, German too.
TEST_F(CRailSetTest, AFailedSaveReportsAndKeepsTheOldFile)
{
    struct Case
    {
        const char* name;
        std::filesystem::path file;
        bool redirectToFullDevice;
    };
    const Case cases[] = {
        {"every write fails", mFolder / "Kept.rset", true},
        {"no temporary file can be made", mFolder / "gone" / "Kept.rset", false},
    };
    struct SLanguage
    {
        const char* file;
        const char* title;
        const char* sentence;
    };
    const SLanguage languages[] = {
        {"en.kbe", "Saving Failed", "The library could not be saved to "},
        {"de.kbe", "Sichern fehlgeschlagen", "Die Bibliothek konnte nicht unter "},
    };
    const Bytes fixture = Fixture("pieces_v2.rset");
    WriteBytes(mFolder / "Kept.rset", fixture);
    for (const SLanguage& language : languages) {
        ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / language.file));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language.file) + ": " + c.name);
            CRailSet library(mFolder / "Kept.rset");
            ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
            library.SetDescription("Changed");
            library.SetFile(c.file);
            CServiceRecorder::Instance().Clear();
            CSafeFileWriter::RedirectWritesForTesting(c.redirectToFullDevice ? "/dev/full" : "");
            EXPECT_FALSE(library.Save());
            CSafeFileWriter::RedirectWritesForTesting({});
            const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, language.title);
            EXPECT_EQ(alerts[0].text.rfind(language.sentence, 0), 0u) << alerts[0].text;
            EXPECT_NE(alerts[0].text.find("\"" + c.file.string() + "\""), std::string::npos) << alerts[0].text;
            EXPECT_EQ(ReadBytes(mFolder / "Kept.rset"), fixture);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), 1) << "nothing left over";
        }
    }
}

TEST_F(CRailSetTest, ADamagedLibraryOverwritesItsFileOnlyWhenTheUserAgrees)
{
    const Bytes v2 = Fixture("pieces_v2.rset");
    const std::filesystem::path file = mFolder / "Damaged.rset";
    WriteBytes(file, Bytes(v2.begin(), v2.end() - 10));
    const Bytes damaged = ReadBytes(file);
    CRailSet library(file);
    ASSERT_EQ(library.Load(), CRailSet::kLoadDamaged);
    ASSERT_TRUE(library.IsDamaged());

    CServiceRecorder::Instance().Clear();
    EXPECT_FALSE(library.Save()) << "no answer queued: the user declines";
    EXPECT_EQ(ReadBytes(file), damaged);
    ASSERT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1u);

    // Saved elsewhere nothing of the original can be lost: no question.
    library.SetFile(mFolder / "Copy.rset");
    CServiceRecorder::Instance().Clear();
    EXPECT_TRUE(library.Save());
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("ask").empty());
    EXPECT_FALSE(library.IsDamaged());

    CRailSet again(file);
    ASSERT_EQ(again.Load(), CRailSet::kLoadDamaged);
    CServiceRecorder::Instance().QueueAnswer(true);
    EXPECT_TRUE(again.Save());
    EXPECT_FALSE(again.IsDamaged());
    CRailSet reread(file);
    EXPECT_EQ(reread.Load(), CRailSet::kLoadOK);
    EXPECT_EQ(reread.GetNumberOfElements(), 2);
}

// Saving over a damaged file asks first, in the library editor's words in either language,
// and says what is true of the damage: pieces are lost only when some could not be read (a
// wrong count hides none, every piece that follows it is read), fields only when their records
// were lost.
TEST_F(CRailSetTest, TheQuestionBeforeSavingOverADamagedFileSaysWhatSavingLoses)
{
    const Bytes v2 = Fixture("pieces_v2.rset");
    auto cut = [](Bytes b, std::size_t bytes) {
        b.resize(b.size() - bytes);
        return b;
    };
    // The third piece follows the turnout and the straight.
    const std::size_t thirdStart = HeaderEnd(v2) + ReadBytes(TestDataPath("elements") / "turnout_v4.bin").size() +
                                   ReadBytes(TestDataPath("elements") / "straight_v3.bin").size();
    constexpr unsigned kCount = CRailSet::kDamageCount;
    constexpr unsigned kFields = CRailSet::kDamageFields;
    constexpr unsigned kPieces = CRailSet::kDamagePieces;
    struct Case
    {
        const char* name;
        Bytes bytes;
        unsigned damage;
        int pieces;
        std::vector<STextKey> says;
    };
    const Case cases[] = {
        {"count too small", WithCount(v2, 1), kCount, 3, {kSaveDamagedNothingLostText}},
        {"count 0", WithCount(v2, 0), kCount, 3, {kSaveDamagedNothingLostText}},
        {"count beyond the file", WithCount(v2, 1000000), kCount, 3, {kSaveDamagedNothingLostText}},
        {"no count", Without(v2, 100), kCount, 3, {kSaveDamagedNothingLostText}},
        {"list cut after a piece", cut(v2, v2.size() - thirdStart), kCount, 2, {kSaveDamagedNothingLostText}},
        {"author over the next records",
         WithLength(v2, 107, 30),
         kFields,
         3,
         {kSaveDamagedEveryPieceText, kSaveDamagedFieldsLostText}},
        {"list cut inside a piece", cut(v2, 10), kPieces, 2, {kSaveDamagedPiecesLostText}},
        {"gauge lost, list cut inside a piece",
         cut(WithLength(v2, 104, -4), 10),
         kPieces | kFields,
         2,
         {kSaveDamagedPiecesLostText, kSaveDamagedFieldsLostText}},
    };
    const std::filesystem::path file = mFolder / "Case.rset";
    for (const char* language : {"en.kbe", "de.kbe"}) {
        ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / language));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.name);
            WriteBytes(file, c.bytes);
            CServiceRecorder::Instance().Clear();
            CRailSet library(file);
            ASSERT_EQ(library.Load(), CRailSet::kLoadDamaged);
            EXPECT_EQ(library.GetNumberOfElements(), c.pieces);
            EXPECT_EQ(library.GetDamage(), c.damage);
            // The message of the opening tells of lost fields only when some were lost.
            const auto opened = CServiceRecorder::Instance().EntriesOf("alert");
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].text.find(CEnglishTexts::Text(kLibraryFieldsLostText)) != std::string::npos,
                      c.damage == kFields)
                << opened[0].text;

            CServiceRecorder::Instance().Clear();
            EXPECT_FALSE(library.Save()) << "no answer queued: the user declines";
            EXPECT_EQ(ReadBytes(file), c.bytes);
            const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
            ASSERT_EQ(asked.size(), 1u);
            std::string question = MacRoman::ToUtf8(VKUStr::FormatIndString(kSaveDamagedText, "Case.rset", c.pieces));
            for (const STextKey& sentence : c.says) {
                question += " " + CEnglishTexts::Text(sentence);
            }
            question += " " + CEnglishTexts::Text(kSaveDamagedQuestion);
            EXPECT_EQ(asked[0].title, CEnglishTexts::Text(kSaveDamagedTitle));
            EXPECT_EQ(asked[0].text, question);
            if (std::string(language) == "de.kbe") {
                EXPECT_NE(question.find("Bibliothek"), std::string::npos) << question;
                EXPECT_EQ(question.find("library"), std::string::npos) << question;
            }
        }
    }
}

TEST_F(CRailSetTest, SynchronisesDescriptionsAndPricesByProductNumber)
{
    auto piece = [](const char* name, const char* description, SInt32 price) {
        auto e = StraightElement(100.0, name);
        e->SetDescription(description);
        e->SetPrice(price);
        return e;
    };
    struct Case
    {
        const char* name;
        std::vector<std::tuple<const char*, const char*, SInt32>> mine, theirs;
        int descriptions, prices, syncable;
        // Counted by a dry run after the real one.
        int descriptionsAgain;
    };
    const Case cases[] = {
        {"same description and price", {{"4711", "Straight", 100}}, {{"4711", "Straight", 100}}, 0, 0, 1, 0},
        {"other description and price", {{"4711", "Straight", 100}}, {{"4711", "Gerade", 250}}, 1, 1, 1, 0},
        {"no shared product", {{"4711", "Straight", 100}}, {{"4712", "Gerade", 250}}, 0, 0, 0, 0},
        // The walk goes from the last piece here: the later "4711" takes the text first, and
        // passing over it the next run finds the earlier one.
        {"two pieces of one number", {{"4711", "A", 1}, {"4711", "B", 1}}, {{"4711", "C", 1}}, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRailSet mine("Mine.rset");
        CRailSet theirs("Theirs.rset");
        for (const auto& [n, d, p] : c.mine) {
            mine.GetElements().push_back(piece(n, d, p));
        }
        for (const auto& [n, d, p] : c.theirs) {
            theirs.GetElements().push_back(piece(n, d, p));
        }
        EXPECT_EQ(mine.GetNumberOfSyncableElements(theirs), c.syncable);
        EXPECT_EQ(mine.SynchronizeDescriptions(theirs, true), c.descriptions);
        EXPECT_EQ(mine.SynchronizePrices(theirs, true), c.prices);
        EXPECT_EQ(mine.GetElements().back()->GetDescription(), std::get<1>(c.mine.back()))
            << "a dry run changes nothing";
        EXPECT_EQ(mine.SynchronizeDescriptions(theirs, false), c.descriptions);
        EXPECT_EQ(mine.SynchronizePrices(theirs, false), c.prices);
        EXPECT_EQ(mine.SynchronizeDescriptions(theirs, true), c.descriptionsAgain);
        EXPECT_EQ(mine.SynchronizePrices(theirs, true), 0);
        EXPECT_EQ(mine.GetElements().back()->GetDescription(),
                  c.descriptions ? std::get<1>(c.theirs.back()) : std::get<1>(c.mine.back()));
        EXPECT_EQ(mine.GetElements().back()->GetPrice(),
                  c.prices ? std::get<2>(c.theirs.back()) : std::get<2>(c.mine.back()));
        if (c.mine.size() > 1) {
            EXPECT_EQ(mine.GetElements().front()->GetDescription(), std::get<1>(c.mine.front()))
                << "one piece of a number changes in a run";
        }
    }
}

TEST_F(CRailSetTest, ListsTheLibraryAsText)
{
    CRailSet library("Text Export.rset");
    library.SetManufacturer("Maker");
    library.SetDescription("Description");
    library.SetAdditionalText("Additional");
    library.SetModelScale(kModelScaleH0);
    library.SetModificationDate("Feb 14. 2010, 08:09:10");
    library.GetElements().push_back(StraightElement(188.0, "G1"));
    library.GetElements().push_back(Turnout("W\x8a")); // Mac Roman a-umlaut
    library.GetElements().back()->SetDescription("Weiche");
    WrittenBytes out;
    ASSERT_TRUE(library.ExportAsTextfile(out.Get()));
    const Bytes bytes = out.Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Railset \"Text Export.rset\"  (Maker)\n\nDescription\n\nAdditional\n\n" +
                  URailConstants::GetModelScaleTxt(kModelScaleH0, false) +
                  "  (16.50mm)\n\nFeb 14. 2010, 08:09:10\n\n\nG1, G1\nW\xC3\xA4, Weiche\n");
}

TEST_F(CRailSetTest, RemovesOnlyItsOwnPiecesAndImportsCopies)
{
    CRailSet library("Mine.rset");
    library.GetElements().push_back(StraightElement(100.0, "A"));
    library.GetElements().push_back(StraightElement(200.0, "B"));
    CCompositeItemGeometry* b = library.GetElements()[1].get();

    const auto stranger = StraightElement(100.0, "A");
    EXPECT_EQ(library.Remove(stranger.get()), nullptr);
    EXPECT_EQ(library.GetNumberOfElements(), 2);
    ASSERT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert")[0].text, "Can't find element to be deleted");

    std::unique_ptr<CCompositeItemGeometry> removed = library.Remove(b);
    EXPECT_EQ(removed.get(), b);
    ASSERT_EQ(library.GetNumberOfElements(), 1);

    CRailSet other("Other.rset");
    other.ImportRailset(library);
    other.ImportRailset(library);
    ASSERT_EQ(other.GetNumberOfElements(), 2);
    EXPECT_NE(other.GetElements()[0].get(), library.GetElements()[0].get());
    EXPECT_EQ(Saved(*other.GetElements()[1]), Saved(*library.GetElements()[0]));
}
