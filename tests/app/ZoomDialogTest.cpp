// The zoom dialog through its real widgets.
#include "app/PrefsDialogFixture.h"

#include "app/Dialogs/CZoomToFactorDialog.h"

namespace
{
// The steps given to Do, TypeInto and ClickOn are queued and run while Execute has the dialog
// open, so each test queues them first and calls Execute last.
class ZoomDialogTest : public CAppDialogFixture
{
protected:
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        Script([] { return CZoomToFactorDialog::Instance().GetDialog(); });
    }
    bool Execute(int& factor) { return CZoomToFactorDialog::Instance().Execute(&App(), &Worksheet(), factor); }
};

TEST_F(ZoomDialogTest, TheFieldAndTheArrowsFollowEachOtherAndOKAnswersTheField)
{
    // 0.29 * 100 falls just short of 29 in binary floating point; the field must still read 29.
    Worksheet().SetZoomFactor(0.29);
    Do([](LWindow& dialog) {
        EXPECT_EQ(TextOf(dialog, CZoomToFactorDialog::kFactorField), "29");
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, CZoomToFactorDialog::kArrows), 29);
    });
    TypeInto(CZoomToFactorDialog::kFactorField, "120");
    Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, CZoomToFactorDialog::kArrows), 120); });
    // Now the other direction: the arrows change, and the next step expects the field to have
    // followed.
    Do([](LWindow& dialog) { VKUPP::SetCtrlValue(&dialog, CZoomToFactorDialog::kArrows, 121, false); });
    Do([](LWindow& dialog) { EXPECT_EQ(TextOf(dialog, CZoomToFactorDialog::kFactorField), "121"); });
    ClickOn(900);
    int factor = 0;
    EXPECT_TRUE(Execute(factor));
    EXPECT_EQ(factor, 121);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ZoomDialogTest, AFactorAboveTheLimitBecomesTheLimitAfterTheAlert)
{
    TypeInto(CZoomToFactorDialog::kFactorField, "700");
    ClickOn(900);
    int factor = 0;
    EXPECT_TRUE(Execute(factor));
    // The dialog still succeeds and hands out the limit in percent, the same as the largest zoom
    // step, 5.0.
    EXPECT_EQ(factor, 500);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "Value Out of Range");
}

TEST_F(ZoomDialogTest, CancelAnswersTheCurrentZoom)
{
    // Cancelling also writes the factor: 75 from the worksheet, neither the typed 300 nor the
    // initial 0. Only the false result tells the caller.
    Worksheet().SetZoomFactor(0.75);
    TypeInto(CZoomToFactorDialog::kFactorField, "300");
    ClickOn(901);
    int factor = 0;
    EXPECT_FALSE(Execute(factor));
    EXPECT_EQ(factor, 75);
}
} // namespace
