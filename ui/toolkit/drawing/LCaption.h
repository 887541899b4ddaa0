#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/LPane.h"
#include "platform/framework/ResourceFile.h"

#include <string>

// The class library's caption ('capt'): one text drawn in the pane's frame with text traits
// (font, size, face, justification); no control behind it, so it prints as it draws.
class LCaption : public LPane
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("capt");

    // The style and justification of the text traits (the system font when there are none).
    LCaption(const SPaneInfo& paneInfo, const std::string& macRomanText, std::int16_t textTraitsID);
    ~LCaption() override;

    std::string GetDescriptor() const override { return mText; }
    void SetDescriptor(const std::string& text) override;

    const STextStyle& GetTextStyle() const { return mStyle; }
    void SetTextStyle(const STextStyle& style) { mStyle = style; }
    EJustification GetJustification() const { return mJustification; }
    const RGBColor& GetTextColor() const { return mColor; }

    // Registers 'capt' with its attributes text and traits.
    static void RegisterClass();

protected:
    void DrawSelf() override;

private:
    std::string mText;
    STextStyle mStyle;
    EJustification mJustification = EJustification::Left;
    RGBColor mColor{0, 0, 0};
};
