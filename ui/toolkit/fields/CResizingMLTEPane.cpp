/*
 * Holds a multi-line text field to a character limit and fits its frame to the text. A user edit
 * arrives in UserChangedText, which cuts the text first and then resizes the frame, so what is
 * measured is what stays. Word wrap is turned off at construction, because the frame height is
 * computed from the line breaks in the text alone. A style set here is kept for measuring and also
 * sent to the control as a data tag, so both must change together.
 */
#include "ui/toolkit/fields/CResizingMLTEPane.h"

#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LListener.h"
#include "platform/framework/UReanimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
SMLTEPaneInfo WithoutWordWrap(SMLTEPaneInfo info, PaneIDT paneID, std::int32_t maxLength)
{
    // Works on its own copy, so the caller's info stays unchanged and the base constructor already
    // gets the adjusted one.
    info.wordWrap = false;
    info.valueMessage = paneID;
    info.maxChars = maxLength;
    return info;
}

// The lines of a text as the field breaks them: at CR, LF and CR LF.
std::vector<std::string_view> Lines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // CR LF counts as one break: in "a\r\nb" the CR at 1 moves i to 2 and the next line
            // starts at 3.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    // Runs for empty text too, so there is at least one line; "a\r" gives "a" and an empty second
    // line.
    lines.push_back(text.substr(start));
    return lines;
}
} // namespace

CResizingMLTEPane::CResizingMLTEPane(const SPaneInfo& paneInfo, LCommander* superCommander,
                                     const SMLTEPaneInfo& textInfo, std::int32_t maxLength, LListener* listener)
    : LMLTEPane(paneInfo, WithoutWordWrap(textInfo, paneInfo.paneID, maxLength), superCommander),
      mMaxLength(std::max<std::int32_t>(maxLength, 0))
{
    if (listener != nullptr) {
        AddListener(listener);
    }
}

bool CResizingMLTEPane::LimitTextLength()
{
    // The text is Mac Roman: one byte is one character, so the limit counts characters.
    const std::string text = GetText();
    if (std::int32_t(text.size()) <= mMaxLength) {
        return false;
    }
    WindowSystem::Get().Beep();
    SetText(text.substr(0, std::size_t(mMaxLength)));
    return true;
}

STextStyle CResizingMLTEPane::TextStyle() const
{
    // A style set by SetTextStyle wins; otherwise the text traits fill in what they define and the
    // rest keeps the STextStyle defaults.
    if (mStyle) {
        return *mStyle;
    }
    STextStyle style;
    if (std::optional<STextTraitsResource> traits = UReanimator::GetTextTraits(GetTextTraitsID())) {
        if (!traits->fontName.empty()) {
            style.family = traits->fontName;
        }
        if (traits->size > 0) {
            style.size = traits->size;
        }
        style.face = traits->style;
    }
    return style;
}

void CResizingMLTEPane::SetTextStyle(const STextStyle& style)
{
    mStyle = style;
    const auto hundredths = static_cast<std::uint32_t>(std::clamp(std::lround(style.size * 100.0), 0L, 0x7FFFFFFFL));
    // Tag layout: one face byte, the size in hundredths with the high byte first, then the family
    // name without terminator. Size 12.5 becomes 1250, stored as 00 00 04 E2.
    std::vector<std::uint8_t> data{style.face, std::uint8_t(hundredths >> 24), std::uint8_t(hundredths >> 16),
                                   std::uint8_t(hundredths >> 8), std::uint8_t(hundredths)};
    data.insert(data.end(), style.family.begin(), style.family.end());
    SetDataTag(0, tag_TextStyle, data);
    Refresh();
}

void CResizingMLTEPane::AdjustFrameToText()
{
    const STextStyle style = TextStyle();
    ITextMeasurer& measurer = TextMeasurer::Get();
    const std::string text = GetText();
    const std::vector<std::string_view> lines = Lines(text);
    double widest = 0.0;
    for (std::string_view line : lines) {
        widest = std::max(widest, measurer.TextWidth(line, style));
    }
    const double lineHeight = measurer.FontMetrics(style).LineHeight();
    const double extra = measurer.TextWidth("XX", style);
    Refresh();
    // Widths are added before rounding up, but the line height is rounded up before multiplying.
    // Widest 80.2 plus extra 15.5 gives 96 + 10 = 106; height 14.2 with 3 lines gives 15 * 3 + 10
    // = 55.
    ResizeFrameTo(std::int32_t(std::ceil(widest + extra)) + 10,
                  std::int32_t(std::ceil(lineHeight)) * std::int32_t(lines.size()) + 10, true);
}

void CResizingMLTEPane::GetTextAsCString(char* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    const std::string text = GetText();
    // One byte is reserved for the terminator: with size 8, a text of 10 characters gives 7 and
    // the zero goes to index 7.
    const std::size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

void CResizingMLTEPane::UserChangedText()
{
    // The base handling runs only when nothing was cut; the frame is fitted in both cases.
    if (!LimitTextLength()) {
        LMLTEPane::UserChangedText();
    }
    AdjustFrameToText();
}
