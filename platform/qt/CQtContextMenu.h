#pragma once

#include "platform/framework/IContextMenu.h"

class QMenu;

// Contextual menus on Qt: a QMenu popped up at the point, run as a modal loop of the event
// loop (so a test's script plays the user: it clicks an item of the open menu, presses
// Escape, or runs out and cancels).
class CQtContextMenu : public IContextMenu
{
public:
    std::int16_t PopUp(const LMenu& menu, const SPoint32& globalPoint) override;

    // The contextual menu up now, or null (for tests' script steps).
    static QMenu* GetOpenMenu();
};
