/*
 * Decodes the fixed-size header block of a version-1 track library into plain fields. ReadHeader
 * takes the block from the stream in one go and hands it to DecodeHeader, which works on memory
 * alone, so the target is assigned only after a whole block has arrived.
 */
#include "Source/BuildingBlocks/Legacy/CRailSetLegacyImporter.h"

#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

#include <array>

namespace
{
using Reader = CLegacyBlockReader;

// The widths of the library's text fields, their NUL included.
constexpr std::size_t kTextSize = 128;
constexpr std::size_t kPrefixSize = 8;
constexpr std::size_t kUrlSize = 256;
constexpr std::size_t kDateSize = 32;
constexpr std::size_t kDescriptionSize = 512;
// The gauge is stored in tenths of a millimetre.
constexpr double kTenths = 10.0;
} // namespace

int CRailSetLegacyImporter::ReadHeader(std::FILE* file, int& elementCount)
{
    std::array<UInt8, kHeaderSize> block{};
    if (!Reader(file).ReadBlock(block.data(), block.size())) {
        return kHeaderCutShort;
    }
    // The dereference relies on the block having exactly kHeaderSize bytes, for which DecodeHeader
    // does return a header.
    mTarget = *DecodeHeader(block.data(), block.size());
    elementCount = mTarget.elementCount;
    return 0;
}

std::optional<SLegacyRailSetHeader> CRailSetLegacyImporter::DecodeHeader(const UInt8* b, std::size_t size)
{
    if (!b || size < kHeaderSize) {
        return std::nullopt;
    }
    SLegacyRailSetHeader h;
    h.elementCount = Reader::Int32At(b);
    h.modelScale = Reader::Int32At(b + 4);
    h.currency = Reader::Int32At(b + 8);
    h.contentType = Reader::Int32At(b + 12);
    // Dividing by a double keeps the tenths: a stored 165 gives 16.5.
    h.gauge = Reader::Int32At(b + 16) / kTenths;
    h.libraryText = Reader::TextAt(b + 20, 128, kTextSize);
    h.prefix = Reader::TextAt(b + 148, 8, kPrefixSize);
    h.manufacturer = Reader::TextAt(b + 156, 128, kTextSize);
    h.vendorUrl1 = Reader::TextAt(b + 284, 128, kUrlSize);
    h.vendorUrl2 = Reader::TextAt(b + 412, 128, kUrlSize);
    h.creationDate = Reader::TextAt(b + 540, 32, kDateSize);
    h.modificationDate = Reader::TextAt(b + 572, 32, kDateSize);
    // The last field ends the block: 604 + 256 = 860, which is kHeaderSize.
    h.description = Reader::TextAt(b + 604, 256, kDescriptionSize);
    return h;
}
