/*
 * Lays out a table of colours plus one no-colour swatch as a grid, and turns clicks into
 * msg_ColorChosen broadcasts. CalcLayout derives the grid from the frame and the table size;
 * GetSwatchRect places one item in it, and both drawing and hit testing use that result, so what
 * is seen and what is clicked agree. Nothing is cached, so a new table or frame size takes effect
 * at the next call.
 */
#include "ui/toolkit/controls/CColorPaletteControl.h"

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/URect32.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"

namespace
{
// Room between the swatches and before the first.
constexpr std::int32_t kGap = 5;
} // namespace

CColorPaletteControl::CColorPaletteControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo)
    : LControl(paneInfo, controlInfo)
{
}

void CColorPaletteControl::SetColorTable(std::vector<RGBColor> table)
{
    mColorTable = std::move(table);
    Refresh();
}

CColorPaletteControl::SLayout CColorPaletteControl::CalcLayout() const
{
    SLayout layout;
    const std::int32_t n = GetColorCount();
    // An empty table returns the all-zero layout, which avoids the divisions below and makes
    // GetSwatchRect fail.
    if (n <= 0) {
        return layout;
    }
    const SDimension32 size = GetFrameSize();
    // Passing 6 twice gives six columns for 17 to 24 colours. With 20 colours that makes (20 + 6)
    // / 6 = 4 rows, enough for the 21 swatches.
    layout.columns = CColorSwatch::GridColumns(n, 6, 6);
    layout.rows = CColorSwatch::GridRows(n, layout.columns);
    layout.cellWidth = size.width / layout.columns;
    layout.cellHeight = size.height / layout.rows;
    return layout;
}

bool CColorPaletteControl::GetSwatchRect(std::int32_t item, SRect32& outRect) const
{
    const SLayout layout = CalcLayout();
    // An item equal to the colour count is valid: it is the no-colour swatch. Testing the columns
    // here also protects the remainder and division below from zero.
    if (layout.columns <= 0 || item < 0 || item > GetColorCount()) {
        return false;
    }
    SRect32 frame;
    CalcLocalFrameRect(frame);
    // Each swatch keeps a gap before it, so the last column ends at the frame's edge.
    outRect.left = frame.left + item % layout.columns * layout.cellWidth + kGap;
    // With 16 colours in a 160 by 60 frame at the origin there are 8 columns and 3 rows of 20 by
    // 20 cells. Item 9 falls in column 1, row 1, and spans 25 to 40 both ways.
    outRect.top = frame.top + item / layout.columns * layout.cellHeight + kGap;
    outRect.right = outRect.left + layout.cellWidth - kGap;
    outRect.bottom = outRect.top + layout.cellHeight - kGap;
    return true;
}

std::int16_t CColorPaletteControl::FindHotSpot(const SPoint32& localPoint) const
{
    // The bound is inclusive to reach the no-colour swatch. A point in a gap between swatches
    // matches nothing and gives 0.
    for (std::int32_t item = 0; item <= GetColorCount() && GetColorCount() > 0; ++item) {
        SRect32 swatch;
        if (GetSwatchRect(item, swatch) && URect32::ContainsPoint(swatch, localPoint.h, localPoint.v)) {
            return std::int16_t(item + 1);
        }
    }
    return 0;
}

bool CColorPaletteControl::PointInHotSpot(const SPoint32& localPoint, std::int16_t hotSpot) const
{
    // Without the first test, hot spot 0 would match every point that misses the swatches.
    return hotSpot > 0 && FindHotSpot(localPoint) == hotSpot;
}

void CColorPaletteControl::HotSpotResult(std::int16_t hotSpot)
{
    const std::int32_t item = hotSpot - 1;
    if (item < 0 || item > GetColorCount() || GetColorCount() == 0) {
        return;
    }
    if (item < GetColorCount()) {
        // Copied to a local, so listeners get a pointer that stays valid during the broadcast even
        // if one of them replaces the table.
        RGBColor color = mColorTable[std::size_t(item)];
        BroadcastMessage(msg_ColorChosen, &color);
    } else {
        BroadcastMessage(msg_ColorChosen, nullptr);
    }
    if ((GetTrackingModifiers() & optionKey) != 0) {
        BroadcastValueMessage();
    }
}

void CColorPaletteControl::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame) || GetColorCount() == 0) {
        return;
    }
    SUThemeDrawing::PaintRectIn(*port, frame, SUThemeDrawing::kDialogBackground);
    // Runs one past the last colour; that final item has no table entry and must take the
    // no-colour branch.
    for (std::int32_t item = 0; item <= GetColorCount(); ++item) {
        SRect32 swatch;
        if (!GetSwatchRect(item, swatch)) {
            continue;
        }
        if (item < GetColorCount()) {
            SUThemeDrawing::PaintRectIn(*port, swatch, mColorTable[std::size_t(item)]);
        } else {
            CColorSwatch::PaintNoColor(*port, swatch, 1, true);
        }
        CColorSwatch::FrameRectIn(*port, swatch, CColorSwatch::kFrameGrey);
    }
}
