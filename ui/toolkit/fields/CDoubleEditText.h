#pragma once

#include "platform/framework/LEditText.h"

#include <cstdint>
#include <string>

// A field that holds a decimal number with a fixed number of decimals ('DblT'). Its keys are
// the digits, ".", "," (a decimal comma is read as a point) and "-"; any other character is
// refused with a beep. Numbers are written and read in the C locale whatever the user's, so
// "2.500" stays "2.500" under a German locale.
//
// Text that reaches the field other than by typing (pasted, dropped) is checked whole: only
// a number of the field's own form, finite ("-12.5", "3,25"), is taken; anything else ("nan",
// "1e999", "1.5.2") is refused with a beep and the field keeps its text.
class CDoubleEditText : public LEditText
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("DblT");

    CDoubleEditText(const SPaneInfo& paneInfo, const SEditTextInfo& info, LCommander* superCommander = nullptr);

    // Lets layouts name the class, with the settings of an edit field (text, message,
    // traits, maxchars, box, imp); its key filter is always its own.
    static void RegisterClass();

    std::int32_t GetDecimals() const { return mDecimals; }

    // Shows the value with the field's number of decimals ("%.3f", at most 31 characters).
    void SetDoubleValue(double value);
    // The text SetDoubleValue shows for the value.
    std::string TextOf(double value) const;
    // The number the text holds, read to the field's number of decimals (1.23456 reads as
    // 1.234: cut, not rounded); 0 when it holds none. A text with a "-" after its first
    // character or a second decimal point is rewritten from the number read, telling no
    // listener.
    double GetDoubleValue();

    // Whether the text is a number of the field's form: an optional "-", digits with at most
    // one decimal point or comma, finite as a double. Empty and unfinished texts ("-", "3.")
    // pass, as they may be on the way to a number.
    static bool IsNumberText(const std::string& text);
    // The key filter: digits, ".", "," and "-" are input; other characters are refused.
    static EKeyStatus NumberField(const EventRecord& keyEvent);

    void SetDescriptor(const std::string& macRomanText) override;
    bool HandleKeyPress(const EventRecord& keyEvent) override;

protected:
    void UserChangedText() override;

private:
    std::int32_t mDecimals = 3;
    // The text before the last change that did not come from typing, to go back to.
    std::string mAcceptedText;
    bool mTyping = false;
};
