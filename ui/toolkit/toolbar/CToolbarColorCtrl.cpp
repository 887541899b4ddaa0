/*
 * Keeps a current colour, or none, and lets the user apply or change it from the toolbar.
 * TrackHotSpot sends an Option press to the picker and other presses to the base class's tracking,
 * where HotSpotAction watches for a hold and HotSpotResult handles the finished click. Each of
 * these routes reports through BroadcastColor, whereas SetColor changes the state silently.
 */
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/UReanimator.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"
#include "ui/toolkit/toolbar/SUColorPopup.h"

// Index -1 means no icon, since DrawSelf paints a swatch instead; the button is not a toggle.
CToolbarColorCtrl::CToolbarColorCtrl(const SPaneInfo& paneInfo, MessageT valueMessage, std::int32_t iconSizeCode,
                                     std::int16_t stringListID, std::int16_t itemNumber)
    : CToolbarControl(paneInfo, valueMessage, false, -1, iconSizeCode, stringListID, itemNumber)
{
}

void CToolbarColorCtrl::AssignCTabResID(std::int32_t tableID)
{
    std::optional<SColorTableResource> table = UReanimator::GetColorTable(tableID);
    CErr::CheckNull(table ? &*table : nullptr, __PRETTY_FUNCTION__, "No color table");
    if (table) {
        SetColorTable(table->colors);
    }
}

void CToolbarColorCtrl::SetColorTable(std::vector<RGBColor> table)
{
    mColorTable = std::move(table);
}

// With null, mColor keeps its old value, so the picker still opens on the last real colour. The
// index is reset on each call, so a caller that knows the item must set it afterwards.
void CToolbarColorCtrl::SetColor(const RGBColor* color)
{
    mHasColor = color != nullptr;
    if (color != nullptr) {
        mColor = *color;
    }
    mCurrentIndex = 0;
    Refresh();
}

// Takes over the colour without broadcasting it again, so two controls that listen to each other
// do not send it back and forth.
void CToolbarColorCtrl::ListenToMessage(MessageT message, void* ioParam)
{
    if (message == msg_ColorChosen) {
        SetColor(static_cast<const RGBColor*>(ioParam));
    }
}

void CToolbarColorCtrl::TrackHotSpot(std::int16_t hotSpot, const SPoint32& localPoint, std::uint16_t modifiers)
{
    if ((modifiers & optionKey) == 0) {
        CToolbarControl::TrackHotSpot(hotSpot, localPoint, modifiers);
        return;
    }
    if (!IsVisible() || !IsActive()) {
        return;
    }
    // The click shows before the picker covers the window.
    SetPressed(true);
    // SetPressed only asks for a redraw; each look has to be drawn at once, or the press and
    // release would merge into nothing visible.
    UpdateNow();
    SetPressed(false);
    UpdateNow();
    ChooseColorWithPicker();
}

void CToolbarColorCtrl::ChooseColorWithPicker()
{
    CColorPicker picker(mColor);
    if (!picker.IsChosen()) {
        return;
    }
    mColor = picker.GetColor();
    mHasColor = true;
    BroadcastColor();
    Refresh();
}

void CToolbarColorCtrl::BroadcastColor()
{
    // Listeners get the address of a local copy: they cannot alter mColor through it, and must
    // copy the colour before they return.
    RGBColor color = mColor;
    BroadcastMessage(msg_ColorChosen, mHasColor ? &color : nullptr);
    BroadcastValueMessage();
}

void CToolbarColorCtrl::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    CToolbarControl::HotSpotAction(hotSpot, currInside, prevInside);
    if (HeldLong(currInside)) {
        OpenHoldPopup();
    }
}

void CToolbarColorCtrl::OpenHoldPopup()
{
    RunHoldPopup([this]() -> std::function<void()> {
        SPoint32 corner = GlobalBottomLeft();
        bool chosen = false;
        std::int32_t item =
            SUColorPopup::DoColorPopup(SPoint32{corner.h - 1, corner.v - 1}, &mColorTable, mCurrentIndex, &chosen);
        if (!chosen || item < 0) {
            return {}; // released outside: nothing changes, nothing is told
        }
        return [this, item] {
            if (item >= std::int32_t(mColorTable.size())) {
                SetColor(nullptr);
            } else {
                SetColor(&mColorTable[std::size_t(item)]);
                // Must follow SetColor, which has just put the index back to 0.
                mCurrentIndex = item;
            }
            BroadcastColor();
        };
    });
}

void CToolbarColorCtrl::HotSpotResult(std::int16_t hotSpot)
{
    BroadcastColor();
}

void CToolbarColorCtrl::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    // The swatch lies 6 pixels inside the frame: a 32 by 32 button shows a 20 by 20 swatch.
    const SRect32 swatch{frame.top + 6, frame.left + 6, frame.bottom - 6, frame.right - 6};
    if (mHasColor) {
        StColorPenState saved(*port);
        port->PenNormal();
        port->RGBForeColor(mColor);
        port->PaintRoundRect(swatch, SDimension32{4, 4});
    } else {
        CColorSwatch::PaintNoColor(*port, swatch, 2, false);
    }
    SUThemeDrawing::DrawBevelFrame(*port, frame, IsPressed());
    // Comes last so that the wash covers both the swatch and the bevel.
    if (!IsUsable()) {
        CColorSwatch::WashOut(*port, frame, RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
    }
}
