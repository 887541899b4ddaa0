/*
 * Keeps a decimal number as the text of an edit field and guards how that text changes. Typed keys
 * pass NumberField one by one, and HandleKeyPress marks the change as typing, so UserChangedText
 * lets unfinished text stand. A change by other means must pass IsNumberText, or the field goes
 * back to mAcceptedText. GetDoubleValue is lenient instead: it reads as much as makes sense and
 * may rewrite the text while doing so.
 */
#include "ui/toolkit/fields/CDoubleEditText.h"

#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/URegistrar.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace
{
// The longest text the field reads or writes.
constexpr std::size_t kMaxNumberChars = 31;

// Compares characters directly, so neither the locale nor a negative char value (Mac Roman above
// 127) matters.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c)
{
    return c == '.' || c == ',';
}

// The number at the start of the text (blanks, a sign, digits, a decimal point and digits),
// read in the C locale as a double; 0 when there is none. Exponents, "inf" and "nan" are no
// part of a number here.
double ReadLeadingNumber(const std::string& text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) {
        return 0.0;
    }
    // The sign is taken off here because std::from_chars accepts no "+".
    bool negative = false;
    if (text[at] == '-' || text[at] == '+') {
        negative = text[at] == '-';
        ++at;
    }
    // The end is worked out before the conversion, so std::from_chars sees digits and one point at
    // most: "1e5" reads as 1, and "nan" leaves an empty range.
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value, std::chars_format::fixed);
    // An empty range, a lone "." and a number too large for a double all end here and read as 0.
    if (ec != std::errc() || ptr == text.data() + at) {
        return 0.0;
    }
    return negative ? -value : value;
}
} // namespace

// The base class is built first, and its constructor cannot reach this class's SetDescriptor, so
// the starting text is fetched here. It is accepted without a check.
CDoubleEditText::CDoubleEditText(const SPaneInfo& paneInfo, const SEditTextInfo& info, LCommander* superCommander)
    : LEditText(paneInfo, info, superCommander), mAcceptedText(GetDescriptor())
{
    SetKeyFilter(&CDoubleEditText::NumberField);
}

EKeyStatus CDoubleEditText::NumberField(const EventRecord& keyEvent)
{
    EKeyStatus status = UKeyFilters::ClassifyKey(keyEvent);
    // Keys that are not character input keep the status the framework gave them; the test below is
    // for characters alone.
    if (status != EKeyStatus::Input) {
        return status;
    }
    // Looks at one character without its place in the text, so "1-2" or "1.2.3" can be typed;
    // GetDoubleValue sorts that out.
    char c = char(CharCodeOf(keyEvent));
    return IsDigit(c) || IsSeparator(c) || c == '-' ? EKeyStatus::Input : EKeyStatus::Reject;
}

// Copies the digits with a comma turned into a point and lets std::from_chars judge the whole:
// "-12,5" becomes "12.5" and passes. Blanks and a leading "+" fail, although ReadLeadingNumber
// would skip them. A run of digits too long for a double fails by its range error.
bool CDoubleEditText::IsNumberText(const std::string& text)
{
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    int separators = 0;
    std::string digits;
    for (std::size_t i = at; i < text.size(); ++i) {
        char c = text[i];
        if (IsSeparator(c)) {
            if (++separators > 1) {
                return false;
            }
            digits += '.';
        } else if (IsDigit(c)) {
            digits += c;
        } else {
            return false;
        }
    }
    if (std::none_of(digits.begin(), digits.end(), IsDigit)) {
        return true; // "", "-", "." and the like: nothing read yet
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return ec == std::errc() && ptr == digits.data() + digits.size();
}

void CDoubleEditText::SetDoubleValue(double value)
{
    SetText(TextOf(value));
}

std::string CDoubleEditText::TextOf(double value) const
{
    std::string text = UDisplayFormat::Format("%.*f", int(mDecimals), value);
    if (text.size() > kMaxNumberChars) {
        text.resize(kMaxNumberChars);
    }
    return text;
}

// With three decimals, "1.23456" is cut to "1.234" before it is read. "1.2.3" reads as 1.2 and,
// having two separators, is rewritten as "1.200"; "1-2" reads as 1 and becomes "1.000".
double CDoubleEditText::GetDoubleValue()
{
    std::string text = GetDescriptor().substr(0, kMaxNumberChars);
    std::size_t point = text.find('.');
    // A comma counts as the decimal sign just where the text has no point. In "1,234.5" it stays a
    // comma and ends the number, which reads as 1.
    if (point == std::string::npos) {
        point = text.find(',');
        if (point != std::string::npos) {
            text[point] = '.';
        }
    }
    if (point != std::string::npos && point + 1 + std::size_t(mDecimals) < text.size()) {
        text.resize(point + 1 + std::size_t(mDecimals));
    }
    double value = ReadLeadingNumber(text);

    bool misplacedMinus = text.size() > 1 && text.find('-', 1) != std::string::npos;
    bool secondSeparator = std::count_if(text.begin(), text.end(), IsSeparator) > 1;
    if (misplacedMinus || secondSeparator) {
        // Without this a listener could be called, and ask for the value again, in the middle of a
        // read.
        StQuietBroadcaster quiet(*this);
        SetDoubleValue(value);
    }
    return value;
}

void CDoubleEditText::SetDescriptor(const std::string& macRomanText)
{
    LEditText::SetDescriptor(macRomanText);
    // Reads the text back from the base class, so what is remembered is what the field really
    // holds. Text set by the program is accepted here unchecked.
    mAcceptedText = GetDescriptor();
}

bool CDoubleEditText::HandleKeyPress(const EventRecord& keyEvent)
{
    // Typed text was filtered key by key; a text that is not yet a number ("1-") is read as
    // far as it goes by GetDoubleValue.
    struct StTyping
    {
        // Puts back the earlier value rather than false, on every way out of the function, so a
        // nested key press does not end the outer one's typing.
        bool& flag;
        bool before;
        ~StTyping() { flag = before; }
    } typing{mTyping, std::exchange(mTyping, true)};
    return LEditText::HandleKeyPress(keyEvent);
}

void CDoubleEditText::UserChangedText()
{
    if (!mTyping && !IsNumberText(GetDescriptor())) {
        WindowSystem::Get().Beep();
        // A copy, because SetDescriptor assigns mAcceptedText and the text being set must not be
        // that same string.
        std::string previous = mAcceptedText;
        SetText(previous);
        return;
    }
    // Unfinished typed text is remembered too, so a refused paste after typing "1-" brings "1-"
    // back. On a refusal the base class is not told of a change.
    mAcceptedText = GetDescriptor();
    LEditText::UserChangedText();
}

void CDoubleEditText::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID,
                                  {{"text", EAttributeType::Text},
                                   {"message"},
                                   {"traits", EAttributeType::TextTraitsRef},
                                   {"maxchars", EAttributeType::Integer, 0, 32767},
                                   {"box", EAttributeType::Boolean},
                                   {"imp", EAttributeType::Implementation}},
                                  [](const SResourceObject& object, const SCreateContext& context) {
                                      // Where a layout leaves out message, maxchars, box or imp,
                                      // the value SEditTextInfo starts with stays.
                                      SEditTextInfo info;
                                      info.valueMessage = object.Number("message", info.valueMessage);
                                      info.text = object.Text("text");
                                      info.textTraitsID = std::int16_t(object.Number("traits"));
                                      info.maxChars = object.Number("maxchars", info.maxChars);
                                      info.hasBox = object.Flag("box", info.hasBox);
                                      info.impID = object.Code("imp", info.impID);
                                      return std::make_unique<CDoubleEditText>(object.paneInfo, info,
                                                                               context.superCommander);
                                  });
}
