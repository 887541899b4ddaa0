/*
 * Builds and draws a pop-up of rotation angles on top of the general menu pop-up. The constructor
 * turns the angles into labels for the base class, while the copy in mAngles serves only to pick
 * each item's icon.
 */
#include "ui/toolkit/toolbar/CRotatePopupWin.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/UIndString.h"
#include "platform/system/services/IIconPlotter.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include <cstdlib>

namespace
{
constexpr std::int32_t kIconRoom = 35;

std::vector<std::string> AngleLabels(const std::vector<std::int32_t>& angles)
{
    const std::string text = UIndString::Get(txt_RotateDegreesLabel.list, txt_RotateDegreesLabel.item);
    std::vector<std::string> labels;
    labels.reserve(angles.size());
    for (std::int32_t angle : angles) {
        // The sign is dropped, so -90 and 90 get the same label; the icon alone tells them apart.
        labels.push_back(SUFormatNumberLabel(text, std::abs(angle)));
    }
    return labels;
}
} // namespace

// The base is built before mAngles, so the labels must come from the parameter and not from the
// member.
CRotatePopupWin::CRotatePopupWin(const std::vector<std::int32_t>& angles)
    : SUMenuPopup(AngleLabels(angles), kIconRoom, kCellWidth), mAngles(angles)
{
}

std::int32_t CRotatePopupWin::DoRotatePopup(const SPoint32& topLeft, const std::vector<std::int32_t>& angles,
                                            std::int32_t currentItem)
{
    CRotatePopupWin popup(angles);
    return popup.DoPopup(topLeft, currentItem);
}

void CRotatePopupWin::DrawItemContent(std::int32_t item, const SRect32& cell, const RGBColor& textColor)
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr) {
        return;
    }
    // Centres the 16-pixel icon in the height: a 20-pixel cell gives inset 2, so the icon spans 12
    // to 28 across and stays inside kIconRoom.
    const std::int32_t inset = (cell.Height() - 16) / 2;
    const SRect32 icon{cell.top + inset, 10 + inset, cell.top + inset + 16, 10 + inset + 16};
    IconPlotter::Get().PlotIcon(mAngles[std::size_t(item)] >= 0 ? kClockwiseIcon : kAnticlockwiseIcon, icon, 0, 0,
                                port);
    DrawLabel(item, cell, kIconRoom, textColor);
}
