#pragma once

#include "ui/toolkit/toolbar/CToolbarControl.h"

#include <vector>

// The toolbar's rotation button: a held press opens the rotation pop-up; the chosen angle
// is told as the value message's value. A plain click tells 0.
class CToolbarRotateControl : public CToolbarControl
{
public:
    CToolbarRotateControl(const SPaneInfo& paneInfo, MessageT valueMessage, bool toggle, std::int16_t iconIndex,
                          std::int16_t stringListID, std::int16_t itemNumber);

    const std::vector<std::int32_t>& GetAngles() const { return mAngles; }

    static constexpr std::int32_t kIconSizeCode = 64;

protected:
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void DoneTracking(std::int16_t hotSpot, bool goodClick) override;

private:
    std::vector<std::int32_t> mAngles{-15, -30, -45, -90, -180, 15, 30, 45, 90, 180};
};
