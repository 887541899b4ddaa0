/*
 * Measures the labels once, in the constructor, and turns the result into the one-column grid by
 * which the base class places, finds and highlights items. CalcGrid has to run before any drawing,
 * because DrawItem takes its cell from GetItemRect, which works on that grid. DrawAll paints the
 * background and then the items through DrawItem, which leaves the content to the subclass's
 * DrawItemContent; DrawLabel is there for its text.
 */
#include "ui/toolkit/toolbar/SUMenuPopup.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{
std::int32_t TextHeight(const STextStyle& style)
{
    return std::int32_t(std::ceil(TextMeasurer::Get().FontMetrics(style).LineHeight()));
}
} // namespace

// "%d pt" with 4 gives "4 pt"; a text without the marker comes back unchanged.
std::string SUFormatNumberLabel(const std::string& text, std::int32_t number)
{
    std::string result = text;
    std::size_t at = result.find("%d");
    if (at != std::string::npos) {
        result.replace(at, 2, std::to_string(number));
    }
    return result;
}

STextStyle SUMenuPopup::MenuItemStyle()
{
    STextStyle style;
    style.family = "Lucida Grande";
    style.size = 14.0;
    return style;
}

SUMenuPopup::SUMenuPopup(std::vector<std::string> labels, std::int32_t extraWidth, std::int32_t cellWidth)
    : mLabels(std::move(labels)), mCellWidthSetting(cellWidth)
{
    const STextStyle style = MenuItemStyle();
    const std::int32_t textHeight = TextHeight(style);
    std::int32_t widest = 0;
    for (const std::string& label : mLabels) {
        // With a text height of 17 a label adds 21 here, while its cell gets 23 below: the menu
        // size is not the window size.
        mMenuSize.height += kItemExtraHeight + textHeight;
        widest = std::max(widest, std::int32_t(std::ceil(TextMeasurer::Get().TextWidth(label, style))));
    }
    mMenuSize.width = kItemExtraWidth + widest + extraWidth;
    // Every label is one line in one font: one height for all.
    mItemHeight = kItemExtraHeight + textHeight + 2;
}

void SUMenuPopup::CalcGrid(const SPoint32& topLeft)
{
    mItemCount = std::int32_t(mLabels.size());
    mColumns = 1;
    mRows = mItemCount;
    mCellWidth = mCellWidthSetting;
    mCellHeight = mItemHeight;
    mCellOrigin = SRect32{0, 0, mCellHeight, mCellWidth};
    mWindowRect = SRect32{topLeft.v, topLeft.h, topLeft.v + mRows * mCellHeight + 2, topLeft.h + mCellWidth};
}

void SUMenuPopup::DrawAll()
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr) {
        return;
    }
    SUThemeDrawing::PaintRectIn(*port, SRect32{0, 0, mWindowRect.Height(), mWindowRect.Width()},
                                SUThemeDrawing::kMenuBackground);
    for (std::int32_t item = 0; item < mItemCount; ++item) {
        DrawItem(item, item == GetHilitedItem());
    }
}

void SUMenuPopup::DrawItem(std::int32_t item, bool highlighted)
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 cell;
    if (port == nullptr || !GetItemRect(item, cell)) {
        return;
    }
    // The cell's last row and column belong to it too: items touch.
    cell.right += 1;
    cell.bottom += 1;
    SUThemeDrawing::PaintRectIn(*port, cell, SUThemeDrawing::kMenuBackground);
    // Highlight and content lie one pixel lower than the cell, at the same height. With cells of
    // 23 the third one runs from 46 to 69 and this one from 47 to 70, which still fits the window
    // height of 71 that CalcGrid gives three items.
    SRect32 item1 = cell;
    item1.top += 1;
    item1.bottom += 1;
    if (highlighted) {
        SUThemeDrawing::PaintRectIn(*port, item1, SUThemeDrawing::kMenuSelection);
    }
    DrawItemContent(item, item1, highlighted ? SUThemeDrawing::kMenuSelectedText : SUThemeDrawing::kMenuText);
}

void SUMenuPopup::DrawLabel(std::int32_t item, const SRect32& cell, std::int32_t indent, const RGBColor& textColor)
{
    IDrawPort* port = UDrawPort::Current();
    // The range is checked before the cast below, which would turn a negative item into a huge
    // index.
    if (port == nullptr || item < 0 || item >= std::int32_t(mLabels.size())) {
        return;
    }
    const STextStyle style = MenuItemStyle();
    const std::int32_t textHeight = TextHeight(style);
    // A text 17 high in a cell 23 high starts 3 below the cell's top.
    const std::int32_t top = cell.top + (cell.Height() - textHeight) / 2;
    port->DrawTextBox(mLabels[std::size_t(item)], SRect32{top, cell.left + indent, top + textHeight, cell.right}, style,
                      textColor, EJustification::Left);
}
