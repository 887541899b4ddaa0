#pragma once

#include "platform/system/MacTypes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class CTaggedFile;
class CWorksheet;

// The layout file, big-endian throughout: the header ("WkSt" and the version, 5 when
// written), the settings as tagged records (400-422, 426-430, the layer list 500-503, then
// 423 the number of elements), one element record per element in drawing order, and the
// groups (424 the number of ints of the group int vector, then one 425 per int). Versions 3
// and 4 lack some settings; versions above 5 are read as 5. Versions 1 and 2 are untagged
// (a fixed header, the element count, the element records of their version and a plain
// group list) and are read through the importer of the old formats, with the same checks.
// The page format and a preview picture live beside the data in extended attributes of the
// file.
class CLayoutFile
{
public:
    static constexpr SInt32 kWriteVersion = 5;
    // Versions 1 and 2 are the untagged formats.
    static constexpr SInt32 kFirstTaggedVersion = 3;
    static constexpr const char* kPageFormatAttribute = "user.quorvel.pageformat";
    static constexpr const char* kPreviewAttribute = "user.quorvel.preview";

    enum class EOutcome
    {
        // Read whole.
        kRead,
        // Read as far as it went (the worksheet holds that much); see the report.
        kDamaged,
        // No layout header ("WkSt" and a version).
        kNotALayout,
        // A layout this program does not read (an alert said so), or one older than the
        // caller asked for.
        kRefused
    };

    struct SReadReport
    {
        EOutcome outcome = EOutcome::kNotALayout;
        SInt32 version = 0;
        // Elements announced by the file and elements read.
        int announced = 0;
        int read = 0;
        // Whether the settings, the layers and the element count were read whole (a damaged
        // file broke off in its elements or groups then).
        bool settingsRead = false;
        // What went wrong first, for the message about a damaged file (Mac Roman).
        std::string detail;
    };

    // Writes the whole data of the worksheet; false when a write failed.
    static bool Write(const CWorksheet& worksheet, std::FILE* file);
    // Reads a layout into the worksheet (a fresh one: the elements are appended, priced and
    // counted but not installed; the layer names of the element records resolve against its
    // layer list). The messages of the readers below are gathered into the report's detail
    // instead of being shown, so that the caller shows one. progress counts elements read.
    // A layout of a version from 1 to below oldestVersion is refused unread and unannounced.
    static void Read(std::FILE* file, CWorksheet& into, SReadReport& report, int* progress = nullptr,
                     SInt32 oldestVersion = 1);

    // The settings section, the layers and tag 423 with the number of elements.
    static bool WriteLayoutParameter(CTaggedFile& tagged, const CWorksheet& worksheet);
    // The same for the version (3, 4, 5); count receives tag 423. False when a tag of the
    // version is missing (the settings read before it are kept) or the layers are damaged.
    static bool ReadLayoutParameter(CTaggedFile& tagged, SInt32 version, CWorksheet& worksheet, int& count);
    // Tag 424 and as many tags 425, appended; false when 424 is missing or fewer ints follow.
    static bool LoadGroups(CTaggedFile& tagged, std::vector<int>& ints);

    // Extended attributes of a file, best effort: noErr, or an error and nothing changed.
    static OSErr ReadAttribute(const std::filesystem::path& file, const char* name, std::vector<UInt8>& value);
    // An empty value removes the attribute.
    static OSErr WriteAttribute(const std::filesystem::path& file, const char* name, const std::vector<UInt8>& value);
};
