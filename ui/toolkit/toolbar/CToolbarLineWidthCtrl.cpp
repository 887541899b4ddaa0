/*
 * Shows a line width as a bar and lets a held press choose another from mWidths. The inherited
 * HotSpotAction detects the hold and calls OpenHoldPopup, replaced here to offer widths instead of
 * colours. A choice is stored first and then announced by the value message alone, without a
 * colour message.
 */
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/toolbar/CLineWidthPopupWin.h"

CToolbarLineWidthCtrl::CToolbarLineWidthCtrl(const SPaneInfo& paneInfo, MessageT valueMessage,
                                             std::int32_t iconSizeCode, std::int16_t stringListID,
                                             std::int16_t itemNumber)
    : CToolbarColorCtrl(paneInfo, valueMessage, iconSizeCode, stringListID, itemNumber)
{
}

void CToolbarLineWidthCtrl::SetCurrentWidth(std::int32_t width)
{
    mCurrentWidth = width;
    Refresh();
}

std::int32_t CToolbarLineWidthCtrl::CurrentItem() const
{
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping.
    // Width 6 gives item 4; a width of 5 is not listed and gives 0.
    for (std::size_t i = mWidths.size(); i-- > 0;) {
        if (mWidths[i] == mCurrentWidth) {
            return std::int32_t(i);
        }
    }
    return 0;
}

void CToolbarLineWidthCtrl::OpenHoldPopup()
{
    RunHoldPopup([this]() -> std::function<void()> {
        CLineWidthPopupWin popup(mWidths);
        bool chosen = false;
        std::int32_t item = popup.DoPopup(GlobalBottomLeft(), CurrentItem(), &chosen);
        if (!chosen || item < 0 || item >= std::int32_t(mWidths.size())) {
            return {};
        }
        return [this, item] {
            // The width must be set before the message, because the owner reads it in response.
            SetCurrentWidth(mWidths[std::size_t(item)]);
            BroadcastValueMessage();
        };
    });
}

void CToolbarLineWidthCtrl::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    const std::int32_t width = mCurrentWidth;
    // Centres the bar in the height: a frame from 0 to 30 and width 10 give top 10, so the bar
    // covers 10 to 20.
    const std::int32_t top = (frame.top + frame.bottom - width) / 2;
    {
        StColorPenState saved(*port);
        port->PenNormal();
        port->RGBForeColor(RGBColor{0, 0, 0});
        port->PenSize(width, width);
        // The pen hangs right of its line: the bar ends 5 pixels inside the right edge.
        port->MoveTo(frame.left + 5, top);
        // With a frame from 0 to 40 and width 6, the pen goes from 5 to 29 and its own 6 pixels
        // carry the bar to 35.
        port->LineTo(frame.right - 5 - width, top);
    }
    if (!IsUsable()) {
        CColorSwatch::WashOut(*port, SRect32{top, frame.left + 5, top + width, frame.right - 5},
                              RGBColor{0xBBBB, 0xBBBB, 0xBBBB});
    }
}
