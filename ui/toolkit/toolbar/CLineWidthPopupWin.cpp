/*
 * Offers a list of line widths as a pop-up and draws a sample bar beside each label. The base
 * class receives the labels and runs the menu, while mWidths keeps the numbers in the same order,
 * so an item's index finds both.
 */
#include "ui/toolkit/toolbar/CLineWidthPopupWin.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"

namespace
{
std::vector<std::string> WidthLabels(const std::vector<std::int32_t>& widths)
{
    std::vector<std::string> labels;
    labels.reserve(widths.size());
    for (std::int32_t width : widths) {
        labels.push_back(std::to_string(width) + " Pixel");
    }
    return labels;
}
} // namespace

CLineWidthPopupWin::CLineWidthPopupWin(const std::vector<std::int32_t>& widths)
    : SUMenuPopup(WidthLabels(widths), 0, kCellWidth), mWidths(widths)
{
}

// The pop-up lives only for this call, and the result is an index into widths, not a width.
std::int32_t CLineWidthPopupWin::DoLineWidthPopup(const SPoint32& topLeft, const std::vector<std::int32_t>& widths,
                                                  std::int32_t currentItem)
{
    CLineWidthPopupWin popup(widths);
    return popup.DoPopup(topLeft, currentItem);
}

void CLineWidthPopupWin::DrawItemContent(std::int32_t item, const SRect32& cell, const RGBColor& textColor)
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr) {
        return;
    }
    const std::int32_t width = mWidths[std::size_t(item)];
    {
        // The pen hangs below the line: centre the bar it draws.
        StColorPenState saved(*port);
        port->PenNormal();
        port->PenSize(width, width);
        port->RGBForeColor(textColor);
        // In a cell 20 high, a width of 4 starts the bar 8 below the top and leaves 8 beneath it.
        const std::int32_t v = cell.top + (cell.Height() - width) / 2;
        port->MoveTo(cell.left + 10, v);
        port->LineTo(cell.left + 33, v);
    }
    DrawLabel(item, cell, 45, textColor);
}
