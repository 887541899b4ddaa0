#pragma once

#include <cstdint>

// A four-character code (class ids, implementation ids, data tags, file types).
using FourCharCode = std::uint32_t;

// A four-character code from its text, 'WkSt' style.
constexpr FourCharCode MakeFourCharCode(const char (&code)[5])
{
    return (FourCharCode(std::uint8_t(code[0])) << 24) | (FourCharCode(std::uint8_t(code[1])) << 16) |
           (FourCharCode(std::uint8_t(code[2])) << 8) | FourCharCode(std::uint8_t(code[3]));
}

// 32-bit coordinates of panes and ports (no 16-bit limits of the old platform).
struct SPoint32
{
    std::int32_t h = 0;
    std::int32_t v = 0;
    friend bool operator==(const SPoint32&, const SPoint32&) = default;
};

// A point in doubles, for geometry that is rounded to pixels only when drawn.
struct SPointD
{
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const SPointD&, const SPointD&) = default;
};

struct SDimension32
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const SDimension32&, const SDimension32&) = default;
};

// A rectangle in pixels, edges as QuickDraw had them: right and bottom are exclusive.
struct SRect32
{
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const SRect32&, const SRect32&) = default;
};

// A colour of three 16-bit components, as stored formats and the drawing ports hold it.
struct RGBColor
{
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    friend bool operator==(const RGBColor&, const RGBColor&) = default;
};
