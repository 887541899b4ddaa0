/*
 * Tests a text pane that fits its frame to its text and holds no more than a set number of
 * characters. The fixture puts the pane in a shown window and makes it the target, so scripted
 * keys reach it. A listener records the pane's messages and a replacement sound player counts
 * beeps. A change that fits sends one message; one that is refused or cut beeps and sends none.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LListener.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/toolkit/fields/CResizingMLTEPane.h"

#include <string>
#include <vector>

namespace
{
constexpr PaneIDT kNoteID = 44;

class CHeardPanes : public LListener
{
public:
    void ListenToMessage(MessageT message, void* ioParam) override { messages.push_back(message); }
    std::vector<MessageT> messages;
};

class CBeeps : public ISoundPlayer
{
public:
    // Installed for exactly its own lifetime; the destructor takes it out so the player never
    // points at a dead object.
    CBeeps() { SoundPlayer::Install(this); }
    ~CBeeps() override { SoundPlayer::Install(nullptr); }
    void Play(tQVSoundID) override {}
    void SysBeep(std::int32_t) override { ++beeps; }
    int beeps = 0;
};

// Lets a test make a change as a paste would.
class CNotePane : public CResizingMLTEPane
{
public:
    using CResizingMLTEPane::CResizingMLTEPane;
    void UserPasted(const std::string& text)
    {
        // The whole text goes in first and the change is reported after, so the limit is applied
        // to text already in the pane.
        SetText(GetText() + text);
        UserChangedText();
    }
};

class CResizingMLTEPaneTest : public CShownWindowFixture
{
protected:
    CNotePane* AddNote(std::int32_t maxLength)
    {
        auto note = std::make_unique<CNotePane>(Pane(kNoteID, 10, 10, 40, 20), mWindow.get(), SMLTEPaneInfo{},
                                                maxLength, &mHeard);
        // Taken before the move, since the window owns the pane from then on.
        CNotePane* raw = note.get();
        mWindow->AdoptSubPane(std::move(note));
        LCommander::SwitchTarget(raw);
        return raw;
    }

    CHeardPanes mHeard;
    CBeeps mBeeps;
};
} // namespace

TEST_F(CResizingMLTEPaneTest, TypingPastTheLimitBeepsKeepsTheFirstCharactersAndTellsNothing)
{
    CNotePane* note = AddNote(10);
    EXPECT_FALSE(note->IsWordWrap());
    CEventScript script;
    // Mac Roman: the accented letters are one character each.
    script.Type(*mWindow, "Gleis \x8A\x9A\x87 12345");
    EventLoop::Get().PlayScript(&script);
    EventLoop::Get().Run();
    EventLoop::Get().PlayScript(nullptr);
    // "Gleis " is 6 characters, the accented letters 3 and the space 1, which fills the limit of
    // 10; each of the five digits then beeps.
    EXPECT_EQ(note->GetText(), "Gleis \x8A\x9A\x87 ");
    EXPECT_EQ(mHeard.messages, std::vector<MessageT>(10, kNoteID));
    EXPECT_EQ(mBeeps.beeps, 5);

    // Five bytes hold four characters and the closing zero.
    char buffer[5];
    note->GetTextAsCString(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Glei");
}

TEST_F(CResizingMLTEPaneTest, APasteIsCutToTheLimitAndTheFrameFollowsTheText)
{
    CNotePane* note = AddNote(12);
    note->UserPasted("ab");
    const SDimension32 small = note->GetFrameSize();
    EXPECT_EQ(mHeard.messages.size(), 1U);

    note->UserPasted("cdef\rgh");
    EXPECT_EQ(mHeard.messages.size(), 2U);
    const SDimension32 twoLines = note->GetFrameSize();
    EXPECT_GT(twoLines.width, small.width);
    EXPECT_GT(twoLines.height, small.height);

    note->UserPasted("0123456789");
    // The text had 9 characters, so only 3 of the 10 pasted digits fit within 12.
    EXPECT_EQ(note->GetText(), "abcdef\rgh012");
    EXPECT_EQ(mHeard.messages.size(), 2U);
    EXPECT_EQ(mBeeps.beeps, 1);
    // Fewer, shorter lines: the frame shrinks again.
    note->SetText("a");
    note->AdjustFrameToText();
    EXPECT_EQ(note->GetFrameSize().height, small.height);
    EXPECT_LT(note->GetFrameSize().width, small.width);
}
