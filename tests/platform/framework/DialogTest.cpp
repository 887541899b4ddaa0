/*
 * Plays keys and clicks at a modal dialog and checks which message answers it, where the typing
 * goes and that an exception does not end its loop. MakeDialog builds the dialog and leaves plain
 * pointers to its OK button and fields in the fixture; a StDialogHandler then takes the dialog
 * over. Each DoDialog call gives one message, and RunUntilAnswered repeats it until OK or Cancel.
 * The pointers refer to the dialog made last and are good only while its handler exists.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LDialogBox.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/StDialogHandler.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr PaneIDT kOK = 900;
constexpr PaneIDT kCancel = 901;

class CDialogTest : public CWindowFixture
{
protected:
    // A dialog with OK and Cancel and, below a tab group, three edit fields (the second
    // disabled when asked).
    std::unique_ptr<LDialogBox> MakeDialog(bool secondFieldDisabled = false)
    {
        // The dialog learns its default and cancel buttons by ID, before the panes with those IDs
        // have been added.
        auto dialog = std::make_unique<LDialogBox>(Window(EWindowKind::Modal, 1000, SRect32{100, 100, 300, 400}),
                                                   SDialogBoxInfo{kOK, kCancel}, nullptr);
        auto ok = std::make_unique<LPushButton>(Pane(kOK, 200, 160, 80, 20), SPushButtonInfo{msg_OK, "OK"});
        auto cancel =
            std::make_unique<LPushButton>(Pane(kCancel, 100, 160, 80, 20), SPushButtonInfo{msg_Cancel, "Cancel"});
        mOK = ok.get();
        dialog->AdoptSubPane(std::move(ok));
        dialog->AdoptSubPane(std::move(cancel));
        // The fields belong to two trees: the dialog owns them as panes, while the tab group
        // stands above them as commanders and moves the target between them.
        LCommander* group = dialog->AdoptSubCommander(std::make_unique<LTabGroup>(dialog.get()));
        // A test may build several dialogs, and the old pointers refer to fields that are gone.
        mFields.clear();
        for (PaneIDT id : {11, 12, 13}) {
            auto field = std::make_unique<LEditText>(Pane(id, 10, 30 * (id - 10), 100, 20), SEditTextInfo{}, group);
            mFields.push_back(field.get());
            dialog->AdoptSubPane(std::move(field));
        }
        if (secondFieldDisabled) {
            mFields[1]->Disable();
        }
        // Makes the group take over when the dialog is shown, which is how the first field comes
        // to be the target.
        dialog->SetLatentSub(group);
        return dialog;
    }

    // Runs the dialog's loop as a dialog's owner does, until OK or Cancel.
    static MessageT RunUntilAnswered(StDialogHandler& handler)
    {
        for (;;) {
            // Other answers, such as msg_Nothing, are passed over. The loop still ends when a
            // script holds no answer, because DoDialog gives msg_Cancel once the events have run
            // out.
            MessageT message = handler.DoDialog();
            if (message == msg_OK || message == msg_Cancel) {
                return message;
            }
        }
    }

    LPushButton* mOK = nullptr;
    std::vector<LEditText*> mFields;
};

TEST_F(CDialogTest, TheKeysPressTheDefaultAndCancelButtons)
{
    struct SCase
    {
        std::uint8_t key;
        std::uint8_t character;
        std::uint16_t modifiers;
        MessageT expected;
    };
    const SCase cases[] = {
        {vkey_Return, char_Return, 0, msg_OK},
        {vkey_Enter, char_Enter, 0, msg_OK},
        {vkey_Escape, char_Escape, 0, msg_Cancel},
        {vkey_Period, '.', cmdKey, msg_Cancel},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(int(c.character));
        StDialogHandler handler(MakeDialog(), nullptr);
        handler.GetDialog()->Show();
        CEventScript script;
        script.Type(*handler.GetDialog(), "12").Key(*handler.GetDialog(), c.key, c.character, c.modifiers);
        EventLoop::Get().PlayScript(&script);
        EXPECT_EQ(RunUntilAnswered(handler), c.expected);
        // If the typing alone had ended the dialog, the last key would still be in the script.
        EXPECT_TRUE(script.IsEmpty());
        // The closing key must not reach the field as text.
        EXPECT_EQ(mFields[0]->GetText(), "12");
    }
}

TEST_F(CDialogTest, ADisabledDefaultButtonIsNotPressedAndAnEmptyScriptCancels)
{
    StDialogHandler handler(MakeDialog(), nullptr);
    handler.GetDialog()->Show();
    mOK->Disable();
    CEventScript script;
    script.Key(*handler.GetDialog(), vkey_Return, char_Return);
    EventLoop::Get().PlayScript(&script);
    // The Return is used up by this call without an answer; the next one finds the script empty
    // and cancels.
    EXPECT_EQ(handler.DoDialog(), msg_Nothing);
    EXPECT_EQ(handler.DoDialog(), msg_Cancel);
    // Without any script a dialog never waits.
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_EQ(handler.DoDialog(), msg_Cancel);
}

TEST_F(CDialogTest, TabMovesThroughTheFieldsThatTakeIt)
{
    StDialogHandler handler(MakeDialog(true), nullptr);
    LWindow& dialog = *handler.GetDialog();
    dialog.Show();
    ASSERT_EQ(LCommander::GetTarget(), mFields[0]);

    CEventScript script;
    // "a" goes to the first field, Tab skips the disabled second, "b" goes to the third, and Tab
    // wraps round to the first, where "c" replaces "a". Shift-Tab wraps back to the third, and "d"
    // replaces "b".
    script.Type(dialog, "a\tb\tc");
    script.Key(dialog, vkey_Tab, char_Tab, shiftKey).Type(dialog, "d");
    while (script.PlayNext()) {
    }
    // Tabbing into a field selects its text, so typing replaces it.
    EXPECT_EQ(mFields[0]->GetText(), "c");
    EXPECT_EQ(mFields[1]->GetText(), "");
    EXPECT_EQ(mFields[2]->GetText(), "d");
    EXPECT_EQ(LCommander::GetTarget(), mFields[2]);
}

TEST_F(CDialogTest, AnExceptionInAClickIsReportedAndTheLoopGoesOn)
{
    class CReportingApp : public LApplication
    {
    public:
        // The listener below throws a std::runtime_error, yet an LException arrives here, and its
        // text has to be the same.
        void ReportException(const LException& exception) override { reports.push_back(exception.what()); }
        std::vector<std::string> reports;
    } application;

    class CThrower : public LListener
    {
    public:
        void ListenToMessage(MessageT message, void*) override
        {
            if (message == msg_Cancel) {
                throw std::runtime_error("broken handler");
            }
        }
    } thrower;

    // The thrower hears the button first.
    std::unique_ptr<LDialogBox> dialog = MakeDialog();
    // Hooked up before the handler is made. The throw keeps the Cancel message from becoming the
    // dialog's answer, so the loop goes on to the click on OK.
    dynamic_cast<LControl*>(dialog->FindPaneByID(kCancel))->AddListener(&thrower);
    StDialogHandler handler(std::move(dialog), &application);
    // The dialog was moved into the handler, so from here on it is reached through GetDialog.
    handler.GetDialog()->Show();
    CEventScript script;
    script.ClickPane(*handler.GetDialog(), kCancel).ClickPane(*handler.GetDialog(), kOK);
    EventLoop::Get().PlayScript(&script);
    EXPECT_EQ(RunUntilAnswered(handler), msg_OK);
    EXPECT_EQ(application.reports, (std::vector<std::string>{"broken handler"}));
}
} // namespace
