// The individual alignment dialog: its rows built from the element, the reference switching
// the rows' buttons, the marks on the pictures, and what OK applies.
#include "KitbenchDialogFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "editor/dialogs/Align/CAlignIndividualDialog.h"
#include "editor/dialogs/Align/CBIGPane.h"
#include "editor/dialogs/Align/CTextRoundRect.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "platform/framework/LControl.h"
#include "ui/toolkit/ToolkitPixels.h"

namespace
{
using A = CAlignIndividualDialog;

class CAlignIndividualDialogTest : public CKitbenchDialogTest
{
protected:
    void SetUp() override
    {
        CKitbenchDialogTest::SetUp();
        Script([] { return A::Instance().GetDialog(); });
        // A straight (component 0), a polygon (1) and a curve (2).
        const tTrackDims track{16.5, 33.0};
        std::unique_ptr<CBasicItemGeometry> straight = UGeneratorSupport::NewStraight(0, 0, 100, 0, track, true, true);
        std::unique_ptr<CBasicItemGeometry> polygon = UPolyFactory::Rect(40.0, 20.0, 1);
        std::unique_ptr<CBasicItemGeometry> curve = UGeneratorSupport::NewCurve(0, 0, 360, 30, 0, track, true, true);
        curve->MoveItemBy(250.0, 80.0);
        mElement.AppendBIG(straight);
        mElement.AppendBIG(polygon);
        mElement.AppendBIG(curve);
    }

    static bool On(LWindow& dialog, PaneIDT id) { return VKUPP::GetCtrlValue(&dialog, id) != 0; }
    static bool Enabled(LWindow& dialog, PaneIDT id) { return dialog.FindPaneByID(id)->IsEnabled(); }
    static CBIGPane& Picture(LWindow& dialog, PaneIDT id) { return dynamic_cast<CBIGPane&>(*dialog.FindPaneByID(id)); }
    // "reference joint 0 and 1 enabled, the three choices enabled" of the row at base, as
    // "11 000".
    static std::string Enabling(LWindow& dialog, PaneIDT row)
    {
        std::string out;
        for (PaneIDT id = row + 1; id <= row + 5; ++id) {
            out += Enabled(dialog, id) ? "1" : "0";
            if (id == row + 2) {
                out += " ";
            }
        }
        return out;
    }
    CPoint Joint(int component, int n)
    {
        return UGeneratorSupport::JointPos(mElement, *mElement.GetBIGAtIndex(component), n);
    }

    CCompositeItemGeometry mElement;
};
} // namespace

TEST_F(CAlignIndividualDialogTest, OneRowPerStraightOrCurveNumberedByTheComponentsIndex)
{
    const std::string before = Shape(mElement);
    Check([](LWindow& dialog) {
        for (PaneIDT id = 15013; id <= 15019; ++id) {
            EXPECT_NE(dialog.FindPaneByID(id), nullptr) << id;
            EXPECT_NE(dialog.FindPaneByID(id + 20), nullptr) << id + 20;
            EXPECT_EQ(dialog.FindPaneByID(id + 10), nullptr) << id + 10;
        }
        EXPECT_EQ(Picture(dialog, 15019).GetComponent()->GetType(), CBasicItemGeometry::kStraight);
        EXPECT_EQ(Picture(dialog, 15039).GetComponent()->GetType(), CBasicItemGeometry::kCurve);
        auto* container = dynamic_cast<LView*>(dialog.FindPaneByID(A::kCtrlVwContainer));
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->GetImageSize().height, 2 * A::kRowHeight);
        // The row numbers, in the order of the rows.
        std::vector<std::string> numbers;
        for (LPane* pane : container->GetSubPanes()) {
            if (auto* number = dynamic_cast<CTextRoundRect*>(pane)) {
                numbers.push_back(number->GetText());
            }
        }
        EXPECT_EQ(numbers, (std::vector<std::string>{"01", "02"}));
        // The straight is the reference: it chooses its joint, the curve what it puts there.
        EXPECT_TRUE(On(dialog, 15013));
        EXPECT_FALSE(On(dialog, 15033));
        EXPECT_EQ(Enabling(dialog, 15013), "11 000");
        EXPECT_EQ(Enabling(dialog, 15033), "00 111");
        EXPECT_TRUE(On(dialog, 15038));
    });
    ClickOn(15033);
    Check([](LWindow& dialog) {
        EXPECT_FALSE(On(dialog, 15013));
        EXPECT_TRUE(On(dialog, 15033));
        EXPECT_EQ(Enabling(dialog, 15013), "00 111");
        EXPECT_EQ(Enabling(dialog, 15033), "11 000");
    });
    ClickOn(15013);
    Check([](LWindow& dialog) {
        EXPECT_EQ(Enabling(dialog, 15013), "11 000");
        EXPECT_EQ(Enabling(dialog, 15033), "00 111");
    });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), &mElement));
    EXPECT_EQ(Shape(mElement), before);
}

TEST_F(CAlignIndividualDialogTest, ThePicturesMarkTheChosenJointsSquareForTheReference)
{
    Check([](LWindow& dialog) {
        // No joint of the reference chosen yet reads as joint B; nothing put on it yet.
        EXPECT_EQ(Picture(dialog, 15019).GetMarkedJoint(), 1);
        EXPECT_TRUE(Picture(dialog, 15019).IsReference());
        EXPECT_EQ(Picture(dialog, 15039).GetMarkedJoint(), -1);
        EXPECT_FALSE(Picture(dialog, 15039).IsReference());
    });
    ClickOn(15014);
    ClickOn(15037);
    Check([](LWindow& dialog) {
        EXPECT_EQ(Picture(dialog, 15019).GetMarkedJoint(), 0);
        EXPECT_EQ(Picture(dialog, 15039).GetMarkedJoint(), 1);
    });
    ClickOn(15033);
    Check([](LWindow& dialog) {
        EXPECT_TRUE(Picture(dialog, 15039).IsReference());
        EXPECT_EQ(Picture(dialog, 15039).GetMarkedJoint(), 1);
        EXPECT_FALSE(Picture(dialog, 15019).IsReference());
        EXPECT_EQ(Picture(dialog, 15019).GetMarkedJoint(), -1);
    });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), &mElement));
}

TEST_F(CAlignIndividualDialogTest, OKPutsTheChosenJointOnTheReferenceJoint)
{
    ClickOn(15014);
    ClickOn(15037);
    ClickOn(msg_OK);
    ASSERT_TRUE(A::Instance().IndividualAlignOnJoints(App(), &mElement));
    const CPoint reference = Joint(0, 0);
    const CPoint moved = Joint(2, 1);
    EXPECT_NEAR(moved.x, reference.x, 1e-9);
    EXPECT_NEAR(moved.y, reference.y, 1e-9);
    DRect box;
    mElement.CalcBoundingBox(box, 1.0);
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.top, 0.0, 1e-9);
}

TEST_F(CAlignIndividualDialogTest, TheNextDialogOpensWhereTheLastWasClosed)
{
    const SRect32 moved{140, 90, 560, 700};
    Do([moved](LWindow& dialog) { dialog.DoSetBounds(moved); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), &mElement));
    ASSERT_TRUE(A::Instance().AreBoundsSaved());
    EXPECT_EQ(A::Instance().GetSavedBounds(), moved);
    Check([moved](LWindow& dialog) { EXPECT_EQ(dialog.GetGlobalBounds(), moved); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), &mElement));
}

TEST_F(CAlignIndividualDialogTest, FewerThanTwoStraightsOrCurvesGetAnAlertAndNoDialog)
{
    CCompositeItemGeometry one;
    std::unique_ptr<CBasicItemGeometry> straight =
        UGeneratorSupport::NewStraight(0, 0, 100, 0, tTrackDims{}, true, true);
    std::unique_ptr<CBasicItemGeometry> polygon = UPolyFactory::Rect(40.0, 20.0, 1);
    one.AppendBIG(straight);
    one.AppendBIG(polygon);
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), &one));
    CCompositeItemGeometry none;
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), &none));
    EXPECT_FALSE(A::Instance().IndividualAlignOnJoints(App(), nullptr));
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[0].substr(0, Alerts()[0].find('|')), "Individual Alignment");
    EXPECT_NE(Alerts()[0], Alerts()[1]);
    EXPECT_EQ(one.GetNumberOfBIGs(), 2);
}

TEST_F(CAlignIndividualDialogTest, MarksAreYellowFramedRedSquareForTheReferenceRoundOtherwise)
{
    for (bool reference : {true, false}) {
        SCOPED_TRACE(reference ? "square" : "circle");
        SPaneInfo info;
        info.width = 123;
        info.height = 123;
        CBIGPane pane(info, mElement.GetBIGAtIndex(2), &mElement);
        pane.SetMarkedJoint(0);
        pane.SetReference(reference);
        SRect32 mark;
        ASSERT_TRUE(pane.CalcMarkRect(mark));
        EXPECT_GE(mark.Width(), 5);
        CToolkitPixels pixels(123, 123);
        pane.Draw(nullptr);
        const std::int32_t cy = (mark.top + mark.bottom) / 2;
        // Inside, a step in from the frame: yellow laid over what lies below.
        const QRgb inside = pixels.Pixel(mark.left + 2, cy);
        EXPECT_GT(qRed(inside), 100) << std::hex << inside;
        EXPECT_NEAR(qRed(inside), qGreen(inside), 30) << std::hex << inside;
        EXPECT_LT(qBlue(inside), qRed(inside) - 60) << std::hex << inside;
        // The frame: red.
        const QRgb edge = pixels.Pixel(mark.left, cy);
        EXPECT_GT(qRed(edge), 180) << std::hex << edge;
        EXPECT_LT(qGreen(edge), 60) << std::hex << edge;
        EXPECT_LT(qBlue(edge), 60) << std::hex << edge;
        // The corner of the rectangle is the frame only on the square.
        const QRgb corner = pixels.Pixel(mark.left, mark.top);
        EXPECT_EQ(qGreen(corner) < 60 && qRed(corner) > 180, reference) << std::hex << corner;
    }
}
