#pragma once

#include "platform/framework/LControl.h"
#include "platform/framework/LListener.h"

// A colour well: shows one colour (or no colour) and runs the colour picker when clicked;
// a chosen colour is shown and told with msg_ColorChosen (an Option-click also tells the
// value message). Follows msg_ColorChosen of the colour controls it listens to.
class CColorChooserControl : public LControl, public LListener
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("CoCh");

    CColorChooserControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo);

    // A colour, or no colour for null.
    void SetColor(const RGBColor* color);
    bool HasColor() const { return mHasColor; }
    const RGBColor& GetColor() const { return mColor; }

    void ListenToMessage(MessageT message, void* ioParam) override;

protected:
    void DrawSelf() override;
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    RGBColor mColor{0, 0, 0};
    bool mHasColor = true;
};
