#include "Source/Preferences/CQVLegacyPrefsImporter.h"

#include "Source/Preferences/CQVPrefs.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/Program.h"

#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kVersion1Size = 160;
constexpr std::size_t kVersion2Size = 1160;
// The old texts held at most 127 characters and their terminator.
constexpr std::size_t kTextSize = 128;

std::string Text(const std::uint8_t* bytes)
{
    const auto* text = reinterpret_cast<const char*>(bytes);
    return std::string(text, strnlen(text, kTextSize - 1));
}

int Int32(const std::uint8_t* bytes)
{
    return VKUByteOrdering::GetBigS32(bytes);
}

int Int16(const std::uint8_t* bytes)
{
    return static_cast<std::int16_t>(VKUByteOrdering::GetBig16(bytes));
}

Rect RectAt(const std::uint8_t* bytes)
{
    return Rect{static_cast<std::int16_t>(Int16(bytes)), static_cast<std::int16_t>(Int16(bytes + 2)),
                static_cast<std::int16_t>(Int16(bytes + 4)), static_cast<std::int16_t>(Int16(bytes + 6))};
}
} // namespace

fs::path CQVLegacyPrefsImporter::File()
{
    const fs::path folder = Program::PreferencesFolder(false);
    return folder.empty() ? fs::path() : folder / kFileName;
}

bool CQVLegacyPrefsImporter::Exists() const
{
    const fs::path file = File();
    std::error_code error;
    return !file.empty() && fs::is_regular_file(file, error);
}

bool CQVLegacyPrefsImporter::Delete() const
{
    std::error_code error;
    return Exists() && fs::remove(File(), error);
}

int CQVLegacyPrefsImporter::Import()
{
    const fs::path file = File();
    if (file.empty()) {
        return kNoFolder;
    }
    // Opened without waiting: a named pipe in its place is no preferences file.
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    std::FILE* stream = URegularFile::OpenForReading(file, opened, error);
    if (!stream) {
        return opened == URegularFile::EOpened::kNotRegular ? kNotAPreferencesFile : kCannotOpen;
    }
    // One byte more than the larger record shows a file that is too long.
    std::vector<std::uint8_t> bytes(kHeaderSize + kVersion2Size + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    std::fclose(stream);
    return Decode(bytes);
}

int CQVLegacyPrefsImporter::Decode(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "pref", 4) != 0) {
        return kNotAPreferencesFile;
    }
    const std::uint8_t* record = bytes.data() + kHeaderSize;
    const std::size_t size = bytes.size() - kHeaderSize;
    // A record cut short would fill the fields with what is not there: the record is left
    // as it was.
    switch (Int32(bytes.data() + 4)) {
    case 1:
        if (size < kVersion1Size) {
            return kUnknownVersion;
        }
        ReadVersion1Record(record);
        break;
    case 2:
        if (size < kVersion2Size) {
            return kUnknownVersion;
        }
        ReadVersion2Record(record);
        break;
    default:
        return kUnknownVersion;
    }
    FixUp();
    return kImported;
}

void CQVLegacyPrefsImporter::ReadVersion1Record(const std::uint8_t* r)
{
    CQVPrefs& p = mPrefs;
    p.defaultRSName = Text(r);
    p.soundsOn = r[128] != 0;
    p.autoColorize = r[129] != 0;
    p.rsPaletteTooltipMode = r[130];
    p.defaultWSShowGrid = r[131] != 0;
    p.wsDefaultColorScheme = Int32(r + 140);
    p.snapLimit = Int32(r + 144);
    p.units = Int32(r + 148);
    p.wsDefaultGridSpacing = Int32(r + 152);
    p.snapAreaFactor = Int32(r + 156);
}

void CQVLegacyPrefsImporter::ReadVersion2Record(const std::uint8_t* r)
{
    CQVPrefs& p = mPrefs;
    p.defaultRSName = Text(r);
    p.defaultTxtFont = Text(r + 128);
    p.defaultElmNameInfixChar = static_cast<char>(r[256]);
    p.soundsOn = r[257] != 0;
    p.autoColorize = r[258] != 0;
    p.allowMoveInSelect = r[259] != 0;
    p.rememberPOV3D = r[260] != 0;
    p.rsPaletteTooltipMode = r[261];
    p.rsPaletteOrientation = r[262];
    p.flexCanAppend = r[263] != 0;
    p.fullScreen3D = r[264] != 0;
    p.defaultWSShowGrid = r[265] != 0;
    p.defaultWSShowElmNames = r[266] != 0;
    p.skipEmptyForRSSync = r[267] != 0;
    p.defaultWSShowPrefix = r[268] != 0;
    p.winShowRSPalette = r[269] != 0;
    p.textures3D = r[270] != 0;
    p.winShowInfo = r[271] != 0;
    p.winShowToolbar = r[272] != 0;
    p.elmPosDisplayMode = r[273];
    p.autoOpenLastWS = r[274] != 0;
    p.optSelPattern = r[275] != 0;
    p.defaultWSOutlineNames = r[276] != 0;
    p.rsPalSortMode = Int32(r + 284);
    p.wsDefaultTextZoomIdx = Int32(r + 292);
    p.wsDefaultColorScheme = Int32(r + 296);
    p.snapLimit = Int32(r + 300);
    p.units = Int32(r + 304);
    p.wsDefaultGridSpacing = Int32(r + 308);
    p.snapAreaFactor = Int32(r + 312);
    p.railLengthMode = Int32(r + 316);
    p.currentAppVersion = Int32(r + 320);
    p.language = Int32(r + 324);
    p.winBoundsRSPalette = RectAt(r + 332);
    p.winBoundsColorPalette = RectAt(r + 340);
    p.winBoundsInfo = RectAt(r + 348);
    // The ten recent entries at 356 name files of the old machine's file system: left out.
    const int blockWidth = Int32(r + 1056);
    if (blockWidth >= 0) {
        p.defaultWSWidth = blockWidth;
        p.defaultWSHeight = Int32(r + 1062);
    } else {
        const int height = Int16(r + 328);
        const int width = Int16(r + 330);
        const bool unset = height == 0 && width == 0;
        p.defaultWSWidth = unset ? 2500 : width;
        p.defaultWSHeight = unset ? 2500 : height;
    }
    p.wsDefaultElmNameColor =
        RGBColor{static_cast<std::uint16_t>(Int16(r + 1152)), static_cast<std::uint16_t>(Int16(r + 1154)),
                 static_cast<std::uint16_t>(Int16(r + 1156))};
}

void CQVLegacyPrefsImporter::FixUp()
{
    CQVPrefs& p = mPrefs;
    if (p.wsDefaultGridSpacing == 0) {
        p.wsDefaultGridSpacing = 10;
    }
    if (p.snapAreaFactor == 0) {
        p.snapAreaFactor = 100;
    }
    if (p.units == 0) {
        p.units = 1;
    }
    if (p.defaultTxtFont.empty()) {
        p.defaultTxtFont = kDefaultTextFamily;
    }
    // The old version kept two flags in the colour palette's bounds.
    p.winShowColorPalette = p.winBoundsColorPalette.right != 0;
    p.infoWinIsExpanded = p.winBoundsColorPalette.bottom != 0;
}
