/*
 * Turns a text, box, font id, size, weight and justification into a style and passes them to a
 * drawing port, or to the text-box layout when only the extent is wanted. The drawing and
 * measuring calls all end in DrawTextBox, which picks between the two. Font ids come from one
 * table of family names, shared by the whole program and guarded by a lock. A second, constant
 * table gives the theme fonts their size and weight.
 */
#include "ui/toolkit/drawing/UTextDrawing.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"

#include <mutex>
#include <vector>

namespace
{
constexpr const char* kThemeFamily = "Lucida Grande";

// The ids have a gap between 6 and 100, so an entry is found by its id and not by its position in
// the table.
struct SThemeFont
{
    std::int32_t id;
    std::int32_t size;
    bool bold;
};

// The theme fonts of the old platform with their sizes.
constexpr SThemeFont kThemeFonts[] = {
    {0, 13, false},   // system
    {1, 11, false},   // small system
    {2, 11, true},    // small emphasized system
    {3, 12, false},   // views
    {4, 13, true},    // emphasized system
    {5, 13, false},   // application
    {6, 10, false},   // label
    {100, 14, false}, // menu title
    {101, 14, false}, // menu item
    {102, 14, false}, // menu item mark
    {103, 14, false}, // menu item command key
    {104, 13, true},  // window title
    {105, 13, false}, // push button
    {106, 11, true},  // utility window title
    {107, 13, true},  // alert header
    {108, 11, false}, // toolbar
    {109, 9, false},  // mini system
};

// Answers null for an unknown id, because 0 is itself a theme font; the callers turn null into a
// size or font id of 0, or into not bold.
const SThemeFont* FindThemeFont(std::int32_t themeFontID)
{
    for (const SThemeFont& font : kThemeFonts) {
        if (font.id == themeFontID) {
            return &font;
        }
    }
    return nullptr;
}

// Families get ids in the order they are first asked for, from 1, for the program's life.
struct SFontIds
{
    std::mutex lock;
    // The theme family is put in at the start, so it has id 1 before anyone asks for it; the next
    // new family gets 2.
    std::vector<std::string> families{kThemeFamily};
};

// Made on first use and left undeleted, so text can still be drawn while static objects are being
// destroyed.
SFontIds& FontIds()
{
    static SFontIds* ids = new SFontIds;
    return *ids;
}

// The id is the position in the list plus one, which leaves 0 free to mean no family. Entries are
// added at the end and not removed or moved, so an id handed out stays right. The lock is not
// recursive: neither this nor GetFontName may be called by code that holds it.
std::int32_t IdOf(std::string_view name)
{
    SFontIds& ids = FontIds();
    std::lock_guard<std::mutex> guard(ids.lock);
    for (std::size_t i = 0; i < ids.families.size(); ++i) {
        if (ids.families[i] == name) {
            return std::int32_t(i + 1);
        }
    }
    ids.families.emplace_back(name);
    return std::int32_t(ids.families.size());
}

// An id that names no family, such as 0, falls back to the theme family, so a failed FindFontID
// still gives drawable text.
STextStyle StyleOf(std::int32_t size, std::int32_t fontID, bool bold)
{
    STextStyle style;
    std::string family = UTextDrawing::GetFontName(fontID);
    style.family = family.empty() ? kThemeFamily : family;
    style.size = double(size);
    style.face = bold ? 1 : 0;
    return style;
}
} // namespace

EJustification UTextDrawing::ToJustification(Justification justification)
{
    switch (justification) {
    case 1:
        return EJustification::Center;
    case -1:
        return EJustification::Right;
    default:
        return EJustification::Left;
    }
}

SRect32 UTextDrawing::DrawTextBox(std::string_view text, const SRect32& rect, std::int32_t size, std::int32_t fontID,
                                  IDrawPort* port, const RGBColor& color, bool bold, Justification justification,
                                  std::uint32_t flags, double angle)
{
    const STextStyle style = StyleOf(size, fontID, bold);
    // kNoRotation is a large negative number, so it ends up as 0 here like other angles that are
    // not positive.
    const double turn = angle > 0.0 ? angle : 0.0;
    // Tested before the port is looked at, so measuring works with no port at all.
    if ((flags & kDontDraw) != 0) {
        STextBoxLayout layout =
            UTextBox::Layout(TextMeasurer::Get(), text, rect, style, ToJustification(justification));
        return UTextBox::Extent(layout, SPoint32{rect.left, rect.top}, turn);
    }
    if (port == nullptr) {
        port = UDrawPort::Current();
    }
    // With neither a given nor a current port nothing is drawn, and the answer is an empty
    // rectangle.
    if (port == nullptr) {
        return SRect32{};
    }
    return port->DrawTextBox(text, rect, style, color, ToJustification(justification), turn);
}

void UTextDrawing::DrawText(std::string_view text, const SRect32& rect, std::int32_t size, std::int32_t fontID,
                            IDrawPort* port, const RGBColor& color, bool bold, Justification justification)
{
    DrawTextBox(text, rect, size, fontID, port, color, bold, justification, 0, kNoRotation);
}

void UTextDrawing::DrawTextRotated(std::string_view text, const SRect32& rect, double angle, std::int32_t size,
                                   std::int32_t fontID, IDrawPort* port, const RGBColor& color, bool bold,
                                   Justification justification)
{
    DrawTextBox(text, rect, size, fontID, port, color, bold, justification, 0, angle);
}

void UTextDrawing::DrawTextAtPoint(std::string_view text, std::int32_t h, std::int32_t baseline, std::int32_t size,
                                   std::int32_t fontID, IDrawPort* port, const RGBColor& color, bool bold,
                                   std::int32_t width, Justification justification)
{
    // The members run top, left, bottom, right. Size 12 on baseline 100 gives top 88 and bottom
    // 103; the quarter below the baseline is a whole-number division, so size 13 also gets 3.
    const SRect32 box{baseline - size, h, baseline + size / 4, h + width};
    DrawTextBox(text, box, size, fontID, port, color, bold, justification, 0, kNoRotation);
}

void UTextDrawing::MeasureText(std::string_view text, SRect32& ioRect, std::int32_t size, std::int32_t fontID,
                               bool bold, Justification justification)
{
    // These are coordinates, not lengths, and replace what the caller had there. Justification
    // therefore works against an edge at 16384, not against the caller's right edge.
    ioRect.bottom = 16384;
    ioRect.right = 16384;
    if (text.empty()) {
        ioRect.bottom = ioRect.top;
        ioRect.right = ioRect.left;
        return;
    }
    ioRect = DrawTextBox(text, ioRect, size, fontID, nullptr, RGBColor{}, bold, justification, kDontDraw, kNoRotation);
}

std::int32_t UTextDrawing::FindFontID(std::string_view name)
{
    // The theme family gets its id without the machine being asked, so it is found even where it
    // is not installed.
    if (name.empty() || (name != kThemeFamily && !TextMeasurer::Get().IsFamilyInstalled(name))) {
        return 0;
    }
    return IdOf(name);
}

std::string UTextDrawing::GetFontName(std::int32_t fontID)
{
    SFontIds& ids = FontIds();
    std::lock_guard<std::mutex> guard(ids.lock);
    // Zero has to be caught by the first test: it would pass the second one and then index far
    // outside the list.
    if (fontID < 1 || std::size_t(fontID) > ids.families.size()) {
        return std::string();
    }
    // Answers a copy, since a reference into the list could dangle once the lock is released and
    // another family is added.
    return ids.families[std::size_t(fontID - 1)];
}

std::int32_t UTextDrawing::GetThemeFontID(std::int32_t themeFontID)
{
    // Every theme font is drawn in the theme's family ("Lucida Grande", which stands in
    // itself where the machine lacks it).
    return FindThemeFont(themeFontID) != nullptr ? IdOf(kThemeFamily) : 0;
}

std::int32_t UTextDrawing::GetThemeFontSize(std::int32_t themeFontID)
{
    const SThemeFont* font = FindThemeFont(themeFontID);
    return font != nullptr ? font->size : 0;
}

bool UTextDrawing::IsThemeFontBold(std::int32_t themeFontID)
{
    const SThemeFont* font = FindThemeFont(themeFontID);
    return font != nullptr && font->bold;
}
