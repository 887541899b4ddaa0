#include "platform/framework/CDrawImage.h"

#include <algorithm>

CDrawImage::CDrawImage(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        return;
    }
    mWidth = width;
    mHeight = height;
    mOpaque = std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    mPixels = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
}

std::uint32_t CDrawImage::Pixel(std::int32_t x, std::int32_t y) const
{
    if (mPixels == nullptr || x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        return 0;
    }
    return (*mPixels)[std::size_t(y) * std::size_t(mWidth) + std::size_t(x)];
}

CDrawImage CDrawImage::Silhouette() const
{
    if (mPixels == nullptr) {
        return {};
    }
    std::vector<std::uint32_t> dark(mPixels->size());
    // Premultiplied: black of a pixel's coverage is its alpha alone.
    std::transform(mPixels->begin(), mPixels->end(), dark.begin(), [](std::uint32_t p) { return p & 0xFF000000u; });
    return CDrawImage(mWidth, mHeight, std::move(dark));
}
