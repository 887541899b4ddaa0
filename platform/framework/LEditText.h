#pragma once

#include "platform/framework/LTextEntryPane.h"
#include "platform/framework/UKeyFilters.h"

#include <cstdint>
#include <string>

struct SEditTextInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string text{}; // Mac Roman
    std::int16_t textTraitsID = 0;
    std::int32_t maxChars = 255; // Mac Roman characters (bytes)
    bool hasBox = true;
    bool passwordField = false;
    EKeyFilterKind keyFilter = EKeyFilterKind::PrintingChar;
    FourCharCode impID = imp_EditText;
};

// A one-line edit field ('etxt') and a member of the chain of command: it takes the keys
// while it is the target (Tab moves between the fields of a tab group). Every key goes
// through its key filter; input that would make the text longer than its limit is refused
// with a beep, as is a character Mac Roman cannot hold (the window system refuses those
// before they come here). A change made by the user broadcasts the value message with the
// field as parameter.
//
// The text is Mac Roman; the limit counts Mac Roman characters, one byte each. The value
// of an edit field is its text read as a decimal integer (0 when it holds none).
class LEditText : public LTextEntryPane
{
public:
    LEditText(const SPaneInfo& paneInfo, const SEditTextInfo& info, LCommander* superCommander = nullptr);
    ~LEditText() override;

    // Sets the text (cut to the limit) without broadcasting.
    void SetText(const std::string& macRomanText);
    std::string GetText() const { return GetDescriptor(); }
    void SetDescriptor(const std::string& macRomanText) override;
    std::int32_t GetValue() const override;
    void SetValue(std::int32_t value) override;

    std::int32_t GetMaxChars() const { return mMaxChars; }
    void SetMaxChars(std::int32_t maxChars);

    // The key filter: one of the class library's, or any function.
    void SetKeyFilter(TKeyFilter filter) { mKeyFilter = std::move(filter); }
    void SetKeyFilter(EKeyFilterKind kind);

    // Whether the key filter takes the character (Mac Roman) as typed input: text that reaches
    // the field other than by typing keeps to what typing can put there.
    bool TakesCharacter(std::uint8_t character) const;

    // Whether text would not fit: the text less the selection plus the insertion.
    bool TooManyCharacters(std::int32_t insertLength) const { return WouldExceed(insertLength, mMaxChars); }

    bool HandleKeyPress(const EventRecord& keyEvent) override;
    bool ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;

private:
    std::int32_t mMaxChars;
    TKeyFilter mKeyFilter;
};
