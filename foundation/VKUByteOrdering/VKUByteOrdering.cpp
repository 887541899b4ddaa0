/*
 * Converts values and whole column-list blocks between the processor's byte order and big-endian,
 * in place. The swaps of floats, colors and rectangles depend on the processor and leave the value
 * alone on a big-endian one. The block flip reverses bytes on every processor and relies on the
 * caller to say which order they are in.
 */
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr bool kHostIsBig = std::endian::native == std::endian::big;

void Swap16(UInt16& value)
{
    if constexpr (!kHostIsBig) {
        value = __builtin_bswap16(value);
    }
}

void Swap16(SInt16& value)
{
    UInt16 u = static_cast<UInt16>(value);
    Swap16(u);
    value = static_cast<SInt16>(u);
}

// Reverses the bytes of one field in place.
void Flip(UInt8* field, std::size_t width)
{
    std::reverse(field, field + width);
}

constexpr std::size_t kDBCCountSize = 2;
constexpr std::size_t kDBCRecordSize = 40;
constexpr std::size_t kDBC32BitFields[] = {0, 4, 8, 12};
constexpr std::size_t kDBC16BitFields[] = {16, 18, 20, 22, 28, 30, 32, 34, 36, 38};
} // namespace

void VKUByteOrdering::SwapHostToBig(float& value)
{
    if constexpr (!kHostIsBig) {
        UInt32 bits;
        // Copies the bit pattern, where a cast would convert the number: 1.0f is 0x3F800000 and
        // becomes 0x0000803F.
        std::memcpy(&bits, &value, sizeof bits);
        bits = __builtin_bswap32(bits);
        std::memcpy(&value, &bits, sizeof bits);
    }
}

void VKUByteOrdering::SwapHostToBig(RGBColor& color)
{
    Swap16(color.red);
    Swap16(color.green);
    Swap16(color.blue);
}

void VKUByteOrdering::SwapHostToBig(Rect& r)
{
    Swap16(r.top);
    Swap16(r.left);
    Swap16(r.bottom);
    Swap16(r.right);
}

bool VKUByteOrdering::InstallDBCFlipper()
{
    return true;
}

OSStatus VKUByteOrdering::FlipDBCResource(void* data, std::size_t size, bool currentlyNative)
{
    // This test also keeps the subtraction of the count's size below from wrapping round.
    if (!data || size < kDBCCountSize) {
        return noErr;
    }
    auto* bytes = static_cast<UInt8*>(data);
    UInt16 count = 0;
    // The count must be read while it is in the processor's order, so before its flip or after it;
    // on the wrong side 3 would read as 768.
    if (currentlyNative) {
        std::memcpy(&count, bytes, sizeof count);
        Flip(bytes, kDBCCountSize);
    } else {
        Flip(bytes, kDBCCountSize);
        std::memcpy(&count, bytes, sizeof count);
    }
    // A count beyond the bytes there is cut to the whole records present.
    const std::size_t records = std::min<std::size_t>(count, (size - kDBCCountSize) / kDBCRecordSize);
    // With a size of 100 and a count of 5, (100 - 2) / 40 gives 2 records, and the last 18 bytes
    // stay as they are.
    for (std::size_t i = 0; i < records; ++i) {
        UInt8* record = bytes + kDBCCountSize + i * kDBCRecordSize;
        for (std::size_t offset : kDBC32BitFields) {
            Flip(record + offset, 4);
        }
        for (std::size_t offset : kDBC16BitFields) {
            Flip(record + offset, 2);
        }
    }
    return noErr;
}
