#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <algorithm>

// Small helpers over the 32-bit pixel rectangles of panes (right and bottom exclusive).
class URect32
{
public:
    static SRect32 FromLocationAndSize(const SPoint32& topLeft, const SDimension32& size)
    {
        return SRect32{topLeft.v, topLeft.h, topLeft.v + size.height, topLeft.h + size.width};
    }

    static bool ContainsPoint(const SRect32& rect, std::int32_t h, std::int32_t v)
    {
        return h >= rect.left && h < rect.right && v >= rect.top && v < rect.bottom;
    }

    // The common part; an empty rectangle when there is none.
    static SRect32 Intersection(const SRect32& a, const SRect32& b)
    {
        SRect32 common{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                       std::min(a.right, b.right)};
        return common.IsEmpty() ? SRect32{} : common;
    }

    static bool Intersects(const SRect32& a, const SRect32& b) { return !Intersection(a, b).IsEmpty(); }

    static SRect32 Offset(const SRect32& rect, std::int32_t dh, std::int32_t dv)
    {
        return SRect32{rect.top + dv, rect.left + dh, rect.bottom + dv, rect.right + dh};
    }
};
