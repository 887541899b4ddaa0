/*
 * Decodes the fixed version-1 header block into the fields of the borrowed library. ReadHeader
 * expects the stream right behind the magic and version and takes the whole block in one read.
 * Only then does it assign the fields, through the offset table and FieldText, so a short read
 * changes neither the library nor count.
 */
#include "Source/TrackLibraries/CRailSetLegacyImporter.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Offsets and widths of the version-1 header block.
enum : std::size_t
{
    // Each offset is the one before plus that field's width: author 20 + 128 = 148 for the prefix,
    // 148 + 8 = 156 for the manufacturer. The description ends at 604 + 255 = 859.
    kCountAt = 0,
    kScaleAt = 4,
    kCurrencyAt = 8,
    kContentTypeAt = 12,
    kGaugeAt = 16,
    kAuthorAt = 20,
    kPrefixAt = 148,
    kManufacturerAt = 156,
    kURL1At = 284,
    kURL2At = 412,
    kCreationDateAt = 540,
    kModificationDateAt = 572,
    kDescriptionAt = 604
};

constexpr std::size_t kTextWidth = 128;
constexpr std::size_t kPrefixWidth = 8;
constexpr std::size_t kDateWidth = 32;
// The last byte of the block is padding.
constexpr std::size_t kDescriptionWidth = 255;

// The text of a fixed field: up to its first NUL, at most the field's width and at most what
// the library's own field holds (capacity - 1 characters).
std::string FieldText(const UInt8* block, std::size_t at, std::size_t width, int capacity)
{
    // The smaller limit wins: the 8-byte prefix yields at most 7 characters, while a URL may fill
    // all its 128 bytes, because the library's field holds 255.
    const std::size_t most = std::min(width, static_cast<std::size_t>(capacity) - 1);
    const char* text = reinterpret_cast<const char*>(block + at);
    return std::string(text, strnlen(text, most));
}
} // namespace

int CRailSetLegacyImporter::ReadHeader(std::FILE* file, int& count)
{
    UInt8 block[kHeaderSize];
    if (std::fread(block, 1, kHeaderSize, file) != kHeaderSize) {
        return CRailSet::kLoadShortHeader;
    }
    count = VKUByteOrdering::GetBigS32(block + kCountAt);
    mLibrary.mModelScale = VKUByteOrdering::GetBigS32(block + kScaleAt);
    mLibrary.mCurrency = VKUByteOrdering::GetBigS32(block + kCurrencyAt);
    mLibrary.mContentType = VKUByteOrdering::GetBigS32(block + kContentTypeAt);
    // Stored in tenths of a millimetre: 165 becomes 16.5, where an integer divisor would give 16.
    mLibrary.mTrackGauge = VKUByteOrdering::GetBigS32(block + kGaugeAt) / 10.0;
    mLibrary.mAuthor = FieldText(block, kAuthorAt, kTextWidth, CRailSet::kAuthorSize);
    mLibrary.mPrefix = FieldText(block, kPrefixAt, kPrefixWidth, CRailSet::kPrefixSize);
    mLibrary.mManufacturer = FieldText(block, kManufacturerAt, kTextWidth, CRailSet::kManufacturerSize);
    mLibrary.mURL1 = FieldText(block, kURL1At, kTextWidth, CRailSet::kURLSize);
    mLibrary.mURL2 = FieldText(block, kURL2At, kTextWidth, CRailSet::kURLSize);
    mLibrary.mCreationDate = FieldText(block, kCreationDateAt, kDateWidth, CRailSet::kDateSize);
    mLibrary.mModificationDate = FieldText(block, kModificationDateAt, kDateWidth, CRailSet::kDateSize);
    mLibrary.mDescription = FieldText(block, kDescriptionAt, kDescriptionWidth, CRailSet::kDescriptionSize);
    return 0;
}
