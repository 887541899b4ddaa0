/*
 * Paints a grey strip from top to bottom: gradient, flat band, edge line, then the engraved text.
 * DrawSelf works out the bands from the view's local frame, and later layers cover earlier ones,
 * so their order matters. SetText only stores the text and asks for a redraw.
 */
#include "ui/toolkit/toolbar/CGradientView.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "ui/toolkit/drawing/UTextDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{
// A grey with alpha laid over another grey.
double Over(double grey, double alpha, double under)
{
    return grey * alpha + under * (1.0 - alpha);
}
} // namespace

CGradientView::CGradientView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo)
{
}

RGBColor CGradientView::Grey(double grey)
{
    // Clamping keeps the value within 16 bits; 0.75 becomes 49151.
    const auto component = std::uint16_t(std::lround(std::clamp(grey, 0.0, 1.0) * 65535.0));
    return RGBColor{component, component, component};
}

void CGradientView::SetText(const std::string& text)
{
    mText = text.substr(0, std::min(text.size(), kMaxText));
    Refresh();
}

void CGradientView::DrawGradientInRect(double startGrey, double endGrey, const SRect32& rect, IDrawPort& port)
{
    if (rect.IsEmpty()) {
        return;
    }
    StColorPenState saved(port);
    port.PenNormal();
    const std::int32_t rows = rect.Height();
    for (std::int32_t row = 0; row < rows; ++row) {
        // Each row takes the grey at its middle.
        const double t = rows > 1 ? (row + 0.5) / rows : 0.0;
        port.RGBForeColor(Grey(startGrey + (endGrey - startGrey) * t));
        port.PaintRect(SRect32{rect.top + row, rect.left, rect.top + row + 1, rect.right});
    }
}

void CGradientView::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    // In a frame lower than the band, the band starts at the frame's top and the gradient
    // rectangle is empty, so DrawGradientInRect draws nothing.
    const std::int32_t lowTop = std::max(frame.top, frame.bottom - kLowBand);
    DrawGradientInRect(kTopGrey, kLowGrey, SRect32{frame.top, frame.left, lowTop, frame.right}, *port);
    {
        // The scope ends before the text is drawn, so the saved pen and colour are back by then.
        StColorPenState saved(*port);
        port->PenNormal();
        port->RGBForeColor(Grey(kLowGrey));
        port->PaintRect(SRect32{lowTop, frame.left, frame.bottom, frame.right});
        port->RGBForeColor(Grey(kEdgeGrey));
        port->PaintRect(SRect32{frame.bottom - 1, frame.left, frame.bottom, frame.right});
    }
    if (mText.empty()) {
        return;
    }
    // Engraved: a light copy one pixel left of and below the text.
    const std::int32_t fontID = UTextDrawing::FindFontID("Lucida Grande");
    const std::int32_t size = 11;
    const std::int32_t baseline = frame.bottom - 7;
    // The light copy comes first so that the dark text lies over it. Blended with the band's 0.75,
    // the greys are 0.875 for the light copy and 0.165 for the text.
    UTextDrawing::DrawTextAtPoint(mText, frame.left + 9, baseline + 1, size, fontID, port,
                                  Grey(Over(1.0, 0.5, kLowGrey)), false, frame.Width() - 10, 0);
    UTextDrawing::DrawTextAtPoint(mText, frame.left + 10, baseline, size, fontID, port, Grey(Over(0.1, 0.9, kLowGrey)),
                                  false, frame.Width() - 10, 0);
}
