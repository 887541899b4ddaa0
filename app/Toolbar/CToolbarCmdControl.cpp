/*
 * Gives a toolbar button a menu-style command: a click first does what the base control does, then
 * hands the command to the current target.
 */
#include "app/Toolbar/CToolbarCmdControl.h"

#include "platform/framework/LCommander.h"

CToolbarCmdControl::CToolbarCmdControl(const SPaneInfo& paneInfo, MessageT valueMessage, std::int16_t iconIndex,
                                       std::int32_t iconSizeCode, std::int16_t stringListID, std::int16_t itemNumber,
                                       std::int32_t command)
    : CToolbarControl(paneInfo, valueMessage, false, iconIndex, iconSizeCode, stringListID, itemNumber),
      mCommand(command)
{
}

void CToolbarCmdControl::HotSpotResult(std::int16_t hotSpot)
{
    CToolbarControl::HotSpotResult(hotSpot);
    // With command 0 or no target, the click ends after the base class's part.
    if (LCommander* target = LCommander::GetTarget(); mCommand != 0 && target != nullptr) {
        target->ProcessCommand(mCommand);
    }
}
