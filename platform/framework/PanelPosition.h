#pragma once

#include <cstdint>

// One panel of a printout: a page-sized tile of a view's image. Indexes and page numbers
// count from 1; pages run across first, so page p of a grid H panels across is panel
// (((p - 1) mod H) + 1, ((p - 1) div H) + 1).
struct PanelPosition
{
    std::uint32_t horizIndex = 1;
    std::uint32_t vertIndex = 1;
    std::uint32_t pageNumber = 1;

    // The panel of a page in a grid of across panels (at least 1); page 0 counts as 1.
    static PanelPosition OfPage(std::uint32_t page, std::uint32_t across)
    {
        const std::uint32_t h = across > 0 ? across : 1;
        const std::uint32_t p = page > 0 ? page : 1;
        return PanelPosition{((p - 1) % h) + 1, ((p - 1) / h) + 1, p};
    }

    friend bool operator==(const PanelPosition&, const PanelPosition&) = default;
};
