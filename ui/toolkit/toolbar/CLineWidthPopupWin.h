#pragma once

#include "ui/toolkit/toolbar/SUMenuPopup.h"

#include <vector>

// The line-width pop-up of the toolbar: one item per width, each showing a line of that
// width and its label ("3 Pixel").
class CLineWidthPopupWin : public SUMenuPopup
{
public:
    explicit CLineWidthPopupWin(const std::vector<std::int32_t>& widths);

    // Runs the pop-up with the current item highlighted: the chosen item (from 0) or -1.
    static std::int32_t DoLineWidthPopup(const SPoint32& topLeft, const std::vector<std::int32_t>& widths,
                                         std::int32_t currentItem);

    static constexpr std::int32_t kCellWidth = 130;

protected:
    void DrawItemContent(std::int32_t item, const SRect32& cell, const RGBColor& textColor) override;

private:
    std::vector<std::int32_t> mWidths;
};
