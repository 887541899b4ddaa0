/*
 * Types into a text field through its window and checks the text, the beeps and the messages that
 * follow. The field must be the current target before keys are sent, since the window passes them
 * to the target; keys it does not handle go up to its super commander. Edits by key are broadcast
 * to listeners, while changes made by the program are not.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LListener.h"

#include <memory>
#include <vector>

namespace
{
class CEditTextTest : public CShownWindowFixture
{
protected:
    LEditText* AddField(const SEditTextInfo& info)
    {
        // The window takes ownership of the field, so the plain pointer is taken before the move.
        auto field = std::make_unique<LEditText>(Pane(5, 10, 10, 100, 20), info, mWindow.get());
        LEditText* raw = field.get();
        mWindow->AdoptSubPane(std::move(field));
        LCommander::SwitchTarget(raw);
        return raw;
    }

    void Type(const std::string& macRoman, std::uint16_t modifiers = 0)
    {
        // Every character is sent with the key code of A, because the field goes by the character.
        // The cast keeps MacRoman codes above 0x7F, such as 0x8E, from being negative where char
        // is signed.
        for (char c : macRoman) {
            mWindow->HandleKeyDown(KeyEvent(vkey_A, std::uint8_t(c), modifiers));
        }
    }

    int Beeps() const { return WindowSystem::DefaultInstance().GetBeepCount(); }
};

TEST_F(CEditTextTest, TheLimitCountsMacRomanCharactersAndRefusesWithABeep)
{
    SEditTextInfo info;
    info.maxChars = 4;
    info.text = "\x8E\x9A\x87\xA7toolong"; // "éöáß" and more, cut to the limit
    LEditText* field = AddField(info);
    EXPECT_EQ(field->GetText(), "\x8E\x9A\x87\xA7");

    Type("x");
    EXPECT_EQ(field->GetText(), "\x8E\x9A\x87\xA7");
    EXPECT_EQ(Beeps(), 1);

    // Replacing a selection fits.
    field->SetSelection(1, 3);
    // Two of the four characters are selected, so the typed one leaves 4 - 2 + 1 = 3, within the
    // limit.
    Type("\x8A");
    EXPECT_EQ(field->GetText(), "\x8E\x8A\xA7");
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(CEditTextTest, KeyFiltersTakeEditOrRefuseAndPassTheRestUp)
{
    // Stands between the field and the window, and by returning true stops each key there.
    struct CSuper : LCommander
    {
        using LCommander::LCommander;
        bool HandleKeyPress(const EventRecord& event) override
        {
            passedUp.push_back(CharCodeOf(event));
            return true;
        }
        std::vector<std::uint8_t> passedUp;
    } super(mWindow.get());

    SEditTextInfo info;
    info.keyFilter = EKeyFilterKind::Integer;
    info.valueMessage = 77;
    auto field = std::make_unique<LEditText>(Pane(5, 10, 10, 100, 20), info, &super);
    LEditText* raw = field.get();
    mWindow->AdoptSubPane(std::move(field));
    LCommander::SwitchTarget(raw);
    struct CHeard : LListener
    {
        int changes = 0;
        void ListenToMessage(MessageT message, void* param) override { changes += message == 77 ? 1 : 0; }
    } heard;
    raw->AddListener(&heard);

    Type("12a3");
    EXPECT_EQ(raw->GetText(), "123");
    EXPECT_EQ(raw->GetValue(), 123);
    EXPECT_EQ(Beeps(), 1);
    // Backspace makes "12", the arrow moves between the digits, and the forward delete takes the
    // 2.
    mWindow->HandleKeyDown(KeyEvent(vkey_Backspace, char_Backspace));
    mWindow->HandleKeyDown(KeyEvent(vkey_LeftArrow, char_LeftArrow));
    mWindow->HandleKeyDown(KeyEvent(vkey_FwdDelete, char_FwdDelete));
    EXPECT_EQ(raw->GetText(), "1");
    EXPECT_EQ(heard.changes, 5); // three digits, two deletions; the arrow changed nothing

    mWindow->HandleKeyDown(KeyEvent(vkey_Return, char_Return));
    mWindow->HandleKeyDown(KeyEvent(vkey_Tab, char_Tab));
    mWindow->HandleKeyDown(KeyEvent(vkey_A, 'v', cmdKey));
    EXPECT_EQ(super.passedUp, (std::vector<std::uint8_t>{char_Return, char_Tab, 'v'}));

    // The program's own changes tell nobody.
    raw->SetText("42");
    raw->SetValue(7);
    EXPECT_EQ(heard.changes, 5);
    EXPECT_EQ(raw->GetText(), "7");
}
} // namespace
