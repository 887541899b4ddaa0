#include "Source/Preferences/CQVPrefs.h"

#include "Source/Layouts/LayoutIds.h"
#include "Source/Preferences/CQVLegacyPrefsImporter.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/Program.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kFormatKey = "QVPrefsFileFormat";

// The separators the preferences dialog offers between prefix and number of element names.
constexpr char kInfixChars[] = " -_/\\:.|~'?";

struct SIntRange
{
    int CQVPrefs::*field;
    int low;
    int high;
};
struct SText
{
    std::string CQVPrefs::*field;
    std::size_t size;
};
using TField =
    std::variant<bool CQVPrefs::*, SIntRange, char CQVPrefs::*, SText, Rect CQVPrefs::*, RGBColor CQVPrefs::*>;

struct SKey
{
    const char* name;
    TField field;
};

constexpr int kAny = std::numeric_limits<int>::max();

SIntRange Int(int CQVPrefs::*field, int low = INT_MIN, int high = kAny)
{
    return {field, low, high};
}

// Keys 2 to 69, in the order they are written and read.
const std::vector<SKey>& Keys()
{
    using P = CQVPrefs;
    static const std::vector<SKey> keys = {
        {"QVSoundsOn", &P::soundsOn},
        {"QVAutoColorize", &P::autoColorize},
        {"QVAllowMoveInSelect", &P::allowMoveInSelect},
        {"QV3DRememberPOV", &P::rememberPOV3D},
        {"QVFlexCanAppend", &P::flexCanAppend},
        {"QV3DFullScreen", &P::fullScreen3D},
        {"QVSkipEmptyForRSSync", &P::skipEmptyForRSSync},
        {"QVDefaultWSShowGrid", &P::defaultWSShowGrid},
        {"QVDefaultWSShowElmNames", &P::defaultWSShowElmNames},
        {"QVDefaultWSOutlineNames", &P::defaultWSOutlineNames},
        {"QVDefaultWSShowPrefix", &P::defaultWSShowPrefix},
        {"QV3DTerrain", &P::terrain3D},
        {"QV3DTextures", &P::textures3D},
        {"QV3DDarkMode", &P::darkMode3D},
        {"QV3DGridOpt", &P::gridOpt3D},
        {"QV3DOnlyTracks", &P::onlyTracks3D},
        {"QV3DShowAllLayers", &P::showAllLayers3D},
        {"QVWinShowRSPalette", &P::winShowRSPalette},
        {"QVWinShowInfo", &P::winShowInfo},
        {"QVWinShowToolbar", &P::winShowToolbar},
        {"QVWinShowColorPalette", &P::winShowColorPalette},
        {"QVWinShowLayerPalette", &P::winShowLayerPalette},
        {"QVElmPosDisplayMode", Int(&P::elmPosDisplayMode, 1)},
        {"QVInfoWinIsExpanded", &P::infoWinIsExpanded},
        {"QVAutoOpenLastWS", &P::autoOpenLastWS},
        {"QVOptSelPattern", &P::optSelPattern},
        {"QVRSPalSortMode", Int(&P::rsPalSortMode, 0)},
        {"QVRSPaletteShowAvailability", &P::rsPaletteShowAvailability},
        {"QVRSPaletteShowStockCount", &P::rsPaletteShowStockCount},
        {"QVRSPaletteTooltipMode", Int(&P::rsPaletteTooltipMode, 1, 2)},
        {"QVRSPaletteOrientation", Int(&P::rsPaletteOrientation)},
        {"QVToolbarShowFile", &P::toolbarShowFile},
        {"QVToolbarShowView", &P::toolbarShowView},
        {"QVToolbarShowEdit", &P::toolbarShowEdit},
        {"QVToolbarShowTools", &P::toolbarShowTools},
        {"QVToolbarShowElements", &P::toolbarShowElements},
        {"QVToolbarShowAttributes", &P::toolbarShowAttributes},
        {"QVToolbarLargeIcons", &P::toolbarLargeIcons},
        {"QVWSDefaultZoom", Int(&P::wsDefaultZoom, 5, 500)},
        {"QVWSDefaultTextZoomIdx", Int(&P::wsDefaultTextZoomIdx, 0, 4)},
        {"QVWSDefaultColorScheme", Int(&P::wsDefaultColorScheme, 0, 3)},
        {"QVWSDefaultTrackStyle", Int(&P::wsDefaultTrackStyle)},
        {"QVJointSnapMaxDistPercent", Int(&P::jointSnapMaxDistPercent, 0)},
        {"QVSnapLimit", Int(&P::snapLimit, 1, 180)},
        {"QVUnits", Int(&P::units, UUnits::kMillimetre, UUnits::kFoot)},
        {"QVWSDefaultGridSpacing", Int(&P::wsDefaultGridSpacing, 1, 1000)},
        {"QVSnapAreaFactor", Int(&P::snapAreaFactor, 1, 1000)},
        {"QVRailLengthMode", Int(&P::railLengthMode, 1)},
        {"QVDefaultWSWidth", Int(&P::defaultWSWidth, 10, 1000000)},
        {"QVDefaultWSHeight", Int(&P::defaultWSHeight, 10, 1000000)},
        {"QVLanguage", Int(&P::language, 1, 2)},
        {"QVMaxConnectTrackItems", Int(&P::maxConnectTrackItems, 1)},
        {"QVConnectTrackUsePlain", &P::connectTrackUsePlain},
        {"QVMinConnectDistance", Int(&P::minConnectDistance, 0)},
        {"QVCurrentAppVersion", Int(&P::currentAppVersion)},
        {"QVDefaultRSName", SText{&P::defaultRSName, CQVPrefs::kRSNameSize}},
        {"QVDefaultTxtFont", SText{&P::defaultTxtFont, CQVPrefs::kFontNameSize}},
        {"QVStockFileName", SText{&P::stockFileName, CQVPrefs::kStockFileNameSize}},
        {"QVDefaultElmNameInfixChar", &P::defaultElmNameInfixChar},
        {"QVWinBoundsRSPalette", &P::winBoundsRSPalette},
        {"QVWinBoundsColorPalette", &P::winBoundsColorPalette},
        {"QVWinBoundsInfo", &P::winBoundsInfo},
        {"QVWinBoundsLayer", &P::winBoundsLayer},
        {"QVWSDefaultElmNameColor", &P::wsDefaultElmNameColor},
        {"QVPLShowAvailability", &P::plShowAvailability},
        {"QVPLDisplayOnlyRequired", Int(&P::plDisplayOnlyRequired, 1)},
        {"QVStockImportAction", Int(&P::stockImportAction, 1)},
        {"QVPLEnumerateParts", &P::plEnumerateParts},
    };
    return keys;
}

std::string RecentKey(int entry)
{
    return VKUStr::Format("QVRecentFiles%02d", entry + 1);
}

bool IsInfixChar(char c)
{
    return c != '\0' && std::strchr(kInfixChars, c) != nullptr;
}

// A recent entry from the store: an absolute path without NUL bytes, else a free entry (a
// relative path would be taken from wherever the program runs).
fs::path RecentEntryFromBytes(const std::vector<std::uint8_t>& bytes)
{
    const std::string text(bytes.begin(), bytes.end());
    fs::path path(text);
    return text.find('\0') == std::string::npos && path.is_absolute() ? path : fs::path();
}

bool SamePath(const fs::path& a, const fs::path& b)
{
    return !a.empty() && a.lexically_normal() == b.lexically_normal();
}

// A data block of at most capacity bytes, exactly as long as it is stored. The block is read
// twice into buffers filled differently: the bytes it holds are the same in both.
std::optional<std::vector<std::uint8_t>> ReadBlock(const std::string& key, const std::string& domain,
                                                   std::size_t capacity)
{
    std::vector<std::uint8_t> zeros(capacity + 1, 0x00);
    std::vector<std::uint8_t> ones(capacity + 1, 0xff);
    if (!VKUPrefsValue::ReadValue(key, domain, zeros.data(), static_cast<int>(zeros.size())) ||
        !VKUPrefsValue::ReadValue(key, domain, ones.data(), static_cast<int>(ones.size()))) {
        return std::nullopt;
    }
    std::size_t length = 0;
    while (length < zeros.size() && zeros[length] == ones[length]) {
        ++length;
    }
    if (length > capacity) {
        return std::nullopt;
    }
    zeros.resize(length);
    return zeros;
}

// The store holds rects and colours big-endian whatever the processor; a block of another
// size is no rect or colour.
template <typename T> void ReadBigEndian(const std::string& key, const std::string& domain, T& field)
{
    const auto block = ReadBlock(key, domain, sizeof(T));
    if (block && block->size() == sizeof(T)) {
        T value;
        std::memcpy(&value, block->data(), sizeof value);
        VKUByteOrdering::SwapBigToHost(value);
        field = value;
    }
}

template <typename T> void WriteBigEndian(const std::string& key, const std::string& domain, T value)
{
    VKUByteOrdering::SwapHostToBig(value);
    VKUPrefsValue::WriteValue(key, domain, &value, static_cast<int>(sizeof value));
}
} // namespace

CQVPrefs::CQVPrefs() : mOwnership(true)
{
    SetDefaults();
}

CQVPrefs::CQVPrefs(SDefaultsOnly)
{
    ApplyDefaults();
}

CQVPrefs::~CQVPrefs()
{
    if (mOwnership.IsOwner()) {
        Save();
    }
}

void CQVPrefs::ApplyDefaults()
{
    importResult = 0;
    defaultRSName.clear();
    defaultTxtFont = kDefaultTextFamily;
    stockFileName = "Stock.xml";
    defaultElmNameInfixChar = '-';
    soundsOn = true;
    autoColorize = true;
    allowMoveInSelect = true;
    rememberPOV3D = true;
    fullScreen3D = true;
    flexCanAppend = false;
    skipEmptyForRSSync = true;
    defaultWSShowGrid = true;
    defaultWSShowElmNames = false;
    defaultWSOutlineNames = true;
    defaultWSShowPrefix = true;
    terrain3D = false;
    textures3D = true;
    darkMode3D = false;
    gridOpt3D = false;
    onlyTracks3D = false;
    showAllLayers3D = false;
    winShowRSPalette = true;
    winShowInfo = true;
    winShowToolbar = true;
    winShowColorPalette = true;
    winShowLayerPalette = false;
    infoWinIsExpanded = false;
    autoOpenLastWS = false;
    optSelPattern = false;
    connectTrackUsePlain = true;
    plShowAvailability = false;
    plEnumerateParts = true;
    rsPaletteShowAvailability = false;
    rsPaletteShowStockCount = false;
    toolbarShowFile = true;
    toolbarShowView = true;
    toolbarShowEdit = true;
    toolbarShowTools = true;
    toolbarShowElements = true;
    toolbarShowAttributes = true;
    toolbarLargeIcons = false;
    rsPalSortMode = 0;
    rsPaletteTooltipMode = 1;
    rsPaletteOrientation = 1;
    wsDefaultZoom = 50;
    wsDefaultTextZoomIdx = 2;
    wsDefaultColorScheme = 1;
    wsDefaultTrackStyle = 105;
    jointSnapMaxDistPercent = 5;
    elmPosDisplayMode = 1;
    snapLimit = 135;
    units = UUnits::GetSystemDefaultUnit();
    wsDefaultGridSpacing = 10;
    snapAreaFactor = 100;
    railLengthMode = 1;
    currentAppVersion = -1;
    language = GetDefaultLanguage();
    maxConnectTrackItems = 4;
    minConnectDistance = 2;
    plDisplayOnlyRequired = 1;
    stockImportAction = 1;
    defaultWSWidth = 3000;
    defaultWSHeight = 2000;
    winBoundsRSPalette = {};
    winBoundsColorPalette = {};
    winBoundsInfo = {};
    winBoundsLayer = {};
    recentFiles = {};
    wsDefaultElmNameColor = {0, 0, 0};
}

void CQVPrefs::SetDefaults()
{
    ApplyDefaults();
    Load();
}

void CQVPrefs::Load()
{
    const CQVPrefs defaults{SDefaultsOnly{}};
    CQVLegacyPrefsImporter importer(*this);
    if (importer.Exists()) {
        // Decoded big-endian, so it imports on every processor. A file that is not read
        // whole is left where it is, untouched, and the user is told.
        importResult = static_cast<SInt16>(importer.Import());
        if (importResult == CQVLegacyPrefsImporter::kImported) {
            importer.Delete();
            recentFiles = {};
            FallBackOutOfRange(defaults);
        } else if (importResult == CQVLegacyPrefsImporter::kNotAPreferencesFile) {
            VKUAlerts::ShowAlertStrWhenTextsLoaded(kPrefsImportTitle, kPrefsImportNotPreferencesText);
        } else if (importResult == CQVLegacyPrefsImporter::kUnknownVersion) {
            VKUAlerts::ShowAlertStrWhenTextsLoaded(kPrefsImportTitle, kPrefsImportUnknownVersionText);
        }
    }
    ReadStore(defaults);
}

void CQVPrefs::FallBackOutOfRange(const CQVPrefs& defaults)
{
    for (const SKey& key : Keys()) {
        if (const auto* range = std::get_if<SIntRange>(&key.field)) {
            int& value = this->*range->field;
            if (value < range->low || value > range->high) {
                value = defaults.*range->field;
            }
        }
    }
    if (!IsInfixChar(defaultElmNameInfixChar)) {
        defaultElmNameInfixChar = defaults.defaultElmNameInfixChar;
    }
    jointSnapMaxDistPercent = std::min(jointSnapMaxDistPercent, kMaxJointSnapPercent);
}

void CQVPrefs::ReadStore(const CQVPrefs& defaults)
{
    const std::string& domain = Program::Identity().identifier;
    // Dozens of keys: the file is looked at once for all of them.
    const CPreferencesStore::StReadSession session(domain);
    int format = kFormatVersion;
    if (VKUPrefsValue::ReadValue(kFormatKey, domain, format) && format != kFormatVersion) {
        VKUAlerts::ShowInternalError("Wrong preferences file format");
        return;
    }
    for (const SKey& key : Keys()) {
        std::visit(
            [&](const auto& field) {
                using T = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<T, SIntRange>) {
                    int value = 0;
                    if (VKUPrefsValue::ReadValue(key.name, domain, value)) {
                        this->*field.field = value;
                    }
                } else if constexpr (std::is_same_v<T, SText>) {
                    std::vector<char> text(field.size, '\0');
                    if (VKUPrefsValue::ReadValue(key.name, domain, text.data(), static_cast<int>(text.size()))) {
                        this->*field.field = text.data();
                    }
                } else if constexpr (std::is_same_v<T, Rect CQVPrefs::*> || std::is_same_v<T, RGBColor CQVPrefs::*>) {
                    ReadBigEndian(key.name, domain, this->*field);
                } else {
                    VKUPrefsValue::ReadValue(key.name, domain, this->*field);
                }
            },
            key.field);
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (const auto bytes = ReadBlock(RecentKey(i), domain, kMaxPathLength)) {
            recentFiles[static_cast<std::size_t>(i)] = RecentEntryFromBytes(*bytes);
        }
    }
    FallBackOutOfRange(defaults);
}

bool CQVPrefs::Save() const
{
    const std::string& domain = Program::Identity().identifier;
    VKUPrefsValue::WriteValue(kFormatKey, domain, kFormatVersion);
    for (const SKey& key : Keys()) {
        std::visit(
            [&](const auto& field) {
                using T = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<T, SIntRange>) {
                    VKUPrefsValue::WriteValue(key.name, domain, this->*field.field);
                } else if constexpr (std::is_same_v<T, SText>) {
                    // Cut to the field's size, as the readers of these keys expect.
                    const std::string& text = this->*field.field;
                    VKUPrefsValue::WriteValue(key.name, domain, text.substr(0, field.size - 1).c_str());
                } else if constexpr (std::is_same_v<T, Rect CQVPrefs::*> || std::is_same_v<T, RGBColor CQVPrefs::*>) {
                    WriteBigEndian(key.name, domain, this->*field);
                } else {
                    VKUPrefsValue::WriteValue(key.name, domain, this->*field);
                }
            },
            key.field);
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string& path = recentFiles[static_cast<std::size_t>(i)].native();
        // A path too long for the reader is not kept.
        const std::string kept = path.size() <= kMaxPathLength ? path : std::string();
        VKUPrefsValue::WriteValue(RecentKey(i), domain, kept.data(), static_cast<int>(kept.size()));
    }
    if (!VKUPrefsValue::SyncPrefs(domain)) {
        CErr::MinorError(ioErr, __PRETTY_FUNCTION__, "The preferences could not be saved.");
        return false;
    }
    return true;
}

void CQVPrefs::AddRecentFile(const fs::path& file)
{
    int k = kRecentFileCount - 1;
    for (int i = 0; i < kRecentFileCount - 1; ++i) {
        if (SamePath(recentFiles[static_cast<std::size_t>(i)], file)) {
            k = i;
            break;
        }
    }
    std::move_backward(recentFiles.begin(), recentFiles.begin() + k, recentFiles.begin() + k + 1);
    recentFiles[0] = file;
}

void CQVPrefs::RemoveRecentFileAt(int index)
{
    if (index < 0 || index >= kRecentFileCount) {
        return;
    }
    std::move(recentFiles.begin() + index + 1, recentFiles.end(), recentFiles.begin() + index);
    recentFiles.back().clear();
}

void CQVPrefs::RemoveRecentFile(const fs::path& file)
{
    for (int j = kRecentFileCount - 1; j >= 0; --j) {
        if (SamePath(recentFiles[static_cast<std::size_t>(j)], file)) {
            RemoveRecentFileAt(j);
            return;
        }
    }
}

int CQVPrefs::PruneMissingRecentFiles()
{
    int removed = 0;
    for (int i = 0; i < kRecentFileCount; ++i) {
        std::error_code error;
        while (!recentFiles[static_cast<std::size_t>(i)].empty() &&
               !fs::exists(recentFiles[static_cast<std::size_t>(i)], error)) {
            RemoveRecentFileAt(i);
            ++removed;
        }
    }
    return removed;
}

int CQVPrefs::VersionNumber(const std::string& version)
{
    int parts[3] = {0, 0, 0};
    std::sscanf(version.c_str(), "%d.%d.%d", &parts[0], &parts[1], &parts[2]);
    const auto digit = [](int n) { return static_cast<unsigned>(std::clamp(n, 0, 9)); };
    const unsigned major = std::clamp(parts[0], 0, 99);
    const unsigned majorBcd = ((major / 10) << 4) | (major % 10);
    const unsigned minorBugFix = (digit(parts[1]) << 4) | digit(parts[2]);
    // The old resource's bytes: major, minor and bug fix, the release stage, 0.
    const unsigned bytes[4] = {majorBcd, minorBugFix, 0x80, 0};
    return static_cast<int>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24));
}

void CQVPrefs::SetCurrentAppVersion()
{
    currentAppVersion = VersionNumber(Program::Identity().version);
}

int CQVPrefs::LanguageForName(const std::string& name)
{
    return name == "Deutsch" || name == "German" ? 2 : 1;
}

int CQVPrefs::GetDefaultLanguage()
{
    return LanguageForName(QLocale::languageToString(QLocale::system().language()).toStdString());
}
