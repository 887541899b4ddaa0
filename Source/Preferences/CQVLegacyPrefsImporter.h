#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class CQVPrefs;

// The one-time import of the preferences file of an older version of the program,
// "Quorvel Preferences" in the program's Preferences folder, into the record it is bound
// to. The file is big-endian whatever the processor: the code "pref", a 32-bit version
// (1 or 2), then the record of that version (160 or 1160 bytes).
class CQVLegacyPrefsImporter
{
public:
    static constexpr const char* kFileName = "Quorvel Preferences";

    // Results of Import.
    enum : int
    {
        kImported = 0,
        kNotAPreferencesFile = 1,
        // Of an unknown version, or shorter than its version's record.
        kUnknownVersion = 2,
        kNoFolder = 3,
        kCannotOpen = 4
    };

    explicit CQVLegacyPrefsImporter(CQVPrefs& prefs) : mPrefs(prefs) {}

    bool Exists() const;
    // Fills the record from the file. Only a file that was read whole changes the record.
    int Import();
    // The same from the file's bytes.
    int Decode(const std::vector<std::uint8_t>& bytes);
    bool Delete() const;

    // Where the file is looked for; empty without a Preferences folder.
    static std::filesystem::path File();

private:
    void ReadVersion1Record(const std::uint8_t* record);
    void ReadVersion2Record(const std::uint8_t* record);
    void FixUp();

    CQVPrefs& mPrefs;
};
