/*
 * Plays scripts against the two grade dialogs, one that sets a height or grade from a single piece
 * and one that grades a selected section between its ends. Each test queues its steps, then
 * Execute opens the dialog and plays them in its modal loop, so queue order is the order of
 * events, alert answers included. Byte snapshots of the layout, taken just before a run, show
 * whether Cancel, a refusal or an undo leaves it exactly as it was. Lines laid by AddLine give
 * round lengths and known heights to calculate with.
 */
#include "TrackDialogsFixture.h"

#include "Source/Layouts/Utilities/UItemHeightMap.h"
#include "platform/framework/LEditText.h"
#include "support/TrackLayouts.h"
#include "ui/canvas/TrackDialogs/CGradeHeightDialog.h"
#include "ui/canvas/TrackDialogs/CGradeSectionDialog.h"
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"

#include <QAbstractButton>

#include <cmath>

namespace
{
using H = CGradeHeightDialog;
using S = CGradeSectionDialog;

LWindow* HeightDialog()
{
    return H::Instance().GetDialog();
}
LWindow* SectionDialog()
{
    return S::Instance().GetDialog();
}

// Whether the button's widget shows it pressed, as the user sees the grade type chosen.
bool ShownPressed(LWindow& window, PaneIDT button)
{
    // Goes through the widget at the centre of the pane's frame instead of the control's value, so
    // a button whose value is right but whose drawing is stale is caught. A widget there that is
    // not a button counts as not pressed.
    const SRect32 frame = window.FindPaneByID(button)->CalcPortFrameRect();
    QPoint local;
    const auto* widget = qobject_cast<const QAbstractButton*>(CQtEventScript::WidgetAt(
        window, SPoint32{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}, local));
    return widget != nullptr && widget->isChecked();
}

// Reads the height back from the piece on the worksheet, so it shows what the action did and not
// what the dialog displayed.
double Z(CDDItem* pane)
{
    CPoint p;
    pane->GetPosition(p);
    return p.z;
}

class CGradeDialogsTest : public TrackDialogsFixture
{
protected:
    void SetUp() override
    {
        TrackDialogsFixture::SetUp();
        // The height dialog remembers the grade type and grade between runs; without the reset the
        // starting type would depend on the test before.
        H::Instance().ResetForTesting();
        // Three pieces of 100 mm in one line at height 0.
        mLine = TrackLayouts::AddLine(3, 100.0, 100.0, 300.0, 0.0);
    }

    std::vector<CDDItem*> mLine;
};

TEST_F(CGradeDialogsTest, TheModeAndTheLastOKDecideTheStartingTypeAndCancelChangesNothing)
{
    const auto before = ActionFixture::Bytes();
    // Building a grade starts as up and down; typing 0 keeps the grade; Cancel keeps all.
    Step(HeightDialog, [](LWindow& d) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&d, H::kGHGradeTypeUpDwn), 1);
        EXPECT_TRUE(ShownPressed(d, H::kGHGradeTypeUpDwn));
        EXPECT_FALSE(ShownPressed(d, H::kGHGradeTypeDown));
        EXPECT_TRUE(Shown(d, H::kGradeGroup));
        EXPECT_EQ(d.GetDescriptor(), "Build a Grade");
        EXPECT_EQ(d.GetGlobalBounds().Height(), H::kGradeHeight);
        // A grade of 20 per mille climbs 1 in 1000 / 20 = 50, the ratio shown beside it.
        EXPECT_EQ(Text(d, H::kGHPerMilleGrade), "20.000");
        EXPECT_EQ(Text(d, H::kRatio), "1 : 50.0");
    });
    Click(HeightDialog, H::kGHGradeTypeDown);
    Type(HeightDialog, H::kGHPerMilleGrade, "0");
    Step(HeightDialog, [](LWindow& d) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&d, H::kGHGradeTypeDown), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&d, H::kGHGradeTypeUpDwn), 0);
        EXPECT_TRUE(ShownPressed(d, H::kGHGradeTypeDown));
        EXPECT_FALSE(ShownPressed(d, H::kGHGradeTypeUpDwn));
        // Still the ratio of 20 per mille, since the typed 0 was not taken as a grade.
        EXPECT_EQ(Text(d, H::kRatio), "1 : 50.0");
    });
    Click(HeightDialog, 901);
    H::Instance().Execute(mApp.get(), mLine[1], kGradeDialogBuildGrade);
    // Down was clicked in this run, but the cancelled choice must not be remembered.
    EXPECT_EQ(H::Instance().GetGradeType(), H::kTypeUpDown);
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");

    // OK remembers "down"; setting a height then starts level all the same.
    Click(HeightDialog, H::kGHGradeTypeDown);
    Type(HeightDialog, H::kGHFinalHeight, "30");
    Click(HeightDialog, 900);
    H::Instance().Execute(mApp.get(), mLine[0], kGradeDialogBuildGrade);
    EXPECT_EQ(H::Instance().GetGradeType(), H::kTypeDown);
    // The piece the dialog was opened on gets the typed height, and the grade falls away from it
    // along the line.
    EXPECT_NEAR(Z(mLine[0]), 30.0, 1e-9);
    EXPECT_LT(Z(mLine[2]), 30.0);

    // Taken after the grade was built, because the undo at the end must bring back this graded
    // line and not the flat one from the start.
    const auto graded = ActionFixture::Bytes();
    Step(HeightDialog, [](LWindow& d) {
        EXPECT_FALSE(Shown(d, H::kGradeGroup));
        EXPECT_FALSE(Shown(d, H::kGradedGroup));
        EXPECT_EQ(d.GetDescriptor(), "Set Track Height");
        EXPECT_EQ(d.GetGlobalBounds().Height(), H::kLevelHeight);
        // The readouts cover the whole connected line, 3 pieces of 100 mm, not just the piece the
        // dialog was opened on.
        EXPECT_EQ(Text(d, H::kLevelCount), "3");
        EXPECT_EQ(Text(d, H::kLevelLength), "300.0 mm");
    });
    Type(HeightDialog, H::kGHFinalHeight, "12.5");
    Click(HeightDialog, 900);
    H::Instance().Execute(mApp.get(), mLine[1], kGradeDialogSetHeight);
    EXPECT_EQ(H::Instance().GetGradeType(), H::kTypeLevel);
    // The run starts from the middle piece, so the height has to spread in both directions and
    // remove the grade built before.
    for (CDDItem* pane : mLine) {
        EXPECT_NEAR(Z(pane), 12.5, 1e-9);
        EXPECT_FALSE(pane->GetElement()->GetGrade().IsGraded());
    }
    // One action: one undo gives the layout back byte for byte.
    Undo();
    EXPECT_EQ(ActionFixture::Difference(graded, ActionFixture::Bytes()), "");
}

// The number fields take the place of the layout's edit fields, in the window and inside
// the group view that holds the per-mille field: each shows whole.
TEST_F(CGradeDialogsTest, TheNumberFieldsShowWhole)
{
    // Steps capture this lambda by reference, which holds because both Execute calls play them
    // before the test returns.
    const auto expectShown = [](LWindow& d, std::vector<PaneIDT> fields) {
        for (const PaneIDT id : fields) {
            const LPane* pane = d.FindPaneByID(id);
            ASSERT_NE(pane, nullptr) << id;
            const SRect32 frame = pane->CalcPortFrameRect();
            EXPECT_FALSE(frame.IsEmpty()) << id;
            // The revealed rectangle is what the enclosing views leave visible; if it equals the
            // frame, nothing clips the field.
            EXPECT_TRUE(pane->GetRevealedRect() == frame) << id;
        }
    };
    Step(HeightDialog, [&](LWindow& d) { expectShown(d, {H::kGHFinalHeight, H::kGHPerMilleGrade}); });
    Click(HeightDialog, 901);
    H::Instance().Execute(mApp.get(), mLine[1], kGradeDialogBuildGrade);
    Step(SectionDialog, [&](LWindow& d) { expectShown(d, {S::kGSTrackAHeight, S::kGSTrackBHeight}); });
    Click(SectionDialog, 901);
    S::Instance().Execute(mApp.get(), mLine);
}

// Both dialogs name the unit of their heights once, with its short name only where that is
// another ("cm (cm)" said it twice).
TEST_F(CGradeDialogsTest, TheExplanationNamesTheUnitOnce)
{
    const std::string grade = " The grade is in per mille: 20 per mille rise by 20 mm over 1 m of track.";
    // For mm and cm the name and short name are the same, so no brackets follow; inch and foot
    // differ from theirs and show both.
    const struct
    {
        std::int32_t unit;
        std::string text;
    } cases[] = {
        {UUnits::kMillimetre, "Heights are in mm." + grade},
        {UUnits::kCentimetre, "Heights are in cm." + grade},
        {UUnits::kInch, "Heights are in inch (\")." + grade},
        {UUnits::kFoot, "Heights are in foot (ft)." + grade},
    };
    for (const auto& c : cases) {
        // Written before the dialogs open, so that each run picks up the unit of its case. The
        // fixture's SetUp sets millimetres again for the next test.
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int(c.unit));
        // Capturing c by reference is fine here because Execute plays the step within the same
        // pass of the loop.
        Step(HeightDialog, [&c](LWindow& d) { EXPECT_EQ(Text(d, H::kExplanation), c.text); });
        Click(HeightDialog, 901);
        H::Instance().Execute(mApp.get(), mLine[1], kGradeDialogBuildGrade);
        Step(SectionDialog, [&c](LWindow& d) { EXPECT_EQ(Text(d, S::kExplanation), c.text); });
        Click(SectionDialog, 901);
        S::Instance().Execute(mApp.get(), mLine);
    }
}

TEST_F(CGradeDialogsTest, OKAfterACorrectedGradeStaysOpenShowingIt)
{
    Type(HeightDialog, H::kGHPerMilleGrade, "150");
    Click(HeightDialog, 900);
    // Queued after the click because the alert is raised by that OK, while the dialog is still
    // open.
    mScript.AnswerAlert(1);
    Step(HeightDialog, [](LWindow& d) {
        EXPECT_TRUE(d.IsVisible());
        // The typed 150 is brought down to 100 per mille, and 1000 / 100 gives the ratio of 1 :
        // 10.
        EXPECT_EQ(Text(d, H::kGHPerMilleGrade), "100.000");
        EXPECT_EQ(Text(d, H::kRatio), "1 : 10.0");
    });
    Type(HeightDialog, H::kGHFinalHeight, "10");
    Click(HeightDialog, 900);
    H::Instance().Execute(mApp.get(), mLine[1], kGradeDialogBuildGrade);
    // One alert for two clicks on OK: the corrected value passes the second time and the dialog
    // closes.
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{"Value Out of Range"});
    // The dialog stores the grade as a fraction, so 100 per mille is 0.1.
    EXPECT_DOUBLE_EQ(H::Instance().GetGrade(), 0.1);
    EXPECT_NEAR(Z(mLine[1]), 10.0, 1e-9);
}

TEST_F(CGradeDialogsTest, ATurnoutInTheWayIsShownAndOKPostsNothing)
{
    auto turnout = ElementBuilders::Turnout();
    CDDItem* pane = TrackLayouts::AddPiece(*turnout, 1000.0, 1000.0, 0.0);
    std::vector<CJoint*> ends;
    mLine[2]->GetJoints(ends, true);
    // The order of the two joints is not relied on; the one with the larger x is the free right
    // end of the line.
    CJoint* right = ends[0]->GetAbsolutePos().x > ends[1]->GetAbsolutePos().x ? ends[0] : ends[1];
    ASSERT_TRUE(pane->SnapToJoint(right, 0, 0));
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    // Taken once the turnout is attached, so that a difference could only come from the dialog.
    const auto before = ActionFixture::Bytes();

    Click(HeightDialog, H::kGHGradeTypeDown);
    Type(HeightDialog, H::kGHFinalHeight, "40");
    Step(HeightDialog, [](LWindow& d) {
        EXPECT_TRUE(Shown(d, H::kWarningText));
        EXPECT_EQ(Text(d, H::kWarningText), VKUStr::GetCStrFromIndString(ProgramText(355)));
        // With no valid result the count and length stay blank instead of showing figures from an
        // earlier calculation.
        EXPECT_EQ(Text(d, H::kLevelCount), "");
        EXPECT_EQ(Text(d, H::kGradedLength), "");
    });
    Click(HeightDialog, 900);
    // OK is not disabled by the warning; it answers with an alert, which needs this reply.
    mScript.AnswerAlert(1);
    H::Instance().Execute(mApp.get(), mLine[0], kGradeDialogBuildGrade);
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{"Can't Change Heights"});
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");
}

TEST_F(CGradeDialogsTest, ASectionRisesEvenlyBetweenTheHeightsOfItsEnds)
{
    // Ten pieces of 100 mm make a section of 1000 mm, apart from the fixture's own line.
    std::vector<CDDItem*> section = TrackLayouts::AddLine(10, 100.0, 100.0, 800.0, 0.0);
    const auto before = ActionFixture::Bytes();
    Step(SectionDialog, [](LWindow& d) {
        EXPECT_EQ(Text(d, S::kRatio), "");
        // With both ends at the same height there is no slope, so the ratio is blank and neither
        // end moves.
        EXPECT_EQ(Text(d, S::kChangeA), "stays at its height");
        EXPECT_EQ(Text(d, S::kChangeB), "stays at its height");
        EXPECT_EQ(Text(d, S::kCount), "10");
        EXPECT_EQ(Text(d, S::kLength), "1000.0 mm");
    });
    Type(SectionDialog, S::kGSTrackBHeight, "20");
    Step(SectionDialog, [](LWindow& d) {
        // 20 mm over 1000 mm is 20 per mille. Only end B was edited, so A keeps its height and B
        // takes the whole rise.
        EXPECT_EQ(Text(d, S::kPerMille), "20");
        EXPECT_EQ(Text(d, S::kRatio), "1 : 50.0");
        EXPECT_EQ(Text(d, S::kChangeA), "stays at its height");
        EXPECT_EQ(Text(d, S::kChangeB), "rises by 20.0 mm");
    });
    Click(SectionDialog, 900);
    S::Instance().Execute(mApp.get(), section);
    for (std::size_t i = 0; i < section.size(); ++i) {
        // Each piece of 100 mm adds 2 mm: the first stays at 0 and the tenth sits at 18, with its
        // far end reaching the 20 mm of end B.
        EXPECT_NEAR(Z(section[i]), 2.0 * static_cast<double>(i), 1e-6) << i;
    }
    Undo();
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");
}

TEST_F(CGradeDialogsTest, ASectionThatIsNotOneChainIsReportedAndChangesNothing)
{
    // These two pieces are not joined, so there is no path along which a grade could run.
    std::vector<CDDItem*> apart = {mLine[0], mStart};
    const auto before = ActionFixture::Bytes();
    mScript.AnswerAlert(1); // the preview's alert, before the window shows
    Step(SectionDialog, [](LWindow& d) { EXPECT_TRUE(Shown(d, S::kWarningSign)); });
    Click(SectionDialog, 900);
    mScript.AnswerAlert(1);
    S::Instance().Execute(mApp.get(), apart);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    // One alert comes from the preview and one from OK, both carrying error code 3. The size is
    // asserted first because the entries are indexed below.
    ASSERT_EQ(alerts.size(), 2U);
    EXPECT_EQ(alerts[0].text, "Unhandled error code 3 in CGradedSectionCalculator result.");
    EXPECT_EQ(alerts[1].title, "Error");
    EXPECT_EQ(alerts[1].text, "Error 3 occured.");
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");
}
// Heights below zero show with their sign; OK then keeps the dialog open with the value the
// verifier put in its place, and Cancel afterwards changes nothing.
TEST_F(CGradeDialogsTest, ASectionBelowZeroShowsTheSignAndOKAfterTheCorrectionStaysOpen)
{
    // The last argument is the height, so both pieces start at -3 mm.
    std::vector<CDDItem*> section = TrackLayouts::AddLine(2, 100.0, 100.0, 800.0, -3.0);
    const auto before = ActionFixture::Bytes();
    EXPECT_EQ(UTrackDialogs::FormatHeight(-3.0), "-3.0 mm");
    Step(SectionDialog, [](LWindow& d) {
        EXPECT_EQ(Text(d, S::kGSTrackAHeight), "-3.000");
        EXPECT_EQ(Text(d, S::kGSTrackBHeight), "-3.000");
    });
    Click(SectionDialog, 900);
    // One answer for each height field, since both hold a negative value and each raises its own
    // alert.
    mScript.AnswerAlert(1);
    mScript.AnswerAlert(1);
    Step(SectionDialog, [](LWindow& d) {
        EXPECT_TRUE(d.IsVisible());
        EXPECT_EQ(Text(d, S::kGSTrackAHeight), "0.000");
        // The corrected 0 is measured against the piece's real height of -3, hence a rise of 3 mm,
        // though nothing has been applied yet.
        EXPECT_EQ(Text(d, S::kChangeA), "rises by 3.0 mm");
    });
    Click(SectionDialog, 901);
    S::Instance().Execute(mApp.get(), section);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"Value Out of Range", "Value Out of Range"}));
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");
}
} // namespace
