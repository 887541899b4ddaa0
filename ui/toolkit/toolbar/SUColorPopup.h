#pragma once

#include "ui/toolkit/toolbar/SUPopupWindow.h"

#include <vector>

// The colour pop-up of the toolbar's colour button: a grid of the colours of a colour table
// and one no-colour cell after them (item n for n colours).
class SUColorPopup : public SUPopupWindow
{
public:
    // The table is borrowed; a null table makes the pop-up fail (-1).
    explicit SUColorPopup(const std::vector<RGBColor>* colorTable);

    void CalcGrid(const SPoint32& topLeft) override;
    void DrawAll() override;
    void DrawItem(std::int32_t item, bool highlighted) override;

    // Columns for a table of n colours.
    static std::int32_t ColumnsFor(std::int32_t colorCount);

    // Runs a colour pop-up whose top-left corner lies at topLeft (global) with the current
    // item highlighted: the chosen item (n for no colour), or -1. See SUPopupWindow::DoPopup.
    static std::int32_t DoColorPopup(const SPoint32& topLeft, const std::vector<RGBColor>* colorTable,
                                     std::int32_t currentItem, bool* outChosen = nullptr);

protected:
    // The no-colour cell follows the colours.
    std::int32_t LastItem() const override { return mItemCount; }

private:
    const std::vector<RGBColor>* mColorTable;
};
