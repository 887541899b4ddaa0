/*
 * Keeps a one-line field's text within its limit and turns keys and commands into edits. Text set
 * by the program passes through SetDescriptor, which cuts it to the limit. A typed key is judged
 * by the key filter in HandleKeyPress, then goes to the control implementation's TypeKey, and
 * UserChangedText follows only when that answers true. The number is not stored apart from the
 * text: GetValue parses it at each call.
 */
#include "platform/framework/LEditText.h"

#include "platform/framework/IWindowSystem.h"

#include <charconv>

namespace
{
// Keeps the first maxChars bytes, so a limit of 3 turns "12345" into "123"; a negative limit gives
// an empty string.
std::string Cut(const std::string& text, std::int32_t maxChars)
{
    return std::int32_t(text.size()) > maxChars ? text.substr(0, std::size_t(std::max(0, maxChars))) : text;
}
} // namespace

// The text is cut with info.maxChars because the base is built before mMaxChars is set.
LEditText::LEditText(const SPaneInfo& paneInfo, const SEditTextInfo& info, LCommander* superCommander)
    : LTextEntryPane(paneInfo, SControlInfo{info.valueMessage, 0, 0, 0}, info.impID, Cut(info.text, info.maxChars),
                     info.textTraitsID, superCommander),
      mMaxChars(info.maxChars)
{
    SetKeyFilter(info.keyFilter);
}

LEditText::~LEditText() = default;

void LEditText::SetText(const std::string& macRomanText)
{
    SetDescriptor(macRomanText);
}

void LEditText::SetDescriptor(const std::string& macRomanText)
{
    LControlPane::SetDescriptor(Cut(macRomanText, mMaxChars));
}

std::int32_t LEditText::GetValue() const
{
    std::string text = GetDescriptor();
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return 0;
    }
    // from_chars accepts a minus but no plus, so the plus is stepped over here.
    if (text[start] == '+') {
        ++start;
    }
    std::int32_t value = 0;
    // Parsing stops at the first non-digit: "12ab" gives 12. With no digits, or a number beyond 32
    // bits, value keeps its 0.
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

void LEditText::SetValue(std::int32_t value)
{
    SetDescriptor(std::to_string(value));
}

void LEditText::SetMaxChars(std::int32_t maxChars)
{
    // The limit must be stored first: setting the same text again then cuts it to the new limit.
    mMaxChars = maxChars;
    SetDescriptor(GetDescriptor());
    // The implementation learns the limit with the text, also when the text stays.
    GetControlImp().DescriptorChanged();
}

void LEditText::SetKeyFilter(EKeyFilterKind kind)
{
    switch (kind) {
    case EKeyFilterKind::PrintingChar:
        mKeyFilter = &UKeyFilters::PrintingCharField;
        break;
    case EKeyFilterKind::Integer:
        mKeyFilter = &UKeyFilters::IntegerField;
        break;
    case EKeyFilterKind::NegativeInteger:
        mKeyFilter = &UKeyFilters::NegativeIntegerField;
        break;
    case EKeyFilterKind::AlphaNumeric:
        mKeyFilter = &UKeyFilters::AlphaNumericField;
        break;
    }
}

bool LEditText::TakesCharacter(std::uint8_t character) const
{
    const EventRecord key = MakeKeyEvent(0, character, 0, 0);
    return (mKeyFilter ? mKeyFilter(key) : UKeyFilters::PrintingCharField(key)) == EKeyStatus::Input;
}

bool LEditText::HandleKeyPress(const EventRecord& keyEvent)
{
    EKeyStatus status = mKeyFilter ? mKeyFilter(keyEvent) : UKeyFilters::PrintingCharField(keyEvent);
    switch (status) {
    case EKeyStatus::Input:
        // A selection makes room: with a limit of 5, five characters and two of them selected, 5 -
        // 2 + 1 = 4 still fits.
        if (!IsEnabled() || TooManyCharacters(1)) {
            WindowSystem::Get().Beep();
            return true;
        }
        // Edit keys enter below the limit test, so a full field can still be edited.
        [[fallthrough]];
    case EKeyStatus::Edit:
        if (GetControlImp().TypeKey(keyEvent)) {
            UserChangedText();
        }
        return true;
    case EKeyStatus::Reject:
        WindowSystem::Get().Beep();
        return true;
    case EKeyStatus::PassUp:
        break;
    }
    return LCommander::HandleKeyPress(keyEvent);
}

bool LEditText::ObeyCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case msg_TabSelect:
        if (!IsEnabled() || !IsVisible()) {
            return false;
        }
        SelectAll();
        return true;
    case cmd_SelectAll:
        SelectAll();
        return true;
    case cmd_Clear: {
        std::int32_t start = 0;
        std::int32_t end = 0;
        GetSelection(start, end);
        // Deletes by a simulated forward delete key. Without the start < end test, a bare caret
        // would lose the character after it.
        if (start < end && GetControlImp().TypeKey(MakeKeyEvent(vkey_FwdDelete, char_FwdDelete, 0, 0))) {
            UserChangedText();
        }
        return true;
    }
    default:
        return LCommander::ObeyCommand(command, ioParam);
    }
}

void LEditText::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                  std::string& outName)
{
    switch (command) {
    case cmd_SelectAll:
        outEnabled = IsEnabled() && !GetDescriptor().empty();
        return;
    case cmd_Clear: {
        std::int32_t start = 0;
        std::int32_t end = 0;
        GetSelection(start, end);
        outEnabled = IsEnabled() && start < end;
        return;
    }
    default:
        LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}
