/*
 * Shows a single colour that can change in two ways: by the user's choice in CColorPicker or by a
 * message from another colour control. Both go through SetColor, which repaints, but only the
 * user's choice is broadcast. Controls that listen to one another therefore do not echo a message
 * endlessly.
 */
#include "ui/toolkit/controls/CColorChooserControl.h"

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/IDrawPort.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"

CColorChooserControl::CColorChooserControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo)
    : LControl(paneInfo, controlInfo)
{
}

void CColorChooserControl::SetColor(const RGBColor* color)
{
    // For null, mColor keeps its old value, so the picker next opens on the last real colour.
    mHasColor = color != nullptr;
    if (color != nullptr) {
        mColor = *color;
    }
    Refresh();
}

void CColorChooserControl::ListenToMessage(MessageT message, void* ioParam)
{
    if (message == msg_ColorChosen) {
        SetColor(static_cast<const RGBColor*>(ioParam));
    }
}

void CColorChooserControl::HotSpotResult(std::int16_t hotSpot)
{
    CColorPicker picker(mColor);
    if (!picker.IsChosen()) {
        return;
    }
    // The broadcast carries a pointer to this local, so a listener must copy the colour during the
    // call.
    RGBColor color = picker.GetColor();
    SetColor(&color);
    BroadcastMessage(msg_ColorChosen, &color);
    if ((GetTrackingModifiers() & optionKey) != 0) {
        BroadcastValueMessage();
    }
}

void CColorChooserControl::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    if (mHasColor) {
        SUThemeDrawing::PaintRectIn(*port, frame, mColor);
    } else {
        CColorSwatch::PaintNoColor(*port, frame, 1, true);
    }
    CColorSwatch::FrameRectIn(*port, frame, CColorSwatch::kFrameGrey);
}
