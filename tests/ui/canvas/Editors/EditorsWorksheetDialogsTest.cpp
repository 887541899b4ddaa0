// The move, rotate and track-style dialogs through their real widgets.
#include "EditorFixture.h"

#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "ui/canvas/Editors/CMoveElementsDialog.h"
#include "ui/canvas/Editors/CRotateElementsDialog.h"
#include "ui/canvas/Editors/CTrackStyleDialog.h"
#include "ui/canvas/Painters/CDisplayOptionsManager.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

namespace
{
// Holds what the tests of the three dialogs share. The dialog lookup is left to each test or to a
// derived fixture, because every dialog has its own.
class EditorsWorksheetDialogsTest : public EditorFixture
{
protected:
    // Counts the beeps among the recorded sounds. The total runs over all that the recorder holds,
    // so a caller should ask for at least one rather than an exact number.
    static int Beeps()
    {
        int beeps = 0;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            beeps += entry.kind == "beep" ? 1 : 0;
        }
        return beeps;
    }
    void Choose(PaneIDT popup, std::int32_t item)
    {
        Do([popup, item](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, popup, item, false); });
    }
};

TEST_F(EditorsWorksheetDialogsTest, TheMoveDialogMovesTheSelectionByTheLastAcceptedOffset)
{
    const auto before = Bytes();
    // The dialog is given the worksheet and not an element, so it is the selection that says what
    // moves.
    mE[0]->Select(1);
    CPoint centre;
    UItemVecOperations::GetElementVectorCenter({mE[0]}, centre);
    const CPoint position = PositionOf(mE[0]);
    Script([] { return CMoveElementsDialog::Instance().GetDialog(); });
    // The centre is cut to whole millimetres before 25 is added: from a centre of 112.7 the text
    // would be 137, a move of 24.3 and not 25.
    TypeInto(CMoveElementsDialog::kCentreX, std::to_string(static_cast<int>(centre.x) + 25));
    Do([](LWindow& dialog) {
        // A single space, not an empty text, is the pane's state without a message.
        EXPECT_EQ(dialog.FindPaneByID(CMoveElementsDialog::kMessagePane)->GetDescriptor(), " ");
        EXPECT_EQ(dialog.FindPaneByID(CMoveElementsDialog::kCentreXUnit)->GetDescriptor(), "mm");
    });
    // Far off the worksheet's left edge: refused, with a beep and the message.
    Enter(CMoveElementsDialog::kTopLeftX, -500.0);
    Do([](LWindow& dialog) {
        EXPECT_GE(Beeps(), 1);
        EXPECT_EQ(dialog.FindPaneByID(CMoveElementsDialog::kMessagePane)->GetDescriptor(),
                  "The selection would leave the worksheet there.");
    });
    ClickOn(900);
    CMoveElementsDialog::Instance().Execute(mApp.get(), &Worksheet());
    // Repeats the cut made for the typed text, so that it yields the true distance. The refused
    // -500 plays no part: OK applies the last offset that was accepted.
    const double dx = static_cast<int>(centre.x) + 25 - centre.x;
    EXPECT_NEAR(PositionOf(mE[0]).x, position.x + dx, 1e-9);
    EXPECT_EQ(PositionOf(mE[0]).y, position.y);
    EXPECT_TRUE(EData.edModified);
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");
}

TEST_F(EditorsWorksheetDialogsTest, TheMoveDialogChangesNothingWithoutAMoveOrOnCancel)
{
    const auto before = Bytes();
    mE[0]->Select(1);
    Script([] { return CMoveElementsDialog::Instance().GetDialog(); });
    // OK with no value typed must not post an empty change, which would set the modified flag
    // checked at the end.
    ClickOn(900);
    CMoveElementsDialog::Instance().Execute(mApp.get(), &Worksheet());
    TypeInto(CMoveElementsDialog::kTopLeftY, "300");
    ClickOn(901);
    CMoveElementsDialog::Instance().Execute(mApp.get(), &Worksheet());
    EXPECT_EQ(Difference(before, Bytes()), "");
    EXPECT_FALSE(EData.edModified);
}

TEST_F(EditorsWorksheetDialogsTest, TheRotateDialogShowsDegreesAndTenthsWithTheirSign)
{
    // The degrees are kept as text because a number couldn't hold the sign of "-0".
    struct SCase
    {
        double angle;
        std::string degrees;
        std::int32_t tenthsItem;
    };
    // The tenths popup counts from 1, with item 1 for .0: 45.3 gives "45" and item 4, and -12.5
    // gives "-12" and item 6. For -0.5 the sign survives in the degrees field alone.
    const SCase cases[] = {{45.3, "45", 4}, {-12.5, "-12", 6}, {-0.5, "-0", 6}, {0.0, "0", 1}};
    mE[0]->Select(1);
    Script([] { return CRotateElementsDialog::Instance().GetDialog(); });
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.angle);
        // The dialog takes its opening values from the selected element, so the element is turned
        // before Execute.
        ASSERT_TRUE(mE[0]->RotateTo(c.angle, true, 1));
        Do([c](LWindow& dialog) {
            EXPECT_EQ(TextOf(dialog, CRotateElementsDialog::kDegrees), c.degrees);
            EXPECT_EQ(VKUPP::GetPopupItem(&dialog, CRotateElementsDialog::kTenths), c.tenthsItem);
            EXPECT_TRUE(dialog.FindPaneByID(CRotateElementsDialog::kTurnTo)->IsEnabled());
        });
        ClickOn(901);
        std::int16_t mode = -1;
        double angle = -1.0;
        CRotateElementsDialog::Instance().Execute(mApp.get(), &Worksheet(), mode, angle);
        EXPECT_EQ(mode, CRotateElementsDialog::kCancelled);
    }
}

TEST_F(EditorsWorksheetDialogsTest, ChangingTheTenthsOfATurnBelowOneDegreeKeepsItsSign)
{
    mE[0]->Select(1);
    ASSERT_TRUE(mE[0]->RotateTo(-0.5, true, 1));
    Script([] { return CRotateElementsDialog::Instance().GetDialog(); });
    Choose(CRotateElementsDialog::kTenths, 4);
    // Item 4 stands for .3. The degrees read "-0", whose value is zero, so the sign has to come
    // from somewhere other than that number, or the angle would turn into +0.3.
    Do([](LWindow& dialog) { EXPECT_EQ(TextOf(dialog, CRotateElementsDialog::kAngle), "-0.300"); });
    ClickOn(900);
    std::int16_t mode = 0;
    double angle = 0.0;
    CRotateElementsDialog::Instance().Execute(mApp.get(), &Worksheet(), mode, angle);
    // With one element selected the answer is an angle to turn to, not one to turn by.
    EXPECT_EQ(mode, CRotateElementsDialog::kTurnToAngle);
    EXPECT_EQ(angle, -0.3);

    // Typed degrees and tenths make the angle too.
    TypeInto(CRotateElementsDialog::kDegrees, "-12");
    // Item 6 adds .5 away from zero: -12 becomes -12.5, not -11.5. The lookup set for the first
    // run still serves this one.
    Choose(CRotateElementsDialog::kTenths, 6);
    ClickOn(900);
    CRotateElementsDialog::Instance().Execute(mApp.get(), &Worksheet(), mode, angle);
    EXPECT_EQ(angle, -12.5);
    EXPECT_FALSE(EData.edModified) << "the dialog only answers";
}

TEST_F(EditorsWorksheetDialogsTest, SeveralSelectedElementsAreAlwaysTurnedByTheAngle)
{
    mE[0]->Select(1);
    mE[1]->Select(1);
    mE[4]->Select(1);
    ASSERT_TRUE(mE[0]->RotateTo(20.0, true, 1));
    Script([] { return CRotateElementsDialog::Instance().GetDialog(); });
    Do([](LWindow& dialog) {
        EXPECT_FALSE(dialog.FindPaneByID(CRotateElementsDialog::kTurnTo)->IsEnabled());
        // The first element stands at 20 degrees, yet the field starts at 0, since with several
        // elements the angle is a turn from where each one stands.
        EXPECT_EQ(TextOf(dialog, CRotateElementsDialog::kDegrees), "0");
    });
    TypeInto(CRotateElementsDialog::kAngle, "15");
    ClickOn(900);
    std::int16_t mode = 0;
    double angle = 0.0;
    CRotateElementsDialog::Instance().Execute(mApp.get(), &Worksheet(), mode, angle);
    EXPECT_EQ(mode, CRotateElementsDialog::kTurnByAngle);
    EXPECT_EQ(angle, 15.0);
}

TEST_F(EditorsWorksheetDialogsTest, AnEmptySelectionIsReportedAndTheDialogStillOpens)
{
    Script([] { return CRotateElementsDialog::Instance().GetDialog(); });
    // The alert about the selection doesn't end the run; the dialog comes up all the same and
    // needs this Cancel.
    ClickOn(901);
    std::int16_t mode = -1;
    double angle = -1.0;
    CRotateElementsDialog::Instance().Execute(mApp.get(), &Worksheet(), mode, angle);
    EXPECT_EQ(mode, CRotateElementsDialog::kCancelled);
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_NE(Alerts()[0].text.find("selection is empty"), std::string::npos);
}

// Adds a registered worksheet window and a known starting style to the base fixture. The style
// lives in two places, the worksheet's settings and the display options, and both have to follow
// the dialog.
class TrackStyleTest : public EditorsWorksheetDialogsTest
{
protected:
    void SetUp() override
    {
        EditorsWorksheetDialogsTest::SetUp();
        // The worksheet window, for the live preview.
        SWindowInfo info;
        info.windowID = CQVWindows::kWorksheetWindow;
        info.kind = EWindowKind::Document;
        info.bounds = SRect32{100, 100, 400, 500};
        mWindow = std::make_unique<LWindow>(info, nullptr);
        // The registry gets a plain pointer while mWindow keeps the ownership, which fixes the
        // order in TearDown.
        CQVWindows::Instance().RegisterWindow(CQVWindows::kWorksheetWindow, mWindow.get());
        // Both places start with the same value, so that the checks after a preview or a Cancel
        // can expect them to agree.
        Worksheet().Settings().trackStyle = 0x61 | 0x80;
        CDisplayOptionsManager::Instance()->SetTrackStyle(0x61 | 0x80);
        Script([] { return CTrackStyleDialog::Instance().GetDialog(); });
    }
    void TearDown() override
    {
        // Unregistered before the window is destroyed, so that the registry isn't left with a
        // dangling pointer.
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kWorksheetWindow);
        mWindow.reset();
        // The display options are shared by the whole process, so they go back to the style of a
        // newly made worksheet for the tests that follow.
        CDisplayOptionsManager::Instance()->SetTrackStyle(CWorksheet().Settings().trackStyle);
        EditorsWorksheetDialogsTest::TearDown();
    }
    std::unique_ptr<LWindow> mWindow;
};

TEST_F(TrackStyleTest, ABaseStyleReplacesTheOtherBaseStylesAndKeepsTheMarks)
{
    const auto before = Bytes();
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, CTrackStyleDialog::kBaseStyle), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, CTrackStyleDialog::kCentreLine), 1);
    });
    Choose(CTrackStyleDialog::kBaseStyle, 3);
    Do([](LWindow& dialog) {
        EXPECT_FALSE(dialog.FindPaneByID(CTrackStyleDialog::kCentreLine)->IsEnabled());
        // The bits of the first base style, 0x61, are all gone and 0x04 has taken their place,
        // while 0x80 is kept. Merely adding the new bits would leave 0x65 | 0x80.
        EXPECT_EQ(Worksheet().Settings().trackStyle, 0x04 | 0x80) << "previewed";
        EXPECT_EQ(CDisplayOptionsManager::Instance()->GetTrackStyle(), 0x04 | 0x80);
    });
    Choose(CTrackStyleDialog::kBaseStyle, 2);
    ClickOn(CTrackStyleDialog::kJointCircles);
    // The third base style had disabled the centre line; going on to the second has to enable it
    // again.
    Do([](LWindow& dialog) { EXPECT_TRUE(dialog.FindPaneByID(CTrackStyleDialog::kCentreLine)->IsEnabled()); });
    ClickOn(900);
    CTrackStyleDialog::Instance().Execute(mApp.get(), &Worksheet());
    // The second base style brings 0x42 in place of 0x04, 0x80 is still there from the start, and
    // the joint circles add 0x10, which makes 0xD2.
    EXPECT_EQ(Worksheet().Settings().trackStyle, 0x42 | 0x80 | 0x10);
    EXPECT_TRUE(EData.edModified);
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");
}

TEST_F(TrackStyleTest, CancelAfterPreviewsLeavesTheStyleAsItWas)
{
    const auto before = Bytes();
    Choose(CTrackStyleDialog::kBaseStyle, 2);
    ClickOn(CTrackStyleDialog::kTrackMarks);
    ClickOn(CTrackStyleDialog::kOpenJointMarkers);
    // The two marks add 0x08 and 0x100 to 0x42 | 0x80, giving 0x1CA. The style thus needs more
    // than eight bits wherever it is stored.
    Do([](LWindow&) { EXPECT_EQ(Worksheet().Settings().trackStyle, 0x42 | 0x80 | 0x08 | 0x100); });
    ClickOn(901);
    CTrackStyleDialog::Instance().Execute(mApp.get(), &Worksheet());
    EXPECT_EQ(Worksheet().Settings().trackStyle, 0x61 | 0x80);
    // The preview changed the display options too, so Cancel has to restore them along with the
    // worksheet.
    EXPECT_EQ(CDisplayOptionsManager::Instance()->GetTrackStyle(), 0x61 | 0x80);
    EXPECT_EQ(Difference(before, Bytes()), "");
    EXPECT_FALSE(EData.edModified);
}
} // namespace
