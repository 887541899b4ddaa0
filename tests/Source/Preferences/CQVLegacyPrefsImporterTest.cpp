/*
 * Checks how settings in the old binary preferences file are taken over into a CQVPrefs record.
 * Small helpers build the file's bytes in memory, WriteLegacyFile puts them where the importer
 * looks, and constructing a CQVPrefs then runs the import. The tests compare the record's fields,
 * its importResult, the recorded alerts and whether the old file is still there. The file must
 * therefore be written before the record is constructed.
 */
#include "Source/Preferences/CQVLegacyPrefsImporter.h"

#include "tests/Source/Preferences/PrefsFixture.h"

#include <cstring>
#include <functional>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;

class CQVLegacyPrefsImporterTest : public PrefsFixture
{
public:
    // Has to return void because ASSERT_FALSE returns from it on failure. The calling test carries
    // on after such a failure.
    static void WriteLegacyFile(const Bytes& bytes)
    {
        Program::PreferencesFolder(true);
        const fs::path file = CQVLegacyPrefsImporter::File();
        ASSERT_FALSE(file.empty());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a record is constructed that reads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Stores the low 16 bits, high byte first: -10 becomes ff f6. Nothing checks the bounds, so at + 1
// must lie inside the buffer.
void Put16(Bytes& b, std::size_t at, int value)
{
    b[at] = static_cast<std::uint8_t>(value >> 8);
    b[at + 1] = static_cast<std::uint8_t>(value);
}

// Writes the upper half first, then the lower one: 0x02208000 becomes 02 20 80 00, and -1 becomes
// four bytes of ff.
void Put32(Bytes& b, std::size_t at, int value)
{
    Put16(b, at, value >> 16);
    Put16(b, at + 2, value);
}

// The terminator is not copied. The text ends where it should because Header filled the buffer
// with zeros.
void PutText(Bytes& b, std::size_t at, const char* text)
{
    std::memcpy(&b[at], text, std::strlen(text));
}

// Eight bytes of header, the magic and the version, come before a record of zeros, so a field that
// a test leaves alone is stored as 0.
Bytes Header(int version, std::size_t recordSize)
{
    Bytes b(8 + recordSize, 0);
    std::memcpy(b.data(), "pref", 4);
    Put32(b, 4, version);
    return b;
}

// A version-2 file as the older version wrote it, big-endian; the record starts at 8.
Bytes Version2()
{
    // The whole file is 8 + 1160 = 1168 bytes. The test of damaged files relies on this length
    // when it cuts off the last byte.
    Bytes b = Header(2, 1160);
    const std::size_t r = 8;
    PutText(b, r + 0, "Roco Line");
    PutText(b, r + 128, "Futura");
    b[r + 256] = '_';
    b[r + 257] = 0; // sounds off
    b[r + 259] = 1; // moves in the selection
    b[r + 261] = 2; // help tags always
    b[r + 262] = 2; // vertical palette
    b[r + 266] = 1; // element names shown
    b[r + 273] = 3; // position display
    b[r + 276] = 1; // outlined names
    Put32(b, r + 284, 2);
    Put32(b, r + 292, 3);
    Put32(b, r + 296, 2);
    Put32(b, r + 300, 90);
    Put32(b, r + 304, 3);
    Put32(b, r + 308, 0); // grid spacing 0: 10
    Put32(b, r + 312, 150);
    Put32(b, r + 316, 2);
    Put32(b, r + 320, 0x02208000);
    Put32(b, r + 324, 2);
    Put16(b, r + 328, 1800); // old size: height, width
    Put16(b, r + 330, 2400);
    for (int i = 0; i < 4; ++i) {
        // Puts 40, 41, 42 and 43 at r + 332, 334, 336 and 338. Bounds are stored as top, left,
        // bottom, right, so the palette's top is 40 and its right is 43.
        Put16(b, r + 332 + 2 * static_cast<std::size_t>(i), 40 + i);
    }
    // The colour palette's bounds carry the palette's visibility (right) and the
    // information window's expansion (bottom).
    Put16(b, r + 340, 50);
    Put16(b, r + 342, 60);
    Put16(b, r + 344, 0);
    Put16(b, r + 346, 300);
    Put16(b, r + 348, -10);
    Put16(b, r + 354, 700);
    // A recent entry of the old machine.
    PutText(b, r + 356 + 6, "\x07Old.lay");
    Put32(b, r + 1056, 3600);
    // The height does not follow the width directly: the width ends at 1060 and two unused bytes
    // lie between them.
    Put32(b, r + 1062, 2700);
    Put16(b, r + 1152, 0x1234);
    Put16(b, r + 1154, 0x8000);
    Put16(b, r + 1156, 0xffff);
    return b;
}
} // namespace

// The constructor does the whole import, so the result, the deleted file and the absence of alerts
// can be checked straight after it.
TEST_F(CQVLegacyPrefsImporterTest, AVersion2FileIsImportedBigEndianAndDeleted)
{
    WriteLegacyFile(Version2());
    CQVPrefs p;
    EXPECT_EQ(p.importResult, CQVLegacyPrefsImporter::kImported);
    EXPECT_FALSE(fs::exists(CQVLegacyPrefsImporter::File()));
    EXPECT_TRUE(Alerts().empty());

    EXPECT_EQ(p.defaultRSName, "Roco Line");
    EXPECT_EQ(p.defaultTxtFont, "Futura");
    EXPECT_EQ(p.defaultElmNameInfixChar, '_');
    EXPECT_FALSE(p.soundsOn);
    EXPECT_FALSE(p.autoColorize);
    EXPECT_TRUE(p.allowMoveInSelect);
    EXPECT_EQ(p.rsPaletteTooltipMode, 2);
    EXPECT_EQ(p.rsPaletteOrientation, 2);
    EXPECT_TRUE(p.defaultWSShowElmNames);
    EXPECT_EQ(p.elmPosDisplayMode, 3);
    EXPECT_TRUE(p.defaultWSOutlineNames);
    EXPECT_EQ(p.rsPalSortMode, 2);
    EXPECT_EQ(p.wsDefaultTextZoomIdx, 3);
    EXPECT_EQ(p.wsDefaultColorScheme, 2);
    EXPECT_EQ(p.snapLimit, 90);
    EXPECT_EQ(p.units, 3);
    EXPECT_EQ(p.wsDefaultGridSpacing, 10);
    EXPECT_EQ(p.snapAreaFactor, 150);
    EXPECT_EQ(p.railLengthMode, 2);
    EXPECT_EQ(p.currentAppVersion, 0x02208000);
    EXPECT_EQ(p.language, 2);
    EXPECT_EQ(p.winBoundsRSPalette.top, 40);
    EXPECT_EQ(p.winBoundsRSPalette.right, 43);
    // Stored as ff f6, which has to be read as a signed 16-bit number; unsigned it would be 65526.
    EXPECT_EQ(p.winBoundsInfo.top, -10);
    EXPECT_EQ(p.winBoundsInfo.right, 700);
    EXPECT_TRUE(p.winShowColorPalette);
    EXPECT_FALSE(p.infoWinIsExpanded);
    // The 32-bit size at 1056 wins over the old words at 328, which hold 2400 by 1800 in the same
    // record.
    EXPECT_EQ(p.defaultWSWidth, 3600);
    EXPECT_EQ(p.defaultWSHeight, 2700);
    EXPECT_EQ(p.wsDefaultElmNameColor, (RGBColor{0x1234, 0x8000, 0xffff}));
    // The record does hold an entry, Old.lay, but entries of the old machine are not taken over.
    EXPECT_TRUE(p.recentFiles[0].empty());
}

// Each case alters a fresh version 2 image in one respect, imports it and checks the fields that
// depend on the change.
TEST_F(CQVLegacyPrefsImporterTest, OldFieldsAndFixUps)
{
    const struct
    {
        const char* name;
        std::function<void(Bytes&)> change;
        std::function<bool(const CQVPrefs&)> check;
    } cases[] = {
        // A negative block width: the size from the old 16-bit words, 2500 each when unset.
        {"old size", [](Bytes& b) { Put32(b, 8 + 1056, -1); },
         [](auto& p) { return p.defaultWSWidth == 2400 && p.defaultWSHeight == 1800; }},
        {"old size unset",
         [](Bytes& b) {
             Put32(b, 8 + 1056, -1);
             // One 32-bit zero clears both old words, the height at 328 and the width at 330.
             Put32(b, 8 + 328, 0);
         },
         [](auto& p) { return p.defaultWSWidth == 2500 && p.defaultWSHeight == 2500; }},
        {"no font", [](Bytes& b) { b[8 + 128] = 0; }, [](auto& p) { return p.defaultTxtFont == "Gill Sans"; }},
        {"units and factors 0",
         [](Bytes& b) {
             Put32(b, 8 + 304, 0);
             Put32(b, 8 + 312, 0);
         },
         [](auto& p) { return p.units == 1 && p.snapAreaFactor == 100; }},
        {"information window expanded", [](Bytes& b) { Put16(b, 8 + 344, 1); },
         [](auto& p) { return p.infoWinIsExpanded && p.winShowColorPalette; }},
        {"colour palette hidden", [](Bytes& b) { Put16(b, 8 + 346, 0); },
         [](auto& p) { return !p.winShowColorPalette; }},
        // Texts of 128 characters without a terminator keep 127 of them.
        {"unterminated name", [](Bytes& b) { std::memset(&b[8], 'R', 128); },
         [](auto& p) { return p.defaultRSName == std::string(127, 'R'); }},
        // Values out of range fall back as stored ones do.
        {"text zoom 7", [](Bytes& b) { Put32(b, 8 + 292, 7); }, [](auto& p) { return p.wsDefaultTextZoomIdx == 2; }},
        {"language 9", [](Bytes& b) { Put32(b, 8 + 324, 9); },
         [](auto& p) { return p.language == CQVPrefs::GetDefaultLanguage(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = Version2();
        c.change(b);
        WriteLegacyFile(b);
        {
            // The record lives in a block of its own because it writes itself to the store when it
            // goes. That has to happen before Clean, or the next case would start with this one's
            // preferences.
            const CQVPrefs loaded;
            EXPECT_TRUE(c.check(loaded));
        }
        Clean();
    }
}

// The version 1 record is laid out differently: one text of 128 bytes, then the flags, then 32-bit
// numbers from 140 on.
TEST_F(CQVLegacyPrefsImporterTest, AVersion1FileFillsItsFewFields)
{
    Bytes b = Header(1, 160);
    PutText(b, 8, "Maerklin C");
    b[8 + 128] = 0;
    b[8 + 129] = 1;
    b[8 + 130] = 2;
    b[8 + 131] = 0;
    Put32(b, 8 + 140, 3);
    Put32(b, 8 + 144, 45);
    Put32(b, 8 + 148, 1);
    Put32(b, 8 + 152, 0);
    // The last field ends at 156 + 4 = 160, exactly the length of the record.
    Put32(b, 8 + 156, 200);
    WriteLegacyFile(b);
    CQVPrefs p;
    EXPECT_EQ(p.importResult, CQVLegacyPrefsImporter::kImported);
    EXPECT_EQ(p.defaultRSName, "Maerklin C");
    EXPECT_FALSE(p.soundsOn);
    EXPECT_TRUE(p.autoColorize);
    EXPECT_EQ(p.rsPaletteTooltipMode, 2);
    EXPECT_FALSE(p.defaultWSShowGrid);
    EXPECT_EQ(p.wsDefaultColorScheme, 3);
    EXPECT_EQ(p.snapLimit, 45);
    EXPECT_EQ(p.units, 1);
    EXPECT_EQ(p.wsDefaultGridSpacing, 10);
    EXPECT_EQ(p.snapAreaFactor, 200);
    // Version 1 has no place for a font, so the field keeps its default.
    EXPECT_EQ(p.defaultTxtFont, "Gill Sans");
    EXPECT_FALSE(fs::exists(CQVLegacyPrefsImporter::File()));
}

// On failure the importer has to leave three things alone: the file, the defaults in the record
// and the user's knowledge of it, which takes exactly one alert.
TEST_F(CQVLegacyPrefsImporterTest, AFileThatCannotBeImportedIsReportedAndKept)
{
    Bytes wrongMagic = Version2();
    std::memcpy(wrongMagic.data(), "PREF", 4);
    Bytes truncated = Version2();
    // One byte short of the full record, the smallest possible cut.
    truncated.resize(8 + 1159);
    const struct
    {
        const char* name;
        Bytes bytes;
        int result;
        // Null where the alert's text is not compared; its title is checked all the same.
        const char* text;
    } cases[] = {
        {"another kind", wrongMagic, CQVLegacyPrefsImporter::kNotAPreferencesFile,
         "The file \"Quorvel Preferences\" in the Preferences folder is not a preferences file of an older version. "
         "It was not imported and was left where it is."},
        {"too short for a header", Bytes{'p', 'r', 'e'}, CQVLegacyPrefsImporter::kNotAPreferencesFile, nullptr},
        {"version 3", Header(3, 1160), CQVLegacyPrefsImporter::kUnknownVersion,
         "The file \"Quorvel Preferences\" in the Preferences folder is of an unknown version or damaged. It was not "
         "imported and was left where it is."},
        {"cut short", truncated, CQVLegacyPrefsImporter::kUnknownVersion, nullptr},
        {"version 1 cut short", Header(1, 100), CQVLegacyPrefsImporter::kUnknownVersion, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is meant to survive each case, and the record has written itself to the store,
        // so both are removed before the next one. TearDown does it after the last.
        Clean();
        CServiceRecorder::Instance().Clear();
        WriteLegacyFile(c.bytes);
        {
            const CQVPrefs p;
            EXPECT_EQ(p.importResult, c.result);
            // Two of the images say sounds off and name a library, so these defaults show that no
            // part of a refused file gets into the record.
            EXPECT_TRUE(p.soundsOn);
            EXPECT_EQ(p.defaultRSName, "");
            EXPECT_TRUE(p.winShowColorPalette);
        }
        EXPECT_TRUE(fs::exists(CQVLegacyPrefsImporter::File()));
        // Stops the test here when there is no alert, since the next lines index the first one.
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, "Old Preferences Not Imported");
        if (c.text) {
            EXPECT_EQ(Alerts()[0].text, c.text);
        }
    }
}
