#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The textures of the 3D view, drawn from seeded procedural patterns (nothing is copied from
// anywhere): the base plate's ground covers and the wooden frame. Every texture is a square of
// kSide × kSide RGB pixels that tiles seamlessly, first row first.
class CTextureMaker
{
public:
    static constexpr int kSide = 256;
    static constexpr int kComponents = 3;

    struct STexture
    {
        std::string name; // the file name in the bundle's Textures folder
        std::vector<std::uint8_t> pixels;
    };

    // The names in the order of the texture list: the plate textures, then the frame's
    // "border_wood".
    static std::vector<std::string> Names();
    // The pixels of the texture of that name; empty for an unknown name.
    static std::vector<std::uint8_t> Make(const std::string& name);
};
