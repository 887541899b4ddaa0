/*
 * Drives the helix dialog with a queued script and checks its readouts, the pieces it builds and
 * the settings it keeps. Step, Type and Click only queue work; Execute or Run then opens the
 * dialog, whose modal loop plays the queue in order, so a test writes its script before that call.
 * Pane 900 accepts and 901 cancels. The dialog is a singleton that remembers the last accepted
 * settings, so the fixture resets it around each test.
 */
#include "TrackDialogsFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/Elements/Algorithms/CTrackHelixCalculator.h"
#include "platform/framework/LPopupButton.h"
#include "ui/canvas/TrackDialogs/CCreateHelixDialog.h"

namespace
{
using C = CCreateHelixDialog;

// Steps are given this function rather than a window, so that the lookup happens when the step
// runs, with the dialog open.
LWindow* Helix()
{
    return C::Instance().GetDialog();
}

class CCreateHelixDialogTest : public TrackDialogsFixture
{
protected:
    void SetUp() override
    {
        TrackDialogsFixture::SetUp();
        // Settings outlive a run in the singleton; without this reset a test could start from the
        // track and height another one accepted.
        C::Instance().ResetForTesting();
        // Far enough from the worksheet's edges for the helix.
        mJoint = RightJoint(Add(*ElementBuilders::StraightElement(100.0), 1300.0, 1000.0));
    }
    void TearDown() override
    {
        C::Instance().ResetForTesting();
        TrackDialogsFixture::TearDown();
    }

    // A flex track of 500 mm at most, named F500.
    void AddFlex()
    {
        auto flex = ElementBuilders::Flex({{0, 0, 0}, {250, 0, 0}, {500, 0, 0}});
        flex->SetName("F500");
        flex->SetRailsetName("H0 Test");
        AddPiece(std::move(flex));
    }

    // The result counts from 0 while the popup's item numbers count from 1, so items[4] is item 5.
    // The cast throws if the pane is not a popup button.
    static std::vector<std::string> PopupItems(LWindow& d)
    {
        std::vector<std::string> items;
        for (const SMenuItem& item :
             dynamic_cast<LPopupButton&>(*d.FindPaneByID(C::kCH_CurvedTrackPop)).GetMenuItems()) {
            items.push_back(item.text);
        }
        return items;
    }

    CJoint* mJoint = nullptr;
};

TEST_F(CCreateHelixDialogTest, FirstRunBuildsTwoRisingTurnsOfTheFirstCurveAndOKRemembers)
{
    AddCurve(300.0, 30.0, "R30");
    AddCurve(500.0, 15.0, "R15");
    Step(Helix, [](LWindow& d) {
        // R15 is offered first although R30 was added before it.
        EXPECT_EQ(VKUPP::GetPopupItemText(&d, C::kCH_CurvedTrackPop), "- R15 (R 500.0 mm, 15.0)");
        EXPECT_EQ(Text(d, C::kHeight), "250.000");
        EXPECT_EQ(Text(d, C::kTurns), "2");
        EXPECT_EQ(VKUPP::GetCtrlValue(&d, C::kRising), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&d, C::kCH_HelixTypeFull), 1);
        // Items count from 1 and a heading comes first, which makes R30 item 3.
        VKUPP::SetPopupItem(&d, C::kCH_CurvedTrackPop, 3, false);
    });
    Step(Helix, [](LWindow& d) {
        // Twelve pieces of 30 degrees close a turn, so two turns take 24. Each turn climbs 250 / 2
        // = 125 mm over a circumference of about 1885 mm, hence the 66 per mille below.
        EXPECT_EQ(Text(d, C::kPieces), "24");
        EXPECT_EQ(Text(d, C::kRadius), "300.0 mm");
        EXPECT_EQ(Text(d, C::kHeightPerTurn), "125.0 mm");
        // 66 per mille.
        EXPECT_TRUE(Shown(d, C::kWarningText));
        EXPECT_EQ(Text(d, C::kWarningText), "The grade is steeper than 40.0 per mille. ");
    });
    Type(Helix, C::kHeight, "100");
    Step(Helix, [](LWindow& d) {
        // Now 100 / 2 = 50 mm per turn over 1885 mm is about 27 per mille, under the limit of 40,
        // so another text replaces the grade warning.
        EXPECT_EQ(Text(d, C::kHeightPerTurn), "50.0 mm");
        EXPECT_EQ(Text(d, C::kWarningText), VKUStr::GetCStrFromIndString(ProgramText(359)));
    });
    Click(Helix, 900);
    std::vector<std::unique_ptr<CDDItem>> pieces;
    C::Instance().Execute(mApp.get(), mJoint, *mLibrary, pieces);
    EXPECT_EQ(pieces.size(), 24U);
    EXPECT_EQ(C::Instance().GetSettings().trackName, "R30");
    EXPECT_DOUBLE_EQ(C::Instance().GetSettings().height, 100.0);

    // The next run offers the piece of the same name; descending at a joint of 0 mm lowers
    // the height to it; Cancel keeps the settings and builds nothing.
    Step(Helix,
         [](LWindow& d) { EXPECT_EQ(VKUPP::GetPopupItemText(&d, C::kCH_CurvedTrackPop), "- R30 (R 300.0 mm, 30.0)"); });
    Click(Helix, C::kDescending);
    Step(Helix, [](LWindow& d) { EXPECT_EQ(Text(d, C::kHeight), "0.000"); });
    Click(Helix, 901);
    C::Instance().Execute(mApp.get(), mJoint, *mLibrary, pieces);
    // The same vector held the 24 pieces of the first run, so a cancelled Execute must also empty
    // what it is handed.
    EXPECT_TRUE(pieces.empty());
    EXPECT_TRUE(C::Instance().GetSettings().ascending);
    EXPECT_DOUBLE_EQ(C::Instance().GetSettings().height, 100.0);
}

// A library of flex track alone offers the bent flex track instead of refusing.
TEST_F(CCreateHelixDialogTest, ALibraryWithoutCurvesOffersItsFlexTrackBentFourWays)
{
    AddFlex();
    Step(Helix, [](LWindow& d) {
        const std::vector<std::string> items = PopupItems(d);
        // ASSERT leaves only this lambda, but that is enough to guard the indexing below.
        ASSERT_EQ(items.size(), 8U);
        EXPECT_EQ(items[0], "Curved pieces:");
        EXPECT_EQ(items[1], " -");
        EXPECT_EQ(items[3], "Flex track, bent:");
        for (std::size_t i = 4; i < 8; ++i) {
            EXPECT_NE(items[i].find(" F500 (R "), std::string::npos) << items[i];
        }
        EXPECT_NE(items[4].find(", 15.0)"), std::string::npos);
        EXPECT_NE(items[7].find(", 90.0)"), std::string::npos);
        // Item 5 is items[4], the bend of 15 degrees: the starting choice skips the headings.
        EXPECT_EQ(VKUPP::GetPopupItem(&d, C::kCH_CurvedTrackPop), 5);
        VKUPP::SetPopupItem(&d, C::kCH_CurvedTrackPop, 8, false);
    });
    Step(Helix, [](LWindow& d) {
        // Four bends of 90 degrees make a turn, so two turns take 8.
        EXPECT_EQ(Text(d, C::kPieces), "8");
        // The radius found for the bend, as the item names it.
        EXPECT_NE(VKUPP::GetPopupItemText(&d, C::kCH_CurvedTrackPop).find("(R " + Text(d, C::kRadius) + ", 90.0)"),
                  std::string::npos);
    });
    Click(Helix, 900);
    std::vector<std::unique_ptr<CDDItem>> pieces;
    // Execute hands the pieces to its caller, whereas Run puts them on the worksheet: 8 join the 2
    // already there.
    EXPECT_TRUE(C::Instance().Run(mApp.get(), mJoint, *mLibrary));
    EXPECT_TRUE(AlertTitles().empty());
    // One insert action: undo takes the whole helix away.
    EXPECT_EQ(Worksheet().GetElements().size(), 10U);
    Undo();
    EXPECT_EQ(Worksheet().GetElements().size(), 2U);
}

TEST_F(CCreateHelixDialogTest, ALibraryWithNeitherCurvesNorFlexTrackIsRefused)
{
    AddStraight(100.0, "G100");
    // The alert comes in place of the dialog, so its answer is the whole script.
    mScript.AnswerAlert(1);
    std::vector<std::unique_ptr<CDDItem>> pieces;
    C::Instance().Execute(mApp.get(), mJoint, *mLibrary, pieces);
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{"No Pieces for a Helix"});
}
} // namespace
