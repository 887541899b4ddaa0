// The rectangle and circle editors through their real widgets: live changes, Cancel, OK and
// the one undoable change it posts.
#include "EditorFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "ui/canvas/Editors/CCircleEditor.h"
#include "ui/canvas/Editors/CRectangleEditor.h"

namespace
{
// Serves two editors, so it sets no dialog lookup of its own. A test calls ScriptRectangle or
// ScriptCircle before it queues steps, and again when it goes on to the other editor.
class EditorsShapeTest : public EditorFixture
{
protected:
    CDDItem* Rect() { return mE[3]; }
    CDDItem* CirclePane() { return mE[2]; }
    static CPoint SizeOf(CDDItem* pane)
    {
        // The third point is the corner opposite the first, so with the first corner at the origin
        // its x is the width and its y the height.
        return dynamic_cast<CPolyBIG*>(pane->GetElement()->GetBIGAtIndex(0))->GetPoints()[2];
    }
    static double RadiusOf(CDDItem* pane)
    {
        // The horizontal radius stands for both, as the element is a circle.
        return dynamic_cast<COvalBIG*>(pane->GetElement()->GetBIGAtIndex(0))->GetRadX();
    }
    void ScriptRectangle()
    {
        Script([] { return CRectangleEditor::Instance().GetDialog(); });
    }
    void ScriptCircle()
    {
        Script([] { return CCircleEditor::Instance().GetDialog(); });
    }
};

TEST_F(EditorsShapeTest, SizesBelowOneMillimetreAreIgnoredAndOthersShowAtOnce)
{
    ScriptRectangle();
    TypeInto(CRectangleEditor::kWidthField, "0.5");
    // The width is still the 40 from before: 0.5 stayed in the field and didn't reach the element.
    Do([this](LWindow&) { EXPECT_EQ(SizeOf(Rect()).x, 40.0); });
    TypeInto(CRectangleEditor::kWidthField, "50");
    Do([this](LWindow& dialog) {
        EXPECT_EQ(SizeOf(Rect()).x, 50.0);
        EXPECT_EQ(SizeOf(Rect()).y, 20.0);
        EXPECT_EQ(dialog.FindPaneByID(CRectangleEditor::kWidthUnit)->GetDescriptor(), "mm");
    });
    ClickOn(901);
    CRectangleEditor::Instance().Execute(mApp.get(), Rect());
    // The dialog belongs to one run; once Execute has returned, the editor hands out null again.
    EXPECT_EQ(CRectangleEditor::Instance().GetDialog(), nullptr);
}

TEST_F(EditorsShapeTest, CancelRestoresTheElementByteForByte)
{
    const auto before = Bytes();
    ScriptRectangle();
    TypeInto(CRectangleEditor::kWidthField, "55.5");
    TypeInto(CRectangleEditor::kHeightField, "12.25");
    TypeInto(CRectangleEditor::kNameField, "Shed");
    ClickOn(901);
    CRectangleEditor::Instance().Execute(mApp.get(), Rect());
    // Checked here as well because the circle half below compares with the same bytes.
    EXPECT_EQ(Difference(before, Bytes()), "");

    ScriptCircle();
    TypeInto(CCircleEditor::kRadiusField, "33.3");
    Do([this](LWindow&) { EXPECT_EQ(RadiusOf(CirclePane()), 33.3); });
    // A second live value after 33.3 shows that Cancel goes back to the radius at opening and not
    // to the previous preview.
    TypeInto(CCircleEditor::kRadiusField, "7");
    ClickOn(901);
    CCircleEditor::Instance().Execute(mApp.get(), CirclePane());
    EXPECT_EQ(Difference(before, Bytes()), "");
    EXPECT_FALSE(EData.edModified);
}

TEST_F(EditorsShapeTest, OKPostsOneChangeThatUndoRestores)
{
    const auto before = Bytes();
    ScriptRectangle();
    TypeInto(CRectangleEditor::kWidthField, "50");
    TypeInto(CRectangleEditor::kHeightField, "30");
    TypeInto(CRectangleEditor::kNameField, "Shed");
    ClickOn(900);
    CRectangleEditor::Instance().Execute(mApp.get(), Rect());
    EXPECT_EQ(SizeOf(Rect()).x, 50.0);
    EXPECT_EQ(SizeOf(Rect()).y, 30.0);
    EXPECT_EQ(Rect()->GetElement()->GetName(), "Shed");
    EXPECT_TRUE(EData.edModified);
    // Undone before the circle's turn, so that the bytes taken at the start also serve as its
    // reference. One Undo has to cover the width, the height and the name.
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");

    ScriptCircle();
    TypeInto(CCircleEditor::kRadiusField, "25");
    ClickOn(900);
    CCircleEditor::Instance().Execute(mApp.get(), CirclePane());
    EXPECT_EQ(RadiusOf(CirclePane()), 25.0);
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");
}

TEST_F(EditorsShapeTest, OKOutsideTheWorksheetKeepsTheDialogOpen)
{
    const auto before = Bytes();
    ScriptCircle();
    TypeInto(CCircleEditor::kRadiusField, "90000");
    // The radius of 90000 is accepted as a live change, but OK refuses to close with it.
    ClickOn(900);
    AnswerAlert();
    Do([this](LWindow& dialog) {
        ASSERT_EQ(Alerts().size(), 1U);
        EXPECT_EQ(Alerts()[0].title, "Element Outside the Worksheet");
        EXPECT_TRUE(dialog.IsShown());
        // The refusal leaves the oversized circle in place, so the user can correct the value
        // instead of starting over.
        EXPECT_EQ(RadiusOf(CirclePane()), 90000.0);
    });
    TypeInto(CCircleEditor::kRadiusField, "20");
    ClickOn(900);
    CCircleEditor::Instance().Execute(mApp.get(), CirclePane());
    EXPECT_EQ(RadiusOf(CirclePane()), 20.0);
    // One Undo leads from 20 back to the start, so the refused OK can't have posted a change of
    // its own.
    Undo();
    EXPECT_EQ(Difference(before, Bytes()), "");
}

TEST_F(EditorsShapeTest, AnElementOfAnotherKindOpensNoEditor)
{
    // Each editor is given the other's element. No steps are queued, so both calls have to return
    // by themselves after their alert.
    CRectangleEditor::Instance().Execute(mApp.get(), CirclePane());
    CCircleEditor::Instance().Execute(mApp.get(), Rect());
    ASSERT_EQ(Alerts().size(), 2U);
    // Alerts are kept in the order of the calls: the rectangle editor's comes first, the circle
    // editor's second.
    EXPECT_NE(Alerts()[0].text.find("doesn't contain a polygon component"), std::string::npos);
    EXPECT_NE(Alerts()[1].text.find("doesn't contain a circle component"), std::string::npos);
    EXPECT_FALSE(EData.edModified);
}
} // namespace
