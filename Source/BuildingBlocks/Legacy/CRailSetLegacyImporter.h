#pragma once

#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

// The library fields that the header of a version-1 track-library file holds, named by their
// tags in the version-2 header. Texts are Mac Roman, each cut to what the library's field
// holds with its NUL. The library reader then sets the trackbed width to twice the gauge and
// the rail width to the default of the model scale.
struct SLegacyRailSetHeader
{
    SInt32 elementCount = 0;      // 100, as stored (the element records that follow)
    SInt32 modelScale = 0;        // 101
    SInt32 currency = 0;          // 103
    SInt32 contentType = 0;       // 102
    double gauge = 0.0;           // 104, millimetres (stored in tenths)
    std::string libraryText;      // 107
    std::string prefix;           // 111
    std::string manufacturer;     // 108
    std::string vendorUrl1;       // 109
    std::string vendorUrl2;       // 110
    std::string creationDate;     // 114
    std::string modificationDate; // 115
    std::string description;      // 112, at most 255 characters (the stored width)
};

// Reads the header of a version-1 track-library file (after the magic "RSet" and the
// version), big-endian whatever the processor. Constructed on its header (borrowed), used
// once.
class CRailSetLegacyImporter
{
public:
    static constexpr std::size_t kHeaderSize = 860;
    // Load's result when the header is cut short.
    static constexpr int kHeaderCutShort = 4;

    explicit CRailSetLegacyImporter(SLegacyRailSetHeader& target) : mTarget(target) {}
    CRailSetLegacyImporter(const CRailSetLegacyImporter&) = delete;
    CRailSetLegacyImporter& operator=(const CRailSetLegacyImporter&) = delete;

    // 0 with the header read and elementCount its element count; kHeaderCutShort (header and
    // count untouched) when the stream ends inside the header. The stream stays open either
    // way: the caller that opened it closes it (the old reader closed it here, under its
    // caller's feet).
    int ReadHeader(std::FILE* file, int& elementCount);

    // The header block in memory; nothing when size is shorter than the block.
    static std::optional<SLegacyRailSetHeader> DecodeHeader(const UInt8* bytes, std::size_t size);

private:
    SLegacyRailSetHeader& mTarget;
};
