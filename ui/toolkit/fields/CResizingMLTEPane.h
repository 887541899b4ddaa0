#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/LMLTEPane.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class LListener;

// A multi-line text field for short notes that limits its text to a number of (Mac Roman)
// characters and grows or shrinks to fit the text as the user types; lines break only where
// the user breaks them. Tells its pane id as value message after each change it keeps.
class CResizingMLTEPane : public LMLTEPane
{
public:
    CResizingMLTEPane(const SPaneInfo& paneInfo, LCommander* superCommander, const SMLTEPaneInfo& textInfo,
                      std::int32_t maxLength, LListener* listener);

    // Cuts a text longer than the limit to its first maxLength characters, with a beep;
    // true when it did.
    bool LimitTextLength();
    // Sizes the frame to the text: the widest line plus the width of "XX" and 10 pixels,
    // the tallest line times the number of lines plus 10 pixels.
    void AdjustFrameToText();
    // The font of the whole text, in place of the text traits' (the frame is not adjusted).
    void SetTextStyle(const STextStyle& style);
    // The text in buffer, at most size - 1 characters, terminated; nothing for size 0.
    void GetTextAsCString(char* buffer, std::size_t size) const;

    std::int32_t GetMaxLength() const { return mMaxLength; }

protected:
    void UserChangedText() override;

private:
    STextStyle TextStyle() const;

    std::int32_t mMaxLength;
    std::optional<STextStyle> mStyle;
};
