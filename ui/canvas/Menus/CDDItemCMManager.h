#pragma once

#include "platform/framework/FrameworkTypes.h"

class CDDItem;
class CJoint;
class CQVCMAttachment;
class LMenu;

// Builds the element part of the worksheet's contextual menu and carries out its two
// polygon-point commands. Lives while a menu is built or a command runs.
class CDDItemCMManager
{
public:
    explicit CDDItemCMManager(CDDItem* element);

    // The click point is in the canvas's port coordinates.
    void PopulateMenu(CQVCMAttachment& attachment, LMenu& menu, const SPoint32& clickPoint);
    // Variant 1 inserts before the active polygon point, 2 after it.
    void MenuActionAddPolyPoint(int variant);
    void MenuActionDeletePolyPoint();

    // The free joint of the element nearest to the click within pick range, or null.
    static CJoint* FindJointAtPoint(CDDItem* element, const SPoint32& portPoint);

private:
    CDDItem* mElement;
};
