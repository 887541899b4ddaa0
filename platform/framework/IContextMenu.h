#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>

class LMenu;
class CHeadlessContextMenu;

// Shows a contextual menu: the window system's pop-up menu at a point, as a modal loop of
// the event loop (so a test's script plays the user while it is up). The programs install
// the Qt one; headless the script chooses.
class IContextMenu
{
public:
    virtual ~IContextMenu() = default;

    // Shows the menu with its top-left at the global point until the user chooses an
    // enabled item or cancels; answers the chosen item's index, 0 when cancelled.
    virtual std::int16_t PopUp(const LMenu& menu, const SPoint32& globalPoint) = 0;
};

using ContextMenu = TService<IContextMenu, CHeadlessContextMenu>;

#include "platform/framework/CHeadlessContextMenu.h"
