/*
 * Draws a short text inside a filled and framed rounded box. DrawSelf paints the box first and
 * then the text over it, with the font, colour and justification of the text traits where these
 * are found and defaults where they are not.
 */
#include "editor/dialogs/Align/CTextRoundRect.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"

#include <optional>

namespace
{
constexpr RGBColor kGroupFill{0xEEEE, 0xEEEE, 0xEEEE};
constexpr RGBColor kGroupEdge{0xAAAA, 0xAAAA, 0xAAAA};
constexpr SDimension32 kCorner{8, 8};

// Every value other than centre and flush right counts as left.
EJustification JustificationOf(std::int16_t justification)
{
    switch (justification) {
    case teCenter:
        return EJustification::Center;
    case teFlushRight:
        return EJustification::Right;
    default:
        return EJustification::Left;
    }
}
} // namespace

CTextRoundRect::CTextRoundRect(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
}

// The cut counts bytes, which are characters here because Mac Roman uses one byte for each.
CTextRoundRect::CTextRoundRect(const SPaneInfo& paneInfo, const std::string& text, std::int16_t textTraitsID)
    : LPane(paneInfo), mTextTraitsID(textTraitsID), mText(text.substr(0, kMaxTextLength))
{
}

void CTextRoundRect::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<CTextRoundRect>(object.paneInfo);
    });
}

void CTextRoundRect::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    // The rounded fill does not reach the four corners, so the whole rectangle is erased first.
    port->EraseRect(frame);
    // A secondary group box: a light fill with a soft edge.
    port->RGBForeColor(kGroupFill);
    port->PaintRoundRect(frame, kCorner);
    port->RGBForeColor(kGroupEdge);
    port->FrameRoundRect(frame, kCorner);

    STextStyle style;
    RGBColor color{0, 0, 0};
    EJustification justification = EJustification::Center;
    // Without traits the text is black and centred. Traits with an empty font name or a size of 0
    // or less keep the default family or size, but their face, colour and justification apply in
    // any case.
    if (std::optional<STextTraitsResource> traits = UReanimator::GetTextTraits(mTextTraitsID)) {
        if (!traits->fontName.empty()) {
            style.family = traits->fontName;
        }
        if (traits->size > 0) {
            style.size = traits->size;
        }
        style.face = traits->style;
        color = traits->color;
        justification = JustificationOf(traits->justification);
    }
    port->DrawTextBox(mText, frame, style, color, justification);
}

void CTextRoundRect::ActivateSelf()
{
    Refresh();
}

void CTextRoundRect::DeactivateSelf()
{
    Refresh();
}
