#include "platform/framework/CRasterDrawPort.h"

#include "platform/framework/CDrawImage.h"
#include "platform/framework/UPenMode.h"
#include "platform/framework/UTextBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
std::uint32_t Pack(const RGBColor& c)
{
    return (std::uint32_t(c.red >> 8) << 16) | (std::uint32_t(c.green >> 8) << 8) | std::uint32_t(c.blue >> 8);
}

std::uint8_t Component(std::uint32_t pixel, int shift)
{
    return std::uint8_t((pixel >> shift) & 0xFF);
}

std::uint32_t Apply(const SPixelOp& op, std::uint32_t dst, const RGBColor& weight)
{
    switch (op.op) {
    case SPixelOp::EOp::Keep:
        return dst;
    case SPixelOp::EOp::Set:
        return Pack(op.color);
    case SPixelOp::EOp::Invert:
        return ~dst & 0xFFFFFF;
    case SPixelOp::EOp::Blend: {
        std::uint32_t src = Pack(op.color);
        return (std::uint32_t(UPenMode::Blend(Component(src, 16), Component(dst, 16), weight.red)) << 16) |
               (std::uint32_t(UPenMode::Blend(Component(src, 8), Component(dst, 8), weight.green)) << 8) |
               std::uint32_t(UPenMode::Blend(Component(src, 0), Component(dst, 0), weight.blue));
    }
    }
    return dst;
}

// A premultiplied pixel's alpha, red, green and blue, 0 to 255.
using TComponents = std::array<double, 4>;

TComponents Components(std::uint32_t pixel)
{
    return {double(Component(pixel, 24)), double(Component(pixel, 16)), double(Component(pixel, 8)),
            double(Component(pixel, 0))};
}

// The image's colour at (x, y) in pixel-centre coordinates, weighed from the four pixels
// around it; the edge pixels extend beyond the image.
TComponents Bilinear(const CDrawImage& image, double x, double y)
{
    const double left = std::floor(x);
    const double top = std::floor(y);
    const double tx = x - left;
    const double ty = y - top;
    auto at = [&image](double h, double v) {
        return Components(image.Pixel(std::int32_t(std::clamp(h, 0.0, double(image.Width() - 1))),
                                      std::int32_t(std::clamp(v, 0.0, double(image.Height() - 1)))));
    };
    const TComponents a = at(left, top);
    const TComponents b = at(left + 1, top);
    const TComponents c = at(left, top + 1);
    const TComponents d = at(left + 1, top + 1);
    TComponents mixed;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        mixed[i] = (a[i] * (1 - tx) + b[i] * tx) * (1 - ty) + (c[i] * (1 - tx) + d[i] * tx) * ty;
    }
    return mixed;
}

} // namespace

CRasterDrawPort::CRasterDrawPort(SDimension32 size)
    : CCoverageDrawPort({0, 0, std::max(0, size.height), std::max(0, size.width)}), mSize{std::max(0, size.width),
                                                                                          std::max(0, size.height)},
      mPixels(std::size_t(mSize.width) * std::size_t(mSize.height), 0xFFFFFF)
{
}

RGBColor CRasterDrawPort::GetPixel(std::int32_t h, std::int32_t v) const
{
    std::int64_t x = std::int64_t(h) - GetOrigin().h;
    std::int64_t y = std::int64_t(v) - GetOrigin().v;
    if (x < 0 || y < 0 || x >= mSize.width || y >= mSize.height) {
        return {0xFFFF, 0xFFFF, 0xFFFF};
    }
    std::uint32_t p = mPixels[std::size_t(y) * std::size_t(mSize.width) + std::size_t(x)];
    // 0xAB widens to 0xABAB, so white stays 0xFFFF.
    return {std::uint16_t(Component(p, 16) * 257), std::uint16_t(Component(p, 8) * 257),
            std::uint16_t(Component(p, 0) * 257)};
}

void CRasterDrawPort::FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode,
                                const RGBColor& fore, const RGBColor& back)
{
    SPoint32 origin = GetOrigin();
    for (const SRect32& r : rects) {
        for (std::int32_t v = r.top; v < r.bottom; ++v) {
            std::uint32_t* row = &mPixels[std::size_t(v - origin.v) * std::size_t(mSize.width)];
            for (std::int32_t h = r.left; h < r.right; ++h) {
                std::uint32_t& dst = row[std::size_t(h - origin.h)];
                dst = Apply(UPenMode::PixelOp(mode, pattern.Bit(h, v), fore, back), dst, GetOpColor());
            }
        }
    }
}

void CRasterDrawPort::StdImage(const CDrawImage& image, const SRect32& box, double opacity, EImageScaling scaling)
{
    const SRect32 visible = GetVisibleRect();
    const std::int32_t top = std::max(box.top, visible.top);
    const std::int32_t left = std::max(box.left, visible.left);
    const std::int32_t bottom = std::min(box.bottom, visible.bottom);
    const std::int32_t right = std::min(box.right, visible.right);
    if (top >= bottom || left >= right) {
        return;
    }
    const SPoint32 origin = GetOrigin();
    // Image pixels for each port pixel, through the pixels' centres.
    const double scaleX = double(image.Width()) / double(std::int64_t(box.right) - box.left);
    const double scaleY = double(image.Height()) / double(std::int64_t(box.bottom) - box.top);
    for (std::int32_t v = top; v < bottom; ++v) {
        std::uint32_t* row = &mPixels[std::size_t(v - origin.v) * std::size_t(mSize.width)];
        const double y = (double(std::int64_t(v) - box.top) + 0.5) * scaleY;
        for (std::int32_t h = left; h < right; ++h) {
            const double x = (double(std::int64_t(h) - box.left) + 0.5) * scaleX;
            const TComponents src = scaling == EImageScaling::Smooth
                                        ? Bilinear(image, x - 0.5, y - 0.5)
                                        : Components(image.Pixel(std::min(std::int32_t(x), image.Width() - 1),
                                                                 std::min(std::int32_t(y), image.Height() - 1)));
            std::uint32_t& dst = row[std::size_t(h - origin.h)];
            const double keep = 1.0 - src[0] / 255.0 * opacity;
            std::uint32_t mixed = 0;
            for (int c = 1; c <= 3; ++c) {
                const int shift = 24 - 8 * c;
                const double value = src[std::size_t(c)] * opacity + Component(dst, shift) * keep;
                mixed |= std::uint32_t(std::clamp(std::lround(value), 0L, 255L)) << shift;
            }
            dst = mixed;
        }
    }
}

void CRasterDrawPort::StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                              const RGBColor& color, EJustification justification, double angle,
                              const STextBoxLayout& layout)
{
    SCoverage coverage;
    coverage.contours.push_back(UTextBox::ExtentCorners(layout, {box.left, box.top}, angle));
    UDrawShapes::MakePositive(coverage.contours.back());
    Fill(coverage, SPattern::Black(), EPenMode::Copy, color, color);
}
