#pragma once

#include "ui/toolkit/toolbar/CToolbarControl.h"

#include <cstdint>

// A toolbar button that sends a command: after the click every toolbar button makes, the
// current target processes the command (it travels up the chain of command to the
// application as a menu command does).
class CToolbarCmdControl : public CToolbarControl
{
public:
    CToolbarCmdControl(const SPaneInfo& paneInfo, MessageT valueMessage, std::int16_t iconIndex,
                       std::int32_t iconSizeCode, std::int16_t stringListID, std::int16_t itemNumber,
                       std::int32_t command);

    std::int32_t GetCommand() const { return mCommand; }

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    std::int32_t mCommand;
};
