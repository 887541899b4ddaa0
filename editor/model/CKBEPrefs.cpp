#include "editor/model/CKBEPrefs.h"

#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "editor/model/KitbenchModelIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/Program.h"

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace
{
// The zero areas of the fixed part, before the flags and after the integers.
constexpr std::size_t kLeadingZeros = 384;
constexpr std::size_t kMiddleZeros = 28;
// An old file reference: volume, folder id and a 64-byte name.
constexpr std::size_t kLegacyRecentSize = 70;
// The largest file either version can be.
constexpr std::size_t kMaxFileSize =
    CKBEPrefs::kHeaderSize + CKBEPrefs::kFixedPartSize + CKBEPrefs::kRecentFileCount * (4 + CKBEPrefs::kMaxPathLength);

// A recent entry of the file: a full path, or nothing for a free entry or one that names no
// usable file (a relative path would be taken from wherever the program runs).
fs::path RecentEntryFromBytes(const std::string& bytes)
{
    fs::path path(bytes);
    if (bytes.find('\0') != std::string::npos || !path.is_absolute()) {
        return {};
    }
    return path;
}

// One file is one entry, two files of one name in two folders are two.
bool SameFile(const fs::path& a, const fs::path& b)
{
    return !a.empty() && !b.empty() && a.lexically_normal() == b.lexically_normal();
}
} // namespace

CKBEPrefs::CKBEPrefs()
{
    Load();
}

CKBEPrefs::~CKBEPrefs()
{
    Save();
}

CKBEPrefs& CKBEPrefs::operator=(const CKBEPrefs& other)
{
    if (this != &other) {
        const fs::path file = mPreferencesFile;
        fullPaths = other.fullPaths;
        joinedJointsInactive = other.joinedJointsInactive;
        rememberGeneratorValues = other.rememberGeneratorValues;
        jointLabels = other.jointLabels;
        outlinesOnly = other.outlinesOnly;
        centreCross = other.centreCross;
        polygonPointLabels = other.polygonPointLabels;
        reservedFlag = other.reservedFlag;
        hideIdentical = other.hideIdentical;
        noDeletionConfirmation = other.noDeletionConfirmation;
        noComponentDeletionConfirmation = other.noComponentDeletionConfirmation;
        language = other.language;
        startupAction = other.startupAction;
        zoom = other.zoom;
        windowPlacement = other.windowPlacement;
        minListZoom = other.minListZoom;
        windowBounds = other.windowBounds;
        recentFiles = other.recentFiles;
        mPreferencesFile = file;
    }
    return *this;
}

fs::path CKBEPrefs::StandardFile(bool create)
{
    const fs::path folder = Program::PreferencesFolder(create);
    return folder.empty() ? fs::path() : folder / kFileName;
}

void CKBEPrefs::Load()
{
    const fs::path file = StandardFile(false);
    if (file.empty()) {
        return;
    }
    mPreferencesFile = file;
    // Opened without waiting: a named pipe, a folder or a device under the file's name holds
    // no preferences (and a program waiting to write into the pipe goes on waiting).
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    std::FILE* stream = URegularFile::OpenForReading(file, opened, error);
    if (!stream) {
        if (opened == URegularFile::EOpened::kNotRegular) {
            VKUAlerts::ShowAlertStrWhenTextsLoaded(txt_PrefsReadTitle, txt_PrefsOtherKind);
        }
        return;
    }
    // One byte more than the largest file tells a file that is too large.
    std::vector<std::uint8_t> bytes(kMaxFileSize + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    std::fclose(stream);
    Decode(bytes);
}

bool CKBEPrefs::Decode(const std::vector<std::uint8_t>& bytes)
{
    CRawBlockReader raw(bytes.data(), bytes.size());
    const FourCharCode magic = raw.Read<FourCharCode>();
    const SInt32 version = raw.ReadInt32();
    if (raw.Failed() || magic != kMagic) {
        VKUAlerts::ShowAlertStrWhenTextsLoaded(txt_PrefsReadTitle, txt_PrefsOtherKind);
        return false;
    }
    if (version != kLegacyVersion && version != kVersion) {
        VKUAlerts::ShowAlertStrWhenTextsLoaded(txt_PrefsReadTitle, txt_PrefsOtherVersion);
        return false;
    }

    // Read into a copy, so that a damaged file leaves every field as it was.
    struct SRecord
    {
        UInt8 flags[11];
        SInt32 language, windowPlacement, startupAction, zoom, minListZoom;
        Rect bounds;
        std::array<fs::path, kRecentFileCount> recent;
    } r{};
    raw.Skip(kLeadingZeros);
    raw.ReadBytes(r.flags, sizeof r.flags);
    raw.Skip(1);
    r.language = raw.ReadInt32();
    r.windowPlacement = raw.ReadInt32();
    r.startupAction = raw.ReadInt32();
    r.zoom = raw.ReadInt32();
    r.minListZoom = raw.ReadInt32();
    raw.Skip(kMiddleZeros);
    r.bounds.top = raw.Read<SInt16>();
    r.bounds.left = raw.Read<SInt16>();
    r.bounds.bottom = raw.Read<SInt16>();
    r.bounds.right = raw.Read<SInt16>();
    if (version == kLegacyVersion) {
        // The old entries name files of another machine's file system.
        raw.Skip(kRecentFileCount * kLegacyRecentSize);
    } else {
        for (fs::path& entry : r.recent) {
            const UInt32 length = raw.Read<UInt32>();
            if (length > kMaxPathLength || !raw.CanRead(length, 1)) {
                raw.Fail();
                break;
            }
            std::string path(length, '\0');
            raw.ReadBytes(path.data(), length);
            entry = RecentEntryFromBytes(path);
        }
    }
    if (raw.Failed() || raw.Remaining() != 0) {
        VKUAlerts::ShowAlertStrWhenTextsLoaded(txt_PrefsReadTitle, txt_PrefsOtherKind);
        return false;
    }

    fullPaths = r.flags[0] != 0;
    joinedJointsInactive = r.flags[1] != 0;
    rememberGeneratorValues = r.flags[2] != 0;
    jointLabels = r.flags[3] != 0;
    outlinesOnly = r.flags[4] != 0;
    centreCross = r.flags[5] != 0;
    reservedFlag = r.flags[6];
    hideIdentical = r.flags[7] != 0;
    noDeletionConfirmation = r.flags[8] != 0;
    noComponentDeletionConfirmation = r.flags[9] != 0;
    polygonPointLabels = r.flags[10] != 0;
    language = r.language;
    windowPlacement = r.windowPlacement;
    startupAction = r.startupAction;
    zoom = r.zoom;
    minListZoom = r.minListZoom == 0 ? 25 : r.minListZoom;
    windowBounds = r.bounds;
    recentFiles = r.recent;
    return true;
}

std::vector<std::uint8_t> CKBEPrefs::Encode() const
{
    std::size_t size = kHeaderSize + kFixedPartSize;
    std::vector<std::string> recent;
    for (const fs::path& entry : recentFiles) {
        // A path too long for the reader is not kept.
        recent.push_back(entry.native().size() <= kMaxPathLength ? entry.native() : std::string());
        size += 4 + recent.back().size();
    }
    std::vector<std::uint8_t> bytes(size);
    CRawBlockWriter out(bytes.data());
    out.Write(kMagic);
    out.WriteInt32(kVersion);
    out.Write(std::array<UInt8, kLeadingZeros>{});
    const UInt8 flags[12] = {fullPaths,
                             joinedJointsInactive,
                             rememberGeneratorValues,
                             jointLabels,
                             outlinesOnly,
                             centreCross,
                             reservedFlag,
                             hideIdentical,
                             noDeletionConfirmation,
                             noComponentDeletionConfirmation,
                             polygonPointLabels,
                             0};
    out.Write(flags);
    out.WriteInt32(language);
    out.WriteInt32(windowPlacement);
    out.WriteInt32(startupAction);
    out.WriteInt32(zoom);
    out.WriteInt32(minListZoom);
    out.Write(std::array<UInt8, kMiddleZeros>{});
    out.Write(windowBounds.top);
    out.Write(windowBounds.left);
    out.Write(windowBounds.bottom);
    out.Write(windowBounds.right);
    for (const std::string& path : recent) {
        out.Write(static_cast<UInt32>(path.size()));
        for (char c : path) {
            out.Write(c);
        }
    }
    return bytes;
}

void CKBEPrefs::Save()
{
    const fs::path file = StandardFile(true);
    if (file.empty()) {
        CErr::MinorError(ioErr, __PRETTY_FUNCTION__,
                         "The preferences could not be saved: the Preferences folder cannot be made.");
        return;
    }
    mPreferencesFile = file;
    const std::vector<std::uint8_t> bytes = Encode();
    // Only a regular file is replaced: what stands under the name otherwise (a folder, a named
    // pipe, a device) is someone else's, and stays.
    const std::error_code error = CSafeFileWriter::WriteWholeFile(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        CSafeFileWriter::EReplace::kOnlyRegularFile);
    if (error) {
        const std::string why =
            error == CSafeFileWriter::NotRegularFileError() ? "it is not a regular file." : error.message();
        const std::string text = "The preferences could not be saved to '" + file.string() + "': " + why;
        CErr::MinorError(ioErr, __PRETTY_FUNCTION__, text.c_str());
    }
}

void CKBEPrefs::AddRecentFile(const fs::path& file)
{
    if (SameFile(recentFiles[0], file)) {
        recentFiles[0] = file;
        return;
    }
    int k = kRecentFileCount - 1;
    for (int i = 1; i < kRecentFileCount - 1; ++i) {
        if (SameFile(recentFiles[static_cast<std::size_t>(i)], file)) {
            k = i;
            break;
        }
    }
    std::move_backward(recentFiles.begin(), recentFiles.begin() + k, recentFiles.begin() + k + 1);
    recentFiles[0] = file;
}

void CKBEPrefs::RemoveRecentFileAt(int index)
{
    if (index < 0 || index >= kRecentFileCount) {
        return;
    }
    std::move(recentFiles.begin() + index + 1, recentFiles.end(), recentFiles.begin() + index);
    recentFiles.back().clear();
}

void CKBEPrefs::RemoveRecentFile(const fs::path& file)
{
    for (int j = kRecentFileCount - 1; j >= 0; --j) {
        if (SameFile(recentFiles[static_cast<std::size_t>(j)], file)) {
            RemoveRecentFileAt(j);
            return;
        }
    }
}
