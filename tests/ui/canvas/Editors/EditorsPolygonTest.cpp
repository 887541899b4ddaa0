// The polygon dialog and the scale-factor dialog it opens, through their real widgets.
#include "EditorFixture.h"
#include "support/PointCompare.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "ui/canvas/Editors/CPolygonEditDialog.h"
#include "ui/canvas/Editors/CScaleFactorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
// Runs two dialogs from one list of steps, the scale dialog being opened from within the polygon
// dialog. A test that opens both has to close both, the inner one first.
class EditorsPolygonTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The scale dialog, while it is up, else the polygon dialog.
        Script([] {
            // Asking for the scale dialog first decides who gets a click: while it is up, 900 and
            // 901 are its own OK and Cancel, and after it closes the same numbers reach the
            // polygon dialog.
            LWindow* scale = CScaleFactorDialog::Instance().GetDialog();
            return scale != nullptr ? scale : CPolygonEditDialog::Instance().GetDialog();
        });
    }
    CDDItem* Triangle() { return mE[5]; }
    // Looked up afresh on each call, so a check after Undo reads the element that the pane holds
    // then.
    CPolyBIG* Polygon() { return dynamic_cast<CPolyBIG*>(Triangle()->GetElement()->GetBIGAtIndex(0)); }
    // Returns a copy, so points saved at the start of a test stay as they were while the dialog
    // changes the polygon.
    std::vector<CPoint> Points() { return Polygon()->GetPoints(); }
    void Execute() { CPolygonEditDialog::Instance().Execute(mApp.get(), Triangle()); }

    // The arrows stepped to the value, as a click on them does.
    void SetArrows(std::int32_t value)
    {
        // The arrows count in tenths of the factor: 20 stands for 2.0.
        Do([value](LWindow& dialog) { VKUPP::SetCtrlValue(&dialog, CScaleFactorDialog::kArrows, value, false); });
    }
};

TEST_F(EditorsPolygonTest, MirroringTwiceInTheSameDirectionRestoresThePolygon)
{
    const auto before = Points();
    // The second direction starts from the polygon that the first pair of clicks restored, so both
    // can be compared with the same points.
    for (PaneIDT mirror : {CPolygonEditDialog::kPEMirrorUD, CPolygonEditDialog::kPEMirrorLR}) {
        ClickOn(mirror);
        Do([this, before](LWindow&) { EXPECT_NE(Points(), before); });
        ClickOn(mirror);
        Do([this, before](LWindow&) { EXPECT_EQ(Points(), before); });
    }
    ClickOn(901);
    Execute();
    EXPECT_TRUE(Alerts().empty()) << "the icons are in the bundle";
}

TEST_F(EditorsPolygonTest, OKPostsTheKindAndNameAndUndoRestores)
{
    const auto before = Bytes();
    Do([](LWindow& dialog) {
        EXPECT_EQ(dialog.GetDescriptor(), "Edit Polygon");
        // The button of the kind the element already has is disabled; the other one is open to a
        // click.
        EXPECT_FALSE(dialog.FindPaneByID(CPolygonEditDialog::kMakePolygon)->IsEnabled());
        EXPECT_TRUE(dialog.FindPaneByID(CPolygonEditDialog::kMakeLine)->IsEnabled());
    });
    ClickOn(CPolygonEditDialog::kPEMirrorUD);
    ClickOn(CPolygonEditDialog::kMakeLine);
    TypeInto(CPolygonEditDialog::kNameField, "Fence");
    ClickOn(900);
    Execute();
    EXPECT_EQ(Polygon()->GetPolySubType(), kPolySubTypeLine);
    // Making it a line also opens the outline, so the subtype and the close flag have to change
    // together.
    EXPECT_FALSE(Polygon()->GetPolyCloseFlag());
    EXPECT_EQ(Triangle()->GetElement()->GetName(), "Fence");
    EXPECT_TRUE(EData.edModified);
    // A single Undo covers the mirror, the kind and the name.
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");
}

TEST_F(EditorsPolygonTest, CancelAfterMirrorsScalesAndKindRestoresTheLayout)
{
    const auto before = Bytes();
    ClickOn(CPolygonEditDialog::kPEMirrorLR);
    ClickOn(CPolygonEditDialog::kPEScale);
    TypeInto(CScaleFactorDialog::kFactorField, "3");
    // This OK closes the scale dialog and accepts the factor 3. The acceptance is provisional,
    // since the Cancel of the polygon dialog below still has to take it back.
    ClickOn(900);
    ClickOn(CPolygonEditDialog::kMakeLine);
    ClickOn(901);
    Execute();
    EXPECT_EQ(Difference(before, Bytes()), "");
    EXPECT_FALSE(EData.edModified);
}

TEST_F(EditorsPolygonTest, TheFactorAppliesToTheSizeAtOpening)
{
    const auto opened = Points();
    ClickOn(CPolygonEditDialog::kPEScale);
    TypeInto(CScaleFactorDialog::kFactorField, "2");
    TypeInto(CScaleFactorDialog::kFactorField, "0.5");
    // Factors don't build on each other: 0.5 after 2 gives half the size at opening, where
    // multiplying them would give 2 * 0.5 = 1 times that size.
    Do([this, opened](LWindow&) { EXPECT_EQ(Points()[2].x, opened[2].x * 0.5); });
    SetArrows(20);
    Do([this, opened](LWindow& dialog) {
        EXPECT_EQ(Points()[2].y, opened[2].y * 2.0);
        EXPECT_EQ(TextOf(dialog, CScaleFactorDialog::kFactorField), "2.000");
    });
    TypeInto(CScaleFactorDialog::kFactorField, "1");
    // Factor 1 must return the very points of the opening, which works because the scaling starts
    // from them and not from the current preview.
    Do([this, opened](LWindow&) { EXPECT_EQ(Points(), opened); });
    TypeInto(CScaleFactorDialog::kFactorField, "1.5");
    ClickOn(900);
    Do([this, opened](LWindow&) { EXPECT_EQ(Points()[1].x, opened[1].x * 1.5); });
    // The first 900 closed the scale dialog; this one closes the polygon dialog and posts the
    // change.
    ClickOn(900);
    Execute();
    EXPECT_EQ(Points()[1].x, opened[1].x * 1.5);
    Undo();
    EXPECT_EQ(Points(), opened);
}

TEST_F(EditorsPolygonTest, AFactorOutsideTheLimitsIsHeldToThemAndPostsNothing)
{
    const auto before = Bytes();
    const auto opened = Points();
    ClickOn(CPolygonEditDialog::kPEScale);
    TypeInto(CScaleFactorDialog::kFactorField, "20");
    // While typing, 20 is quietly held to 10 in the preview; the alert waits until OK.
    Do([this, opened](LWindow&) { EXPECT_EQ(Points()[1].x, opened[1].x * 10.0) << "the preview stops at 10"; });
    ClickOn(900);
    AnswerAlert();
    Do([](LWindow& dialog) {
        // The corrected factor is shown in the dialog, which stays open.
        EXPECT_EQ(dialog.GetInfo().windowID, CScaleFactorDialog::kDialogID);
        // OK replaces the typed 20 by the limit it was held to, so the user sees the factor before
        // accepting it.
        EXPECT_EQ(TextOf(dialog, CScaleFactorDialog::kFactorField), "10.000");
        ASSERT_EQ(Alerts().size(), 1U);
        EXPECT_EQ(Alerts()[0].title, "Value Out of Range");
    });
    TypeInto(CScaleFactorDialog::kFactorField, "0");
    // Zero is ignored rather than raised to a lower limit, so the polygon keeps the preview at 10.
    Do([this, opened](LWindow&) { EXPECT_EQ(Points()[1].x, opened[1].x * 10.0) << "0 is no factor"; });
    // Two Cancels are needed, the first for the scale dialog and the second for the polygon
    // dialog.
    ClickOn(901);
    ClickOn(901);
    Execute();
    EXPECT_EQ(Difference(before, Bytes()), "");
    EXPECT_FALSE(EData.edModified);
}
} // namespace
