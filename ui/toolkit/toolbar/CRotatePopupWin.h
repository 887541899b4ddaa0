#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "ui/toolkit/toolbar/SUMenuPopup.h"

#include <vector>

// The rotation pop-up of the toolbar: one item per angle, each with the turn's icon
// (clockwise for angles of 0 or more, else anticlockwise) and its label.
class CRotatePopupWin : public SUMenuPopup
{
public:
    explicit CRotatePopupWin(const std::vector<std::int32_t>& angles);

    // Runs the pop-up with the current item highlighted (-1: none): the chosen item (from
    // 0) or -1.
    static std::int32_t DoRotatePopup(const SPoint32& topLeft, const std::vector<std::int32_t>& angles,
                                      std::int32_t currentItem);

    static constexpr std::int32_t kCellWidth = 140;
    // The icons of the turns, by icon id.
    static constexpr std::int32_t kClockwiseIcon = 3;
    static constexpr std::int32_t kAnticlockwiseIcon = 4;

protected:
    void DrawItemContent(std::int32_t item, const SRect32& cell, const RGBColor& textColor) override;

private:
    std::vector<std::int32_t> mAngles;
};
