#pragma once

#include "platform/framework/DrawTypes.h"
#include "ui/toolkit/toolbar/SUPopupWindow.h"

#include <string>
#include <vector>

// A pop-up of one column of menu items, drawn in the menu look: the line-width and the
// rotation pop-ups of the toolbar. Subclasses draw what an item shows (DrawItemContent).
class SUMenuPopup : public SUPopupWindow
{
public:
    // Labels are Mac Roman; extraWidth is added to the measured menu width (room for an
    // icon); cellWidth is the width of the pop-up.
    SUMenuPopup(std::vector<std::string> labels, std::int32_t extraWidth, std::int32_t cellWidth);

    void CalcGrid(const SPoint32& topLeft) override;
    void DrawAll() override;
    void DrawItem(std::int32_t item, bool highlighted) override;

    const std::vector<std::string>& GetLabels() const { return mLabels; }
    std::int32_t GetItemHeight() const { return mItemHeight; }
    // The measured menu: the sum of the items' heights, and the widest item.
    SDimension32 GetMenuSize() const { return mMenuSize; }

    // The font menu items draw in.
    static STextStyle MenuItemStyle();
    // The room a plain menu item takes beyond its text.
    static constexpr std::int32_t kItemExtraHeight = 4;
    static constexpr std::int32_t kItemExtraWidth = 38;

protected:
    // Draws the item's sample and label into its cell (window coordinates); textColor
    // follows the selection.
    virtual void DrawItemContent(std::int32_t item, const SRect32& cell, const RGBColor& textColor) = 0;
    // Draws the label from indent pixels right of the cell's left edge, vertically centred.
    void DrawLabel(std::int32_t item, const SRect32& cell, std::int32_t indent, const RGBColor& textColor);
    std::int32_t LastItem() const override { return std::int32_t(mLabels.size()) - 1; }

private:
    std::vector<std::string> mLabels;
    std::int32_t mCellWidthSetting;
    std::int32_t mItemHeight = 0;
    SDimension32 mMenuSize{};
};

// "%d" in a label text replaced by the number: the first occurrence only, and nothing
// else in the text read as a format, so that a translation cannot break it.
std::string SUFormatNumberLabel(const std::string& text, std::int32_t number);
