#pragma once

#include "platform/system/MacTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The library editor's preferences: one binary record in the file "Kitbench Preferences" in
// the program's Preferences folder, integers in the processor's byte order.
//
// File: the code 'pref' and the version as 32-bit integers, then the record. Both versions
// share the fixed part (452 bytes: the flags at 384-394, the integers at 396-415, the window
// bounds at 444). Version 1 follows it with ten 70-byte file references of the old
// platform (volume, folder id, a name of at most 63 characters), which name no file here:
// they are read as empty entries. Version 2, the one written, follows it with ten recent
// entries of a 32-bit length and that many bytes of a full path (0: a free entry), since a
// path does not fit the old 70-byte reference.
class CKBEPrefs
{
public:
    static constexpr const char* kFileName = "Kitbench Preferences";
    static constexpr FourCharCode kMagic = MakeFourCharCode("pref");
    static constexpr SInt32 kLegacyVersion = 1;
    static constexpr SInt32 kVersion = 2;
    static constexpr int kRecentFileCount = 10;
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kFixedPartSize = 452;
    static constexpr std::size_t kLegacyRecordSize = 1152;
    // The longest path a recent entry holds (PATH_MAX).
    static constexpr std::size_t kMaxPathLength = 4096;

    // The defaults, then the stored preferences.
    CKBEPrefs();
    // Writes the preferences file.
    ~CKBEPrefs();
    CKBEPrefs(const CKBEPrefs&) = delete;
    // Every field but the preferences file.
    CKBEPrefs& operator=(const CKBEPrefs& other);

    // A missing file leaves the defaults silently; a file of another kind or version, or a
    // damaged one, leaves them after an alert.
    void Load();
    // Always writes the current version; a failure is reported and leaves the old file as
    // it was.
    void Save();
    // Takes the fields from the bytes of a preferences file. False when they are of another
    // kind or version, or damaged: an alert has told why and every field is as it was.
    bool Decode(const std::vector<std::uint8_t>& bytes);

    // The recent list, entry 0 the most recent; entries are compared by their full paths,
    // so two libraries of one name in different folders are two entries.
    void AddRecentFile(const std::filesystem::path& file);
    // Entries i + 1 to 9 move up; entry 9 is emptied. Other indices change nothing.
    void RemoveRecentFileAt(int index);
    // The last entry of that file is removed.
    void RemoveRecentFile(const std::filesystem::path& file);

    // The file this object was read from and is written to; empty before either.
    const std::filesystem::path& GetPreferencesFile() const { return mPreferencesFile; }
    // Where Load and Save look: the file in the program's Preferences folder, empty when
    // there is no such folder (and create does not make one).
    static std::filesystem::path StandardFile(bool create);

    // File names in the main window and dialogs as full paths.
    bool fullPaths = false;
    // Joining components also disables the joints that become internal.
    bool joinedJointsInactive = true;
    bool rememberGeneratorValues = false;
    // Element-view options.
    bool jointLabels = true;
    bool outlinesOnly = true;
    bool centreCross = true;
    bool polygonPointLabels = true;
    // Kept and written back, no other use.
    UInt8 reservedFlag = 0;
    // The comparison list leaves out identical elements.
    bool hideIdentical = false;
    bool noDeletionConfirmation = false;
    bool noComponentDeletionConfirmation = false;
    // 1 English, 2 German; used at the next start.
    SInt32 language = 1;
    // 1 start without a library, 2 reopen the last one.
    SInt32 startupAction = 1;
    // Element-view zoom in percent.
    SInt32 zoom = 100;
    // 1 the main window takes its standard state at start-up, 2 the stored bounds.
    SInt32 windowPlacement = 1;
    // Lower limit, in percent, of the element list's zoom.
    SInt32 minListZoom = 25;
    // The main window's global bounds at the last shut-down.
    Rect windowBounds;
    // Empty: a free entry.
    std::array<std::filesystem::path, kRecentFileCount> recentFiles;

private:
    std::vector<std::uint8_t> Encode() const;

    std::filesystem::path mPreferencesFile;
};
