/*
 * Pairs each stream read with a static decoder: ReadBlock fetches the raw bytes and the decoder
 * turns them into a value. As ReadBlock clears its target on failure, the typed reads can decode
 * without testing its result.
 */
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <cstring>

bool CLegacyBlockReader::ReadBlock(void* target, std::size_t size)
{
    // The failure test comes first, so a failed reader takes no more bytes from the stream. A null
    // stream counts as a failure.
    if (!mFailed && mFile && std::fread(target, 1, size, mFile) == size) {
        return true;
    }
    mFailed = true;
    std::memset(target, 0, size);
    return false;
}

SInt32 CLegacyBlockReader::ReadInt32()
{
    UInt8 bytes[kInt32Size];
    ReadBlock(bytes, sizeof bytes);
    return Int32At(bytes);
}

double CLegacyBlockReader::ReadDouble()
{
    UInt8 bytes[kDoubleSize];
    ReadBlock(bytes, sizeof bytes);
    return DoubleAt(bytes);
}

bool CLegacyBlockReader::ReadFlag()
{
    UInt8 flag = 0;
    ReadBlock(&flag, 1);
    return FlagAt(&flag);
}

RGBColor CLegacyBlockReader::ReadColor()
{
    UInt8 bytes[kColorSize];
    ReadBlock(bytes, sizeof bytes);
    return ColorAt(bytes);
}

SInt32 CLegacyBlockReader::Int32At(const UInt8* bytes)
{
    return VKUByteOrdering::GetBigS32(bytes);
}

double CLegacyBlockReader::DoubleAt(const UInt8* bytes)
{
    return VKUByteOrdering::GetBigDecimal(bytes);
}

RGBColor CLegacyBlockReader::ColorAt(const UInt8* bytes)
{
    return {VKUByteOrdering::GetBig16(bytes), VKUByteOrdering::GetBig16(bytes + 2),
            VKUByteOrdering::GetBig16(bytes + 4)};
}

std::string CLegacyBlockReader::TextAt(const UInt8* field, std::size_t fieldSize, std::size_t capacity)
{
    const std::size_t limit = std::min(fieldSize, capacity);
    // Without this test, limit - 1 would wrap to a huge length.
    if (limit == 0) {
        return {};
    }
    const auto* first = reinterpret_cast<const char*>(field);
    // A 32-byte field with capacity 16 yields at most 15 characters.
    return std::string(first, strnlen(first, limit - 1));
}
