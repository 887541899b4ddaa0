/*
 * Checks that the preferences record survives a trip through the store, replaces bad stored values
 * with defaults and keeps its list of recent files in order. A CQVPrefs reads the store when it is
 * constructed and writes it when it is destroyed, so the tests control both with blocks and with
 * the fixture's Clean. Tables of cases pair a stored value or a change with a check on the
 * resulting record. The last two tests call static functions and need neither a store nor a
 * fixture.
 */
#include "Source/Preferences/CQVPrefs.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "support/TestHome.h"
#include "tests/Source/Preferences/PrefsFixture.h"

#include <functional>

namespace fs = std::filesystem;

namespace
{
using CQVPrefsTest = PrefsFixture;

// Every field away from its default (the recent list full).
void ChangeEverything(CQVPrefs& p)
{
    p.defaultRSName = "Tillig TT";
    p.defaultTxtFont = "Helvetica";
    p.stockFileName = "My Stock.xml";
    p.defaultElmNameInfixChar = '_';
    // Flipping each flag moves it off its default whichever way that default is, so the list needs
    // no change when a default does.
    for (bool* flag : {&p.soundsOn,
                       &p.autoColorize,
                       &p.allowMoveInSelect,
                       &p.rememberPOV3D,
                       &p.fullScreen3D,
                       &p.flexCanAppend,
                       &p.skipEmptyForRSSync,
                       &p.defaultWSShowGrid,
                       &p.defaultWSShowElmNames,
                       &p.defaultWSOutlineNames,
                       &p.defaultWSShowPrefix,
                       &p.terrain3D,
                       &p.textures3D,
                       &p.darkMode3D,
                       &p.gridOpt3D,
                       &p.onlyTracks3D,
                       &p.showAllLayers3D,
                       &p.winShowRSPalette,
                       &p.winShowInfo,
                       &p.winShowToolbar,
                       &p.winShowColorPalette,
                       &p.winShowLayerPalette,
                       &p.infoWinIsExpanded,
                       &p.autoOpenLastWS,
                       &p.optSelPattern,
                       &p.connectTrackUsePlain,
                       &p.plShowAvailability,
                       &p.plEnumerateParts,
                       &p.rsPaletteShowAvailability,
                       &p.rsPaletteShowStockCount,
                       &p.toolbarShowFile,
                       &p.toolbarShowView,
                       &p.toolbarShowEdit,
                       &p.toolbarShowTools,
                       &p.toolbarShowElements,
                       &p.toolbarShowAttributes,
                       &p.toolbarLargeIcons}) {
        *flag = !*flag;
    }
    p.rsPalSortMode = 3;
    p.rsPaletteTooltipMode = 2;
    p.rsPaletteOrientation = 2;
    p.wsDefaultZoom = 150;
    p.wsDefaultTextZoomIdx = 4;
    p.wsDefaultColorScheme = 3;
    p.wsDefaultTrackStyle = 0x21;
    p.jointSnapMaxDistPercent = 7;
    p.elmPosDisplayMode = 2;
    p.snapLimit = 45;
    // The default unit depends on the system, so a fixed number could happen to equal it. This
    // takes 4, or 3 where 4 is the default; the language below is handled the same way.
    p.units = p.units == 4 ? 3 : 4;
    p.wsDefaultGridSpacing = 25;
    p.snapAreaFactor = 250;
    p.railLengthMode = 2;
    p.currentAppVersion = 0x00803001;
    p.language = p.language == 1 ? 2 : 1;
    p.maxConnectTrackItems = 6;
    p.minConnectDistance = 9;
    p.plDisplayOnlyRequired = 2;
    p.stockImportAction = 3;
    p.defaultWSWidth = 4500;
    p.defaultWSHeight = 1250;
    p.winBoundsRSPalette = Rect{1, 2, 3, 4};
    // A negative coordinate shows that the sign survives the trip.
    p.winBoundsColorPalette = Rect{-5, 600, 700, 800};
    p.winBoundsInfo = Rect{10, 20, 300, 400};
    // The two bytes of each number differ, so swapped bytes would be noticed.
    p.winBoundsLayer = Rect{0x1234, 0x5678, 0x7abc, 0x7def};
    for (int i = 0; i < CQVPrefs::kRecentFileCount; ++i) {
        // The paths have to be absolute, since others are dropped when the store is read.
        p.recentFiles[static_cast<std::size_t>(i)] = "/home/u/Layouts/Plan " + std::to_string(i) + ".wkst";
    }
    p.wsDefaultElmNameColor = RGBColor{0x0102, 0xa0b0, 0xffff};
}

// Counts the lines of the store's text that begin with QV.
int CountKeys(const std::string& text)
{
    int keys = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match nowhere but at the start of the line, so a
        // QV inside a value is not counted.
        keys += line.rfind("QV", 0) == 0 ? 1 : 0;
    }
    return keys;
}

fs::path Recent(int i)
{
    return "/srv/layouts/" + std::to_string(i) + ".wkst";
}

// A list with no empty entry, so that adding a new file has to push one out.
std::array<fs::path, CQVPrefs::kRecentFileCount> FullList()
{
    std::array<fs::path, CQVPrefs::kRecentFileCount> list;
    for (int i = 0; i < CQVPrefs::kRecentFileCount; ++i) {
        list[static_cast<std::size_t>(i)] = Recent(i);
    }
    return list;
}
} // namespace

// The unit and the language are compared with what the system gives, not with fixed numbers, so
// the test holds on differently set up machines. With no old file present, importResult stays 0.
TEST_F(CQVPrefsTest, AnEmptyStoreGivesTheDefaults)
{
    CQVPrefs p;
    EXPECT_TRUE(p.soundsOn);
    EXPECT_FALSE(p.flexCanAppend);
    EXPECT_FALSE(p.winShowLayerPalette);
    EXPECT_TRUE(p.plEnumerateParts);
    EXPECT_EQ(p.wsDefaultZoom, 50);
    EXPECT_EQ(p.wsDefaultTextZoomIdx, 2);
    EXPECT_EQ(p.wsDefaultTrackStyle, 105);
    EXPECT_EQ(p.snapLimit, 135);
    EXPECT_EQ(p.currentAppVersion, -1);
    EXPECT_EQ(p.units, UUnits::GetSystemDefaultUnit());
    EXPECT_EQ(p.language, CQVPrefs::GetDefaultLanguage());
    EXPECT_EQ(p.defaultWSWidth, 3000);
    EXPECT_EQ(p.defaultWSHeight, 2000);
    EXPECT_EQ(p.defaultRSName, "");
    EXPECT_EQ(p.defaultTxtFont, "Gill Sans");
    EXPECT_EQ(p.stockFileName, "Stock.xml");
    EXPECT_EQ(p.defaultElmNameInfixChar, '-');
    EXPECT_EQ(p.winBoundsInfo.right, 0);
    EXPECT_EQ(p.recentFiles, (std::array<fs::path, CQVPrefs::kRecentFileCount>{}));
    EXPECT_EQ(p.importResult, 0);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CQVPrefsTest, AllSeventyNineKeysRoundTrip)
{
    {
        // The inner block ends the record's life, and with it comes the write that StoreText reads
        // below.
        CQVPrefs p;
        ChangeEverything(p);
        // Written when the application's record goes.
    }
    const std::string written = StoreText();
    // ChangeEverything sets 37 flags, 22 numbers, 3 texts, 1 character, 4 bounds, 10 recent files
    // and 1 colour, 78 in all. The file format's own key makes 79. A new preference changes this
    // number and belongs in ChangeEverything too.
    EXPECT_EQ(CountKeys(written), 79);
    EXPECT_NE(written.find("QVPrefsFileFormat=int:3\n"), std::string::npos);
    // Rects and colours big-endian, recent files as the bytes of their paths.
    EXPECT_NE(written.find("QVWinBoundsRSPalette=data:0001000200030004\n"), std::string::npos);
    EXPECT_NE(written.find("QVWSDefaultElmNameColor=data:0102a0b0ffff\n"), std::string::npos);
    // The character is stored as its number: '_' is 95.
    EXPECT_NE(written.find("QVDefaultElmNameInfixChar=char:95\n"), std::string::npos);

    CPreferencesStore::DiscardPendingWrites();
    CQVPrefs read;
    // Index 9 is the last entry of the list, so a loop that stops one early would fail here.
    EXPECT_EQ(read.recentFiles[9], fs::path("/home/u/Layouts/Plan 9.wkst"));
    EXPECT_EQ(read.winBoundsColorPalette.top, -5);
    EXPECT_EQ(read.winBoundsLayer.right, 0x7def);
    EXPECT_EQ(read.wsDefaultElmNameColor, (RGBColor{0x0102, 0xa0b0, 0xffff}));
    EXPECT_EQ(read.defaultTxtFont, "Helvetica");
    EXPECT_FALSE(read.soundsOn);
    EXPECT_TRUE(read.toolbarLargeIcons);

    // Written again from what was read: the same store.
    std::filesystem::remove(CPreferencesStore::DomainFile(Domain(), false));
    // With the file removed and pending writes dropped, the comparison below sees nothing but what
    // Save writes.
    CPreferencesStore::DiscardPendingWrites();
    ASSERT_TRUE(read.Save());
    // Comparing the whole text covers the fields that are not checked one by one above: a field
    // read wrongly would be written differently.
    EXPECT_EQ(StoreText(), written);
    EXPECT_TRUE(Alerts().empty());
}

// Each case stores a single key and no format version. The valid values among them are still read,
// so a missing version counts as no error.
TEST_F(CQVPrefsTest, StoredValuesOutOfRangeOrOfAnotherKindFallBackToTheirDefaults)
{
    const struct
    {
        const char* key;
        // The C++ type of the initialiser decides the kind that is stored, hence the explicit
        // casts. The text "3" is not taken for a number, and the number 0 is not taken for a false
        // flag.
        CPreferencesStore::TValue stored;
        // For limits, the cases lie on both sides: text zoom accepts 0 and 4, while -1 and 5 give
        // the default 2. Bounds need exactly 8 bytes, so 6 and 9 are both refused as a whole.
        std::function<bool(const CQVPrefs&)> check;
    } cases[] = {
        {"QVWSDefaultTextZoomIdx", std::int32_t(4), [](auto& p) { return p.wsDefaultTextZoomIdx == 4; }},
        {"QVWSDefaultTextZoomIdx", std::int32_t(0), [](auto& p) { return p.wsDefaultTextZoomIdx == 0; }},
        {"QVWSDefaultTextZoomIdx", std::int32_t(5), [](auto& p) { return p.wsDefaultTextZoomIdx == 2; }},
        {"QVWSDefaultTextZoomIdx", std::int32_t(-1), [](auto& p) { return p.wsDefaultTextZoomIdx == 2; }},
        {"QVWSDefaultTextZoomIdx", std::string("3"), [](auto& p) { return p.wsDefaultTextZoomIdx == 2; }},
        // An 8-bit number is a number.
        {"QVWSDefaultTextZoomIdx", std::int8_t(1), [](auto& p) { return p.wsDefaultTextZoomIdx == 1; }},
        {"QVUnits", std::int32_t(9), [](auto& p) { return p.units == UUnits::GetSystemDefaultUnit(); }},
        {"QVUnits", std::int32_t(4), [](auto& p) { return p.units == 4; }},
        {"QVLanguage", std::int32_t(3), [](auto& p) { return p.language == CQVPrefs::GetDefaultLanguage(); }},
        {"QVWSDefaultZoom", true, [](auto& p) { return p.wsDefaultZoom == 50; }},
        {"QVWSDefaultZoom", std::int32_t(0), [](auto& p) { return p.wsDefaultZoom == 50; }},
        {"QVDefaultWSWidth", std::int32_t(-3000), [](auto& p) { return p.defaultWSWidth == 3000; }},
        {"QVJointSnapMaxDistPercent", std::int32_t(25), [](auto& p) { return p.jointSnapMaxDistPercent == 10; }},
        {"QVSoundsOn", std::int32_t(0), [](auto& p) { return p.soundsOn; }},
        {"QVDefaultTxtFont", std::int32_t(7), [](auto& p) { return p.defaultTxtFont == "Gill Sans"; }},
        {"QVDefaultTxtFont", std::string(300, 'x'), [](auto& p) { return p.defaultTxtFont == std::string(127, 'x'); }},
        {"QVDefaultElmNameInfixChar", std::int8_t('A'), [](auto& p) { return p.defaultElmNameInfixChar == '-'; }},
        {"QVDefaultElmNameInfixChar", std::int8_t('/'), [](auto& p) { return p.defaultElmNameInfixChar == '/'; }},
        {"QVWinBoundsInfo", CPreferencesStore::TData{0, 1, 0, 2, 0, 3},
         [](auto& p) { return p.winBoundsInfo.top == 0 && p.winBoundsInfo.bottom == 0; }},
        {"QVWinBoundsInfo", CPreferencesStore::TData{0, 1, 0, 2, 0, 3, 0, 4, 0},
         [](auto& p) { return p.winBoundsInfo.top == 0 && p.winBoundsInfo.right == 0; }},
        {"QVWSDefaultElmNameColor", std::int32_t(1), [](auto& p) { return p.wsDefaultElmNameColor == RGBColor{}; }},
        // Only absolute paths name a file wherever the program runs.
        {"QVRecentFiles01", CPreferencesStore::TData{'a', '.', 'w'}, [](auto& p) { return p.recentFiles[0].empty(); }},
        {"QVRecentFiles01", CPreferencesStore::TData{'/', 0, 'w'}, [](auto& p) { return p.recentFiles[0].empty(); }},
        {"QVRecentFiles01", CPreferencesStore::TData{'/', 'a'}, [](auto& p) { return p.recentFiles[0] == "/a"; }},
        {"QVRecentFiles02", std::string("/a"), [](auto& p) { return p.recentFiles[1].empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The record of the previous pass wrote its keys when it went. Without this they would
        // still be in the store, and the case would no longer test one key alone.
        Clean();
        CPreferencesStore::Write(Domain(), c.key, c.stored);
        const CQVPrefs p;
        EXPECT_TRUE(c.check(p));
    }
    // Bad single values are replaced silently; none of the cases above may raise an alert.
    EXPECT_TRUE(Alerts().empty());
}

// The current format is 3. The two values stored beside the 2 are valid and differ from their
// defaults, so finding the defaults shows that the rest of the store was not used.
TEST_F(CQVPrefsTest, AnotherFormatVersionKeepsEveryDefaultAfterAnAlert)
{
    VKUPrefsValue::WriteValue("QVPrefsFileFormat", Domain(), 2);
    VKUPrefsValue::WriteValue("QVSoundsOn", Domain(), false);
    VKUPrefsValue::WriteValue("QVWSDefaultZoom", Domain(), 100);
    const CQVPrefs p;
    EXPECT_TRUE(p.soundsOn);
    EXPECT_EQ(p.wsDefaultZoom, 50);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, VKUAlerts::InternalErrorTitle());
    EXPECT_EQ(Alerts()[0].text, "Wrong preferences file format");
}

// Copies are made freely, so a copy must not overwrite the store when it goes out of scope.
TEST_F(CQVPrefsTest, OnlyTheApplicationsRecordWritesItselfWhenItGoes)
{
    CQVPrefs p;
    {
        CQVPrefs copy(p);
        copy.soundsOn = false;
        p = copy;
    }
    // Has to be checked while p still lives, because p writes the store when the test ends. The
    // key is absent here, so the destroyed copy wrote nothing.
    EXPECT_FALSE(CPreferencesStore::Read(Domain(), "QVSoundsOn"));
    EXPECT_FALSE(p.soundsOn);
}

// Adding puts a file at the front and takes out its earlier entry; removing closes the gap and
// leaves an empty entry at the end. Paths are compared whole, so equal file names in different
// folders count as different files.
TEST_F(CQVPrefsTest, RecentFilesCompareWholePaths)
{
    CQVPrefs p;
    const auto list = FullList();
    // Shares its file name with entry 4 but not its folder. Comparing by name alone would move or
    // remove that entry.
    const fs::path sameName = "/elsewhere/4.wkst";
    const struct
    {
        const char* name;
        std::function<void(CQVPrefs&)> change;
        std::vector<int> expected; // indices into the full list, -1 the new file, -2 empty
    } cases[] = {
        {"add entry 4 again", [](auto& p) { p.AddRecentFile(Recent(4)); }, {4, 0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"add entry 0 again", [](auto& p) { p.AddRecentFile(Recent(0)); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"add entry 9 again", [](auto& p) { p.AddRecentFile(Recent(9)); }, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"add a new file", [&](auto& p) { p.AddRecentFile(sameName); }, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"remove entry 3", [](auto& p) { p.RemoveRecentFileAt(3); }, {0, 1, 2, 4, 5, 6, 7, 8, 9, -2}},
        {"remove entry 9", [](auto& p) { p.RemoveRecentFileAt(9); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, -2}},
        {"remove entry 10", [](auto& p) { p.RemoveRecentFileAt(10); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"remove by path", [](auto& p) { p.RemoveRecentFile(Recent(6)); }, {0, 1, 2, 3, 4, 5, 7, 8, 9, -2}},
        {"remove a same-named file", [&](auto& p) { p.RemoveRecentFile(sameName); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one record, so each starts again from the full list.
        p.recentFiles = list;
        c.change(p);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const int e = c.expected[i];
            // Turns the index into a path: for "add a new file" the expected row starts with -1,
            // then 0 to 8, so entry 9 has dropped off the end.
            const fs::path want = e == -1 ? sameName : e == -2 ? fs::path() : list[static_cast<std::size_t>(e)];
            EXPECT_EQ(p.recentFiles[i], want) << "entry " << i;
        }
    }

    // A file of the same name in another folder stays beside it.
    p.recentFiles = {};
    p.AddRecentFile(Recent(4));
    p.AddRecentFile(sameName);
    // Another spelling of the first file's path. It counts as the same file, so the old entry goes
    // and two remain, with the new spelling kept as it was given.
    p.AddRecentFile("/srv/layouts/./4.wkst");
    EXPECT_EQ(p.recentFiles[0], fs::path("/srv/layouts/./4.wkst"));
    EXPECT_EQ(p.recentFiles[1], sameName);
    EXPECT_TRUE(p.recentFiles[2].empty());
}

// Files that still exist move up to fill the gaps.
TEST_F(CQVPrefsTest, PruningDropsTheFilesThatAreGone)
{
    CTempFolder folder;
    const fs::path kept = folder.Path() / "kept.wkst";
    // The unnamed stream closes at once, so the file exists before pruning looks for it.
    std::ofstream(kept) << "WkSt";
    CQVPrefs p;
    // Four entries are given and the other six stay empty.
    p.recentFiles = {folder.Path() / "gone1.wkst", folder.Path() / "gone2.wkst", kept, folder.Path() / "gone3.wkst"};
    // Counts the three missing files but not the six empty entries.
    EXPECT_EQ(p.PruneMissingRecentFiles(), 3);
    EXPECT_EQ(p.recentFiles[0], kept);
    EXPECT_TRUE(p.recentFiles[1].empty());
}

// The name has to match in full: "Deutsch (Schweiz)" begins with a German name and still gives 1,
// as do English and an empty name.
TEST(CQVPrefsLanguage, OnlyTheExactNamesOfGermanChooseIt)
{
    EXPECT_EQ(CQVPrefs::LanguageForName("Deutsch"), 2);
    EXPECT_EQ(CQVPrefs::LanguageForName("German"), 2);
    EXPECT_EQ(CQVPrefs::LanguageForName("Deutsch (Schweiz)"), 1);
    EXPECT_EQ(CQVPrefs::LanguageForName("English"), 1);
    EXPECT_EQ(CQVPrefs::LanguageForName(""), 1);
}

// The digits are packed as hexadecimal ones. For 12.3.4 the bytes are 12, 34, 80, 00: the major
// version, then the two minor digits in one byte. Read with the lowest byte first they make
// 0x00803412.
TEST(CQVPrefsVersion, TheVersionResourcesBytesReadLittleEndian)
{
    // The bytes are 03, 10, 80, 00. Newer versions do not always give larger numbers, because the
    // major version lands in the lowest byte.
    EXPECT_EQ(CQVPrefs::VersionNumber("3.1.0"), 0x00801003);
    EXPECT_EQ(CQVPrefs::VersionNumber("12.3.4"), 0x00803412);
}
