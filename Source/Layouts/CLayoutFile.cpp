/*
 * Turns a worksheet into a layout file and back, and reads and writes extended attributes of
 * files. Write and Read mirror each other: an eight-byte header, the tagged settings with the
 * layer list and the element count, one record per element, then the groups. That order is the
 * format, so a change on one side needs its match on the other. Read also takes the untagged older
 * versions through CWSLegacyImporter, fills the worksheet as it goes and describes in the report
 * how far it got; what was read before damage stays in the worksheet.
 */
#include "Source/Layouts/CLayoutFile.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/Legacy/CWSLegacyImporter.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layers/CLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUAlerts/CGatheredAlerts.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace fs = std::filesystem;

namespace
{
constexpr UInt8 kMagic[4] = {'W', 'k', 'S', 't'};
// Four magic bytes, then the version as a signed big-endian 32-bit number.
constexpr std::size_t kHeaderSize = 8;
constexpr SInt32 kFirstLegacyVersion = 1;
// Also the first version that stores a layer list; see ReadLayoutParameter.
constexpr SInt32 kFirstVersionWith3DFlags = 4;
constexpr SInt32 kFirstVersionWithTerrain = 5;

// These numbers are stored in files, so an existing one can't change its value or meaning. Their
// numeric order is not the file's order: 426 to 430 are written before the layers, and 423 after
// them.
enum : UInt16
{
    kTagAuthor = 400,
    kTagOpaqueText = 401,
    kTagCreationDate = 402,
    kTagSaveDate = 403,
    kTagDescription = 404,
    kTagNotes = 405,
    kTagStoredText = 406,
    kTagRevision = 407,
    kTagInfixChar = 408,
    kTagTextZoomIndex = 409,
    kTagDisplayFlags = 410,
    kTagTrackStyle = 411,
    kTagColorScheme = 412,
    kTagTexture = 413,
    kTagGridSpacing = 414,
    kTagStoredNumber = 415,
    kTagShowGrid = 416,
    kTagZoom = 417,
    kTagWidth = 418,
    kTagHeight = 419,
    kTagNameColor = 420,
    kTagStoredRect = 421,
    kTagOGLParms = 422,
    kTagElementCount = 423,
    kTagGroupCount = 424,
    kTagGroupInt = 425,
    kTagShowTerrain = 426,
    kTagOnlyTracks = 427,
    kTagTerrainCode = 428,
    kTagTerrainCode2 = 429,
    kTagHalfSizeGrid = 430
};

// The track style every layout of the untagged versions opens with: they stored none.
constexpr int kLegacyTrackStyle = 74;

// While a layout is read, the layer names of its element records resolve against the layer
// list read from the same file, not against the worksheet that is open meanwhile.
class StLayersOf : public CLayerNameResolver
{
public:
    // mPrevious is initialised before the constructor's body installs this object, so it holds the
    // resolver that was in force until then.
    explicit StLayersOf(const CLayerList& layers) : mLayers(layers), mPrevious(CLayer::GetLayerNameResolver())
    {
        CLayer::ConfigureLayerNameResolver(this);
    }
    // Runs on every way out of the scope, so a load that stops early also gives the open worksheet
    // its resolver back. Nested objects must end in reverse order, as locals do.
    ~StLayersOf() override { CLayer::ConfigureLayerNameResolver(mPrevious); }
    StLayersOf(const StLayersOf&) = delete;
    StLayersOf& operator=(const StLayersOf&) = delete;

    CLayer* GetLayer(const char* name) override { return mLayers.GetLayerByName(name); }

private:
    // Not owned: the list must outlive this object.
    const CLayerList& mLayers;
    CLayerNameResolver* mPrevious;
};

// The text goes through a zero-filled buffer and is assigned only after the read succeeded, so a
// missing tag leaves target as it was.
bool ReadText(CTaggedFile& tagged, UInt16 id, std::string& target, int width)
{
    std::vector<char> buffer(static_cast<std::size_t>(width), '\0');
    if (!tagged.Read(id, buffer.data(), width)) {
        return false;
    }
    target = buffer.data();
    return true;
}

// Fixed big-endian bytes make the file independent of the machine's byte order and of the struct's
// layout. Red 0xFFFF, green 0xDDDD, blue 0x6666 become FF FF DD DD 66 66.
std::array<UInt8, 6> ColorBytes(const RGBColor& c)
{
    std::array<UInt8, 6> bytes{};
    VKUByteOrdering::PutBig16(&bytes[0], c.red);
    VKUByteOrdering::PutBig16(&bytes[2], c.green);
    VKUByteOrdering::PutBig16(&bytes[4], c.blue);
    return bytes;
}

// The cast to unsigned keeps the bit pattern of negative coordinates: -2 becomes FF FE, and the
// cast back in ReadLayoutParameter gives -2 again.
std::array<UInt8, 8> RectBytes(const std::array<std::int16_t, 4>& r)
{
    std::array<UInt8, 8> bytes{};
    for (std::size_t i = 0; i < r.size(); ++i) {
        VKUByteOrdering::PutBig16(&bytes[2 * i], static_cast<UInt16>(r[i]));
    }
    return bytes;
}

std::array<UInt8, 20> FloatBytes(const std::array<float, 5>& values)
{
    std::array<UInt8, 20> bytes{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        UInt32 bits = 0;
        // Copies the float's bits unchanged rather than converting its value: 1.0 is stored as 3F
        // 80 00 00.
        std::memcpy(&bits, &values[i], sizeof bits);
        VKUByteOrdering::PutBig32(&bytes[4 * i], bits);
    }
    return bytes;
}

// The size asked for comes from the array's type, so the request and the buffer can't disagree.
template <std::size_t N> bool ReadRaw(CTaggedFile& tagged, UInt16 id, std::array<UInt8, N>& bytes)
{
    bytes.fill(0);
    return tagged.Read(id, bytes.data(), static_cast<int>(N));
}

// A negative count of elements is damage and counts as none. (A count beyond the records
// there ends at the first one missing: nothing is set aside for it.)
bool AcceptCount(int& count)
{
    if (count < 0) {
        count = 0;
        return false;
    }
    return true;
}

// The settings an untagged header holds, over the worksheet's; the others keep theirs.
void TakeLegacySettings(const SLegacyLayoutSettings& old, SWorksheetSettings& s)
{
    s.author = old.author;
    s.opaqueText = old.opaqueText;
    s.creationDate = old.creationDate;
    s.saveDate = old.lastSaveDate;
    s.description = old.description;
    s.textZoomIndex = old.nameSizeIndex;
    s.displayFlags = old.displayFlags;
    s.colorScheme = old.colorScheme;
    s.gridSpacing = old.gridSpacing;
    s.storedNumber = old.storedNumber;
    s.zoomPercent = old.zoom;
    s.width = old.width;
    s.height = old.height;
    s.showGrid = old.gridShown;
    s.nameColor = old.nameColor;
    // An empty optional means the old header did not hold this setting, and the worksheet keeps
    // its own value. The same goes for the three below.
    if (old.nameInfixChar) {
        s.nameInfixChar = *old.nameInfixChar;
    }
    if (old.texture) {
        s.texture = *old.texture;
    }
    if (old.storedRect) {
        s.storedRect = {old.storedRect->top, old.storedRect->left, old.storedRect->bottom, old.storedRect->right};
    }
    if (old.parameters3D) {
        s.oglParms = *old.parameters3D;
    }
    s.trackStyle = kLegacyTrackStyle;
}
} // namespace

// Goes on after a failure and reports it at the end, so a false result can leave a partly written
// file. The caller keeps ownership of the open file; bytes still buffered can fail later, when it
// is flushed or closed.
bool CLayoutFile::Write(const CWorksheet& worksheet, std::FILE* file)
{
    UInt8 header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    VKUByteOrdering::PutBigS32(header + 4, kWriteVersion);
    bool written = std::fwrite(header, 1, kHeaderSize, file) == kHeaderSize;

    CTaggedFile settings(file);
    // The call stands left of the && so that it runs even when an earlier write failed; the same
    // holds for Save below.
    written = WriteLayoutParameter(settings, worksheet) && written;
    // One record per item is required, because the count written just before includes them all.
    // With one left out, Read would take the group tags for the missing element.
    for (const CDDItem* item : worksheet.GetElements()) {
        const CCompositeItemGeometry* element = item ? item->GetElement() : nullptr;
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Can't get CCIG object for CDDItem");
        written = element->Save(file) && written;
    }

    // The groups travel as a flat list of ints: three ints become a count of 3 followed by three
    // kTagGroupInt entries.
    std::vector<int> groups;
    worksheet.SerializeGroups(groups);
    CTaggedFile tagged(file);
    tagged.Write(kTagGroupCount, static_cast<int>(groups.size()));
    for (int value : groups) {
        tagged.Write(kTagGroupInt, value);
    }
    // The settings' tagged writer was already checked in WriteLayoutParameter; this adds the
    // groups' writer and the stream's own error flag.
    return written && !tagged.WriteFailed() && !std::ferror(file);
}

// The order of tags must match ReadLayoutParameter, and each text uses the same size constant
// there. A new tag needs a new version and a version test on reading, or older files would fail at
// the tag they do not have.
bool CLayoutFile::WriteLayoutParameter(CTaggedFile& tagged, const CWorksheet& worksheet)
{
    using S = SWorksheetSettings;
    const S& s = worksheet.Settings();
    tagged.Write(kTagAuthor, VKUStr::FitField(s.author, S::kAuthorSize).c_str());
    tagged.Write(kTagOpaqueText, VKUStr::FitField(s.opaqueText, S::kOpaqueTextSize).c_str());
    tagged.Write(kTagCreationDate, VKUStr::FitField(s.creationDate, S::kDateSize).c_str());
    tagged.Write(kTagSaveDate, VKUStr::FitField(s.saveDate, S::kDateSize).c_str());
    tagged.Write(kTagDescription, VKUStr::FitField(s.description, S::kDescriptionSize).c_str());
    tagged.Write(kTagNotes, VKUStr::FitField(s.notes, S::kNotesSize).c_str());
    tagged.Write(kTagStoredText, VKUStr::FitField(s.storedText, S::kStoredTextSize).c_str());
    tagged.Write(kTagRevision, VKUStr::FitField(s.revision, S::kRevisionSize).c_str());
    tagged.Write(kTagInfixChar, s.nameInfixChar);
    tagged.Write(kTagTextZoomIndex, s.textZoomIndex);
    tagged.Write(kTagDisplayFlags, s.displayFlags);
    tagged.Write(kTagTrackStyle, s.trackStyle);
    tagged.Write(kTagColorScheme, s.colorScheme);
    tagged.Write(kTagTexture, s.texture);
    tagged.Write(kTagGridSpacing, s.gridSpacing);
    tagged.Write(kTagStoredNumber, s.storedNumber);
    tagged.Write(kTagShowGrid, s.showGrid);
    tagged.Write(kTagZoom, s.zoomPercent);
    tagged.Write(kTagWidth, s.width);
    tagged.Write(kTagHeight, s.height);
    const auto colour = ColorBytes(s.nameColor);
    tagged.Write(kTagNameColor, colour.data(), static_cast<int>(colour.size()));
    const auto rect = RectBytes(s.storedRect);
    tagged.Write(kTagStoredRect, rect.data(), static_cast<int>(rect.size()));
    const auto parms = FloatBytes(s.oglParms);
    tagged.Write(kTagOGLParms, parms.data(), static_cast<int>(parms.size()));
    tagged.Write(kTagShowTerrain, s.showTerrain);
    tagged.Write(kTagOnlyTracks, s.onlyTracks3D);
    tagged.Write(kTagTerrainCode, s.terrainCode);
    tagged.Write(kTagTerrainCode2, s.terrainCode2);
    tagged.Write(kTagHalfSizeGrid, s.halfSizeTerrainGrid);
    // The result is held back until the return, so the element count is written in any case.
    const bool layers = worksheet.GetLayerList()->Save(tagged);
    tagged.Write(kTagElementCount, static_cast<int>(worksheet.GetElements().size()));
    return layers && !tagged.WriteFailed();
}

// Fills the worksheet's settings in place, so a false result can leave some from the file and the
// rest unchanged. The version decides which tags are looked for; count is set on every path and is
// never negative.
bool CLayoutFile::ReadLayoutParameter(CTaggedFile& tagged, SInt32 version, CWorksheet& worksheet, int& count)
{
    using S = SWorksheetSettings;
    S& s = worksheet.Settings();
    // Each read runs only while the ones before found their tags: a missing tag has taken the
    // search to the end of the file, and the settings after it keep their values.
    bool ok = ReadText(tagged, kTagAuthor, s.author, S::kAuthorSize);
    ok = ok && ReadText(tagged, kTagOpaqueText, s.opaqueText, S::kOpaqueTextSize);
    ok = ok && ReadText(tagged, kTagCreationDate, s.creationDate, S::kDateSize);
    ok = ok && ReadText(tagged, kTagSaveDate, s.saveDate, S::kDateSize);
    ok = ok && ReadText(tagged, kTagDescription, s.description, S::kDescriptionSize);
    ok = ok && ReadText(tagged, kTagNotes, s.notes, S::kNotesSize);
    ok = ok && ReadText(tagged, kTagStoredText, s.storedText, S::kStoredTextSize);
    ok = ok && ReadText(tagged, kTagRevision, s.revision, S::kRevisionSize);
    ok = ok && tagged.Read(kTagInfixChar, s.nameInfixChar);
    ok = ok && tagged.Read(kTagTextZoomIndex, s.textZoomIndex);
    ok = ok && tagged.Read(kTagDisplayFlags, s.displayFlags);
    ok = ok && tagged.Read(kTagTrackStyle, s.trackStyle);
    ok = ok && tagged.Read(kTagColorScheme, s.colorScheme);
    ok = ok && tagged.Read(kTagTexture, s.texture);
    ok = ok && tagged.Read(kTagGridSpacing, s.gridSpacing);
    ok = ok && tagged.Read(kTagStoredNumber, s.storedNumber);
    ok = ok && tagged.Read(kTagShowGrid, s.showGrid);
    ok = ok && tagged.Read(kTagZoom, s.zoomPercent);
    ok = ok && tagged.Read(kTagWidth, s.width);
    ok = ok && tagged.Read(kTagHeight, s.height);
    std::array<UInt8, 6> colour{};
    // The inner assignment makes a failed read stop all later ones, while the colour is replaced
    // only after its bytes arrived.
    if (ok && (ok = ReadRaw(tagged, kTagNameColor, colour))) {
        s.nameColor = {VKUByteOrdering::GetBig16(&colour[0]), VKUByteOrdering::GetBig16(&colour[2]),
                       VKUByteOrdering::GetBig16(&colour[4])};
    }
    std::array<UInt8, 8> rect{};
    if (ok && (ok = ReadRaw(tagged, kTagStoredRect, rect))) {
        for (std::size_t i = 0; i < s.storedRect.size(); ++i) {
            s.storedRect[i] = static_cast<std::int16_t>(VKUByteOrdering::GetBig16(&rect[2 * i]));
        }
    }
    std::array<UInt8, 20> parms{};
    if (ok && (ok = ReadRaw(tagged, kTagOGLParms, parms))) {
        for (std::size_t i = 0; i < s.oglParms.size(); ++i) {
            const UInt32 bits = VKUByteOrdering::GetBig32(&parms[4 * i]);
            std::memcpy(&s.oglParms[i], &bits, sizeof bits);
        }
    }
    // Asking an older file for these tags would run the search to its end and lose the element
    // count. A version 3 file goes from the 3D parameters straight to the count; version 4 has
    // these two flags and the layers, but no terrain tags.
    if (version >= kFirstVersionWith3DFlags) {
        ok = ok && tagged.Read(kTagShowTerrain, s.showTerrain);
        ok = ok && tagged.Read(kTagOnlyTracks, s.onlyTracks3D);
    }
    if (version >= kFirstVersionWithTerrain) {
        ok = ok && tagged.Read(kTagTerrainCode, s.terrainCode);
        ok = ok && tagged.Read(kTagTerrainCode2, s.terrainCode2);
        ok = ok && tagged.Read(kTagHalfSizeGrid, s.halfSizeTerrainGrid);
    }
    if (ok && version >= kFirstVersionWith3DFlags) {
        // A missing or zero count keeps the list's layer: the list is never left empty.
        ok = worksheet.GetLayerList()->Load(tagged, version) == CLayerList::ELoadResult::kLoaded;
    }
    // Cleared first, so a failure further up announces no elements.
    count = 0;
    ok = ok && tagged.Read(kTagElementCount, count);
    // AcceptCount comes first because it must correct a negative count even when ok is already
    // false.
    return AcceptCount(count) && ok;
}

// A count of zero is valid and gives an empty list. On failure the ints read so far remain in the
// vector, so the caller must look at the result before using them.
bool CLayoutFile::LoadGroups(CTaggedFile& tagged, std::vector<int>& ints)
{
    int count = 0;
    if (!tagged.Read(kTagGroupCount, count) || count < 0) {
        return false;
    }
    // Nothing is reserved for the count: the ints are believed as far as the file holds them.
    for (int i = 0; i < count; ++i) {
        int value = 0;
        if (!tagged.Read(kTagGroupInt, value)) {
            return false;
        }
        ints.push_back(value);
    }
    return true;
}

// Settings come first, then elements, then groups, and each stage runs only if the one before was
// whole. The worksheet is changed even when the outcome is kDamaged. The file stays open and
// belongs to the caller; progress may be null.
void CLayoutFile::Read(std::FILE* file, CWorksheet& into, SReadReport& report, int* progress, SInt32 oldestVersion)
{
    report = {};
    UInt8 header[kHeaderSize];
    if (!file || std::fread(header, 1, kHeaderSize, file) != kHeaderSize ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        report.outcome = EOutcome::kNotALayout;
        return;
    }
    report.version = VKUByteOrdering::GetBigS32(header + 4);
    // With oldestVersion 3, versions 1 and 2 are refused here. Zero and negative versions pass
    // this test and are refused after the importer has seen them.
    if (report.version >= kFirstLegacyVersion && report.version < oldestVersion) {
        report.outcome = EOutcome::kRefused;
        return;
    }

    // Versions 1 and 2 are untagged blocks: the header, the element count, the element
    // records and a plain group list.
    const bool legacy = report.version < kFirstTaggedVersion;
    bool whole = true;
    if (legacy) {
        SLegacyLayoutSettings old;
        whole = CWSLegacyImporter(old).ReadHeader(file, report.version, report.announced);
        if (report.version < kFirstLegacyVersion) {
            // The importer said why.
            report.outcome = EOutcome::kRefused;
            return;
        }
        if (whole) {
            // Only a whole header is taken over; after a broken one the worksheet keeps its
            // settings.
            TakeLegacySettings(old, into.Settings());
        }
        whole = AcceptCount(report.announced) && whole;
    }

    CGatheredAlerts alerts;
    if (!legacy) {
        // A newer file keeps the tags of version 5 in their places.
        CTaggedFile tagged(file);
        // A higher version is read as kWriteVersion, while report.version keeps the number found
        // in the file.
        whole = ReadLayoutParameter(tagged, std::min(report.version, kWriteVersion), into, report.announced);
    }
    report.settingsRead = whole;
    // Must stand before the first element is loaded, since the records look up their layers by
    // name. For tagged files from version 4 on, the list has just been read from the file.
    StLayersOf layers(*into.GetLayerList());
    // If 10 elements are announced and the fourth fails, read is 3, announced stays 10, the three
    // remain in the worksheet and the groups are not read.
    for (int i = 0; whole && i < report.announced; ++i) {
        auto element = std::make_unique<CCompositeItemGeometry>();
        if (!element->Load(file)) {
            whole = false;
            break;
        }
        into.AdoptLoadedItem(std::make_unique<CDDItem>(std::move(element)));
        ++report.read;
        // Adds to the caller's counter instead of setting it, so one counter can run on over
        // several files.
        if (progress) {
            ++*progress;
        }
    }
    if (whole) {
        std::vector<int> groups;
        if (legacy) {
            whole = CWSLegacyImporter::ReadGroups(file, groups);
        } else {
            // The element records were read straight from the stream, so a new tagged reader
            // starts where they ended, just as Write uses a second writer for the groups.
            CTaggedFile tagged(file);
            whole = LoadGroups(tagged, groups);
        }
        whole = whole && into.DeserializeGroups(groups);
    }
    report.detail = alerts.First();
    report.outcome = whole ? EOutcome::kRead : EOutcome::kDamaged;
}

// Value is replaced only on success. A missing file and a missing attribute both give fnfErr;
// other failures give ioErr.
OSErr CLayoutFile::ReadAttribute(const fs::path& file, const char* name, std::vector<UInt8>& value)
{
    // The size may change between the two calls: ask again when it grew.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A size of zero asks only for the attribute's present length and copies nothing.
        const ssize_t size = getxattr(file.c_str(), name, nullptr, 0);
        if (size < 0) {
            return errno == ENODATA || errno == ENOENT ? fnfErr : ioErr;
        }
        std::vector<UInt8> bytes(static_cast<std::size_t>(size));
        const ssize_t got = getxattr(file.c_str(), name, bytes.data(), bytes.size());
        if (got >= 0) {
            // The attribute may have shrunk since its size was asked: with 10 bytes expected and 6
            // received, only the 6 are kept.
            bytes.resize(static_cast<std::size_t>(got));
            value = std::move(bytes);
            return noErr;
        }
        // ERANGE means the value no longer fits the buffer, which is worth another try with a
        // fresh size; after the third the result is ioErr.
        if (errno != ERANGE) {
            return ioErr;
        }
    }
    return ioErr;
}

// An empty value removes the attribute, and one that was not there counts as success, so clearing
// twice is harmless. Unlike in ReadAttribute, a missing file gives ioErr here.
OSErr CLayoutFile::WriteAttribute(const fs::path& file, const char* name, const std::vector<UInt8>& value)
{
    if (value.empty()) {
        const int removed = removexattr(file.c_str(), name);
        return removed == 0 || errno == ENODATA ? noErr : ioErr;
    }
    // Flags of 0 create the attribute or replace an existing one.
    return setxattr(file.c_str(), name, value.data(), value.size(), 0) == 0 ? noErr : ioErr;
}
