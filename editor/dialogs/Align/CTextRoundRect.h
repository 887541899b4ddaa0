#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <string>

// A short text in a lightly framed, rounded box ('TxRR'): the row number of a row of the
// individual-alignment dialog.
class CTextRoundRect : public LPane
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("TxRR");
    static constexpr std::size_t kMaxTextLength = 255;

    // From a layout: no text traits, the text "-".
    explicit CTextRoundRect(const SPaneInfo& paneInfo);
    // The text in Mac Roman, cut to 255 characters.
    CTextRoundRect(const SPaneInfo& paneInfo, const std::string& text, std::int16_t textTraitsID);

    static void RegisterClass();

    const std::string& GetText() const { return mText; }
    std::int16_t GetTextTraitsID() const { return mTextTraitsID; }

protected:
    void DrawSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

private:
    std::int16_t mTextTraitsID = 0;
    std::string mText = "-";
};
