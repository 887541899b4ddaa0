/*
 * Checks conversion between the host's byte order and big-endian in three forms: fields put into
 * and read from raw buffers, values swapped in place, and a counted block of 40-byte records
 * flipped as a whole. Expected results are mostly spelled out as byte sequences, so the same
 * checks hold on a processor of either order. MemoryOf supplies the bytes of a swapped value for
 * that comparison.
 */
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<UInt8>;

template <typename T> Bytes MemoryOf(const T& value)
{
    Bytes b(sizeof value);
    std::memcpy(b.data(), &value, sizeof value);
    return b;
}
} // namespace

TEST(VKUByteOrdering, BigEndianFieldsInBuffers)
{
    // Seven bytes let the unaligned 32-bit write at offset 3 end exactly on the last byte.
    UInt8 b[7] = {};
    VKUByteOrdering::PutBig16(b, 0x0102);
    VKUByteOrdering::PutBigS32(b + 2, -2);
    EXPECT_EQ(Bytes(b, b + 6), (Bytes{1, 2, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(VKUByteOrdering::GetBig16(b), 0x0102);
    EXPECT_EQ(VKUByteOrdering::GetBigS32(b + 2), -2);
    VKUByteOrdering::PutBig32(b + 3, 0x80000001); // unaligned
    EXPECT_EQ(VKUByteOrdering::GetBig32(b + 3), 0x80000001u);
}

TEST(VKUByteOrdering, SwapsGiveTheStoredBytes)
{
    float f = 1.0f;
    VKUByteOrdering::SwapHostToBig(f);
    // 1.0f has the bit pattern 0x3F800000. The swapped value is compared as bytes because it no
    // longer means anything as a float.
    EXPECT_EQ(MemoryOf(f), (Bytes{0x3F, 0x80, 0, 0}));
    VKUByteOrdering::SwapBigToHost(f);
    EXPECT_EQ(f, 1.0f);

    RGBColor c{0x0102, 0x0304, 0xFFFE};
    VKUByteOrdering::SwapHostToBig(c);
    EXPECT_EQ(MemoryOf(c), (Bytes{1, 2, 3, 4, 0xFF, 0xFE}));
    VKUByteOrdering::SwapBigToHost(c);
    EXPECT_EQ(c.blue, 0xFFFE);

    Rect r{1, -2, 0x0304, 0x0506};
    VKUByteOrdering::SwapHostToBig(r);
    EXPECT_EQ(MemoryOf(r), (Bytes{0, 1, 0xFF, 0xFE, 3, 4, 5, 6}));
    VKUByteOrdering::SwapBigToHost(r);
    EXPECT_EQ(r.left, -2);
}

TEST(VKUByteOrdering, FlipDBCResource)
{
    EXPECT_TRUE(VKUByteOrdering::InstallDBCFlipper());

    Bytes record(40);
    // Each byte holds its own offset, so the flipped record reads as a list of source positions: a
    // leading 3, 2, 1, 0 is one reversed 32-bit field.
    for (size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<UInt8>(i);
    }
    // The 32-bit fields, the 16-bit fields, and bytes 24-27 as they were.
    const Bytes flipped = {3,  2,  1,  0,  7,  6,  5,  4,  11, 10, 9,  8,  15, 14, 13, 12, 17, 16, 19, 18,
                           21, 20, 23, 22, 24, 25, 26, 27, 29, 28, 31, 30, 33, 32, 35, 34, 37, 36, 39, 38};

    // A count in the other order than the processor's: it is read after the flip.
    Bytes data = {0, 1};
    // On a little-endian processor {0, 1} reads as 256 before the flip and as 1 after it.
    if (std::endian::native == std::endian::big) {
        data = {1, 0};
    }
    data.insert(data.end(), record.begin(), record.end());
    const Bytes original = data;
    EXPECT_EQ(VKUByteOrdering::FlipDBCResource(data.data(), data.size(), false), noErr);
    EXPECT_EQ(Bytes(data.begin() + 2, data.end()), flipped);
    // The count is now in the processor's order, so true has it read before the flip. Swapping the
    // same fields twice restores the original bytes.
    VKUByteOrdering::FlipDBCResource(data.data(), data.size(), true);
    EXPECT_EQ(data, original);

    // A count beyond the bytes there touches only the whole records present.
    Bytes damaged = {0xFF, 0xFF};
    // 0xFFFF is the same in both orders and claims 65535 records, while only one whole record and
    // 39 bytes of a second follow.
    damaged.insert(damaged.end(), record.begin(), record.end());
    damaged.insert(damaged.end(), record.begin(), record.begin() + 39);
    VKUByteOrdering::FlipDBCResource(damaged.data(), damaged.size(), true);
    EXPECT_EQ(Bytes(damaged.begin() + 2, damaged.begin() + 42), flipped);
    EXPECT_EQ(Bytes(damaged.begin() + 42, damaged.end()), Bytes(record.begin(), record.begin() + 39));

    // One byte cannot hold the 16-bit count, which counts as nothing to do and not as an error.
    UInt8 one = 7;
    EXPECT_EQ(VKUByteOrdering::FlipDBCResource(&one, 1, true), noErr);
    EXPECT_EQ(one, 7);
}
