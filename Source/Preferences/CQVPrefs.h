#pragma once

#include "platform/system/MacTypes.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

// The layout planner's preferences: one plain record that every part of the program reads
// through the editing state (EData.edPrefs). It is filled with the defaults, then with the
// values of the preferences store (the program's preferences domain, keys beginning with
// "QV", format version 3); the application's record writes them all back when it goes.
//
// Kinds in the store: bools, 32-bit ints, an 8-bit char, texts (Mac Roman in the record, at
// most 127, 127 and 255 characters), rects and the colour as data blocks of 16-bit values
// big-endian (8 and 6 bytes), and each recent file as a data block holding the bytes of its
// absolute path (an empty block: a free entry). A stored value of another kind, or out of
// the range its field allows, leaves the field at its default.
class CQVPrefs
{
public:
    static constexpr int kFormatVersion = 3;
    static constexpr int kRecentFileCount = 10;
    // The longest path a recent entry holds (PATH_MAX).
    static constexpr std::size_t kMaxPathLength = 4096;
    // Sizes of the text fields, terminator included.
    static constexpr std::size_t kRSNameSize = 128;
    static constexpr std::size_t kFontNameSize = 128;
    static constexpr std::size_t kStockFileNameSize = 256;
    // QVJointSnapMaxDistPercent never reads above this.
    static constexpr int kMaxJointSnapPercent = 10;

    // The defaults, then the stored values (and a one-time import of an older version's
    // preferences file); written back when destroyed.
    CQVPrefs();
    // A copy to edit (the preferences dialog's): it is never written by its destructor.
    CQVPrefs(const CQVPrefs& other) = default;
    ~CQVPrefs();
    // Every preference field; whether the record writes itself when destroyed stays.
    CQVPrefs& operator=(const CQVPrefs& other) = default;

    // Every field to its default, the recent list emptied, then Load.
    void SetDefaults();
    // Reads the store: a field changes only when its key holds a value of its kind within
    // its range. A stored format other than 3 is refused with an alert; every field then
    // keeps its default. First imports the older version's preferences file when there is
    // one (see CQVLegacyPrefsImporter).
    void Load();
    // Writes every key and synchronises the store; false after a report when the store
    // could not be written.
    bool Save() const;

    // --- Recent files: entry 0 the most recent, absolute paths, compared as whole paths
    // (so a file of the same name in another folder is another entry).

    // A file already listed moves to the top; otherwise it goes on top and entry 9 drops.
    void AddRecentFile(const std::filesystem::path& file);
    // Entries i + 1 to 9 move up, entry 9 is emptied; an index outside 0-9 changes nothing.
    void RemoveRecentFileAt(int index);
    // The last entry of that path is removed; nothing when it is not listed.
    void RemoveRecentFile(const std::filesystem::path& file);
    // Removes the entries whose files are gone; how many.
    int PruneMissingRecentFiles();

    // QVCurrentAppVersion from the running program's version: the first four bytes of the
    // old version resource (major in BCD, minor and bug-fix digits, release stage 0x80, 0)
    // read little-endian, as the program on Intel processors stored it.
    void SetCurrentAppVersion();
    static int VersionNumber(const std::string& version);

    // 2 (German) when the system's language is German, else 1 (English).
    static int GetDefaultLanguage();
    // The language of a language's name: 2 for exactly "Deutsch" or "German", else 1.
    static int LanguageForName(const std::string& name);

    // The result of the last import of an older preferences file: 0 none or imported,
    // otherwise the refusal of CQVLegacyPrefsImporter::Import. Not stored.
    SInt16 importResult = 0;

    // --- The preferences, under their keys without the "QV" prefix

    std::string defaultRSName;
    std::string defaultTxtFont;
    std::string stockFileName;
    char defaultElmNameInfixChar = '-';
    bool soundsOn = true;
    bool autoColorize = true;
    bool allowMoveInSelect = true;
    bool rememberPOV3D = true;
    bool fullScreen3D = true;
    bool flexCanAppend = false;
    bool skipEmptyForRSSync = true;
    bool defaultWSShowGrid = true;
    bool defaultWSShowElmNames = false;
    bool defaultWSOutlineNames = true;
    bool defaultWSShowPrefix = true;
    bool terrain3D = false;
    bool textures3D = true;
    bool darkMode3D = false;
    bool gridOpt3D = false;
    bool onlyTracks3D = false;
    bool showAllLayers3D = false;
    bool winShowRSPalette = true;
    bool winShowInfo = true;
    bool winShowToolbar = true;
    bool winShowColorPalette = true;
    bool winShowLayerPalette = false;
    bool infoWinIsExpanded = false;
    bool autoOpenLastWS = false;
    bool optSelPattern = false;
    bool connectTrackUsePlain = true;
    bool plShowAvailability = false;
    bool plEnumerateParts = true;
    bool rsPaletteShowAvailability = false;
    bool rsPaletteShowStockCount = false;
    bool toolbarShowFile = true;
    bool toolbarShowView = true;
    bool toolbarShowEdit = true;
    bool toolbarShowTools = true;
    bool toolbarShowElements = true;
    bool toolbarShowAttributes = true;
    bool toolbarLargeIcons = false;
    int rsPalSortMode = 0;
    // 1 help tags only with the option key, 2 always.
    int rsPaletteTooltipMode = 1;
    // 1 horizontal, any other vertical.
    int rsPaletteOrientation = 1;
    // Percent.
    int wsDefaultZoom = 50;
    // 0-4.
    int wsDefaultTextZoomIdx = 2;
    int wsDefaultColorScheme = 1;
    int wsDefaultTrackStyle = 105;
    int jointSnapMaxDistPercent = 5;
    int elmPosDisplayMode = 1;
    // Degrees.
    int snapLimit = 135;
    // 1 mm, 2 cm, 3 inch, 4 foot.
    int units = 2;
    // Millimetres.
    int wsDefaultGridSpacing = 10;
    // Percent.
    int snapAreaFactor = 100;
    int railLengthMode = 1;
    int currentAppVersion = -1;
    // 1 English, 2 German.
    int language = 1;
    int maxConnectTrackItems = 4;
    int minConnectDistance = 2;
    int plDisplayOnlyRequired = 1;
    int stockImportAction = 1;
    // Millimetres.
    int defaultWSWidth = 3000;
    int defaultWSHeight = 2000;
    // The palettes' global bounds at the last shut-down.
    Rect winBoundsRSPalette{};
    Rect winBoundsColorPalette{};
    Rect winBoundsInfo{};
    Rect winBoundsLayer{};
    // Empty: a free entry.
    std::array<std::filesystem::path, kRecentFileCount> recentFiles;
    RGBColor wsDefaultElmNameColor{0, 0, 0};

private:
    struct SDefaultsOnly
    {
    };
    explicit CQVPrefs(SDefaultsOnly);
    void ApplyDefaults();
    void ReadStore(const CQVPrefs& defaults);
    void FallBackOutOfRange(const CQVPrefs& defaults);

    // Whether this is the application's record, which alone writes itself when it goes; a
    // copy never is, and assigning keeps what the target was.
    class COwnership
    {
    public:
        COwnership() = default;
        explicit COwnership(bool owner) : mOwner(owner) {}
        COwnership(const COwnership&) {}
        COwnership& operator=(const COwnership&) { return *this; }
        bool IsOwner() const { return mOwner; }

    private:
        bool mOwner = false;
    };
    COwnership mOwnership;
};
