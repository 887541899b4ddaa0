/*
 * Checks that fields with limits are corrected to the nearest limit with an alert, and at which
 * moments that happens. MakeDialog builds the dialog the tests share, with a verifier on two of
 * its three fields. The check is reached by calling VerifyAll, by leaving a field with Tab, or by
 * running the dialog through DoVerifiedDialog. VerifyAll returns true when it corrected something,
 * and in that case DoVerifiedDialog holds back the OK. Closing or destroying a dialog must not
 * start a check.
 */
#include "ToolkitFixture.h"

#include "platform/framework/LDialogBox.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"
#include "ui/toolkit/fields/CInputVerifierNumericLimits.h"

#include <string>

namespace
{
constexpr PaneIDT kWhole = 11;  // an integer field, 1 to 10
constexpr PaneIDT kNumber = 12; // a number field, 0.5 to 7.8
constexpr PaneIDT kFree = 13;   // a field without limits

class CInputVerifierTest : public CToolkitFixture
{
protected:
    // A dialog with OK, Cancel and the three fields in a tab group, the whole-number field
    // the target; its verifiers installed. The fields start empty, the number fields so
    // outside their limits.
    static std::unique_ptr<LDialogBox> MakeDialog(PaneIDT windowID = 1000)
    {
        auto dialog =
            std::make_unique<LDialogBox>(Window(EWindowKind::Modal, windowID), SDialogBoxInfo{900, 901}, nullptr);
        Add(*dialog, std::make_unique<LPushButton>(Pane(900, 200, 160, 80, 24), SPushButtonInfo{msg_OK, "OK"}));
        Add(*dialog, std::make_unique<LPushButton>(Pane(901, 100, 160, 80, 24), SPushButtonInfo{msg_Cancel, "Cancel"}));
        LCommander* group = dialog->AdoptSubCommander(std::make_unique<LTabGroup>(dialog.get()));
        SEditTextInfo whole;
        whole.keyFilter = EKeyFilterKind::NegativeInteger;
        Add(*dialog, std::make_unique<LEditText>(Pane(kWhole, 10, 10, 100, 22), whole, group));
        Add(*dialog, std::make_unique<CDoubleEditText>(Pane(kNumber, 10, 40, 100, 22), SEditTextInfo{}, group));
        Add(*dialog, std::make_unique<LEditText>(Pane(kFree, 10, 70, 100, 22), SEditTextInfo{}, group));
        dialog->SetLatentSub(group);
        // The verifiers are installed by pane ID, so the fields have to be in the dialog already.
        CInputVerifierNumericLimits::Install(dialog.get(), kWhole, 1, 10);
        CInputVerifierDoubleLimits::Install(dialog.get(), kNumber, 0.5, 7.8);
        return dialog;
    }

    // Takes any view, so it serves dialogs and windows alike. The ID must name an edit field: the
    // cast is to a reference and throws std::bad_cast for another kind of pane.
    static LEditText& Field(LView& dialog, PaneIDT id) { return dynamic_cast<LEditText&>(*dialog.FindPaneByID(id)); }

    // The texts in the order the alerts came, so a comparison also checks the order of the
    // corrections.
    static std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& alert : Alerts()) {
            texts.push_back(alert.text);
        }
        return texts;
    }
};

TEST_F(CInputVerifierTest, ValuesOutsideTheLimitsBecomeTheNearestLimit)
{
    struct SCase
    {
        PaneIDT field;
        std::string text;
        std::string textAfter;
        bool corrected;
    };
    // Both limits are allowed values: 1, 10 and 7.8 stay. A text within the limits is left as
    // typed, "0,5" with its comma, while a corrected number is written with three decimals,
    // "7.800".
    const SCase cases[] = {
        {kWhole, "0", "1", true},        {kWhole, "1", "1", false},
        {kWhole, "10", "10", false},     {kWhole, "11", "10", true},
        {kWhole, "-5", "1", true},       {kNumber, "9", "7.800", true},
        {kNumber, "0.2", "0.500", true}, {kNumber, "7.8", "7.8", false},
        {kNumber, "0,5", "0,5", false},  {kNumber, "7.8009", "7.8009", false}, // read to three decimals: 7.800
    };
    std::unique_ptr<LDialogBox> dialog = MakeDialog();
    dialog->Show();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CServiceRecorder::Instance().Clear();
        // Both fields get an allowed value first, because an empty number field reads as 0 and
        // would be corrected too. Only the field of the case can then raise an alert.
        Field(*dialog, kWhole).SetText("5");
        Field(*dialog, kNumber).SetText("5");
        Field(*dialog, c.field).SetText(c.text);
        EXPECT_EQ(CInputVerifier::VerifyAll(dialog.get()), c.corrected);
        EXPECT_EQ(Field(*dialog, c.field).GetText(), c.textAfter);
        EXPECT_EQ(Alerts().size(), c.corrected ? 1U : 0U);
    }
    CServiceRecorder::Instance().Clear();
    Field(*dialog, kNumber).SetText("9");
    CInputVerifier::VerifyAll(dialog.get());
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_EQ(Alerts()[0].title, "Value Out of Range");
    EXPECT_EQ(Alerts()[0].text, "Please enter a number from 0.5 to 7.8. The nearest allowed value has been entered.");
    // The corrected text is selected, ready to be typed over.
    std::int32_t start = 0;
    std::int32_t end = 0;
    Field(*dialog, kNumber).GetSelection(start, end);
    EXPECT_EQ(start, 0);
    // Five is the length of "7.800", so the selection covers the whole text.
    EXPECT_EQ(end, 5);
}

TEST_F(CInputVerifierTest, VerifyAllChecksEveryFieldOfTheDialogOnly)
{
    std::unique_ptr<LDialogBox> dialog = MakeDialog(1000);
    // The same field IDs under another window ID, so a check that went by pane ID alone would mix
    // up the two dialogs.
    std::unique_ptr<LDialogBox> other = MakeDialog(1001);
    for (LView* view : {static_cast<LView*>(dialog.get()), static_cast<LView*>(other.get())}) {
        Field(*view, kWhole).SetText("5");
        Field(*view, kNumber).SetText("5");
    }
    Field(*other, kWhole).SetText("99");
    dialog->Show();
    other->Show();
    EXPECT_FALSE(CInputVerifier::VerifyAll(dialog.get()));
    EXPECT_TRUE(Alerts().empty());

    Field(*dialog, kWhole).SetText("0");
    Field(*dialog, kNumber).SetText("100");
    EXPECT_TRUE(CInputVerifier::VerifyAll(dialog.get()));
    // Two alerts from one call: the check goes on after its first correction and takes the fields
    // in the order they were set up.
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{
                                "Please enter a whole number from 1 to 10. The nearest allowed value has been entered.",
                                "Please enter a number from 0.5 to 7.8. The nearest allowed value has been entered."}));
    EXPECT_EQ(Field(*other, kWhole).GetText(), "99");

    // A verifier switched off checks nothing; the verifiers of a dialog that is gone are gone.
    CServiceRecorder::Instance().Clear();
    Field(*dialog, kWhole).SetText("0");
    for (LAttachment* attachment : dialog->FindPaneByID(kWhole)->GetAttachments()) {
        // The number field was corrected to 7.800 above and is within its limits, so the 0 in this
        // field is the only value left that could be corrected.
        dynamic_cast<CInputVerifier&>(*attachment).SetActive(false);
    }
    EXPECT_FALSE(CInputVerifier::VerifyAll(dialog.get()));
    other.reset();
    EXPECT_FALSE(CInputVerifier::VerifyAll(dialog.get()));
    // A null dialog is allowed: nothing is checked and the answer is false.
    EXPECT_FALSE(CInputVerifier::VerifyAll(nullptr));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CInputVerifierTest, LeavingAFieldChecksItAndTheTabOrderStays)
{
    std::unique_ptr<LDialogBox> dialog = MakeDialog();
    dialog->Show();
    // The script clicks nowhere, so its first key reaches the right field only if this one is the
    // target.
    ASSERT_EQ(LCommander::GetTarget(), &Field(*dialog, kWhole));

    CQtEventScript script;
    // The alert comes up while the Tab is being handled, so its answer has to follow that key in
    // the script. The 0 becomes 1, the Tab still moves on, and the 9 goes to the number field,
    // where it becomes 7.800.
    script.QtType(*dialog, "0").QtKey(*dialog, Qt::Key_Tab).AnswerAlert(1);
    script.QtType(*dialog, "9").QtKey(*dialog, Qt::Key_Tab).AnswerAlert(1).QtType(*dialog, "x");
    Play(script);
    EXPECT_EQ(Alerts().size(), 2U);
    EXPECT_EQ(Field(*dialog, kWhole).GetText(), "1");
    EXPECT_EQ(Field(*dialog, kNumber).GetText(), "7.800");
    // Tab went on in the order the fields were made.
    EXPECT_EQ(Field(*dialog, kFree).GetText(), "x");
}

TEST_F(CInputVerifierTest, OKAfterACorrectionKeepsTheDialogOpen)
{
    StDialogHandler handler(MakeDialog(), nullptr);
    LWindow& dialog = *handler.GetDialog();
    dialog.Show();
    // Left empty, this field would be corrected as well and the count of one alert below would not
    // hold.
    Field(dialog, kNumber).SetText("2.5");
    CQtEventScript script;
    script.QtType(dialog, "12").QtClickPane(dialog, 900).AnswerAlert(1);
    EventLoop::Get().PlayScript(&script);
    // One call may handle only part of the script, so it is repeated until the script is used up.
    // Each of those calls has to hold back the OK, as 12 is above the limit of 10.
    while (!script.IsEmpty()) {
        EXPECT_EQ(CInputVerifier::DoVerifiedDialog(handler), msg_Nothing);
    }
    EXPECT_EQ(Alerts().size(), 1U);
    EXPECT_EQ(Field(dialog, kWhole).GetText(), "10");
    EXPECT_TRUE(dialog.IsShown());

    // The user reads the corrected value and presses OK again.
    script.QtClickPane(dialog, 900);
    MessageT message = msg_Nothing;
    // The test for an empty script ends the loop even if the OK never arrives; the comparison
    // below then fails instead of the test hanging.
    while (message == msg_Nothing && !script.IsEmpty()) {
        message = CInputVerifier::DoVerifiedDialog(handler);
    }
    EXPECT_EQ(message, msg_OK);
    // The event loop holds a pointer to the script, a local of this test, and must let go of it
    // before the script is destroyed.
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_EQ(Alerts().size(), 1U);
}

TEST_F(CInputVerifierTest, ClosingOrDestroyingADialogChecksNothing)
{
    {
        std::unique_ptr<LDialogBox> dialog = MakeDialog();
        dialog->Show();
        Field(*dialog, kWhole).SetText("0");
        dialog->DoClose();
        // Gives up the target after the close, with the 0 still in the field: leaving a field
        // would otherwise be a moment for a check.
        LCommander::SwitchTarget(nullptr);
    }
    {
        StDialogHandler handler(MakeDialog(), nullptr);
        handler.GetDialog()->Show();
        // The field has to be the target, or destroying the dialog would not take the target away
        // from a field with a wrong value.
        ASSERT_TRUE(Field(*handler.GetDialog(), kWhole).IsTarget());
        Field(*handler.GetDialog(), kWhole).SetText("0");
    }
    // Outside both blocks, so alerts raised by the destructors at their ends would be counted too.
    EXPECT_TRUE(Alerts().empty());
}
} // namespace
