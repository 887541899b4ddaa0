#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>

class IDrawPort;

// Plots one of the program's icons (by icon id) into a rectangle of a port, in local
// coordinates. Without a port nothing happens; an unknown id plots nothing.
class IIconPlotter
{
public:
    virtual ~IIconPlotter() = default;
    virtual void PlotIcon(std::int32_t iconId, const SRect32& box, std::int32_t transform, std::int32_t alignment,
                          IDrawPort* port) = 0;
};

// Headless: records the call ("icon", "plot", the id, then "box T L B R transform N
// alignment N") and draws nothing.
class CHeadlessIconPlotter : public IIconPlotter
{
public:
    void PlotIcon(std::int32_t iconId, const SRect32& box, std::int32_t transform, std::int32_t alignment,
                  IDrawPort* port) override;
};

using IconPlotter = TService<IIconPlotter, CHeadlessIconPlotter>;
