/*
 * Makes the Qt widgets behind the class library's controls: the constructor registers a creator
 * for each control ID, and a creator builds one CQtControlImp subclass for a pane. State goes from
 * pane to widget through the methods named after a change, which read the pane again each time.
 * What the user does goes the other way, through Clicked, ValueChosen and ImpTextEdited, run under
 * UEntryGuard. The pane holds the truth, so a widget's own change counts only once the pane has
 * taken it. Panes hold Mac Roman text and count items from 1; Qt holds Unicode and counts from 0.
 */
#include "platform/qt/CQtControlImpFactory.h"

#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LBevelButton.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LLittleArrows.h"
#include "platform/framework/LMLTEPane.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LTabsControl.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtEvents.h"
#include "platform/system/MacRoman.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace
{
// What a multi-line field without word wrap (one whose frame grows with its text) leaves
// between its frame and the text on each side, the widget's own frame included.
constexpr int kFittingFieldMargin = 5;

QString ToQString(const std::string& macRoman)
{
    return QString::fromStdString(MacRoman::ToUtf8(macRoman));
}

// The way back can lose characters, since Unicode has many that Mac Roman lacks; FitPasted
// therefore asks FitsMacRoman before it lets outside text in.
std::string FromQString(const QString& text)
{
    return MacRoman::FromUtf8(text.toStdString());
}

// Whether every character of the text is one Mac Roman holds.
bool FitsMacRoman(const QString& text)
{
    bool lossless = true;
    MacRoman::FromUtf8(text.toStdString(), &lossless);
    return lossless;
}

// Pasted, dropped or middle-clicked text as typing could have put it into a field, in place of
// what the field lets it replace: no character Mac Roman lacks (then nothing at all), no control
// character (a tab is a space), and at most the room left. A multi-line field ends each line with
// one break whatever system the text comes from; a one-line field drops the breaks at the text's
// ends and takes each other one as a space. Beeps when text is refused, left out or cut, so that
// nothing is lost unheard.
std::optional<QString> FitPasted(const QString& pasted, bool multiLine, qsizetype room)
{
    QString text;
    text.reserve(pasted.size());
    bool leftOut = false;
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        const char16_t c = pasted[i].unicode();
        if (c == u'\r' || c == u'\n') {
            // A carriage return with a line feed after it is one break: the line feed is skipped
            // here, or each line of such a text would be followed by an empty one.
            if (c == u'\r' && i + 1 < pasted.size() && pasted[i + 1] == u'\n') {
                ++i;
            }
            text += u'\n';
        } else if (c == u'\t') {
            text += u' ';
        } else if (c < 0x20 || c == 0x7F) {
            // Only this character is dropped and the rest still goes in; the beep waits for the
            // end, so there is one however many are left out.
            leftOut = true;
        } else {
            text += QChar(c);
        }
    }
    if (!multiLine) {
        // first and last close in on what lies between the outer breaks. For a break, "ab", a
        // break, "cd" and a break (7 characters) they end at 1 and 6, so mid(1, 5) keeps "ab", the
        // break and "cd", which becomes "ab cd". A text of nothing but breaks ends with first
        // equal to last and comes out empty.
        qsizetype first = 0;
        qsizetype last = text.size();
        while (first < last && text[first] == u'\n') {
            ++first;
        }
        while (last > first && text[last - 1] == u'\n') {
            --last;
        }
        text = text.mid(first, last - first).replace(u'\n', u' ');
    }
    // Asked of the whole text before it is cut to the room, so a character Mac Roman lacks refuses
    // everything even if the cut would have removed it.
    if (!FitsMacRoman(text)) {
        WindowSystem::Get().Beep();
        return std::nullopt;
    }
    if (text.size() > room) {
        leftOut = true;
        // The room is negative when the field already holds more than its limit; that counts as no
        // room at all.
        text.truncate(std::max<qsizetype>(room, 0));
    }
    if (leftOut) {
        WindowSystem::Get().Beep();
    }
    return text;
}

// A click the widget tracked and finished inside: the pane's result, guarded.
void Clicked(LControlPane& pane)
{
    UEntryGuard::Run([&] { pane.ImpClicked(1); });
}

// The value is in the pane's own count: pop-ups and tabs add 1 to Qt's index before they call
// this, while scroll bars and little arrows pass a value as it is.
void ValueChosen(LControlPane& pane, std::int32_t value)
{
    UEntryGuard::Run([&] { pane.ImpValueChosen(value); });
}

// Buttons whose state the class library sets (a click only reports); the whole frame is
// the button, as the pane's is.
template <class Button> class TStatelessButton : public Button
{
public:
    using Button::Button;

protected:
    // Qt calls this before it emits clicked, to flip a checkable button. Left empty, it leaves the
    // mark alone until ValueChanged copies the pane's value.
    void nextCheckState() override {}
    // Qt's check boxes and radio buttons would take clicks only on their mark and label.
    bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
};

// ---- Buttons of every kind: the title, the pressed look, and a click that reports.
class CButtonImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    // Asking for the button can create it, since GetWidget makes a widget that is still waiting.
    // It is null while the control is in no window.
    QAbstractButton* AbstractButton() const { return qobject_cast<QAbstractButton*>(GetWidget()); }

    // The doubled character is drawn as one: "A & B" is set as "A && B" and shows as "A & B".
    // Buttons with mArrow set get no text.
    void DescriptorChanged() override
    {
        if (QAbstractButton* button = AbstractButton(); button != nullptr && !mArrow) {
            // A title may name a file or a web address: '&' is a character, not a mnemonic.
            button->setText(ToQString(GetPane().GetDescriptor()).replace(QLatin1Char('&'), QLatin1String("&&")));
        }
    }
    void ShowPressed(bool pressed) override
    {
        if (QAbstractButton* button = AbstractButton()) {
            button->setDown(pressed);
        }
    }
    // A file that cannot be read as a picture answers false and leaves the icon shown before. A
    // good one is kept in mIcon, so it also reaches a button made later, through SyncFromPane.
    bool ShowIconFile(const std::filesystem::path& file) override
    {
        QPixmap pixmap(QString::fromStdString(file.string()));
        if (pixmap.isNull()) {
            return false;
        }
        mIcon = pixmap;
        ShowIcon();
        return true;
    }
    // The icon shown, for tests; null when there is none.
    const QPixmap& GetIcon() const { return mIcon; }

protected:
    // Takes the new button, reports its clicks and shows the pane's state in it.
    QWidget* Adopt(QAbstractButton* button)
    {
        // Without this a click could take the keyboard focus away from the field being edited.
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Clicked(GetPane()); });
        return button;
    }
    // Runs just after MakeWidget, when the base already holds the new widget, so the calls below
    // find that button. MakeWidget itself must not call GetWidget, which would start making a
    // second one.
    void SyncFromPane() override
    {
        DescriptorChanged();
        ValueChanged();
        ShowIcon();
    }
    // The icon's size is worked out from the frame, so it has to be set again whenever the frame
    // changes.
    void FrameChanged() override
    {
        CQtControlImp::FrameChanged();
        ShowIcon();
    }

    // Set by subclasses whose face is an arrow; it keeps DescriptorChanged from writing the title
    // on the button.
    bool mArrow = false;

private:
    // The icon fills the button's face, inside its bevel.
    void ShowIcon()
    {
        QAbstractButton* button = AbstractButton();
        if (button == nullptr || mIcon.isNull()) {
            return;
        }
        SDimension32 size = GetPane().GetFrameSize();
        button->setIcon(QIcon(mIcon));
        // Leaves 2 pixels on each side: a frame of 20 by 20 gives an icon of 16 by 16. A frame
        // smaller than 4 gives 0 and not a negative size.
        button->setIconSize(QSize(std::max(0, size.width - 4), std::max(0, size.height - 4)));
    }

    // The picture at the size it was loaded; null until ShowIconFile has read one.
    QPixmap mIcon;
};

// A plain button that also shows whether it is the window's default button.
class CPushButtonImp : public CButtonImp
{
public:
    using CButtonImp::CButtonImp;

    // A push button has no value to show, so this call carries the default mark instead. A pane
    // that is no LPushButton leaves the button as it is.
    void ValueChanged() override
    {
        auto* button = qobject_cast<QPushButton*>(GetWidget());
        auto* push = dynamic_cast<LPushButton*>(&GetPane());
        if (button != nullptr && push != nullptr) {
            button->setDefault(push->IsDefaultButton());
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override { return Adopt(new QPushButton(parent)); }
};

// Bevel and icon buttons (a toggle or sticky bevel button shows its value); a disclosure
// triangle points down while open.
class CToolButtonImp : public CButtonImp
{
public:
    // Chooses the button's look in MakeWidget; Triangle also makes ValueChanged show the value as
    // an arrow's direction.
    enum class EKind
    {
        Bevel,
        Icon,
        Triangle,
        Well
    };

    CToolButtonImp(LControlPane& pane, EKind kind) : CButtonImp(pane), mKind(kind) { mArrow = kind == EKind::Triangle; }

    // Takes exactly two bytes, the high one first: 1 and 2 make 1 * 256 + 2 = 258. Another tag or
    // length answers false and changes nothing. The kind is kept in mBevelKind, so SyncFromPane
    // can apply it to a button made later.
    bool SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data) override
    {
        if (tag != tag_BevelKind || data.size() != 2) {
            return false;
        }
        mBevelKind = std::int16_t((data[0] << 8) | data[1]);
        ShowBevelKind();
        return true;
    }
    bool GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const override
    {
        if (tag != tag_BevelKind) {
            return false;
        }
        // Writes the byte order SetDataTag reads. The cast to unsigned before the shift keeps the
        // sign from spreading: -2 gives 0xFF and 0xFE.
        outData = {std::uint8_t(std::uint16_t(mBevelKind) >> 8), std::uint8_t(mBevelKind & 0xFF)};
        return true;
    }

    // A triangle turns its arrow and a checkable button shows its mark for any value but 0. A
    // button that is neither, such as a bevel button with Push behaviour, shows no value.
    void ValueChanged() override
    {
        auto* button = qobject_cast<QToolButton*>(GetWidget());
        if (button == nullptr) {
            return;
        }
        if (mKind == EKind::Triangle) {
            button->setArrowType(GetPane().GetValue() != 0 ? Qt::DownArrow : Qt::RightArrow);
        } else if (button->isCheckable()) {
            QSignalBlocker blocker(button);
            button->setChecked(GetPane().GetValue() != 0);
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* button = new TStatelessButton<QToolButton>(parent);
        auto* bevel = dynamic_cast<LBevelButton*>(&GetPane());
        // Only an LBevelButton with a behaviour other than Push holds a mark; for a pane of
        // another class the cast is null and the button stays uncheckable.
        button->setCheckable(bevel != nullptr && bevel->GetBehaviour() != EBevelBehaviour::Push);
        // An icon or a triangle shows no button frame until the mouse is over it; a bevel button
        // and a well show theirs at once.
        button->setAutoRaise(mKind != EKind::Bevel && mKind != EKind::Well);
        if (mKind == EKind::Well) {
            button->setStyleSheet(
                QStringLiteral("QToolButton { border: 2px inset palette(mid); background: palette(base); }"));
        }
        return Adopt(button);
    }
    void SyncFromPane() override
    {
        // The base fills in title, value and icon; the bevel kind comes after, for a kind that was
        // set before the button was made.
        CButtonImp::SyncFromPane();
        ShowBevelKind();
    }

private:
    // Acts only for kBevelKindRounded; for another kind the style sheet is not touched.
    void ShowBevelKind()
    {
        if (QWidget* button = GetWidget(); button != nullptr && mBevelKind == kBevelKindRounded) {
            button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid palette(mid); border-radius: 5px; }"
                                                 "QToolButton:pressed, QToolButton:checked "
                                                 "{ background: palette(midlight); }"));
        }
    }

    EKind mKind;
    // Kept as it was set, including kinds that ShowBevelKind does nothing for, so that GetDataTag
    // can answer it.
    std::int16_t mBevelKind = 0;
};

// A round button with an arrow pointing back when the title starts with "<", else
// forward; the title itself is not shown.
class CRoundArrowImp : public CButtonImp
{
public:
    explicit CRoundArrowImp(LControlPane& pane) : CButtonImp(pane) { mArrow = true; }

    // "<Back" gives the arrow pointing left; "Next" and an empty title give the one pointing
    // right. The check for empty comes first because title[0] is no character of an empty title.
    void DescriptorChanged() override
    {
        if (auto* button = qobject_cast<QToolButton*>(GetWidget())) {
            const std::string& title = GetPane().GetDescriptor();
            button->setArrowType(!title.empty() && title[0] == '<' ? Qt::LeftArrow : Qt::RightArrow);
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* button = new TStatelessButton<QToolButton>(parent);
        SDimension32 size = GetPane().GetFrameSize();
        // Half the shorter side less 1, and at least 1: a frame of 24 by 20 gives 20 / 2 - 1 = 9,
        // one of 2 by 2 gives 1. It is worked out once, from the frame the pane has when the
        // button is made.
        const int radius = std::max(1, std::min(size.width, size.height) / 2 - 1);
        button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid palette(mid); border-radius: %1px; "
                                             "background: palette(button); }"
                                             "QToolButton:pressed { background: palette(midlight); }")
                                  .arg(radius));
        return Adopt(button);
    }
};

// Check boxes and radio buttons: the class library sets the state after a click.
template <class Button> class TCheckImp : public CButtonImp
{
public:
    using CButtonImp::CButtonImp;

    void ValueChanged() override
    {
        auto* button = qobject_cast<Button*>(GetWidget());
        if (button == nullptr) {
            return;
        }
        QSignalBlocker blocker(button);
        if constexpr (std::is_same_v<Button, QCheckBox>) {
            // The third state is allowed only while the pane's value is Button_Mixed; with any
            // other value the box has just its two usual states.
            button->setTristate(GetPane().GetValue() == Button_Mixed);
            button->setCheckState(GetPane().GetValue() == Button_Mixed ? Qt::PartiallyChecked
                                  : GetPane().GetValue() != 0          ? Qt::Checked
                                                                       : Qt::Unchecked);
        } else {
            // A radio button has no mixed look: any value but 0 marks it.
            button->setChecked(GetPane().GetValue() != 0);
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* button = new TStatelessButton<Button>(parent);
        if constexpr (std::is_same_v<Button, QRadioButton>) {
            // Qt would treat all radio buttons with the same parent as one group and unmark the
            // others when one is marked. The controls of a window share its host as parent, so
            // separate groups would disturb each other, and the last marked button could not be
            // unmarked. Which button is on is left to the panes.
            button->setAutoExclusive(false);
        }
        return Adopt(button);
    }
};

// ---- Edit fields: keys go through the chain of command first (the field's key filter,
// its limit); the field edits itself only with the keys the pane accepted.

// Every change of a one-line field's text passes here, a paste, a drop or the middle button's
// among them: what was put in is made what typing could have put there (FitPasted). The pane's
// own text passes as it is. Qt leaves the caret after what it inserted: what lies before the
// caret and was not in the stored text is what was put in.
class CMacRomanValidator : public QValidator
{
public:
    CMacRomanValidator(QObject* parent, const LEditText& field) : QValidator(parent), mField(field) {}

    // Takes off the end (tail) and the start (head) that the input shares with the stored text;
    // what is left between them was put in and gets fitted. With "abcd" stored and X, a tab and Y
    // pasted after "ab", the caret is at 5, tail is 2 and head is 2. The three characters between
    // become "X Y", the input "abX Ycd", and the caret 2 + 3 = 5. Invalid makes the line edit take
    // the change back.
    State validate(QString& input, int& caret) const override
    {
        const QString stored = ToQString(mField.GetDescriptor());
        if (input == stored) {
            return Acceptable;
        }
        const qsizetype size = input.size();
        qsizetype tail = 0;
        // Normally the text after the caret is the unchanged end of the stored text, and its
        // length is the tail. With the caret at the very end that is an empty string, which
        // matches, so tail is 0.
        if (const qsizetype end = std::clamp<qsizetype>(caret, 0, size); stored.endsWith(QStringView(input).mid(end))) {
            tail = size - end;
        } else {
            // The caret did not stand after the change, so the common end is counted character by
            // character from the back.
            while (tail < std::min(size, stored.size()) && input[size - 1 - tail] == stored[stored.size() - 1 - tail]) {
                ++tail;
            }
        }
        qsizetype head = 0;
        // Taking tail off the limit keeps one stored character from counting in both head and
        // tail. With "aa" stored and "aaa" typed, the caret at 2, tail is 1 and head stops at 1,
        // leaving the new "a". Without it head would reach 2, nothing would seem to be put in, and
        // the checks below would be skipped.
        while (head < std::min(size, stored.size()) - tail && input[head] == stored[head]) {
            ++head;
        }
        const QString put = input.mid(head, size - tail - head);
        if (put.isEmpty()) {
            return Acceptable; // only taken away
        }
        // The room is the limit less what stays on both sides, so replaced text frees its place:
        // with a limit of 10 and "bc" of "abcd" replaced, it is 10 - 1 - 1 = 8.
        const std::optional<QString> fitted = FitPasted(put, false, mField.GetMaxChars() - head - tail);
        if (!fitted || fitted->isEmpty()) {
            return Invalid; // nothing of it goes in: the field stays as it was
        }
        // A character the field's keys refuse (a letter in a number field) refuses all of it, as
        // one Mac Roman lacks does: the field would show what it does not read.
        const std::string typed = FromQString(*fitted);
        if (!std::all_of(typed.begin(), typed.end(),
                         [this](char c) { return mField.TakesCharacter(static_cast<std::uint8_t>(c)); })) {
            WindowSystem::Get().Beep();
            return Invalid;
        }
        // The line edit takes both input and caret back from here. They are touched only when
        // fitting changed something, and the caret then goes after the fitted text, which may be
        // shorter than what was put in.
        if (*fitted != put) {
            input = input.left(head) + *fitted + input.right(tail);
            caret = int(head + fitted->size());
        }
        return Acceptable;
    }

private:
    const LEditText& mField;
};

// Declared ahead because the edit and its control need each other: CLineEdit keeps a reference to
// CEditTextImp, which creates it. The key handler's body therefore comes after both.
class CEditTextImp;

// A line edit that hands its keys to RouteKey instead of editing with them. ForwardKey is the way
// back to Qt's own handling, which is protected and so out of RouteKey's reach.
class CLineEdit : public QLineEdit
{
public:
    CLineEdit(QWidget* parent, CEditTextImp& imp) : QLineEdit(parent), mImp(imp) {}
    void ForwardKey(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CEditTextImp& mImp;
};

// Sends a key to the window's target; a key nobody took (a command key without a menu
// item) gets the widget's own handling.
template <class Edit> void RouteKey(LControlPane& pane, Edit& edit, QKeyEvent* event)
{
    // Set when the key stands for a character the event record cannot carry; such a key beeps and
    // goes no further.
    bool unrepresentable = false;
    std::optional<EventRecord> record = UQtEvents::KeyEventFrom(*event, &unrepresentable);
    if (unrepresentable) {
        WindowSystem::Get().Beep();
        return;
    }
    LWindow* window = pane.GetWindow();
    bool handled = false;
    if (record && window != nullptr) {
        UEntryGuard::Run([&] { handled = window->HandleKeyDown(*record); });
    }
    // Qt gets the key only if no record could be made of it or the command key was down. Any other
    // key that was not handled ends here: passing it on would let the widget type a character that
    // the chain of command did not take.
    if (!handled && (!record || (record->modifiers & cmdKey) != 0)) {
        edit.ForwardKey(event);
    }
}

// A one-line field whose text changes in two ways. An accepted key comes in through TypeKey, which
// edits the widget and stores the result itself. Everything the widget does alone, such as a paste
// or a forwarded key, passes the validator and is then reported through textEdited.
class CEditTextImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(GetWidget()); }

    void DescriptorChanged() override
    {
        QLineEdit* edit = Edit();
        if (edit == nullptr) {
            return;
        }
        // setText moves the caret to the end and drops the selection and the undo history, so it
        // is called only when the texts really differ.
        if (FromQString(edit->text()) != GetPane().GetDescriptor()) {
            QSignalBlocker blocker(edit);
            edit->setText(ToQString(GetPane().GetDescriptor()));
        }
    }
    void FocusChanged(bool focused) override
    {
        QLineEdit* edit = Edit();
        if (edit == nullptr) {
            return;
        }
        if (focused) {
            edit->setFocus(Qt::OtherFocusReason);
        } else if (edit->hasFocus() && edit->parentWidget() != nullptr) {
            // Gives the focus to the parent, so no caret stays in the field. It is done only while
            // this field still has the focus; otherwise it would take it from the one that got it
            // next.
            edit->parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    // Answers true only when the text changed. Moving the caret, or a backspace with nothing
    // before it, edits the widget's state but answers false and stores nothing.
    bool TypeKey(const EventRecord& keyEvent) override
    {
        QLineEdit* edit = Edit();
        if (edit == nullptr) {
            return false;
        }
        bool mark = (keyEvent.modifiers & shiftKey) != 0;
        {
            // Qt would report these edits through textEdited, and the pane would hear of each key
            // twice: there and from StoreDescriptor below. The block ends with the inner braces.
            QSignalBlocker blocker(edit);
            switch (CharCodeOf(keyEvent)) {
            case char_Backspace:
                edit->backspace();
                break;
            case char_FwdDelete:
                edit->del();
                break;
            case char_LeftArrow:
                edit->cursorBackward(mark);
                break;
            case char_RightArrow:
                edit->cursorForward(mark);
                break;
            // With a single line, up and down have nowhere to go, so they act as Home and End.
            case char_UpArrow:
            case char_Home:
                edit->home(mark);
                break;
            case char_DownArrow:
            case char_End:
                edit->end(mark);
                break;
            default:
                // The key's code is Mac Roman and the widget wants Unicode: 0x8E becomes U+00E9,
                // an e with an acute accent. The insertion replaces the selection and still passes
                // the validator, so a character refused there leaves the text as it was.
                edit->insert(QString(QChar(char16_t(MacRoman::ToUnicode(CharCodeOf(keyEvent))))));
                break;
            }
        }
        std::string text = FromQString(edit->text());
        if (text == GetPane().GetDescriptor()) {
            return false;
        }
        GetPane().StoreDescriptor(text);
        return true;
    }
    void SetSelection(std::int32_t start, std::int32_t end) override
    {
        if (QLineEdit* edit = Edit()) {
            // Qt wants a start and a length: a selection from 2 to 5 is passed as 2 and 3.
            edit->setSelection(start, end - start);
        } else {
            // In no window yet: the selection is remembered and SyncFromPane applies it when the
            // widget is made.
            mStart = start;
            mEnd = end;
        }
    }
    void GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const override
    {
        QLineEdit* edit = Edit();
        if (edit == nullptr) {
            outStart = mStart;
            outEnd = mEnd;
        } else if (edit->hasSelectedText()) {
            outStart = edit->selectionStart();
            outEnd = edit->selectionEnd();
        } else {
            // Without a selection both ends are the caret's position.
            outStart = outEnd = edit->cursorPosition();
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* edit = new CLineEdit(parent, *this);
        // Qt gives the field the focus on a click only; moving there by Tab is left to the class
        // library, which calls FocusChanged.
        edit->setFocusPolicy(Qt::ClickFocus);
        if (auto* field = dynamic_cast<LEditText*>(&GetPane())) {
            // The validator keeps the field's limit: Qt's own would cut a paste before its
            // control characters are left out, and without a beep.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setValidator(new CMacRomanValidator(edit, *field));
        }
        // textEdited comes for the user's changes but not for setText, so the pane's own text is
        // not reported back to it.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            UEntryGuard::Run([&] { GetPane().ImpTextEdited(FromQString(text)); });
        });
        return edit;
    }
    void SyncFromPane() override
    {
        // The text goes in before the selection, because positions past the end of a still empty
        // field select nothing.
        DescriptorChanged();
        Edit()->setSelection(mStart, mEnd - mStart);
    }

private:
    // The selection asked for before the widget exists.
    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
};

void CLineEdit::keyPressEvent(QKeyEvent* event)
{
    RouteKey(mImp.GetPane(), *this, event);
}

class CMultiLineTextImp;

// The multi-line partner of CLineEdit: keys go to RouteKey, and pasted or dropped text goes to
// CMultiLineTextImp::InsertPasted instead of being inserted by Qt.
class CPlainTextEdit : public QPlainTextEdit
{
public:
    CPlainTextEdit(QWidget* parent, CMultiLineTextImp& imp) : QPlainTextEdit(parent), mImp(imp) {}
    void ForwardKey(QKeyEvent* event) { QPlainTextEdit::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every paste (the keys, the context menu, the X selection's middle click) and every drop
    // comes here. Only text is taken, and the field inserts it itself: Qt 6.4.2's own insertion
    // reads the first of the data's formats without asking whether there is one, and an empty
    // clipboard or selection has none, which ended the program.
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return source != nullptr && source->hasText() && !source->text().isEmpty();
    }
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override
    {
        QPlainTextEdit::resizeEvent(event);
        if (lineWrapMode() == NoWrap) {
            // A field whose frame grew to its text shows it from its first line and first
            // letter: the caret may have scrolled it for the moment before the frame grew.
            verticalScrollBar()->setValue(verticalScrollBar()->minimum());
            horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        }
    }

private:
    CMultiLineTextImp& mImp;
};

// Mac Roman text ends its lines with a carriage return; the widget with a line feed.
QString LinesToQt(const std::string& macRoman)
{
    return ToQString(macRoman).replace(QChar('\r'), QChar('\n'));
}

// Each line feed becomes one carriage return, so the text keeps its length and a caret position
// means the same place in both forms. replace changes the string itself, hence the copy.
std::string LinesFromQt(const QString& text)
{
    QString lines = text;
    return FromQString(lines.replace(QChar('\n'), QChar('\r')));
}

// A text of many lines. It has no validator: keys come through TypeKey, and pastes and drops are
// fitted in InsertPasted. Its widget reports every change of the text, also those made by code, so
// the methods that must not report back block its signals.
class CMultiLineTextImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    QPlainTextEdit* Edit() const { return qobject_cast<QPlainTextEdit*>(GetWidget()); }

    void DescriptorChanged() override
    {
        if (QPlainTextEdit* edit = Edit();
            edit != nullptr && LinesFromQt(edit->toPlainText()) != GetPane().GetDescriptor()) {
            // textChanged is emitted for setPlainText too. Unblocked, the pane's own text would
            // return to it as something the user had edited.
            QSignalBlocker blocker(edit);
            edit->setPlainText(LinesToQt(GetPane().GetDescriptor()));
        }
    }
    void StatesChanged() override
    {
        CQtControlImp::StatesChanged();
        auto* pane = dynamic_cast<LMLTEPane*>(&GetPane());
        // Uses the widget only if it exists, so a change of state does not make one early. Nothing
        // is lost, as this method is called again at the end of making it.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(GetMadeWidget()); edit != nullptr && pane != nullptr) {
            edit->setReadOnly(!pane->IsEditable());
        }
    }
    void FocusChanged(bool focused) override
    {
        if (QPlainTextEdit* edit = Edit(); edit != nullptr && focused) {
            edit->setFocus(Qt::OtherFocusReason);
        } else if (edit != nullptr && edit->hasFocus() && edit->parentWidget() != nullptr) {
            edit->parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    // Works as in the one-line field: it edits with the accepted key, stores the new text and
    // answers whether the text changed.
    bool TypeKey(const EventRecord& keyEvent) override
    {
        QPlainTextEdit* edit = Edit();
        if (edit == nullptr) {
            return false;
        }
        // This is a copy of the widget's cursor. Edits through it change the text at once, but the
        // caret and selection on screen follow only with setTextCursor below.
        QTextCursor cursor = edit->textCursor();
        auto mode = (keyEvent.modifiers & shiftKey) != 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        {
            QSignalBlocker blocker(edit);
            switch (CharCodeOf(keyEvent)) {
            case char_Backspace:
                cursor.deletePreviousChar();
                break;
            case char_FwdDelete:
                cursor.deleteChar();
                break;
            case char_LeftArrow:
                cursor.movePosition(QTextCursor::Left, mode);
                break;
            case char_RightArrow:
                cursor.movePosition(QTextCursor::Right, mode);
                break;
            case char_UpArrow:
                // Up and Down move by a line here, keeping the selection's anchor when Shift is
                // down.
                cursor.movePosition(QTextCursor::Up, mode);
                break;
            case char_DownArrow:
                cursor.movePosition(QTextCursor::Down, mode);
                break;
            case char_Home:
                // Home and End go to the start and end of the whole text, not of the line.
                cursor.movePosition(QTextCursor::Start, mode);
                break;
            case char_End:
                cursor.movePosition(QTextCursor::End, mode);
                break;
            case char_Return:
                // The widget breaks lines with a line feed; LinesFromQt turns it into a carriage
                // return before the text is compared and stored.
                cursor.insertText(QStringLiteral("\n"));
                break;
            default:
                cursor.insertText(QString(QChar(char16_t(MacRoman::ToUnicode(CharCodeOf(keyEvent))))));
                break;
            }
            edit->setTextCursor(cursor);
        }
        std::string text = LinesFromQt(edit->toPlainText());
        if (text == GetPane().GetDescriptor()) {
            return false;
        }
        GetPane().StoreDescriptor(text);
        return true;
    }
    void SetSelection(std::int32_t start, std::int32_t end) override
    {
        if (QPlainTextEdit* edit = Edit()) {
            QTextCursor cursor = edit->textCursor();
            // The first call sets the anchor and the second moves only the caret, which selects
            // what lies between them. Equal values just place the caret.
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
    }
    void GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const override
    {
        // Without a widget both ends are 0; without a selection both are the caret's position.
        QPlainTextEdit* edit = Edit();
        outStart = edit != nullptr ? edit->textCursor().selectionStart() : 0;
        outEnd = edit != nullptr ? edit->textCursor().selectionEnd() : 0;
    }
    // Pasted or dropped text in place of the selection (FitPasted).
    void InsertPasted(const QString& pasted)
    {
        QPlainTextEdit* edit = Edit();
        if (edit == nullptr || edit->isReadOnly()) {
            return;
        }
        auto* pane = dynamic_cast<LMLTEPane*>(&GetPane());
        // A pane that is no LMLTEPane sets no limit: the room is then the pasted text's own
        // length, and nothing is cut.
        const qsizetype room = pane != nullptr ? pane->RoomLeft(pane->GetMaxChars()) : pasted.size();
        const std::optional<QString> text = FitPasted(pasted, true, room);
        if (!text || text->isEmpty()) {
            return;
        }
        QTextCursor cursor = edit->textCursor();
        // Replaces the selection, if there is one. Signals are not blocked here on purpose of the
        // flow: textChanged is what takes the new text to the pane.
        cursor.insertText(*text);
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    }
    bool SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data) override
    {
        // The data is one byte of face, four of size in hundredths with the highest first, then
        // the family's name up to the end. Size bytes 0, 0, 4 and 176 make 1200, so 12.0. Five
        // bytes are the least, and leave the family empty; fewer are refused.
        if (tag != tag_TextStyle || data.size() < 5) {
            return false;
        }
        STextStyle style;
        style.face = data[0];
        style.size = double((std::uint32_t(data[1]) << 24) | (std::uint32_t(data[2]) << 16) |
                            (std::uint32_t(data[3]) << 8) | data[4]) /
                     100.0;
        style.family.assign(data.begin() + 5, data.end());
        mStyle = style;
        ApplyStyle();
        return true;
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* edit = new CPlainTextEdit(parent, *this);
        edit->setFocusPolicy(Qt::ClickFocus);
        auto* pane = dynamic_cast<LMLTEPane*>(&GetPane());
        // Lines wrap at the widget's width unless the pane is an LMLTEPane that says otherwise.
        edit->setLineWrapMode(pane == nullptr || pane->IsWordWrap() ? QPlainTextEdit::WidgetWidth
                                                                    : QPlainTextEdit::NoWrap);
        if (pane != nullptr && !pane->IsWordWrap()) {
            // A field whose frame follows its text (lines break only where typed) never
            // scrolls: scroll bars would only cover the text of a small one. Its frame and
            // margin together take the 5 pixels a side the pane leaves round the text.
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // A frame 1 pixel wide leaves a margin of 5 - 1 = 4; one wider than 5 leaves 0.
            edit->document()->setDocumentMargin(std::max(0, kFittingFieldMargin - edit->frameWidth()));
        }
        // Reached by the changes made while signals are not blocked, such as InsertPasted and the
        // keys Qt handled itself through ForwardKey.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
            std::string text = LinesFromQt(edit->toPlainText());
            UEntryGuard::Run([&] { GetPane().ImpTextEdited(text); });
        });
        return edit;
    }
    void SyncFromPane() override
    {
        DescriptorChanged();
        ApplyStyle();
    }

private:
    void ApplyStyle()
    {
        // Without a made widget the style just waits in mStyle until SyncFromPane applies it.
        // Without a style the widget keeps Qt's font.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(GetMadeWidget()); edit != nullptr && mStyle) {
            edit->setFont(CQtTextMeasurer::MakeFont(*mStyle, *edit));
        }
    }

    // Empty until a tag_TextStyle has been accepted.
    std::optional<STextStyle> mStyle;
};

void CPlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    RouteKey(mImp.GetPane(), *this, event);
}

void CPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source != nullptr && source->hasText()) {
        mImp.InsertPasted(source->text());
    }
}

// ---- Texts, frames, lines.
class CStaticTextImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    // Always starts from the pane's full text, never from what the label shows, which may already
    // be cut.
    void DescriptorChanged() override
    {
        if (auto* label = qobject_cast<QLabel*>(GetWidget())) {
            QString text = LinesToQt(GetPane().GetDescriptor());
            if (mTruncation != 0) {
                // File names and the like: cut in the middle so both ends stay readable.
                text = label->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(1, label->width()));
            }
            label->setText(text);
        }
    }
    void FrameChanged() override
    {
        CQtControlImp::FrameChanged();
        // A cut text depends on the width and must be cut again for the new one. This also
        // corrects the first cut: SyncFromPane runs before the new label has been given its frame.
        // Uncut text needs nothing.
        if (mTruncation != 0 && GetMadeWidget() != nullptr) {
            DescriptorChanged();
        }
    }
    // tag_MultiLine takes one byte and tag_Truncation two, the high one first. Another tag or
    // length answers false and leaves both settings as they were.
    bool SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data) override
    {
        if (tag == tag_MultiLine && data.size() == 1) {
            mMultiLine = data[0] != 0;
        } else if (tag == tag_Truncation && data.size() == 2) {
            mTruncation = std::int16_t((data[0] << 8) | data[1]);
        } else {
            return false;
        }
        // A label not made yet gets both settings from SyncFromPane.
        if (auto* label = qobject_cast<QLabel*>(GetMadeWidget())) {
            label->setWordWrap(mMultiLine);
            DescriptorChanged();
        }
        return true;
    }
    bool GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const override
    {
        if (tag == tag_MultiLine) {
            outData = {std::uint8_t(mMultiLine ? 1 : 0)};
        } else if (tag == tag_Truncation) {
            outData = {std::uint8_t(mTruncation >> 8), std::uint8_t(mTruncation & 0xFF)};
        } else {
            return false;
        }
        return true;
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* label = new QLabel(parent);
        // Left to itself, QLabel guesses the format and would show a text that looks like markup
        // as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    void SyncFromPane() override
    {
        // Needs no check for null: this is called only once the label has been made.
        qobject_cast<QLabel*>(GetWidget())->setWordWrap(mMultiLine);
        DescriptorChanged();
    }

private:
    bool mMultiLine = true;
    // 0 leaves the text whole; any other value cuts it in the middle.
    std::int16_t mTruncation = 0;
};

// A group box's frame and title; a check box or pop-up title is a group box of its own.
class CGroupBoxImp : public CQtControlImp
{
public:
    // What stands in the frame's title place: Text only shows the descriptor, CheckBox adds a mark
    // that follows the value, and Popup puts a menu there and shows no descriptor.
    enum class ETitle
    {
        Text,
        CheckBox,
        Popup
    };

    CGroupBoxImp(LControlPane& pane, ETitle title) : CQtControlImp(pane), mTitle(title) {}

    void DescriptorChanged() override
    {
        if (auto* box = qobject_cast<QGroupBox*>(GetWidget()); box != nullptr && mTitle != ETitle::Popup) {
            box->setTitle(ToQString(GetPane().GetDescriptor()));
        }
    }
    void ValueChanged() override
    {
        auto* box = qobject_cast<QGroupBox*>(GetWidget());
        if (box != nullptr && mTitle == ETitle::CheckBox) {
            QSignalBlocker blocker(box);
            box->setChecked(GetPane().GetValue() != 0);
        } else if (mCombo != nullptr) {
            QSignalBlocker blocker(mCombo);
            // Value 1 is the item at index 0. Value 0 becomes -1, which Qt shows as no item
            // chosen.
            mCombo->setCurrentIndex(GetPane().GetValue() - 1);
        }
    }
    void ItemsChanged() override
    {
        if (mCombo != nullptr) {
            FillCombo(*mCombo, GetPane());
        }
    }

    // Shared with CPopupButtonImp, so both kinds of menu number their items alike. A pane that is
    // no LPopupButton leaves the menu untouched.
    static void FillCombo(QComboBox& combo, LControlPane& pane)
    {
        auto* popup = dynamic_cast<LPopupButton*>(&pane);
        if (popup == nullptr) {
            return;
        }
        QSignalBlocker blocker(&combo);
        combo.clear();
        for (const SMenuItem& item : popup->GetMenuItems()) {
            // A separator takes up an index in the combo box as it takes up a number in the menu.
            // With "A", "-" and "B", B is value 3 and index 2; leaving the separator out would
            // shift every item after it.
            if (item.text == "-") {
                combo.insertSeparator(combo.count());
                continue;
            }
            combo.addItem(ToQString(item.text));
            if (!item.enabled) {
                if (auto* model = qobject_cast<QStandardItemModel*>(combo.model())) {
                    // The item just added is the last row, hence count less 1. A disabled item is
                    // shown but cannot be chosen.
                    model->item(combo.count() - 1)->setEnabled(false);
                }
            }
        }
        // Clearing the box dropped the current item, so the pane's value is set again.
        combo.setCurrentIndex(popup->GetValue() - 1);
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* box = new QGroupBox(parent);
        box->setFocusPolicy(Qt::NoFocus);
        if (mTitle == ETitle::CheckBox) {
            box->setCheckable(true);
            // The class library sets the state: a click only reports.
            QObject::connect(box, &QGroupBox::clicked, box, [this, box] {
                {
                    // Qt has already flipped the mark when clicked arrives. It is put back to the
                    // pane's value first, and the pane then decides what the click does.
                    QSignalBlocker blocker(box);
                    box->setChecked(GetPane().GetValue() != 0);
                }
                Clicked(GetPane());
            });
        } else if (mTitle == ETitle::Popup) {
            mCombo = new QComboBox(box);
            mCombo->setFocusPolicy(Qt::NoFocus);
            mCombo->move(8, 0);
            // activated comes only when the user picks an item, not from setCurrentIndex, so
            // filling the menu or setting its value reports nothing.
            QObject::connect(mCombo, &QComboBox::activated, mCombo,
                             [this](int index) { ValueChosen(GetPane(), index + 1); });
        }
        return box;
    }
    void SyncFromPane() override
    {
        DescriptorChanged();
        ItemsChanged();
        ValueChanged();
        if (mCombo != nullptr) {
            // The menu is in no layout, and its best width depends on its items, so it is sized
            // after they are in.
            mCombo->adjustSize();
        }
    }

private:
    ETitle mTitle;
    // Null unless the title is a pop-up and the widget has been made; the methods above use that
    // as their test.
    QPointer<QComboBox> mCombo;
};

class CFrameImp : public CQtControlImp
{
public:
    CFrameImp(LControlPane& pane, QFrame::Shape shape, QFrame::Shadow shadow)
        : CQtControlImp(pane), mShape(shape), mShadow(shadow)
    {
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* frame = new QFrame(parent);
        QFrame::Shape shape = mShape;
        // A separator is registered as a horizontal line, and the frame decides its direction when
        // the widget is made: 100 by 2 stays horizontal, 2 by 100 becomes vertical, and a square
        // counts as horizontal.
        if (shape == QFrame::HLine) {
            SDimension32 size = GetPane().GetFrameSize();
            shape = size.width >= size.height ? QFrame::HLine : QFrame::VLine;
        }
        frame->setFrameStyle(shape | mShadow);
        return frame;
    }

private:
    QFrame::Shape mShape;
    QFrame::Shadow mShadow;
};

// ---- Values: pop-ups, tabs, scroll bars, progress, little arrows.
// A pop-up menu; one with a title is the title, left in the pane's title width, then the
// menu in the rest of the frame.
class CPopupButtonImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    void ValueChanged() override
    {
        if (QComboBox* combo = Combo()) {
            QSignalBlocker blocker(combo);
            combo->setCurrentIndex(GetPane().GetValue() - 1);
        }
    }
    void ItemsChanged() override
    {
        if (QComboBox* combo = Combo()) {
            CGroupBoxImp::FillCombo(*combo, GetPane());
        }
    }
    void DescriptorChanged() override
    {
        // There is a label only if the pane had a title or a title width when the widget was made;
        // otherwise the menu stands alone.
        if (mTitle != nullptr) {
            mTitle->setText(ToQString(GetPane().GetDescriptor()));
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        const auto* popup = dynamic_cast<const LPopupButton*>(&GetPane());
        const std::int32_t titleWidth = popup != nullptr ? popup->GetTitleWidth() : 0;
        // With neither a title nor a width kept for one, the combo box itself is the control's
        // widget and fills the frame.
        if (titleWidth == 0 && GetPane().GetDescriptor().empty()) {
            return MakeCombo(parent);
        }
        auto* pane = new QWidget(parent);
        auto* row = new QHBoxLayout(pane);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        mTitle = new QLabel(pane);
        mTitle->setTextFormat(Qt::PlainText);
        mTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A title without a width of its own takes the room its text asks for.
        if (titleWidth > 0) {
            mTitle->setFixedWidth(titleWidth);
        }
        row->addWidget(mTitle);
        // The stretch of 1 gives the menu all the width the title leaves.
        row->addWidget(MakeCombo(pane), 1);
        return pane;
    }
    void SyncFromPane() override
    {
        DescriptorChanged();
        // FillCombo also sets the current item, so ValueChanged is not called here.
        ItemsChanged();
    }

private:
    QComboBox* MakeCombo(QWidget* parent)
    {
        auto* combo = new QComboBox(parent);
        combo->setFocusPolicy(Qt::NoFocus);
        QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { ValueChosen(GetPane(), index + 1); });
        mCombo = combo;
        return combo;
    }
    // GetWidget has to be asked first, since making the widget is what sets mCombo. It also gives
    // null once the control has left its window, when the old combo box may still be waiting to be
    // deleted.
    QComboBox* Combo() const { return GetWidget() != nullptr ? mCombo.data() : nullptr; }

    QPointer<QComboBox> mCombo;
    QPointer<QLabel> mTitle;
};

class CTabsImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    void ValueChanged() override
    {
        if (auto* tabs = qobject_cast<QTabBar*>(GetWidget())) {
            // currentChanged is emitted for changes made by code too, so without this the pane's
            // value would come back as the user's choice.
            QSignalBlocker blocker(tabs);
            tabs->setCurrentIndex(GetPane().GetValue() - 1);
        }
    }
    void ItemsChanged() override
    {
        auto* tabs = qobject_cast<QTabBar*>(GetWidget());
        auto* control = dynamic_cast<LTabsControl*>(&GetPane());
        if (tabs == nullptr || control == nullptr) {
            return;
        }
        // Removing and adding tabs moves the current one, and each move would be reported as a
        // choice; the right tab is set at the end, still blocked.
        QSignalBlocker blocker(tabs);
        while (tabs->count() > 0) {
            tabs->removeTab(0);
        }
        for (const std::string& title : control->GetTabTitles()) {
            tabs->addTab(ToQString(title));
        }
        tabs->setCurrentIndex(GetPane().GetValue() - 1);
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* tabs = new QTabBar(parent);
        tabs->setFocusPolicy(Qt::NoFocus);
        tabs->setExpanding(false);
        // Qt's index counts from 0, so the first tab reports 1. An index of -1, no tab, would
        // report 0.
        QObject::connect(tabs, &QTabBar::currentChanged, tabs,
                         [this](int index) { ValueChosen(GetPane(), index + 1); });
        return tabs;
    }
    void SyncFromPane() override { ItemsChanged(); }
};

class CScrollBarImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

    void ValueChanged() override
    {
        if (auto* bar = qobject_cast<QScrollBar*>(GetWidget())) {
            // valueChanged is also emitted for setValue. Blocked, it reports only what the user
            // does with the bar.
            QSignalBlocker blocker(bar);
            bar->setValue(GetPane().GetValue());
        }
    }
    void RangeChanged() override
    {
        auto* bar = qobject_cast<QScrollBar*>(GetWidget());
        auto* pane = dynamic_cast<LScrollBar*>(&GetPane());
        if (bar != nullptr && pane != nullptr) {
            QSignalBlocker blocker(bar);
            // The range goes in before the value, which Qt clamps to it: with an old range of 0 to
            // 10, a new value of 50 set first would end up as 10.
            bar->setRange(pane->GetMinValue(), pane->GetMaxValue());
            bar->setSingleStep(pane->GetLineStep());
            bar->setPageStep(pane->GetPageStep());
            bar->setValue(pane->GetValue());
        }
    }
    void FrameChanged() override
    {
        CQtControlImp::FrameChanged();
        if (auto* bar = qobject_cast<QScrollBar*>(GetMadeWidget())) {
            SDimension32 size = GetPane().GetFrameSize();
            // The longer side gives the direction, so 200 by 16 is horizontal; a square bar is
            // vertical. It is checked at each change of frame, as the bar may have been made
            // before its final size was known.
            bar->setOrientation(size.width > size.height ? Qt::Horizontal : Qt::Vertical);
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* bar = new QScrollBar(parent);
        bar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int value) { ValueChosen(GetPane(), value); });
        return bar;
    }
    void SyncFromPane() override { RangeChanged(); }
};

// A bar that shows either a value in its range or, for an indeterminate pane, that something is
// going on.
class CProgressBarImp : public CQtControlImp
{
public:
    CProgressBarImp(LControlPane& pane, bool alwaysBusy) : CQtControlImp(pane), mAlwaysBusy(alwaysBusy) {}

    void ValueChanged() override
    {
        auto* bar = qobject_cast<QProgressBar*>(GetWidget());
        if (bar == nullptr) {
            return;
        }
        auto* progress = dynamic_cast<LProgressBar*>(&GetPane());
        if (mAlwaysBusy || (progress != nullptr && progress->IsIndeterminate())) {
            // Qt shows a bar whose least and greatest values are both 0 as busy, without an
            // amount.
            bar->setRange(0, 0);
        } else {
            // The range comes first because Qt ignores a value outside the current one. It also
            // ends the busy look when the pane is no longer indeterminate.
            bar->setRange(GetPane().GetMinValue(), GetPane().GetMaxValue());
            bar->setValue(GetPane().GetValue());
        }
    }
    // The range also tells Qt whether to look busy, so both changes take the same path.
    void RangeChanged() override { ValueChanged(); }

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    void SyncFromPane() override { ValueChanged(); }

private:
    // True for a control that has no amount to show: its pane's value and range are then never
    // read.
    bool mAlwaysBusy;
};

// Two buttons, one above the other, that only report: nothing of the pane's value is shown, so
// there is nothing to keep in step.
class CLittleArrowsImp : public CQtControlImp
{
public:
    using CQtControlImp::CQtControlImp;

protected:
    QWidget* MakeWidget(QWidget* parent) override
    {
        auto* arrows = new QWidget(parent);
        auto* layout = new QVBoxLayout(arrows);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
            auto* button = new QToolButton(arrows);
            button->setArrowType(arrow);
            // A button held down goes on sending clicked, and each one moves the value a further
            // step.
            button->setAutoRepeat(true);
            button->setFocusPolicy(Qt::NoFocus);
            // Lets the two buttons grow to share the whole frame; a tool button otherwise keeps to
            // its own small size.
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(button);
            QObject::connect(button, &QToolButton::clicked, button, [this, arrow] {
                auto* pane = dynamic_cast<LLittleArrows*>(&GetPane());
                std::int32_t step = pane != nullptr ? pane->GetStep() : 1;
                // The pane's value is read at each click, so repeated steps add up: from 5 with a
                // step of 2, up asks for 7 and down for 3. No limit is applied here; the pane gets
                // the sum as it is.
                ValueChosen(GetPane(), GetPane().GetValue() + (arrow == Qt::UpArrow ? step : -step));
            });
        }
        return arrows;
    }
};

// Makes a creator for one class. The extra arguments are copied into it and passed after the pane
// each time it runs: Creator<CProgressBarImp>(true) builds CProgressBarImp(pane, true) for every
// control it is asked for.
template <class Imp, class... Extra> IControlImpFactory::TCreator Creator(Extra... extra)
{
    return [extra...](LControlPane& pane) { return std::make_unique<Imp>(pane, extra...); };
}
} // namespace

CQtControlImpFactory::CQtControlImpFactory()
{
    // One class can serve several IDs, told apart by its extra arguments: CToolButtonImp is a
    // bevel button, a triangle, an icon or a well. Those arguments must match the class's
    // constructor after the pane. A new kind of control needs its line here to be created.
    const std::pair<FourCharCode, TCreator> creators[] = {
        {imp_PushButton, Creator<CPushButtonImp>()},
        {imp_CheckBox, Creator<TCheckImp<QCheckBox>>()},
        {imp_RadioButton, Creator<TCheckImp<QRadioButton>>()},
        {imp_EditText, Creator<CEditTextImp>()},
        {imp_StaticText, Creator<CStaticTextImp>()},
        {imp_PopupButton, Creator<CPopupButtonImp>()},
        {imp_PopupGroupBox, Creator<CGroupBoxImp>(CGroupBoxImp::ETitle::Popup)},
        {imp_TextGroupBox, Creator<CGroupBoxImp>(CGroupBoxImp::ETitle::Text)},
        {imp_CheckBoxGroupBox, Creator<CGroupBoxImp>(CGroupBoxImp::ETitle::CheckBox)},
        {imp_ScrollBar, Creator<CScrollBarImp>()},
        {imp_Tabs, Creator<CTabsImp>()},
        {imp_ProgressBar, Creator<CProgressBarImp>(false)},
        {imp_ChasingArrows, Creator<CProgressBarImp>(true)},
        {imp_BevelButton, Creator<CToolButtonImp>(CToolButtonImp::EKind::Bevel)},
        {imp_SeparatorLine, Creator<CFrameImp>(QFrame::HLine, QFrame::Sunken)},
        {imp_Placard, Creator<CFrameImp>(QFrame::Panel, QFrame::Raised)},
        {imp_WindowHeader, Creator<CFrameImp>(QFrame::StyledPanel, QFrame::Plain)},
        {imp_LittleArrows, Creator<CLittleArrowsImp>()},
        {imp_DisclosureTriangle, Creator<CToolButtonImp>(CToolButtonImp::EKind::Triangle)},
        {imp_IconControl, Creator<CToolButtonImp>(CToolButtonImp::EKind::Icon)},
        {imp_ImageWell, Creator<CToolButtonImp>(CToolButtonImp::EKind::Well)},
        {imp_MultiLineText, Creator<CMultiLineTextImp>()},
        {imp_RoundArrow, Creator<CRoundArrowImp>()},
    };
    for (const auto& [impID, creator] : creators) {
        RegisterCreator(impID, creator);
    }
}
