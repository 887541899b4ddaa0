// What the clipboard holds pasted into the text fields' widgets, by every way a person pastes
// (the keys, the context menu's Paste, a drop): only text arrives, nothing else does harm.
// Qt 6.4.2's multi-line widget, asked to paste data with no format at all (an empty clipboard),
// read past the end of the list of formats and ended the program.
#include "support/WindowFixture.h"

#include "platform/framework/LEditText.h"
#include "platform/framework/LMLTEPane.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/CServiceRecorder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <string>

// Named: its helpers' names would meet others' in a batch of the unity build.
namespace TextFieldPasteTests
{
enum class EGesture
{
    CtrlV,
    ShiftInsert,
    ContextMenu,
    Drop,
};

const char* NameOf(EGesture gesture)
{
    switch (gesture) {
    case EGesture::CtrlV:
        return "Ctrl+V";
    case EGesture::ShiftInsert:
        return "Shift+Insert";
    case EGesture::ContextMenu:
        return "the context menu's Paste";
    case EGesture::Drop:
        return "a drop";
    }
    return "";
}

constexpr EGesture kGestures[] = {EGesture::CtrlV, EGesture::ShiftInsert, EGesture::ContextMenu, EGesture::Drop};

// What the clipboard holds: made anew for each paste (the clipboard owns it); nothing is a
// cleared clipboard.
using MakeData = std::function<std::unique_ptr<QMimeData>()>;

std::unique_ptr<QMimeData> Text(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// UTF-8 text with NULs in it: the whole literal.
template <std::size_t N> QString WholeLiteral(const char (&utf8)[N])
{
    return QString::fromUtf8(utf8, qsizetype(N - 1));
}

// The multi-line field's menu names its items; the one-line field's has only their texts.
QAction* PasteAction(const QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(QLineEdit::tr("&Paste"))) {
            return action;
        }
    }
    return nullptr;
}

class CQtTextFieldPasteTest : public CWindowFixture
{
protected:
    static constexpr PaneIDT kLines = 11;
    static constexpr PaneIDT kLine = 12;
    // The multi-line field's limit: ten characters beside its two.
    static constexpr std::int32_t kLinesLimit = 12;

    void SetUp() override
    {
        CWindowFixture::SetUp();
        CServiceRecorder::Instance().Clear();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        SMLTEPaneInfo lines;
        lines.maxChars = kLinesLimit;
        auto multi = std::make_unique<LMLTEPane>(Pane(kLines, 10, 10, 200, 80), lines, mWindow.get());
        mLines = multi.get();
        mWindow->AdoptSubPane(std::move(multi));
        auto single = std::make_unique<LEditText>(Pane(kLine, 10, 100, 200, 22), SEditTextInfo{}, mWindow.get());
        mLine = single.get();
        mWindow->AdoptSubPane(std::move(single));
        mWindow->Show();
    }

    void TearDown() override
    {
        QApplication::clipboard()->clear();
        mWindow.reset();
        CWindowFixture::TearDown();
    }

    static QWidget* WidgetOf(LPane* pane)
    {
        auto* control = dynamic_cast<LControlPane*>(pane);
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    static int Beeps()
    {
        int beeps = 0;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            beeps += entry.kind == "beep" ? 1 : 0;
        }
        return beeps;
    }

    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    // The field holds "ab" with the caret after it, and is the target.
    void Prepare(LTextEntryPane& field)
    {
        field.SetDescriptor("ab");
        field.SetSelection(2, 2);
        LCommander::SwitchTarget(&field);
    }

    // Pastes what the data holds into the field by the gesture; whether the context menu
    // offered Paste (always true for the other gestures).
    bool Paste(LTextEntryPane& field, EGesture gesture, const MakeData& make)
    {
        std::unique_ptr<QMimeData> data = make();
        QWidget* widget = WidgetOf(&field);
        if (gesture == EGesture::Drop) {
            // Dragged data is no clipboard's: an empty drag stands for a cleared clipboard.
            QMimeData dragged;
            QMimeData* shown = data ? data.get() : &dragged;
            auto* text = qobject_cast<QPlainTextEdit*>(widget);
            QWidget* target = text != nullptr ? text->viewport() : widget;
            // Past the end of the text: the drop inserts after it.
            const QPoint at(target->width() - 2, target->height() - 2);
            QDragEnterEvent enter(at, Qt::CopyAction, shown, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, shown, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            return true;
        }
        if (data) {
            QApplication::clipboard()->setMimeData(data.release());
        } else {
            QApplication::clipboard()->clear();
        }
        if (gesture == EGesture::ContextMenu) {
            std::unique_ptr<QMenu> menu;
            if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
                menu.reset(text->createStandardContextMenu());
            } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                menu.reset(line->createStandardContextMenu());
            }
            QAction* paste = menu != nullptr ? PasteAction(*menu) : nullptr;
            EXPECT_NE(paste, nullptr) << "no Paste in the context menu";
            if (paste == nullptr || !paste->isEnabled()) {
                return false;
            }
            paste->trigger();
            return true;
        }
        CQtEventScript script;
        if (gesture == EGesture::CtrlV) {
            script.QtKey(*mWindow, Qt::Key_V, Qt::ControlModifier);
        } else {
            script.QtKey(*mWindow, Qt::Key_Insert, Qt::ShiftModifier);
        }
        Play(script);
        return true;
    }

    std::unique_ptr<LWindow> mWindow;
    LMLTEPane* mLines = nullptr;
    LEditText* mLine = nullptr;
};

// Data without text (none at all, no format, a picture, a type of another program) leaves both
// fields as they were, by every gesture, and Paste is not offered for it; text is pasted.
TEST_F(CQtTextFieldPasteTest, OnlyTextIsPastedIntoEitherFieldWhateverTheClipboardHolds)
{
    struct SClipboardCase
    {
        const char* holds;
        MakeData make;
        // Added after "ab".
        std::string pasted;
    };
    const SClipboardCase cases[] = {
        {"nothing (cleared)", [] { return std::unique_ptr<QMimeData>(); }, ""},
        {"data without any format", [] { return std::make_unique<QMimeData>(); }, ""},
        {"a picture only",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setImageData(QImage(4, 4, QImage::Format_RGB32));
             return data;
         },
         ""},
        {"a type no field reads",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setData(QStringLiteral("application/x-another-program"), QByteArrayLiteral("\x01\x02\x03"));
             return data;
         },
         ""},
        {"text", [] { return Text(QStringLiteral("cd")); }, "cd"},
    };
    for (LTextEntryPane* field : {static_cast<LTextEntryPane*>(mLines), static_cast<LTextEntryPane*>(mLine)}) {
        SCOPED_TRACE(field == mLines ? "multi-line field" : "one-line field");
        for (const SClipboardCase& clipboard : cases) {
            SCOPED_TRACE(clipboard.holds);
            for (EGesture gesture : kGestures) {
                SCOPED_TRACE(NameOf(gesture));
                Prepare(*field);
                const bool offered = Paste(*field, gesture, clipboard.make);
                EXPECT_EQ(offered, !clipboard.pasted.empty() || gesture != EGesture::ContextMenu);
                EXPECT_EQ(field->GetDescriptor(), "ab" + clipboard.pasted);
                QWidget* widget = WidgetOf(field);
                auto* text = qobject_cast<QPlainTextEdit*>(widget);
                auto* line = qobject_cast<QLineEdit*>(widget);
                EXPECT_EQ(text != nullptr ? text->toPlainText() : line->text(),
                          QString::fromStdString("ab" + clipboard.pasted));
            }
        }
    }
    EXPECT_EQ(Beeps(), 0);
}

// Pasted text keeps to what the multi-line field stores: each line break of another system
// becomes one, text that Mac Roman cannot hold all of is refused, and only what the limit
// leaves room for is pasted; the last two with a beep.
TEST_F(CQtTextFieldPasteTest, TextPastedIntoTheMultiLineFieldKeepsItsLineBreaksCharactersAndLimit)
{
    struct STextCase
    {
        const char* what;
        QString text;
        // The field's text after it (Mac Roman, lines ending in CR).
        std::string stored;
        int beeps;
    };
    const STextCase cases[] = {
        {"CR LF, CR and LF", QStringLiteral("1\r\n2\r3\n4"), "ab1\r2\r3\r4", 0},
        {"Mac Roman characters", QString::fromUtf8("\xC3\xA9\xE2\x80\xA0"), "ab\x8E\xA0", 0},
        {"a character Mac Roman has not", QString::fromUtf8("x\xC5\x91y"), "ab", 1},
        {"a line break's character Mac Roman has not", QString::fromUtf8("x\xE2\x80\xA8y"), "ab", 1},
        {"one character past the limit", QStringLiteral("0123456789Z"), "ab0123456789", 1},
        {"just the room left", QStringLiteral("0123456789"), "ab0123456789", 0},
    };
    for (const STextCase& paste : cases) {
        SCOPED_TRACE(paste.what);
        for (EGesture gesture : kGestures) {
            SCOPED_TRACE(NameOf(gesture));
            Prepare(*mLines);
            const int before = Beeps();
            EXPECT_TRUE(Paste(*mLines, gesture, [&] { return Text(paste.text); }));
            EXPECT_EQ(mLines->GetText(), paste.stored);
            EXPECT_EQ(Beeps() - before, paste.beeps);
        }
    }
}

// Pasted text keeps to what typing can put into either field, so that what the field shows is
// what it stores (a NUL shown was stored, and the text after it lost on saving): control
// characters are left out with a beep, a tab is a blank; the one-line field drops the line
// breaks at the text's ends and takes each other one (CR LF as one) as a blank. What is left
// goes in as far as the limit leaves room, counted after the cleaning.
TEST_F(CQtTextFieldPasteTest, PastedTextKeepsToWhatTypingPutsIntoEitherField)
{
    struct SCase
    {
        const char* what;
        QString text;
        // Each field's text after it (Mac Roman, lines ending in CR).
        std::string multiLine;
        std::string oneLine;
        int beeps;
    };
    const SCase cases[] = {
        {"CR, LF and CR LF inside", QStringLiteral("1\r2\n3\r\n4"), "ab1\r2\r3\r4", "ab1 2 3 4", 0},
        {"line breaks at the ends", QStringLiteral("\r\n12\n"), "ab\r12\r", "ab12", 0},
        {"only a line break", QStringLiteral("\r\n"), "ab\r", "ab", 0},
        {"a tab", QStringLiteral("1\t2"), "ab1 2", "ab1 2", 0},
        {"a NUL", WholeLiteral("four\0five"), "abfourfive", "abfourfive", 1},
        {"other control characters", QString::fromUtf8("x\x01\x1B\x7Fy"), "abxy", "abxy", 1},
        {"only control characters", WholeLiteral("\0\x01"), "ab", "ab", 1},
        {"CR LF, NUL and the limit",
         WholeLiteral("1234\r\n\0\0\0\0\0\0\0\0\0\0"
                      "5678X"),
         "ab1234\r5678X", "ab1234 5678X", 1},
        {"past the limit once cleaned",
         WholeLiteral("1234\0\0\r\n"
                      "56789XY"),
         "ab1234\r56789", "ab1234 56789", 1},
        {"a character Mac Roman has not beside a NUL", WholeLiteral("x\0\xC5\x91"), "ab", "ab", 1},
    };
    mLine->SetMaxChars(kLinesLimit);
    for (LTextEntryPane* field : {static_cast<LTextEntryPane*>(mLines), static_cast<LTextEntryPane*>(mLine)}) {
        const bool multiLine = field == mLines;
        SCOPED_TRACE(multiLine ? "multi-line field" : "one-line field");
        for (const SCase& paste : cases) {
            SCOPED_TRACE(paste.what);
            for (EGesture gesture : kGestures) {
                SCOPED_TRACE(NameOf(gesture));
                Prepare(*field);
                const int before = Beeps();
                EXPECT_TRUE(Paste(*field, gesture, [&] { return Text(paste.text); }));
                const std::string& stored = multiLine ? paste.multiLine : paste.oneLine;
                EXPECT_EQ(field->GetDescriptor(), stored);
                QWidget* widget = WidgetOf(field);
                auto* text = qobject_cast<QPlainTextEdit*>(widget);
                auto* line = qobject_cast<QLineEdit*>(widget);
                EXPECT_EQ(text != nullptr ? text->toPlainText().replace(QChar('\n'), QChar('\r')) : line->text(),
                          QString::fromStdString(MacRoman::ToUtf8(stored)))
                    << "shown as stored";
                EXPECT_EQ(Beeps() - before, paste.beeps);
            }
        }
    }
}

// A one-line field whose keys take digits only takes a paste of digits only: letters would show
// in it, but it reads no number from them. A character its keys refuse refuses all of it.
TEST_F(CQtTextFieldPasteTest, AFieldOfDigitsTakesOnlyPastedDigits)
{
    mLine->SetKeyFilter(EKeyFilterKind::Integer);
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("345"), "12345"}, {QStringLiteral("3\r\n"), "123"}, {QStringLiteral("3a"), "12"},
        {QStringLiteral("3 4"), "12"},    {QStringLiteral("-3"), "12"},
    };
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text.toStdString());
        for (EGesture gesture : kGestures) {
            SCOPED_TRACE(NameOf(gesture));
            mLine->SetDescriptor("12");
            mLine->SetSelection(2, 2);
            LCommander::SwitchTarget(mLine);
            const int before = Beeps();
            EXPECT_TRUE(Paste(*mLine, gesture, [&] { return Text(text); }));
            EXPECT_EQ(mLine->GetDescriptor(), stored);
            EXPECT_EQ(qobject_cast<QLineEdit*>(WidgetOf(mLine))->text().toStdString(), stored);
            EXPECT_EQ(Beeps() - before, stored == "12" ? 1 : 0);
        }
    }
}

// Text pasted over a selection, before text or after it, takes the selection's place in either
// field; the caret stands after it, where the next key types.
TEST_F(CQtTextFieldPasteTest, CleanedTextTakesTheSelectionsPlaceAndTheCaretFollowsIt)
{
    struct SCase
    {
        const char* what;
        std::int32_t start;
        std::int32_t end;
        QString text;
        // After the paste and the key "!".
        std::string multiLine;
        std::string oneLine;
    };
    const SCase cases[] = {
        {"over the middle", 1, 3, WholeLiteral("\tX\0\n"), "a X\r!d", "a X!d"},
        {"at the start, ending with a letter of the text", 0, 0, QStringLiteral("a\n"), "a\r!abcd", "a!abcd"},
        {"at the end, beginning with a letter of the text", 4, 4, QStringLiteral("d\r\nd"), "abcdd\rd!", "abcdd d!"},
    };
    for (LTextEntryPane* field : {static_cast<LTextEntryPane*>(mLines), static_cast<LTextEntryPane*>(mLine)}) {
        const bool multiLine = field == mLines;
        SCOPED_TRACE(multiLine ? "multi-line field" : "one-line field");
        for (const SCase& paste : cases) {
            SCOPED_TRACE(paste.what);
            field->SetDescriptor("abcd");
            field->SetSelection(paste.start, paste.end);
            LCommander::SwitchTarget(field);
            EXPECT_TRUE(Paste(*field, EGesture::CtrlV, [&] { return Text(paste.text); }));
            CQtEventScript script;
            script.QtType(*mWindow, "!");
            Play(script);
            EXPECT_EQ(field->GetDescriptor(), multiLine ? paste.multiLine : paste.oneLine);
        }
    }
}

// The selection is replaced, and its length counts as room.
TEST_F(CQtTextFieldPasteTest, TextPastedOverASelectionReplacesIt)
{
    mLines->SetDescriptor("0123456789ab");
    mLines->SetSelection(2, 12);
    LCommander::SwitchTarget(mLines);
    EXPECT_TRUE(Paste(*mLines, EGesture::CtrlV, [] { return Text(QStringLiteral("ABCDEFGHIJ")); }));
    EXPECT_EQ(mLines->GetText(), "01ABCDEFGHIJ");
    EXPECT_EQ(Beeps(), 0);
}
} // namespace TextFieldPasteTests
