/*
 * Checks how legacy big-endian bytes become numbers, flags, colours and texts, both straight from
 * memory and through a stream. The number cases build their eight bytes with one helper and must
 * give the same value by either route. The stream test then runs out of bytes, after which the
 * reader hands back zeros and reports the failure through Failed().
 */
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The whole part comes first, then the ten-millionths: 12 and 5000000 stand for 12 + 0.5.
Bytes Legacy(std::int32_t whole, std::int32_t decimals)
{
    Bytes b = RecordBytes::Big32(whole);
    const Bytes d = RecordBytes::Big32(decimals);
    b.insert(b.end(), d.begin(), d.end());
    return b;
}
} // namespace

TEST(CLegacyBlockReader, DoublesAreTheWholePartPlusSevenDecimals)
{
    struct Case
    {
        std::int32_t whole;
        std::int32_t decimals;
        double value;
    };
    const Case cases[] = {
        {12, 5000000, 12.5},
        {-1, -2500000, -1.25},
        {0, -2500000, -0.25},
        // Signs that disagree are taken as they stand.
        {1, -2500000, 0.75},
        {111, 6000000, 111.6},
        {0, 1, 1e-7},
        {INT_MAX, 0, 2147483647.0},
        {INT_MIN, -5000000, -2147483648.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.whole) + " " + std::to_string(c.decimals));
        const Bytes bytes = Legacy(c.whole, c.decimals);
        // The comparison is exact, so the sum must round to the same double as the literal, as 111
        // and 6000000 do to 111.6.
        EXPECT_EQ(CLegacyBlockReader::DoubleAt(bytes.data()), c.value);
        ByteStream stream(bytes);
        CLegacyBlockReader reader(stream.Get());
        EXPECT_EQ(reader.ReadDouble(), c.value);
        EXPECT_FALSE(reader.Failed());
    }
}

TEST(CLegacyBlockReader, AShortReadGivesZerosAndNothingAfterIt)
{
    // An integer, then three bytes of a second one, then nothing.
    ByteStream stream({0x00, 0x00, 0x01, 0x02, 0xAA, 0xBB, 0xCC});
    CLegacyBlockReader reader(stream.Get());
    EXPECT_EQ(reader.ReadInt32(), 0x102);
    // The three bytes left over must not come through as part of a number.
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_TRUE(reader.Failed());
    EXPECT_FALSE(reader.ReadFlag());
    EXPECT_EQ(reader.ReadColor(), (RGBColor{0, 0, 0}));

    CLegacyBlockReader none(nullptr);
    EXPECT_EQ(none.ReadDouble(), 0.0);
    EXPECT_TRUE(none.Failed());
}

TEST(CLegacyBlockReader, TextsEndAtTheirNulOrTheirFieldWhicheverComesFirst)
{
    struct Case
    {
        const char* name;
        std::string field;
        std::size_t capacity;
        std::string text;
    };
    // A text ends at its first NUL, else one short of the field or of the capacity, whichever is
    // smaller: 416 bytes into 256 give 255, and so do 256 into 512.
    const Case cases[] = {
        {"terminated", std::string("Gleis\0xyz", 9), 32, "Gleis"},
        {"empty", std::string(8, '\0'), 8, ""},
        {"unterminated", std::string(8, 'P'), 8, std::string(7, 'P')},
        {"wider than the target", std::string(416, 'x'), 256, std::string(255, 'x')},
        {"narrower than the target, unterminated", std::string(256, 'E'), 512, std::string(255, 'E')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* field = reinterpret_cast<const UInt8*>(c.field.data());
        EXPECT_EQ(CLegacyBlockReader::TextAt(field, c.field.size(), c.capacity), c.text);
    }
}
