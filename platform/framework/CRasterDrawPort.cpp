#include "platform/framework/CRasterDrawPort.h"

#include "platform/framework/UPenMode.h"
#include "platform/framework/UTextBox.h"

#include <algorithm>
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

void CRasterDrawPort::StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                              const RGBColor& color, EJustification justification, double angle,
                              const STextBoxLayout& layout)
{
    SCoverage coverage;
    coverage.contours.push_back(UTextBox::ExtentCorners(layout, {box.left, box.top}, angle));
    UDrawShapes::MakePositive(coverage.contours.back());
    Fill(coverage, SPattern::Black(), EPenMode::Copy, color, color);
}
