#include "platform/framework/UKeyFilters.h"

EKeyStatus UKeyFilters::ClassifyKey(const EventRecord& keyEvent)
{
    if ((keyEvent.modifiers & cmdKey) != 0) {
        return EKeyStatus::PassUp;
    }
    switch (CharCodeOf(keyEvent)) {
    case char_Backspace:
    case char_FwdDelete:
    case char_LeftArrow:
    case char_RightArrow:
    case char_UpArrow:
    case char_DownArrow:
    case char_Home:
    case char_End:
        return EKeyStatus::Edit;
    default:
        break;
    }
    // Return, Enter, Tab, Escape, the page keys, the function keys and every other control
    // character belong to the commanders above the field.
    return CharCodeOf(keyEvent) < char_Space ? EKeyStatus::PassUp : EKeyStatus::Input;
}

EKeyStatus UKeyFilters::PrintingCharField(const EventRecord& keyEvent)
{
    return ClassifyKey(keyEvent);
}

EKeyStatus UKeyFilters::IntegerField(const EventRecord& keyEvent)
{
    EKeyStatus status = ClassifyKey(keyEvent);
    if (status != EKeyStatus::Input) {
        return status;
    }
    std::uint8_t character = CharCodeOf(keyEvent);
    return character >= '0' && character <= '9' ? EKeyStatus::Input : EKeyStatus::Reject;
}

EKeyStatus UKeyFilters::NegativeIntegerField(const EventRecord& keyEvent)
{
    EKeyStatus status = IntegerField(keyEvent);
    return status == EKeyStatus::Reject && CharCodeOf(keyEvent) == '-' ? EKeyStatus::Input : status;
}

EKeyStatus UKeyFilters::AlphaNumericField(const EventRecord& keyEvent)
{
    EKeyStatus status = ClassifyKey(keyEvent);
    if (status != EKeyStatus::Input) {
        return status;
    }
    std::uint8_t c = CharCodeOf(keyEvent);
    bool alphaNumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return alphaNumeric ? EKeyStatus::Input : EKeyStatus::Reject;
}
