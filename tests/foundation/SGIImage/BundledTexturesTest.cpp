/*
 * Compares the texture files in the built bundle with the drawings they were made from. The names
 * come from the generator, the files from the folder that QV_BUNDLE_DIR points to, and the SGI
 * reader turns each file back into pixels for a byte-for-byte comparison with a fresh drawing. The
 * second test opens no file and looks only at the drawings themselves.
 */
#include "foundation/SGIImage/SGIImage.h"
#include "tools/textures/CTextureMaker.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

std::filesystem::path TexturesFolder()
{
    // getenv gives null when the variable is unset, and a path must not be built from null. The
    // empty text then leaves the relative folder "Textures".
    const char* bundle = std::getenv("QV_BUNDLE_DIR");
    return std::filesystem::path(bundle ? bundle : "") / "Textures";
}

} // namespace

// The bundle's textures are the build's own drawings: each reads back exactly as drawn.
TEST(BundledTexturesTest, EachTextureReadsBackAsDrawn)
{
    const std::vector<std::string> names = CTextureMaker::Names();
    // The plate's default, the frame, and at least three more plates to choose from.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names.front(), "lawn");
    EXPECT_EQ(names.back(), "border_wood");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = TexturesFolder() / name;
        const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
        // Guards the index below, and asks for more than the 512-byte header alone.
        ASSERT_GT(bytes.size(), 512u);
        EXPECT_EQ(bytes[2], 1) << "run-length";
        int w = 0;
        int h = 0;
        int c = 0;
        // The reader hands over a block to be released with free, so the pointer carries that as
        // its deleter.
        std::unique_ptr<unsigned char, decltype(&std::free)> pixels(ReadSGITexture(file.string(), w, h, c), &std::free);
        ASSERT_TRUE(pixels);
        ASSERT_EQ(w, CTextureMaker::kSide);
        ASSERT_EQ(h, CTextureMaker::kSide);
        ASSERT_EQ(c, 3);
        const std::vector<std::uint8_t> drawn = CTextureMaker::Make(name);
        EXPECT_EQ(std::vector<std::uint8_t>(pixels.get(), pixels.get() + drawn.size()), drawn);
    }
}

// Each pattern has its own colours and some texture.
TEST(BundledTexturesTest, PatternsDifferAndAreNotFlat)
{
    std::vector<std::vector<std::uint8_t>> seen;
    for (const std::string& name : CTextureMaker::Names()) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> pixels = CTextureMaker::Make(name);
        ASSERT_EQ(pixels.size(), std::size_t(CTextureMaker::kSide) * CTextureMaker::kSide * 3);
        std::uint8_t low = 255;
        std::uint8_t high = 0;
        for (std::uint8_t v : pixels) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_GT(high - low, 30);
        // Each drawing is compared with the ones before it, so every pair meets once.
        for (const auto& other : seen) {
            EXPECT_NE(other, pixels);
        }
        seen.push_back(pixels);
    }
    EXPECT_TRUE(CTextureMaker::Make("no such texture").empty());
}
