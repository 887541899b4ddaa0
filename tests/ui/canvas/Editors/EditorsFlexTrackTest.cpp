// The flex-track editor through its real widgets.
#include "EditorFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPopupButton.h"
#include "ui/canvas/Editors/CFlexTrackEditor.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
using E = CFlexTrackEditor;

// Drives the editor through steps that are queued first and carried out while Execute holds the
// dialog open. Each list of steps here ends with pane 900, OK, or pane 901, Cancel, which lets
// Execute return; checks written after Execute therefore see the layout as the closed dialog left
// it.
class EditorsFlexTrackTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Script gets a function rather than a window because no dialog exists until Execute opens
        // it.
        Script([] { return E::Instance().GetDialog(); });
    }
    CDDItem* Track() { return mE[1]; }
    static CFlexTrackBIG* FlexOf(CDDItem* pane)
    {
        // The cast gives null when the first primitive is no flex track, and callers use the
        // result unchecked, so pass panes that hold one.
        return dynamic_cast<CFlexTrackBIG*>(pane->GetElement()->GetBIGAtIndex(0));
    }
    void Execute(CDDItem* pane = nullptr, const CRailSet* library = nullptr)
    {
        // A null pane stands for Track(), since a default argument can't call a member function of
        // the object.
        E::Instance().Execute(mApp.get(), pane ? pane : Track(), library);
    }
    void Choose(PaneIDT popup, std::int32_t item)
    {
        // The values are captured by copy because the step runs after Choose has returned and its
        // parameters are gone.
        Do([popup, item](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, popup, item, false); });
    }
    void ExpectText(PaneIDT field, const std::string& text)
    {
        Do([field, text](LWindow& dialog) { EXPECT_EQ(TextOf(dialog, field), text); });
    }
};

// Both limits are tried: 10001 brings an alert, 0.5 is put back without one, and 1000 passes
// through to the element while the dialog is still open.
TEST_F(EditorsFlexTrackTest, MaximumLengthsOutsideTheLimitsAreRefused)
{
    ExpectText(E::kMaxLength, "500.000");
    Enter(E::kMaxLength, 10001.0);
    // The alert raised by 10001 is answered here, before the next step reads the field.
    AnswerAlert();
    ExpectText(E::kMaxLength, "500.000");
    Do([](LWindow&) {
        ASSERT_EQ(Alerts().size(), 1U);
        EXPECT_EQ(Alerts()[0].title, "Length Not Accepted");
    });
    Enter(E::kMaxLength, 0.5);
    ExpectText(E::kMaxLength, "500.000");
    Enter(E::kMaxLength, 1000.0);
    Do([this](LWindow&) {
        EXPECT_EQ(FlexOf(Track())->GetMaxLength(), 1000.0);
        // Still the single alert from 10001, which shows that 0.5 was refused quietly.
        EXPECT_EQ(Alerts().size(), 1U);
    });
    ClickOn(901);
    Execute();
    // The accepted 1000 was a live change, so Cancel has to bring back the 500 found at opening.
    EXPECT_EQ(FlexOf(Track())->GetMaxLength(), 500.0);
}

TEST_F(EditorsFlexTrackTest, TheArcPanelProposesAThirtyDegreeArcOfHalfTheMaximumLength)
{
    Enter(E::kMaxLength, 1000.0);
    Choose(E::kLayoutPopup, E::kArcPanel);
    Do([](LWindow& dialog) {
        // Half of 1000 is 500 mm, and 30 degrees are 0.5236 radians, so the radius is 500 / 0.5236
        // = 954.9, of which the field shows the whole millimetres.
        EXPECT_EQ(TextOf(dialog, E::kRadius), "954.000");
        EXPECT_EQ(TextOf(dialog, E::kArcAngle), "30.000");
        // The popup item and the panel share one number, so a reordered popup needs its panels
        // reordered with it.
        EXPECT_EQ(dynamic_cast<LMultiPanelView&>(*dialog.FindPaneByID(E::kPanels)).GetCurrentIndex(), E::kArcPanel);
    });
    // 954 times 30 degrees in radians gives about 499.5 mm; the margin of 1 mm covers the
    // difference between that and the length the track reports.
    Do([this](LWindow&) { EXPECT_NEAR(FlexOf(Track())->GetTrackLength(), 954.0 * 0.5235987755982988, 1.0); });
    // An angle above 90 degrees becomes 30.
    Enter(E::kArcAngle, 120.0);
    ExpectText(E::kArcAngle, "30.000");
    // The arc reaches over the worksheet's top edge: Cancel says so, and takes it back.
    ClickOn(901);
    AnswerAlert();
    Execute();
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_EQ(Alerts()[0].title, "Element Outside the Worksheet");
    EXPECT_TRUE(Track()->IsInsideWorksheet());
}

TEST_F(EditorsFlexTrackTest, CancelAfterSeveralChangesRestoresTheLayout)
{
    const auto before = Bytes();
    // The changes overlap on purpose: the point count, the arc and the straight each reshape the
    // same track. Cancel passes only if it goes back to the state at opening, not merely to the
    // one before the last change.
    Enter(E::kMaxLength, 800.0);
    Enter(E::kTrackbedWidth, 40.0);
    ClickOn(E::kFourPoints);
    Do([this](LWindow&) { EXPECT_EQ(FlexOf(Track())->GetNumberOfPoints(), 4); });
    Choose(E::kLayoutPopup, E::kArcPanel);
    Enter(E::kRadius, 300.0);
    Choose(E::kLayoutPopup, E::kStraightPanel);
    Enter(E::kLength, 100.0);
    Do([this](LWindow&) { EXPECT_NEAR(FlexOf(Track())->GetTrackLength(), 100.0, 0.01); });
    ClickOn(901);
    Execute();
    EXPECT_EQ(Difference(before, Bytes()), "");
    // Live changes alone must not mark the layout as modified.
    EXPECT_FALSE(EData.edModified);
}

TEST_F(EditorsFlexTrackTest, OKPostsOneChangeThatUndoRestores)
{
    const auto before = Bytes();
    Enter(E::kTrackbedWidth, 40.0);
    Choose(E::kLayoutPopup, E::kStraightPanel);
    Enter(E::kLength, 150.0);
    ClickOn(900);
    Execute();
    EXPECT_NEAR(FlexOf(Track())->GetTrackLength(), 150.0, 0.01);
    EXPECT_EQ(FlexOf(Track())->GetTrackbedWidth(), 40.0);
    EXPECT_TRUE(EData.edModified);
    // One Undo has to take back the trackbed, the layout and the length together, so OK must post
    // them as a single change.
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");
}

TEST_F(EditorsFlexTrackTest, ATrackbedNarrowerThanTheGaugeIsRefused)
{
    Enter(E::kTrackbedWidth, 10.0);
    AnswerAlert();
    // After the refusal the field shows 16.5 and not the typed 10, whereas the element keeps the
    // trackbed it was built with, as checked below.
    ExpectText(E::kTrackbedWidth, "16.500");
    Do([this](LWindow&) {
        ASSERT_EQ(Alerts().size(), 1U);
        EXPECT_EQ(Alerts()[0].title, "Value Not Accepted");
        EXPECT_EQ(FlexOf(Track())->GetTrackbedWidth(), ElementBuilders::kTrackbed);
    });
    ClickOn(901);
    Execute();
}

TEST_F(EditorsFlexTrackTest, ApplyingTheTrackbedToAllMarksTheLayoutModified)
{
    CDDItem* other = Add(*ElementBuilders::Flex({{0, 0, 0}, {50, 10, 0}, {100, 0, 0}}), 300.0, 400.0);
    // Cleared after the second track is added, so that a set flag at the end comes from the
    // dialog.
    EData.edModified = false;
    Enter(E::kTrackbedWidth, 45.0);
    ClickOn(E::kApplyTrackbedToAll);
    // Two answers are needed: one for the question whether to go ahead, one for the report of how
    // many tracks were changed.
    AnswerAlert();
    AnswerAlert();
    ClickOn(901);
    Execute();
    EXPECT_EQ(FlexOf(other)->GetTrackbedWidth(), 45.0);
    // Cancel takes back the edited track alone. The other track keeps its 45, which is why the
    // layout counts as modified although the dialog was cancelled.
    EXPECT_EQ(FlexOf(Track())->GetTrackbedWidth(), ElementBuilders::kTrackbed) << "cancelled";
    EXPECT_TRUE(EData.edModified);
    ASSERT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1U);
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_EQ(Alerts()[0].text, "2 flex tracks were changed.");
}

TEST_F(EditorsFlexTrackTest, ALibraryFlexTrackKeepsItsLengthAndTrackbed)
{
    auto element = ElementBuilders::Flex({{0, 0, 0}, {60, 20, 0}, {120, 0, 0}});
    // The rail set name makes this a library track to the editor, which then locks both fields and
    // shows the note.
    element->SetRailsetName("H0 Test");
    CDDItem* library = Add(*element, 300.0, 600.0);
    Do([](LWindow& dialog) {
        EXPECT_FALSE(dialog.FindPaneByID(E::kMaxLength)->IsEnabled());
        EXPECT_FALSE(dialog.FindPaneByID(E::kTrackbedWidth)->IsEnabled());
        EXPECT_TRUE(dialog.FindPaneByID(E::kLibraryNote)->IsVisible());
    });
    ClickOn(901);
    Execute(library);

    // The second run opens the same editor on a track without that lock, so nothing may be carried
    // over from the first run.
    Do([](LWindow& dialog) {
        EXPECT_TRUE(dialog.FindPaneByID(E::kMaxLength)->IsEnabled());
        EXPECT_FALSE(dialog.FindPaneByID(E::kLibraryNote)->IsVisible());
    });
    ClickOn(901);
    Execute();
}
TEST_F(EditorsFlexTrackTest, TheRadiiPopupOffersTheLibrarysRadiiUnderAHeading)
{
    CRailSet library{"Lib.rset"};
    auto curve = ElementBuilders::Library("R1");
    ElementBuilders::Append(*curve, ElementBuilders::Curve(0, 0, 360.0, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    library.GetElements().push_back(std::move(curve));
    Do([](LWindow& dialog) {
        auto& popup = dynamic_cast<LPopupButton&>(*dialog.FindPaneByID(E::kFBCRadiiPop));
        // Items count from 1. The assertion leaves the step early if the popup is too short for
        // the reads below.
        ASSERT_GE(popup.CountMenuItems(), 3);
        EXPECT_EQ(popup.GetMenuItemText(1), "Radii");
        EXPECT_FALSE(popup.IsMenuItemEnabled(1));
        EXPECT_EQ(popup.GetMenuItemText(2), "-");
        EXPECT_EQ(popup.GetMenuItemText(3), "Lib.rset,  1:  360.0 mm");
        // The heading is item 1 and the divider item 2, so the first radius is item 3, the one
        // chosen in the next step.
        EXPECT_EQ(E::Instance().GetFirstRadiusItem(), 3);
    });
    Choose(E::kFBCRadiiPop, 3);
    ExpectText(E::kRadius, "360.000");
    ClickOn(901);
    // The null pane selects Track(). The library is a local object, which outlives the dialog
    // because Execute returns before the test ends.
    Execute(nullptr, &library);
    EXPECT_TRUE(Alerts().empty());
}
} // namespace
