#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Pixels to draw into a port (icons, a logo): premultiplied ARGB words, 0xAARRGGBB, row by
// row without padding. An image is read or drawn once and drawn many times, so copies share
// the pixels, which never change once made.
class CDrawImage
{
public:
    CDrawImage() = default;
    // pixels holds width x height words, row by row; anything else makes a null image.
    CDrawImage(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> pixels);

    bool IsNull() const { return mPixels == nullptr; }
    std::int32_t Width() const { return mWidth; }
    std::int32_t Height() const { return mHeight; }
    // Whether every pixel covers fully (alpha 0xFF).
    bool IsOpaque() const { return mOpaque; }
    // Width x height words; null for a null image.
    const std::uint32_t* Bits() const { return mPixels ? mPixels->data() : nullptr; }
    // The pixel at (x, y); clear (0) outside the image.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;

    // The image in black where it covers, each pixel's coverage kept: the shadow it casts.
    CDrawImage Silhouette() const;

private:
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    bool mOpaque = false;
    std::shared_ptr<const std::vector<std::uint32_t>> mPixels;
};
