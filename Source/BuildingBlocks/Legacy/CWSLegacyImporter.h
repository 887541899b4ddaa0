#pragma once

#include "platform/system/MacTypes.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The worksheet settings that the header of an untagged layout file (versions 1 and 2)
// holds, named by their tags in the layout file. Texts are Mac Roman, each cut to what the
// worksheet's field holds with its NUL. The settings a header lacks are not here (version 1:
// the optional ones stay empty); the worksheet keeps its own values for them.
struct SLegacyLayoutSettings
{
    std::string author;       // 400
    std::string opaqueText;   // 401, at most 255 characters of the 416 stored
    std::string creationDate; // 402
    std::string lastSaveDate; // 403
    std::string description;  // 404
    SInt32 nameSizeIndex = 0; // 409
    // 410. Version 1 stored two of the bits only: 1 (names shown) and 4 (names outlined).
    SInt32 displayFlags = 0;
    SInt32 colorScheme = 0;  // 412
    SInt32 gridSpacing = 0;  // 414
    SInt32 storedNumber = 0; // 415
    // 417, the zoom factor times 100: 50 for version 1 (which did not store it). After a
    // version-2 header the worksheet's zoom factor becomes zoom / 100.0.
    SInt32 zoom = 50;
    SInt32 width = 0;            // 418, millimetres
    SInt32 height = 0;           // 419, millimetres
    bool gridShown = false;      // 416
    RGBColor nameColor{0, 0, 0}; // 420
    // Version 2 only.
    std::optional<char> nameInfixChar;                // 408
    std::optional<SInt32> texture;                    // 413
    std::optional<Rect> storedRect;                   // 421
    std::optional<std::array<float, 5>> parameters3D; // 422
};

// Reads the header and the group list of an untagged layout file (versions 1 and 2) into
// plain settings; the layout reader moves them into its worksheet (and sets the track style
// 411 to 74). Every number is big-endian whatever the processor. Constructed on its settings
// (borrowed), used once.
class CWSLegacyImporter
{
public:
    // The headers after the magic and the version.
    static constexpr std::size_t kHeaderSizeV1 = 1700;
    static constexpr std::size_t kHeaderSizeV2 = 1732;

    explicit CWSLegacyImporter(SLegacyLayoutSettings& target) : mTarget(target) {}
    virtual ~CWSLegacyImporter() = default;
    CWSLegacyImporter(const CWSLegacyImporter&) = delete;
    CWSLegacyImporter& operator=(const CWSLegacyImporter&) = delete;

    // The header of the version and the number of element records after it (elementCount).
    // False when the stream ends inside them, or, after the alert of string list 300 items
    // 230 and 234, for another version. The settings are taken from a whole header only.
    bool ReadHeader(std::FILE* file, SInt32 version, int& elementCount);
    bool ReadHeaderV1(std::FILE* file);
    bool ReadHeaderV2(std::FILE* file);

    // The header blocks in memory; nothing when size is shorter than the block.
    static std::optional<SLegacyLayoutSettings> DecodeHeaderV1(const UInt8* bytes, std::size_t size);
    static std::optional<SLegacyLayoutSettings> DecodeHeaderV2(const UInt8* bytes, std::size_t size);

    // The group list after the element records: a count and that many 32-bit integers, the
    // group int vector, appended to groups. True with nothing appended when the stream is
    // already at its end (a file without groups). False with nothing appended when the list
    // is damaged: a count that is cut short or negative, or more integers promised than the
    // stream holds. (The old reader appended zeros for missing integers, any number of them.)
    static bool ReadGroups(std::FILE* file, std::vector<int>& groups);

private:
    bool ReadBlock(std::FILE* file, std::size_t size,
                   std::optional<SLegacyLayoutSettings> (*decode)(const UInt8*, std::size_t));

    SLegacyLayoutSettings& mTarget;
};
