/*
 * Checks which joints get a height label, what the label says and where it lies. The fixture puts
 * straights on a shown worksheet; a new CSmartWSItemHeightPainter then reads the elements, groups
 * their joints by position rounded to whole millimetres and keeps the highest of each group. Tests
 * look either at that map directly or at the text calls a recording port caught while painting.
 * Settings flags, layer visibility, heights and the clip are changed between calls, and as each
 * call builds its own painter, the next result reflects the change.
 */
#include "CanvasPaintFixture.h"

#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "ui/canvas/Heights/CJointZPosPainter.h"
#include "ui/canvas/Heights/CSmartWSItemHeightPainter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
class JointHeights : public CanvasPaintFixture
{
protected:
    void SetUp() override
    {
        CanvasPaintFixture::SetUp();
        ShowWorksheet(1000, 800, 1.0);
        // Every joint labelled, on the joint.
        Worksheet().Settings().displayFlags = CWorksheet::kShowJointHeights;
    }

    // A straight of 100 mm at (x, y) at the height.
    CDDItem* Straight(double x, double y, double z)
    {
        CDDItem* pane = Add(*ElementBuilders::StraightElement(100.0), x, y);
        pane->SetZPosition(z);
        return pane;
    }

    // The key is the joint's x and y rounded to millimetres, the value a joint that still belongs
    // to its element. Use the map before changing the elements again.
    std::map<CSmartWSItemHeightPainter::tGridKey, CJoint*> Highest()
    {
        return CSmartWSItemHeightPainter(Worksheet(), Worksheet().GetElements(), mCanvas).GetHighestJoints();
    }

    // The labels drawn (the text of each label's second, grey call), by text.
    std::multiset<std::string> Labels()
    {
        CRecordingDrawPort port;
        // The painter is given no port; it draws into the current one, so this must stand before
        // Paint and last until it returns.
        StDrawPortSetter current(&port);
        CSmartWSItemHeightPainter(Worksheet(), Worksheet().GetElements(), mCanvas).Paint(1.0);
        // A multiset, as two joints at the same height give the same text and both must be
        // counted.
        std::multiset<std::string> labels;
        for (const SDrawRecord& r : port.Records()) {
            // Without the colour test a label would be counted for its other text call as well.
            if (r.kind == SDrawRecord::EKind::Text && r.textColor == CJointZPosPainter::kLabelGrey) {
                labels.insert(r.text);
            }
        }
        return labels;
    }
};
} // namespace

TEST(JointHeightLabels, KeepTheSignOfTheHeightInTheUnit)
{
    struct Case
    {
        double millimetres;
        SInt32 unit;
        const char* text;
    };
    // Covers rounding and conversion: 25 mm is 2.5 cm, 254 / 25.4 is 10 inches. -0.01 mm rounds to
    // zero at one decimal and must then read "+0.0", not "-0.0".
    const Case cases[] = {
        {25.0, UUnits::kMillimetre, "+25.0"}, {-3.0, UUnits::kMillimetre, "-3.0"}, {25.0, UUnits::kCentimetre, "+2.5"},
        {-25.0, UUnits::kCentimetre, "-2.5"}, {0.0, UUnits::kMillimetre, "+0.0"},  {-0.01, UUnits::kMillimetre, "+0.0"},
        {254.0, UUnits::kInch, "+10.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CJointZPosPainter::FormatHeight(c.millimetres, c.unit), c.text) << c.millimetres;
    }
}

TEST_F(JointHeights, WhereJointsMeetOnlyTheHighestIsLabelled)
{
    CDDItem* low = Straight(100.0, 100.0, 20.0);
    CDDItem* high = Straight(200.0, 100.0, 25.0);
    const auto lowJoints = JointsOf(low);
    const auto highJoints = JointsOf(high);
    ASSERT_EQ(lowJoints.size(), 2u);
    ASSERT_EQ(highJoints.size(), 2u);
    // Precondition of the rest: the low straight runs from x 100 to 200, the high one from 200 to
    // 300, so they meet at 200.
    ASSERT_NEAR(lowJoints[1]->GetAbsolutePos().x, highJoints[0]->GetAbsolutePos().x, 1e-9);

    const auto highest = Highest();
    // Four joints, but the two at x 200 share a key, which leaves 100, 200 and 300.
    ASSERT_EQ(highest.size(), 3u);
    // Just x and y go into the keys below, so the later height changes leave this position usable.
    const CPoint& shared = highJoints[0]->GetAbsolutePos();
    EXPECT_EQ(highest.at({std::lround(shared.x), std::lround(shared.y)}), highJoints[0]);
    // "+20.0" from x 100, "+25.0" from the shared joint and from x 300.
    EXPECT_EQ(Labels(), (std::multiset<std::string>{"+20.0", "+25.0", "+25.0"}));

    // Equal heights keep the first element's joint.
    high->SetZPosition(20.0);
    EXPECT_EQ(Highest().at({std::lround(shared.x), std::lround(shared.y)}), lowJoints[1]);

    // Below zero the sign shows.
    low->SetZPosition(-3.0);
    high->SetZPosition(-3.0);
    EXPECT_EQ(Labels(), (std::multiset<std::string>{"-3.0", "-3.0", "-3.0"}));
}

TEST_F(JointHeights, JointsShareALabelOnlyWhereTheyRoundToTheSameMillimetres)
{
    // The ends 10.4 and 110.4 round to 10 and 110, those of the next straight, 10.6 and 110.6, to
    // 11 and 111: four keys although the joints lie 0.2 mm apart.
    Straight(10.4, 100.0, 0.0);
    Straight(10.6, 100.0, 0.0);
    EXPECT_EQ(Highest().size(), 4u);
    // 10.45 and 110.45 round to 10 and 110 again, so no key is added and the 5 mm joints replace
    // the ones at 0.
    Straight(10.45, 100.0, 5.0);
    const auto highest = Highest();
    EXPECT_EQ(highest.size(), 4u);
    for (const auto& [key, joint] : highest) {
        // key.first is the rounded x: 10 and 110 divide by ten and hold the raised joints, 11 and
        // 111 the flat ones.
        EXPECT_EQ(joint->GetAbsolutePos().z, key.first % 10 == 0 ? 5.0 : 0.0) << key.first;
    }
}

TEST_F(JointHeights, HiddenTracksOtherElementsAndLevelTrackWithTheGradedFlagGetNoLabel)
{
    CDDItem* level = Straight(100.0, 100.0, 10.0);
    CDDItem* graded = Straight(100.0, 300.0, 10.0);
    Add(*ElementBuilders::Rectangle(50.0, 50.0), 400.0, 400.0);
    // Two joints from each straight; the rectangle adds none.
    EXPECT_EQ(Highest().size(), 4u);

    level->Hide();
    EXPECT_EQ(Highest().size(), 2u);
    level->Show();
    // Both straights go with this layer, whereas hiding the pane above took away just its own two
    // joints.
    level->GetElement()->GetLayer()->SetVisible(false);
    EXPECT_TRUE(Highest().empty());
    level->GetElement()->GetLayer()->SetVisible(true);

    CPoint start;
    CPoint end(100.0, 0.0, 0.0);
    graded->GetElement()->SetGrade(CGradeVector(start, end, 5.0));
    // Added to the flags, not assigned, as the joint heights must stay switched on for the graded
    // straight to be labelled.
    Worksheet().Settings().displayFlags |= CWorksheet::kHeightsOnGradedTrackOnly;
    const auto highest = Highest();
    ASSERT_EQ(highest.size(), 2u);
    for (const auto& [key, joint] : highest) {
        EXPECT_EQ(joint->GetOwner(), graded);
    }
}

TEST_F(JointHeights, LabelsOutsideTheClipAreNotDrawn)
{
    Straight(100.0, 100.0, 10.0);
    C2DPainterIF& painter = *C2DPainterIF::Instance();
    painter.SetClipping(true);
    // The straight lies between x 100 and 200 at y 100, away from this clip.
    painter.SetClipRect(CRect(500.0, 500.0, 100.0, 100.0));
    EXPECT_TRUE(Labels().empty());
    painter.SetClipRect(CRect(0.0, 0.0, 1000.0, 1000.0));
    EXPECT_EQ(Labels().size(), 2u);
    // The painter is a shared instance, so clipping is switched off again for later tests. The
    // checks above are EXPECTs, which do not leave the test early.
    painter.SetClipping(false);
}
TEST_F(JointHeights, BesideTheTrackTheLabelLiesTwoAndAQuarterGaugesAway)
{
    Straight(100.0, 100.0, 10.0);
    // Centres come in paint order, so index i means the same joint in both runs.
    const auto boxCentres = [&] {
        CRecordingDrawPort port;
        StDrawPortSetter current(&port);
        CSmartWSItemHeightPainter(Worksheet(), Worksheet().GetElements(), mCanvas).Paint(1.0);
        std::vector<std::pair<double, double>> centres;
        for (const SDrawRecord& r : port.Records()) {
            if (r.kind == SDrawRecord::EKind::Text && r.textColor == CJointZPosPainter::kLabelGrey) {
                centres.emplace_back((r.box.left + r.box.right) / 2.0, (r.box.top + r.box.bottom) / 2.0);
            }
        }
        return centres;
    };
    const auto onJoint = boxCentres();
    Worksheet().Settings().displayFlags |= CWorksheet::kHeightsBesideTrack;
    const auto beside = boxCentres();
    ASSERT_EQ(onJoint.size(), 2u);
    ASSERT_EQ(beside.size(), 2u);
    // Across the track (which runs along x), 2.25 x 16.5 mm away; the two ends on either side.
    const double away = 2.25 * 16.5;
    // 2.25 x 16.5 is 37.125; at zoom 1.0 a millimetre is a pixel, and the tolerance of 1.0 takes
    // up the rounding of the boxes.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(beside[i].first, onJoint[i].first, 1.0) << i;
        EXPECT_NEAR(std::abs(beside[i].second - onJoint[i].second), away, 1.0) << i;
    }
    // The absolute value above dropped the side. The product of the two offsets is negative only
    // if one label went up and the other down.
    EXPECT_LT((beside[0].second - onJoint[0].second) * (beside[1].second - onJoint[1].second), 0.0);
}
