// The element tools' dialogs through their real widgets.
#include "KitbenchDialogFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "editor/dialogs/Tools/CElementToolDialogs.h"
#include "editor/model/CElementScale.h"
#include "editor/model/CElementSimplify.h"
#include "editor/model/Generators/UPolyFactory.h"

namespace
{
// The tests queue their steps with Check, TypeInto and ClickOn, and Execute then opens the dialog
// and plays them in that order. Each queue therefore ends with a click on OK or Cancel, for which
// Execute returns true or false. CElementScale and CElementSimplify are single shared instances
// that keep their settings between dialogs, so a test sets the ones it relies on first.
class CElementToolDialogsTest : public CKitbenchDialogTest
{
protected:
    void SetUp() override
    {
        CKitbenchDialogTest::SetUp();
        // The scale gives the 1:87 that prototype mode multiplies by.
        mElement.SetModelScale(kModelScaleH0);
        std::unique_ptr<CBasicItemGeometry> rect = UPolyFactory::Rect(100.0, 50.0, 1);
        mElement.AppendBIG(rect);
    }

    // Measured on the element itself, so it tells what was really applied and not what the dialog
    // shows.
    DRect Box()
    {
        DRect box;
        mElement.CalcBoundingBox(box, 1.0);
        return box;
    }

    static double Field(LWindow& dialog, PaneIDT field) { return CGeneratorDialog::Number(dialog, field); }

    CCompositeItemGeometry mElement;
};
} // namespace

// The typed width sets the factor, 200 / 100 = 2, and the factor sets the height, 50 * 2 = 100.
TEST_F(CElementToolDialogsTest, AWidthTypedInModelModeGivesTheFactorAndTheHeight)
{
    CElementScale::Instance().SetPrototypeMode(false);
    Check([](LWindow& dialog) {
        EXPECT_TRUE(CGeneratorDialog::IsOn(dialog, CElementScaleDialog::kModelMode));
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kWidth), 100.0);
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kHeight), 50.0);
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kFactor), 1.0);
    });
    TypeInto(CElementScaleDialog::kWidth, "200");
    Check([](LWindow& dialog) {
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kHeight), 100.0);
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kFactor), 2.0);
        // The field being typed in keeps the user's text.
        EXPECT_EQ(TextOf(dialog, CElementScaleDialog::kWidth), "200");
    });
    ClickOn(msg_OK);
    ASSERT_TRUE(CElementScaleDialog::Execute(App(), mElement));
    EXPECT_NEAR(Box().right - Box().left, 200.0, 1e-9);
    EXPECT_NEAR(Box().bottom - Box().top, 100.0, 1e-9);
}

TEST_F(CElementToolDialogsTest, PrototypeModeShowsFullSizeMeasuresOfAnH0Element)
{
    // Starting in model mode makes the click below a real change of mode.
    CElementScale::Instance().SetPrototypeMode(false);
    ClickOn(CElementScaleDialog::kPrototypeMode);
    Check([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, CElementScaleDialog::kScaleText), "Prototype (1:87)");
        // The model's 100 by 50 times 87 gives 8700 by 4350; the factor stays 1, as only the
        // display changes.
        EXPECT_NEAR(Field(dialog, CElementScaleDialog::kWidth), 8700.0, 1e-3);
        EXPECT_NEAR(Field(dialog, CElementScaleDialog::kHeight), 4350.0, 1e-3);
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kFactor), 1.0);
    });
    TypeInto(CElementScaleDialog::kWidth, "4350");
    // 4350 / 8700 = 0.5.
    Check([](LWindow& dialog) { EXPECT_NEAR(Field(dialog, CElementScaleDialog::kFactor), 0.5, 1e-9); });
    TypeInto(CElementScaleDialog::kFactor, "-2");
    // The height is taken from the unscaled 4350 and not from the halved one, and shown without
    // the factor's sign: 4350 * 2 = 8700.
    Check([](LWindow& dialog) { EXPECT_NEAR(Field(dialog, CElementScaleDialog::kHeight), 8700.0, 1e-3); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(CElementScaleDialog::Execute(App(), mElement));
    EXPECT_NEAR(Box().right - Box().left, 100.0, 1e-9);
    // The mode stays for the next dialog.
    Check([](LWindow& dialog) {
        EXPECT_TRUE(CGeneratorDialog::IsOn(dialog, CElementScaleDialog::kPrototypeMode));
        // The factor, unlike the mode, starts afresh at 1.
        EXPECT_DOUBLE_EQ(Field(dialog, CElementScaleDialog::kFactor), 1.0);
    });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(CElementScaleDialog::Execute(App(), mElement));
}

TEST_F(CElementToolDialogsTest, SimplifyMergesConnectedLinesOnlyWithItsOptionOn)
{
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        CCompositeItemGeometry element;
        std::unique_ptr<CBasicItemGeometry> first = UPolyFactory::Line(10.0, 1);
        std::unique_ptr<CPolyBIG> second = UPolyFactory::Line(10.0, 1);
        // Each line is 10 long, so this shift puts the start of the second on the end of the
        // first, which makes them connected.
        second->MoveItemBy(10.0, 0.0);
        // AppendBIG is handed a unique_ptr of the base type, so ownership moves into one first.
        std::unique_ptr<CBasicItemGeometry> secondBase(std::move(second));
        element.AppendBIG(first);
        element.AppendBIG(secondBase);
        // Both passes start with the option on; the pass without merging turns it off by a click,
        // so the dialog's own check box is what is tested.
        CElementSimplify::Instance().SetMergeLines(true);
        Check(
            [](LWindow& dialog) { EXPECT_TRUE(CGeneratorDialog::IsOn(dialog, CElementSimplifyDialog::kMergeLines)); });
        if (!merge) {
            ClickOn(CElementSimplifyDialog::kMergeLines);
        }
        ClickOn(msg_OK);
        EXPECT_TRUE(CElementSimplifyDialog::Execute(App(), element));
        EXPECT_EQ(element.GetNumberOfBIGs(), merge ? 1 : 2);
        // The accepted dialog stores its choice in the shared instance.
        EXPECT_EQ(CElementSimplify::Instance().GetMergeLines(), merge);
    }
}

TEST_F(CElementToolDialogsTest, PolygonScaleScalesByTheFactorAndAFactorOfZeroChangesNothing)
{
    // The element keeps owning the polygon, so scaling it through this pointer shows in Box().
    auto* polygon = dynamic_cast<CPolyBIG*>(mElement.GetBIGAtIndex(0));
    ASSERT_NE(polygon, nullptr);
    TypeInto(CPolyToolScaleDialog::kFactor, "0");
    ClickOn(msg_OK);
    // A factor of zero does not refuse the OK: Execute still returns true, but the width stays 100
    // instead of collapsing.
    EXPECT_TRUE(CPolyToolScaleDialog::Execute(App(), *polygon));
    EXPECT_NEAR(Box().right - Box().left, 100.0, 1e-9);

    TypeInto(CPolyToolScaleDialog::kFactor, "1.5");
    ClickOn(msg_OK);
    EXPECT_TRUE(CPolyToolScaleDialog::Execute(App(), *polygon));
    // 100 * 1.5 = 150, and 50 * 1.5 = 75 for the height.
    EXPECT_NEAR(Box().right - Box().left, 150.0, 1e-9);
    EXPECT_NEAR(Box().bottom - Box().top, 75.0, 1e-9);

    // The factor is shown next time.
    Check([](LWindow& dialog) { EXPECT_DOUBLE_EQ(Field(dialog, CPolyToolScaleDialog::kFactor), 1.5); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(CPolyToolScaleDialog::Execute(App(), *polygon));
    // Applying the remembered 1.5 again would have given 225; the cancelled dialog leaves 150.
    EXPECT_NEAR(Box().right - Box().left, 150.0, 1e-9);
}
