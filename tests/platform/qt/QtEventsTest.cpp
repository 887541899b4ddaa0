/*
 * Checks how Qt key events are turned into event records with a key code, a MacRoman character and
 * modifier bits, and that the start-up step keeps the decimal point independent of the user's
 * locale. Keys that give no record are told apart by a flag: a character outside MacRoman sets it,
 * a modifier key pressed alone does not.
 */
#include "platform/qt/UQtEvents.h"
#include "platform/qt/UQtStartup.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace
{
TEST(UQtEvents, KeysBecomeTheOldPlatformsCodesInMacRoman)
{
    struct SCase
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The text Qt delivers with the key, which is not always the character expected. Command-A
        // brings "\x01" but must give 'a', and shift-tab brings no text but must give a tab.
        QString text;
        std::uint8_t keyCode;
        std::uint8_t charCode;
        std::uint16_t eventModifiers;
    };
    // Qt's ControlModifier is expected as cmdKey and its MetaModifier as controlKey. The last two
    // rows find their character through the text, with a key code of 0.
    const SCase cases[] = {
        {"return", Qt::Key_Return, Qt::NoModifier, "\r", vkey_Return, char_Return, 0},
        {"enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", vkey_Enter, char_Enter, 0},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", vkey_Tab, char_Tab, 0},
        {"shift-tab", Qt::Key_Backtab, Qt::ShiftModifier, "", vkey_Tab, char_Tab, shiftKey},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", vkey_Escape, char_Escape, 0},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", vkey_Backspace, char_Backspace, 0},
        {"delete", Qt::Key_Delete, Qt::NoModifier, "", vkey_FwdDelete, char_FwdDelete, 0},
        {"left", Qt::Key_Left, Qt::NoModifier, "", vkey_LeftArrow, char_LeftArrow, 0},
        {"down", Qt::Key_Down, Qt::NoModifier, "", vkey_DownArrow, char_DownArrow, 0},
        {"F5", Qt::Key_F5, Qt::NoModifier, "", vkey_F5, char_FunctionKey, 0},
        {"command-A", Qt::Key_A, Qt::ControlModifier, "\x01", vkey_A, 'a', cmdKey},
        {"command-period", Qt::Key_Period, Qt::ControlModifier, "", 0x2F, '.', cmdKey},
        {"option-x", Qt::Key_X, Qt::AltModifier, "x", 0x07, 'x', optionKey},
        {"control-q", Qt::Key_Q, Qt::MetaModifier, "\x11", 0x0C, 'q', controlKey},
        {"shift-B", Qt::Key_B, Qt::ShiftModifier, "B", 0x0B, 'B', shiftKey},
        {"e acute", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"), 0, 0x8E, 0},
        {"euro", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x82\xAC"), 0, 0xDB, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        std::optional<EventRecord> record = UQtEvents::KeyEventFrom(event);
        // Stops the test here if there is no record, as the lines below dereference it.
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(KeyCodeOf(*record), c.keyCode);
        EXPECT_EQ(CharCodeOf(*record), c.charCode);
        EXPECT_EQ(record->modifiers, c.eventModifiers);
        EXPECT_EQ(record->what, keyDown);
    }

    bool unrepresentable = false;
    QKeyEvent kanji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE6\x97\xA5"));
    EXPECT_FALSE(UQtEvents::KeyEventFrom(kanji, &unrepresentable).has_value());
    EXPECT_TRUE(unrepresentable);
    // The flag is still true from the call before, so this also checks that the call itself resets
    // it.
    QKeyEvent shiftAlone(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(UQtEvents::KeyEventFrom(shiftAlone, &unrepresentable).has_value());
    EXPECT_FALSE(unrepresentable);
}

TEST(UQtStartup, NumbersKeepTheirPointInAnyLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    // Makes sure the comma is really in force; otherwise the checks below would pass without the
    // start-up step doing anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    UQtStartup::AfterApplicationCreated();
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ".");
    // With a comma as decimal separator, strtod would stop at the point and return 16.
    EXPECT_DOUBLE_EQ(std::strtod("16.5", nullptr), 16.5);
    std::setlocale(LC_ALL, saved.c_str());
}
} // namespace
