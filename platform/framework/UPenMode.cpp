#include "platform/framework/UPenMode.h"

#include <cmath>

SPixelOp UPenMode::PixelOp(EPenMode mode, bool patternBit, const RGBColor& fore, const RGBColor& back)
{
    using EOp = SPixelOp::EOp;
    if (mode == EPenMode::Blend) {
        return {EOp::Blend, patternBit ? fore : back};
    }
    auto code = static_cast<std::int16_t>(mode);
    if (code >= static_cast<std::int16_t>(EPenMode::NotCopy)) {
        patternBit = !patternBit;
    }
    switch (code & 3) {
    case 0: // copy
        return {EOp::Set, patternBit ? fore : back};
    case 1: // or
        return patternBit ? SPixelOp{EOp::Set, fore} : SPixelOp{};
    case 2: // xor
        return patternBit ? SPixelOp{EOp::Invert, {}} : SPixelOp{};
    default: // bic
        return patternBit ? SPixelOp{EOp::Set, back} : SPixelOp{};
    }
}

std::uint8_t UPenMode::Blend(std::uint8_t source, std::uint8_t destination, std::uint16_t weight)
{
    double w = weight / 65535.0;
    return static_cast<std::uint8_t>(std::lround(source * w + destination * (1.0 - w)));
}
