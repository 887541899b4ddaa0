/*
 * Tests the SGI image reader and writer, mostly on files built in memory. The helpers put headers,
 * row tables and rows together byte by byte, so the reader is checked against known bytes and not
 * only against the writer. Read() passes such a file to the reader and keeps the block with its
 * sizes; a null block means the file was refused. Later tests send the writer's output back
 * through the reader, whole or cut short, and the last one goes through the disk.
 */
#include "foundation/SGIImage/SGIImage.h"

#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace
{

using tBytes = std::vector<std::uint8_t>;

struct SPixels
{
    // No case expects -1, so a size that the reader leaves unset fails its comparison.
    int width = -1;
    int height = -1;
    int components = -1;
    // Null when the reader refused the file.
    std::unique_ptr<unsigned char, decltype(&std::free)> block{nullptr, &std::free};

    // Copies the block out as width × height × components bytes. After a refusal the sizes may
    // still be -1; the product then wraps around as an unsigned number, but it is not used because
    // the block is null.
    tBytes Bytes() const
    {
        const std::size_t n = std::size_t(width) * height * components;
        return block ? tBytes(block.get(), block.get() + n) : tBytes();
    }
};

// The returned struct owns the block and frees it, while the file's bytes need to live only for
// the call.
SPixels Read(const tBytes& file)
{
    SPixels p;
    p.block.reset(ReadSGITextureFromBytes(file.data(), file.size(), p.width, p.height, p.components));
    return p;
}

// Stores the high byte first, as SGI files do: 474 is 0x01DA and becomes 0x01, 0xDA. It overwrites
// in place, so b must already reach at + 1.
void Put16(tBytes& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// The high half goes first, so 5000 (0x1388) becomes 0, 0, 0x13, 0x88.
void Put32(tBytes& b, std::size_t at, unsigned v)
{
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xFFFF);
}

// A hand-assembled header: storage 1 is run-length.
tBytes Header(bool runLength, unsigned x, unsigned y, unsigned z)
{
    tBytes b(512, 0);
    // 474 is the number that marks an SGI image.
    Put16(b, 0, 474);
    b[2] = runLength ? 1 : 0;
    b[3] = 1;
    Put16(b, 4, 3);
    Put16(b, 6, x);
    Put16(b, 8, y);
    Put16(b, 10, z);
    return b;
}

// The 12 bytes the reader needs of a header, no more.
tBytes HeaderOnly(unsigned x, unsigned y, unsigned z)
{
    tBytes b = Header(false, x, y, z);
    b.resize(12);
    return b;
}

// A run-length file of the rows (entry y + z × y size), stored one after the other after
// both tables.
tBytes RunLengthFile(unsigned x, unsigned y, unsigned z, const std::vector<tBytes>& rows)
{
    tBytes b = Header(true, x, y, z);
    // Two tables of 4-byte entries follow the header: first every row's start, counted from the
    // beginning of the file, then every row's length. With one row the start is at 512, the length
    // at 516 and the row itself at 520.
    b.resize(512 + 8 * rows.size());
    std::size_t at = b.size();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        Put32(b, 512 + 4 * n, static_cast<unsigned>(at));
        Put32(b, 512 + 4 * (rows.size() + n), static_cast<unsigned>(rows[n].size()));
        at += rows[n].size();
    }
    for (const tBytes& row : rows) {
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// The rows go in as given and are not measured against the sizes, which lets a test build a file
// that is too short.
tBytes Verbatim(unsigned x, unsigned y, unsigned z, const tBytes& channelRows)
{
    tBytes b = Header(false, x, y, z);
    b.insert(b.end(), channelRows.begin(), channelRows.end());
    return b;
}

} // namespace

// In a run-length row a count byte with its high bit set is followed by that many literal bytes;
// without the bit, the next byte is repeated that many times, and a zero ends the row. So 0x83, 1,
// 2, 3, 0x02, 4, 0 gives 1, 2, 3, 4, 4. Rows come channel by channel: in the 1 x 2 image of four
// channels, rows 1 and 2 are red and 3 and 4 green, so the first pixel is 1, 3, 5, 7.
TEST(SGIImageTest, FilesOfEachKindGiveTheirPixelsInterleaved)
{
    const struct
    {
        const char* what;
        tBytes file;
        int width, height, components;
        tBytes pixels;
    } cases[] = {
        {"verbatim 2 x 2 RGB: each channel's rows in turn",
         Verbatim(2, 2, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}),
         2,
         2,
         3,
         {10, 50, 90, 20, 60, 100, 30, 70, 110, 40, 80, 120}},
        {"a literal then a repeat", RunLengthFile(5, 1, 1, {{0x83, 1, 2, 3, 0x02, 4, 0x00}}), 5, 1, 1, {1, 2, 3, 4, 4}},
        {"a row without its closing zero", RunLengthFile(3, 1, 1, {{0x03, 7}}), 3, 1, 1, {7, 7, 7}},
        {"grey and alpha", RunLengthFile(2, 1, 2, {{0x02, 9, 0}, {0x82, 1, 2, 0}}), 2, 1, 2, {9, 1, 9, 2}},
        {"red, green, blue, alpha",
         RunLengthFile(1, 2, 4,
                       {{0x01, 1, 0},
                        {0x01, 2, 0},
                        {0x01, 3, 0},
                        {0x01, 4, 0},
                        {0x01, 5, 0},
                        {0x01, 6, 0},
                        {0x01, 7, 0},
                        {0x01, 8, 0}}),
         1,
         2,
         4,
         {1, 3, 5, 7, 2, 4, 6, 8}},
        {"rows may share their bytes", RunLengthFile(2, 2, 1, {{0x02, 5, 0}, {0x02, 5, 0}}), 2, 2, 1, {5, 5, 5, 5}},
        {"no rows", Header(true, 4, 0, 3), 4, 0, 3, {}},
        {"a verbatim file without rows is its header", HeaderOnly(0, 7, 1), 0, 7, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SPixels p = Read(c.file);
        // An image without pixels must still give a block, since null is kept for refusals.
        ASSERT_TRUE(p.block);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.components, c.components);
        EXPECT_EQ(p.Bytes(), c.pixels);
    }
}

// Each case breaks one rule of the format, and the reader must return null and not a partly filled
// image.
TEST(SGIImageTest, DamagedFilesGiveNothing)
{
    const tBytes good = RunLengthFile(4, 1, 1, {{0x84, 1, 2, 3, 4, 0}});
    tBytes startPastEnd = good;
    // 512 holds the only row's start. The whole file has 526 bytes, so 5000 lies well outside it.
    Put32(startPastEnd, 512, 5000);
    tBytes lengthPastEnd = good;
    // 516 holds the row's length. Only 6 bytes remain from its start at 520, so 100 runs over the
    // end.
    Put32(lengthPastEnd, 516, 100);
    // A valid row padded to more than the compressed-row buffer (x size × 256 bytes).
    tBytes padded = {0x01, 7, 0};
    // With an x size of 1 the buffer takes 256 bytes, so 300 are too many, although the row ends
    // after its third byte.
    padded.resize(300, 0);
    tBytes shortened = Header(true, 4, 2, 1);
    shortened.resize(512 + 12); // the tables of two rows need 16 bytes
    const struct
    {
        const char* what;
        tBytes file;
    } cases[] = {
        {"shorter than a header", {0x01, 0xDA, 0x01, 0x01}},
        {"tables past the end", shortened},
        {"a row starting past the end", startPastEnd},
        {"a row running past the end", lengthPastEnd},
        {"a row over its buffer", RunLengthFile(1, 1, 1, {padded})},
        {"a row of too many pixels", RunLengthFile(4, 1, 1, {{0x83, 1, 2, 3, 0x02, 4, 0}})},
        {"a row of too few pixels", RunLengthFile(4, 1, 1, {{0x83, 1, 2, 3, 0}})},
        {"a literal past the row's bytes", RunLengthFile(4, 1, 1, {{0x84, 1, 2}})},
        {"a repeat without its value", RunLengthFile(4, 1, 1, {{0x04}})},
        {"a verbatim file cut in its rows", Verbatim(2, 2, 1, {1, 2, 3})},
        {"no channels", Verbatim(1, 1, 0, {1})},
        {"five channels", RunLengthFile(1, 1, 5, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}})},
        {"too wide", Verbatim(8193, 1, 1, tBytes(8193, 1))},
        {"too tall", Verbatim(1, 8193, 1, tBytes(8193, 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.file).block);
    }
    // The padded row itself is fine where it fits its buffer.
    EXPECT_TRUE(Read(RunLengthFile(2, 1, 1, {{0x02, 7, 0, 0, 0, 0}})).block);
    // Paired with the refused width of 8193, this pins the largest accepted width at 8192.
    EXPECT_TRUE(Read(Verbatim(8192, 1, 1, tBytes(8192, 1))).block);
}

TEST(SGIImageTest, AFileCutAtAnyOffsetGivesNothing)
{
    // The fixed seed gives the same bytes on each run, so a failing cut can be repeated.
    std::mt19937 random(7);
    tBytes pixels(9 * 4 * 3);
    for (std::size_t n = 0; n < pixels.size(); ++n) {
        // Lone noise bytes between stretches of 40 give the run-length writer both literals and
        // repeats.
        pixels[n] = n % 5 == 0 ? static_cast<std::uint8_t>(random()) : 40;
    }
    for (bool runLength : {true, false}) {
        SCOPED_TRACE(runLength ? "run-length" : "verbatim");
        const tBytes file = EncodeSGIImage(pixels.data(), 9, 4, 3, runLength);
        // The whole file has to read back first; otherwise the refusals below would prove nothing
        // about the cuts.
        ASSERT_EQ(Read(file).Bytes(), pixels);
        // Runs from the empty file to the file without its last byte, so even that one byte must
        // be missed.
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            const tBytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
            ASSERT_FALSE(Read(part).block) << "cut at " << cut;
        }
    }
}

TEST(SGIImageTest, WrittenImagesReadBackAsTheyWere)
{
    const struct
    {
        int width, height, components;
    } sizes[] = {{1, 1, 1}, {3, 2, 3}, {130, 3, 3}, {300, 2, 4}, {17, 5, 2}, {256, 1, 3}};
    std::mt19937 random(11);
    for (const auto& s : sizes) {
        // Stretches of noise between long runs, so both kinds of run and their 127-byte limits
        // are met.
        tBytes pixels(std::size_t(s.width) * s.height * s.components);
        // Kept outside the loop so that it survives from one index to the next: bytes 0 to 149 are
        // random, and 150 to 299 repeat the one drawn at 149.
        std::uint8_t value = 0;
        for (std::size_t n = 0; n < pixels.size(); ++n) {
            if ((n / 150) % 2 == 0) {
                value = static_cast<std::uint8_t>(random());
            }
            pixels[n] = value;
        }
        for (bool runLength : {true, false}) {
            SCOPED_TRACE(testing::Message() << s.width << " x " << s.height << " x " << s.components
                                            << (runLength ? " run-length" : " verbatim"));
            const tBytes file = EncodeSGIImage(pixels.data(), s.width, s.height, s.components, runLength);
            // Byte 2 of the header names the storage, which shows that the writer really used the
            // form asked for.
            EXPECT_EQ(file[2], runLength ? 1 : 0);
            const SPixels p = Read(file);
            EXPECT_EQ(p.width, s.width);
            EXPECT_EQ(p.height, s.height);
            EXPECT_EQ(p.components, s.components);
            EXPECT_EQ(p.Bytes(), pixels);
        }
    }
}

TEST(SGIImageTest, FilesAreReadFromDisk)
{
    const CTempFolder folder;
    const tBytes pixels = {1, 2, 3, 4, 5, 6};
    WriteFileBytes(folder / "two", EncodeSGIImage(pixels.data(), 2, 1, 3, true));
    int w = 0;
    int h = 0;
    int c = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> block(ReadSGITexture((folder / "two").string(), w, h, c),
                                                               &std::free);
    ASSERT_TRUE(block);
    EXPECT_EQ(tBytes(block.get(), block.get() + 6), pixels);
    // A missing file and, below, a folder in place of a file both give null.
    EXPECT_EQ(ReadSGITexture((folder / "missing").string(), w, h, c), nullptr);
    EXPECT_EQ(ReadSGITexture(folder.Path().string(), w, h, c), nullptr);
}
