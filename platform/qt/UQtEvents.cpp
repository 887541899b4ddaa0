#include "platform/qt/UQtEvents.h"

#include "platform/framework/UTickCount.h"
#include "platform/system/MacRoman.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>

namespace
{
struct SSpecialKey
{
    int qtKey;
    std::uint8_t keyCode;
    std::uint8_t charCode;
};

// The keys whose character is not the text they type.
constexpr std::array<SSpecialKey, 30> kSpecialKeys{{
    {Qt::Key_Return, vkey_Return, char_Return},
    {Qt::Key_Enter, vkey_Enter, char_Enter},
    {Qt::Key_Tab, vkey_Tab, char_Tab},
    {Qt::Key_Backtab, vkey_Tab, char_Tab},
    {Qt::Key_Escape, vkey_Escape, char_Escape},
    {Qt::Key_Backspace, vkey_Backspace, char_Backspace},
    {Qt::Key_Delete, vkey_FwdDelete, char_FwdDelete},
    {Qt::Key_Left, vkey_LeftArrow, char_LeftArrow},
    {Qt::Key_Right, vkey_RightArrow, char_RightArrow},
    {Qt::Key_Up, vkey_UpArrow, char_UpArrow},
    {Qt::Key_Down, vkey_DownArrow, char_DownArrow},
    {Qt::Key_Home, vkey_Home, char_Home},
    {Qt::Key_End, vkey_End, char_End},
    {Qt::Key_PageUp, vkey_PageUp, char_PageUp},
    {Qt::Key_PageDown, vkey_PageDown, char_PageDown},
    {Qt::Key_Help, vkey_Help, char_Help},
    {Qt::Key_Space, vkey_Space, char_Space},
    {Qt::Key_F1, vkey_F1, char_FunctionKey},
    {Qt::Key_F2, vkey_F2, char_FunctionKey},
    {Qt::Key_F3, vkey_F3, char_FunctionKey},
    {Qt::Key_F4, vkey_F4, char_FunctionKey},
    {Qt::Key_F5, vkey_F5, char_FunctionKey},
    {Qt::Key_F6, vkey_F6, char_FunctionKey},
    {Qt::Key_F7, vkey_F7, char_FunctionKey},
    {Qt::Key_F8, vkey_F8, char_FunctionKey},
    {Qt::Key_F9, vkey_F9, char_FunctionKey},
    {Qt::Key_F10, vkey_F10, char_FunctionKey},
    {Qt::Key_F11, vkey_F11, char_FunctionKey},
    {Qt::Key_F12, vkey_F12, char_FunctionKey},
    {Qt::Key_F13, vkey_F13, char_FunctionKey},
}};

// The old platform's key codes of the characters of a US keyboard, for the programs that
// look at them (0xFF: no key of its own).
std::uint8_t KeyCodeOfCharacter(char32_t character)
{
    static constexpr std::array<std::uint8_t, 128> kCodes = [] {
        std::array<std::uint8_t, 128> codes{};
        codes.fill(0xFF);
        const char* keys = "asdfhgzxcv\xFF"
                           "bqweryt123465=97-80]ou[ip\xFFlj'k;\\,/nm.\xFF\xFF`";
        for (int code = 0; keys[code] != 0; ++code) {
            auto key = std::uint8_t(keys[code]);
            if (key < 128 && key != 0xFF) {
                codes[key] = std::uint8_t(code);
            }
        }
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            codes[std::size_t(letter)] = codes[std::size_t(letter - 'A' + 'a')];
        }
        return codes;
    }();
    return character < 128 ? kCodes[character] : 0xFF;
}

char32_t FirstCodePoint(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    return text.toUcs4().value(0);
}
} // namespace

std::uint16_t UQtEvents::ModifiersFrom(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t result = 0;
    if (modifiers & Qt::ControlModifier) {
        result |= cmdKey;
    }
    if (modifiers & Qt::ShiftModifier) {
        result |= shiftKey;
    }
    if (modifiers & Qt::AltModifier) {
        result |= optionKey;
    }
    if (modifiers & Qt::MetaModifier) {
        result |= controlKey;
    }
    return result;
}

std::optional<EventRecord> UQtEvents::KeyEventFrom(const QKeyEvent& event, bool* outUnrepresentable)
{
    if (outUnrepresentable != nullptr) {
        *outUnrepresentable = false;
    }
    std::uint16_t modifiers = ModifiersFrom(event.modifiers());
    if (event.key() == Qt::Key_Backtab) {
        modifiers |= shiftKey;
    }
    std::uint16_t what = event.isAutoRepeat() ? autoKey : keyDown;
    for (const SSpecialKey& special : kSpecialKeys) {
        if (special.qtKey == event.key()) {
            return MakeKeyEvent(special.keyCode, special.charCode, modifiers, TickCount(), what);
        }
    }
    char32_t character = 0;
    if ((modifiers & (cmdKey | controlKey)) != 0 && event.key() > 0x20 && event.key() < 0x7F) {
        // With Command or Control the text is a control character; the key tells the letter.
        character = char32_t(event.key());
        if (character >= 'A' && character <= 'Z' && (modifiers & shiftKey) == 0) {
            character += 'a' - 'A';
        }
    } else {
        character = FirstCodePoint(event.text());
    }
    if (character == 0 || character < 0x20 || character == 0x7F) {
        return std::nullopt; // a modifier alone, or a key without a character
    }
    bool found = false;
    unsigned char macRoman = MacRoman::FromUnicode(character, &found);
    if (!found) {
        if (outUnrepresentable != nullptr) {
            *outUnrepresentable = true;
        }
        return std::nullopt;
    }
    std::uint8_t keyCode = KeyCodeOfCharacter(character);
    return MakeKeyEvent(keyCode == 0xFF ? 0 : keyCode, macRoman, modifiers, TickCount(), what);
}

void UQtEvents::WheelPixelsFrom(const QWheelEvent& event, std::int32_t& outDH, std::int32_t& outDV)
{
    // A notch of the wheel (120 eighths of a degree) scrolls three lines of 16 pixels.
    constexpr int kPixelsPerNotch = 48;
    QPoint notches = event.angleDelta();
    outDH = -notches.x() * kPixelsPerNotch / 120;
    outDV = -notches.y() * kPixelsPerNotch / 120;
}

EventRecord UQtEvents::MouseEventFrom(const QMouseEvent& event, std::uint16_t what)
{
    EventRecord record;
    record.what = what;
    record.when = TickCount();
    QPoint global = event.globalPosition().toPoint();
    record.where = SPoint32{global.x(), global.y()};
    record.modifiers = ModifiersFrom(event.modifiers());
    if (event.buttons() == Qt::NoButton) {
        record.modifiers |= btnState;
    }
    return record;
}
