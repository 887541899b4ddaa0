#include "ui/toolkit/drawing/LCaption.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"

LCaption::LCaption(const SPaneInfo& paneInfo, const std::string& macRomanText, std::int16_t textTraitsID)
    : LPane(paneInfo), mText(macRomanText)
{
    if (const auto traits = UReanimator::GetTextTraits(textTraitsID)) {
        if (!traits->fontName.empty()) {
            mStyle.family = traits->fontName;
        }
        if (traits->size > 0) {
            mStyle.size = traits->size;
        }
        mStyle.face = traits->style;
        mColor = traits->color;
        if (traits->justification == teFlushRight) {
            mJustification = EJustification::Right;
        } else if (traits->justification == teCenter) {
            mJustification = EJustification::Center;
        }
    }
}

LCaption::~LCaption() = default;

void LCaption::SetDescriptor(const std::string& text)
{
    mText = text;
    Refresh();
}

void LCaption::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    port->DrawTextBox(mText, frame, mStyle, mColor, mJustification);
}

void LCaption::RegisterClass()
{
    URegistrar::RegisterPaneClass(kClassID, {{"text", EAttributeType::Text}, {"traits", EAttributeType::TextTraitsRef}},
                                  [](const SResourceObject& object, const SCreateContext&) -> std::unique_ptr<LPane> {
                                      return std::make_unique<LCaption>(object.paneInfo, object.Text("text"),
                                                                        std::int16_t(object.Number("traits")));
                                  });
}
