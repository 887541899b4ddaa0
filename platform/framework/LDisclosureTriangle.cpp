/*
 * Flips a control between closed (0) and open (1) each time its hot spot is clicked.
 */
#include "platform/framework/LDisclosureTriangle.h"

LDisclosureTriangle::LDisclosureTriangle(const SPaneInfo& paneInfo, const SDisclosureTriangleInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, info.value, 0, 1}, info.impID)
{
}

void LDisclosureTriangle::HotSpotResult(std::int16_t hotSpot)
{
    SetValue(GetValue() == 0 ? 1 : 0);
}
