#pragma once

#include <cstdint>

// 32-bit coordinates of panes and ports (no 16-bit limits of the old platform).
struct SPoint32
{
    std::int32_t h = 0;
    std::int32_t v = 0;
    friend bool operator==(const SPoint32&, const SPoint32&) = default;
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
