#include "ui/toolkit/controls/CLargeStringPane.h"

#include "platform/framework/IDrawPort.h"
#include "ui/toolkit/drawing/UTextDrawing.h"

CLargeStringPane::CLargeStringPane(const SPaneInfo& paneInfo, std::string text)
    : LPane(paneInfo), mText(std::move(text))
{
}

void CLargeStringPane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    port->EraseRect(frame);
    UTextDrawing::DrawText(mText, frame, kTextSize, UTextDrawing::GetThemeFontID(kThemeFont), port, kTextColor, false,
                           0);
}
