/*
 * Turns the header of an untagged layout file into plain settings and reads the list of group
 * integers that follows the element records. ReadHeader picks the block size and decoder by
 * version, ReadBlock fetches the block and assigns the decoded settings, and the element count is
 * read straight after it. ReadGroups does not touch the settings; it expects the stream to stand
 * behind the element records.
 */
#include "Source/BuildingBlocks/Legacy/CWSLegacyImporter.h"

#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "foundation/VKUStr/STextKey.h"

#include <bit>

namespace
{
using Reader = CLegacyBlockReader;

// The widths of the worksheet's text fields, their NUL included.
constexpr std::size_t kAuthorSize = 128;
constexpr std::size_t kOpaqueTextSize = 256;
constexpr std::size_t kDateSize = 32;
constexpr std::size_t kDescriptionSize = 4096;

// Both versions start alike: the texts, as stored.
constexpr std::size_t kAuthorAt = 0;
// The text areas lie back to back: 128 + 416 = 544, 544 + 32 = 576, 576 + 32 = 608 and 608 + 1024
// = 1632, from where the two versions differ.
constexpr std::size_t kOpaqueTextAt = 128;
constexpr std::size_t kOpaqueTextWidth = 416;
constexpr std::size_t kCreationDateAt = 544;
constexpr std::size_t kLastSaveDateAt = 576;
constexpr std::size_t kDescriptionAt = 608;
constexpr std::size_t kDescriptionWidth = 1024;

constexpr SInt32 kNamesShown = 1;
constexpr SInt32 kNamesOutlined = 4;

SLegacyLayoutSettings DecodeTexts(const UInt8* b)
{
    SLegacyLayoutSettings s;
    s.author = Reader::TextAt(b + kAuthorAt, kAuthorSize, kAuthorSize);
    s.opaqueText = Reader::TextAt(b + kOpaqueTextAt, kOpaqueTextWidth, kOpaqueTextSize);
    s.creationDate = Reader::TextAt(b + kCreationDateAt, kDateSize, kDateSize);
    s.lastSaveDate = Reader::TextAt(b + kLastSaveDateAt, kDateSize, kDateSize);
    s.description = Reader::TextAt(b + kDescriptionAt, kDescriptionWidth, kDescriptionSize);
    return s;
}

// The cast to a signed type keeps negative coordinates: the bytes FF FE give -2.
std::int16_t Big16At(const UInt8* bytes)
{
    return static_cast<std::int16_t>(VKUByteOrdering::GetBig16(bytes));
}
} // namespace

bool CWSLegacyImporter::ReadHeader(std::FILE* file, SInt32 version, int& elementCount)
{
    bool read = false;
    if (version == 1) {
        read = ReadHeaderV1(file);
    } else if (version == 2) {
        read = ReadHeaderV2(file);
    } else {
        VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kLegacyUnknownVersionText);
        return false;
    }
    Reader reader(file);
    // The count is read whether or not the header was; elementCount is written only when both
    // succeeded. The settings may already be replaced when only the count is cut short.
    const SInt32 count = reader.ReadInt32();
    if (!read || reader.Failed()) {
        return false;
    }
    elementCount = count;
    return true;
}

bool CWSLegacyImporter::ReadHeaderV1(std::FILE* file)
{
    return ReadBlock(file, kHeaderSizeV1, &DecodeHeaderV1);
}

bool CWSLegacyImporter::ReadHeaderV2(std::FILE* file)
{
    return ReadBlock(file, kHeaderSizeV2, &DecodeHeaderV2);
}

// Both versions share this path through the decoder pointer. The size passed must be at least the
// block size that decoder demands, because its result is dereferenced without a test.
bool CWSLegacyImporter::ReadBlock(std::FILE* file, std::size_t size,
                                  std::optional<SLegacyLayoutSettings> (*decode)(const UInt8*, std::size_t))
{
    std::vector<UInt8> block(size);
    if (!Reader(file).ReadBlock(block.data(), block.size())) {
        return false;
    }
    mTarget = *decode(block.data(), block.size());
    return true;
}

std::optional<SLegacyLayoutSettings> CWSLegacyImporter::DecodeHeaderV1(const UInt8* b, std::size_t size)
{
    if (!b || size < kHeaderSizeV1) {
        return std::nullopt;
    }
    SLegacyLayoutSettings s = DecodeTexts(b);
    s.nameSizeIndex = Reader::Int32At(b + 1632);
    s.colorScheme = Reader::Int32At(b + 1640);
    s.gridSpacing = Reader::Int32At(b + 1644);
    s.storedNumber = Reader::Int32At(b + 1648);
    s.width = Reader::Int32At(b + 1668);
    s.height = Reader::Int32At(b + 1672);
    s.gridShown = Reader::FlagAt(b + 1676);
    // Two separate flag bytes are merged into the bit form that version 2 stores directly: both
    // set give 1 | 4 = 5, the second alone gives 4.
    s.displayFlags = (Reader::FlagAt(b + 1677) ? kNamesShown : 0) | (Reader::FlagAt(b + 1678) ? kNamesOutlined : 0);
    s.nameColor = Reader::ColorAt(b + 1680);
    s.zoom = 50;
    return s;
}

std::optional<SLegacyLayoutSettings> CWSLegacyImporter::DecodeHeaderV2(const UInt8* b, std::size_t size)
{
    if (!b || size < kHeaderSizeV2) {
        return std::nullopt;
    }
    SLegacyLayoutSettings s = DecodeTexts(b);
    s.nameInfixChar = static_cast<char>(b[1632]);
    s.nameSizeIndex = Reader::Int32At(b + 1636);
    s.displayFlags = Reader::Int32At(b + 1640);
    s.colorScheme = Reader::Int32At(b + 1648);
    s.texture = Reader::Int32At(b + 1652);
    s.gridSpacing = Reader::Int32At(b + 1656);
    s.storedNumber = Reader::Int32At(b + 1660);
    s.zoom = Reader::Int32At(b + 1668);
    s.width = Reader::Int32At(b + 1676);
    s.height = Reader::Int32At(b + 1680);
    s.gridShown = Reader::FlagAt(b + 1684);
    s.nameColor = Reader::ColorAt(b + 1686);
    s.storedRect = Rect{Big16At(b + 1704), Big16At(b + 1706), Big16At(b + 1708), Big16At(b + 1710)};
    std::array<float, 5> parameters{};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // The bytes are put in order as an integer and only then taken as a float, so 3F 80 00 00
        // gives 1.0. Five values of 4 bytes from 1712 end at 1732, the end of the block.
        parameters[i] = std::bit_cast<float>(VKUByteOrdering::GetBig32(b + 1712 + 4 * i));
    }
    s.parameters3D = parameters;
    return s;
}

bool CWSLegacyImporter::ReadGroups(std::FILE* file, std::vector<int>& groups)
{
    // One byte is read and put back to tell a stream that is already at its end, which is valid,
    // from a count that is cut short, which is damage. ReadInt32 alone would fail in both cases.
    const int first = std::fgetc(file);
    if (first == EOF) {
        return true;
    }
    std::ungetc(first, file);
    Reader reader(file);
    const SInt32 count = reader.ReadInt32();
    if (reader.Failed() || count < 0) {
        return false;
    }
    // Read before anything is kept: a count beyond the stream ends at its end, having
    // allocated no more than the bytes that were there.
    std::vector<int> read;
    for (SInt32 i = 0; i < count; ++i) {
        const SInt32 value = reader.ReadInt32();
        if (reader.Failed()) {
            return false;
        }
        read.push_back(value);
    }
    groups.insert(groups.end(), read.begin(), read.end());
    return true;
}
