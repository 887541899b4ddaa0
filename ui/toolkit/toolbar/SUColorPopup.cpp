/*
 * Lays out and draws a pop-up grid of colours with one extra cell for no colour. DoColorPopup runs
 * it and returns the chosen item, which may equal the table's size for that last cell. CalcGrid
 * fixes the counts, cell size and window rectangle that the drawing methods rely on.
 */
#include "ui/toolkit/toolbar/SUColorPopup.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/LException.h"
#include "platform/framework/StColorPenState.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"

namespace
{
constexpr std::int32_t kSmallTableCell = 14; // pixels, up to 36 colours
constexpr std::int32_t kLargeTableCell = 12;
constexpr std::int32_t kCellOrigin = 2;
constexpr std::int32_t kLeftOffset = 3; // of the window from the reference point
} // namespace

// Only the pointer is kept, so the table must outlive the pop-up and stay unchanged while it is
// open.
SUColorPopup::SUColorPopup(const std::vector<RGBColor>* colorTable) : mColorTable(colorTable)
{
}

std::int32_t SUColorPopup::ColumnsFor(std::int32_t colorCount)
{
    return CColorSwatch::GridColumns(colorCount, 6, 8);
}

void SUColorPopup::CalcGrid(const SPoint32& topLeft)
{
    if (mColorTable == nullptr) {
        throw LException(err_NilPointer, "No colour table for the colour pop-up");
    }
    mItemCount = std::int32_t(mColorTable->size());
    mColumns = ColumnsFor(mItemCount);
    mRows = CColorSwatch::GridRows(mItemCount, mColumns);
    // 36 colours still get 14-pixel cells; 37 get 12-pixel ones.
    std::int32_t cell = mItemCount <= 36 ? kSmallTableCell : kLargeTableCell;
    mCellWidth = cell;
    mCellHeight = cell;
    mCellOrigin = SRect32{kCellOrigin, kCellOrigin, kCellOrigin + cell, kCellOrigin + cell};
    mWindowRect.top = topLeft.v;
    mWindowRect.left = topLeft.h + kLeftOffset;
    // The 4 extra pixels are the 2-pixel cell origin on both sides: 6 columns of 14 pixels make a
    // window 88 wide.
    mWindowRect.bottom = mWindowRect.top + mRows * mCellHeight + 4;
    mWindowRect.right = mWindowRect.left + mColumns * mCellWidth + 4;
}

void SUColorPopup::DrawAll()
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr) {
        return;
    }
    SUThemeDrawing::PaintRectIn(*port, SRect32{0, 0, mWindowRect.Height(), mWindowRect.Width()},
                                SUThemeDrawing::kDialogBackground);
    // Runs up to and including mItemCount, the index of the no-colour cell.
    for (std::int32_t item = 0; item <= mItemCount; ++item) {
        DrawItem(item, item == GetHilitedItem());
    }
}

void SUColorPopup::DrawItem(std::int32_t item, bool highlighted)
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 cell;
    if (port == nullptr || mColorTable == nullptr || !GetItemRect(item, cell)) {
        return;
    }
    // Must be tested before the table is read, since the no-colour item has no entry there.
    if (item < mItemCount) {
        SUThemeDrawing::PaintRectIn(*port, cell, (*mColorTable)[std::size_t(item)]);
    } else {
        CColorSwatch::PaintNoColor(*port, cell, 2, true);
    }
    CColorSwatch::FrameRectIn(*port, cell, CColorSwatch::kFrameGrey);
    // The highlight is drawn last, over the grey frame, and the saved pen state is restored before
    // the next cell is drawn.
    if (highlighted) {
        StColorPenState saved(*port);
        port->PenNormal();
        port->PenSize(2, 2);
        port->PenPat(SPattern::Gray());
        port->RGBForeColor(RGBColor{0, 0, 0});
        port->FrameRect(cell);
    }
}

std::int32_t SUColorPopup::DoColorPopup(const SPoint32& topLeft, const std::vector<RGBColor>* colorTable,
                                        std::int32_t currentItem, bool* outChosen)
{
    SUColorPopup popup(colorTable);
    return popup.DoPopup(topLeft, currentItem, outChosen);
}
