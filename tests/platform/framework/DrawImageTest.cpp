/*
 * Checks an image of 32-bit pixels with the coverage in the top byte: when it counts as null, how
 * pixels are addressed, when it is opaque and what its silhouette keeps. A null image answers each
 * query with zero, null or false.
 */
#include "platform/framework/CDrawImage.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DrawImage, PixelsThatDoNotFillTheSizeMakeANullImage)
{
    struct SCase
    {
        std::int32_t width;
        std::int32_t height;
        std::size_t pixels;
    };
    // The count must be exact: 3 is one short of 2 x 2 and 5 one over. For -2 x -2 the product
    // matches the 4 pixels, and for 0 x 3 it matches none, so the sides themselves must be
    // checked.
    const SCase cases[] = {{0, 0, 0}, {2, 2, 3}, {2, 2, 5}, {-2, -2, 4}, {0, 3, 0}, {3, 0, 0}};
    for (const SCase& c : cases) {
        const CDrawImage image(c.width, c.height, std::vector<std::uint32_t>(c.pixels, 0xFF000000u));
        EXPECT_TRUE(image.IsNull()) << c.width << " x " << c.height << ", " << c.pixels;
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Bits(), nullptr);
        EXPECT_EQ(image.Pixel(0, 0), 0u);
    }
}

TEST(DrawImage, PixelsAreReadRowByRowAndClearOutside)
{
    const CDrawImage image(3, 2, {1, 2, 3, 4, 5, 6});
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.Pixel(0, 0), 1u);
    EXPECT_EQ(image.Pixel(2, 0), 3u);
    EXPECT_EQ(image.Pixel(0, 1), 4u);
    EXPECT_EQ(image.Pixel(2, 1), 6u);
    // Read plainly as y * 3 + x, (3, 0) would give the 4 that starts the next row, so x needs its
    // own check.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        EXPECT_EQ(image.Pixel(x, y), 0u) << x << "," << y;
    }
    // Copies share the pixels.
    const CDrawImage copy = image;
    EXPECT_EQ(copy.Bits(), image.Bits());
}

TEST(DrawImage, AnImageIsOpaqueOnlyWhenEveryPixelCoversFully)
{
    EXPECT_TRUE(CDrawImage(2, 1, {0xFF123456u, 0xFF000000u}).IsOpaque());
    EXPECT_FALSE(CDrawImage(2, 1, {0xFF123456u, 0xFE000000u}).IsOpaque());
    EXPECT_FALSE(CDrawImage().IsOpaque());
}

TEST(DrawImage, TheSilhouetteIsBlackOfEachPixelsCoverage)
{
    const CDrawImage image(2, 2, {0xFFFF8040u, 0x80402010u, 0, 0x01010000u});
    const CDrawImage dark = image.Silhouette();
    ASSERT_FALSE(dark.IsNull());
    EXPECT_EQ(dark.Width(), 2);
    EXPECT_EQ(dark.Height(), 2);
    EXPECT_EQ(dark.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dark.Pixel(1, 0), 0x80000000u);
    EXPECT_EQ(dark.Pixel(0, 1), 0u);
    EXPECT_EQ(dark.Pixel(1, 1), 0x01000000u);
    EXPECT_EQ(image.Pixel(0, 0), 0xFFFF8040u) << "the image itself stays";
    EXPECT_TRUE(CDrawImage().Silhouette().IsNull());
}
