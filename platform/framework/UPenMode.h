#pragma once

#include "platform/framework/DrawTypes.h"

// What a transfer mode does to one destination pixel under a pattern bit.
struct SPixelOp
{
    enum class EOp
    {
        Keep,   // the destination stays
        Set,    // the destination becomes color
        Invert, // every component of the destination is inverted
        Blend,  // color is mixed into the destination by the op colour's weights
    };
    EOp op = EOp::Keep;
    RGBColor color;
};

// The transfer modes of the old ports, one rule for every kind of port.
class UPenMode
{
public:
    // Copy: 1 bits fore, 0 bits back; Or: 1 bits fore; Xor: 1 bits invert; Bic: 1 bits back.
    // The Not modes do the same with the pattern inverted; Blend mixes what Copy would set.
    static SPixelOp PixelOp(EPenMode mode, bool patternBit, const RGBColor& fore, const RGBColor& back);

    // Whether a pixel set twice in the mode is as it is set once (all but the inverting
    // modes and Blend).
    static bool IsIdempotent(EPenMode mode)
    {
        return mode != EPenMode::Xor && mode != EPenMode::NotXor && mode != EPenMode::Blend;
    }

    // The 8-bit component of a blend: source × weight + destination × (1 − weight).
    static std::uint8_t Blend(std::uint8_t source, std::uint8_t destination, std::uint16_t weight);
};
