#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// An 8x8 one-bit pattern, row by row, the high bit leftmost, as the old ports kept them.
// Patterns are aligned to the local coordinates: local pixel (h, v) uses bit (h mod 8, v mod 8).
struct SPattern
{
    std::array<std::uint8_t, 8> rows{};

    bool Bit(std::int32_t h, std::int32_t v) const { return (rows[std::size_t(v & 7)] >> (7 - (h & 7))) & 1; }
    // All bits set or all clear: the pattern draws one colour.
    bool IsUniform() const
    {
        const std::uint64_t all = Bits();
        return all == 0 || all == ~std::uint64_t(0);
    }

    static constexpr SPattern Black() { return {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}; }
    static constexpr SPattern White() { return {}; }
    static constexpr SPattern Gray() { return {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}}; }
    static constexpr SPattern LightGray() { return {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}}; }
    static constexpr SPattern DarkGray() { return {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}}; }

    // As one word: ports compare the pattern at every line and fill, where comparing the
    // rows as an array calls the library.
    friend bool operator==(const SPattern& a, const SPattern& b) { return a.Bits() == b.Bits(); }

private:
    std::uint64_t Bits() const { return std::bit_cast<std::uint64_t>(rows); }
};

// Pen transfer modes with the old numbers (the pattern modes; Blend mixes the source into
// the destination by the port's op colour). The Not modes use the inverted pattern.
enum class EPenMode : std::int16_t
{
    Copy = 8,
    Or = 9,
    Xor = 10,
    Bic = 11,
    NotCopy = 12,
    NotOr = 13,
    NotXor = 14,
    NotBic = 15,
    Blend = 32,
};

// The pen and colour state of a port, what a state saver keeps and restores.
struct SColorPenState
{
    SPoint32 location;
    SDimension32 size{1, 1};
    EPenMode mode = EPenMode::Copy;
    SPattern pattern = SPattern::Black();
    RGBColor fore{0, 0, 0};
    RGBColor back{0xFFFF, 0xFFFF, 0xFFFF};
    // The blend weight of EPenMode::Blend, per component (0 keeps the destination).
    RGBColor op{0, 0, 0};

    friend bool operator==(const SColorPenState&, const SColorPenState&) = default;
};

// A polygon as recorded between OpenPoly and ClosePoly, in local coordinates.
struct SPolygon32
{
    std::vector<SPoint32> points;
    friend bool operator==(const SPolygon32&, const SPolygon32&) = default;
};

enum class EShapeKind
{
    Rect,
    Oval,
    RoundRect,
    Arc,
    Poly,
};

// What is done to a shape: outlined with the pen, filled with the pen pattern and mode,
// filled with the back colour, inverted, or filled with a given pattern in copy mode.
enum class EShapeVerb
{
    Frame,
    Paint,
    Erase,
    Invert,
    Fill,
};

// One shape of a drawing call. Arc angles are degrees, 0 at twelve o'clock, positive
// clockwise, measured against the rectangle (45 points at its corner).
struct SShape
{
    EShapeKind kind = EShapeKind::Rect;
    SRect32 rect;
    SDimension32 corner;         // round rectangles: width and height of the corner oval
    std::int32_t startAngle = 0; // arcs
    std::int32_t arcAngle = 0;   // arcs
    SPolygon32 polygon;          // polygons

    friend bool operator==(const SShape&, const SShape&) = default;
};

// Face bits of a text style, as stored in text elements.
enum : std::uint8_t
{
    kFaceBold = 1,
    kFaceItalic = 2,
    kFaceUnderline = 4,
};

// A font as the model names it: the family as named (kept even when the machine lacks it;
// only the Qt side substitutes), the size in pixels (points at 72 dpi) and the face bits.
struct STextStyle
{
    std::string family = "Lucida Grande";
    double size = 12.0;
    std::uint8_t face = 0;

    friend bool operator==(const STextStyle&, const STextStyle&) = default;
};

enum class EJustification
{
    Left,
    Center,
    Right,
};
