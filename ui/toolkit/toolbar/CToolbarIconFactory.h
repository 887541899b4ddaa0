#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>

class IDrawPort;
class CNoToolbarIcons;

// The toolbar's icons, by index (0 to 39), as the application shell provides them: plots
// one into a square of a port (local coordinates), dimmed for a control that cannot be
// used now, with the toolbar's drop shadow when asked.
class IToolbarIconFactory
{
public:
    virtual ~IToolbarIconFactory() = default;
    virtual void PlotIcon(std::int16_t iconIndex, const SRect32& box, bool dimmed, bool shadow, IDrawPort& port) = 0;
};

// Until the shell installs its factory: no icons.
class CNoToolbarIcons : public IToolbarIconFactory
{
public:
    void PlotIcon(std::int16_t, const SRect32&, bool, bool, IDrawPort&) override {}
};

using ToolbarIconFactory = TService<IToolbarIconFactory, CNoToolbarIcons>;
