#include "GeneratorTestSupport.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "editor/model/Generators/CMacroCrossing.h"
#include "editor/model/Generators/CMacroTFTable.h"
#include "editor/model/Generators/CMacroTurntable.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kEps = 1e-9;
} // namespace

using Crossing = GeneratorTest;

TEST_F(Crossing, StraightsCrossAtTheirMidpointsAndCurvesEndOnTheirEnds)
{
    struct Case
    {
        SInt32 degrees;
        SInt32 tenthsItem;
        double radius;
        double arc; // of the curves; 0: none
    } cases[] = {
        {15, 0, 360.0, 40.28}, {15, 1, 360.0, 40.28}, {30, 6, 500.0, 0.0}, {90, 1, 200.0, 0.0}, {5, 3, 126.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CMacroCrossing generator;
        CMacroCrossing::tValues values{250.0, c.radius, c.degrees, c.tenthsItem, true};
        CCompositeItemGeometry e;
        ASSERT_TRUE(generator.Build(values, e));
        const double angle = UGeneratorSupport::ArcAngle(c.degrees, c.tenthsItem);
        EXPECT_DOUBLE_EQ(e.GetBIGAtIndex(0)->GetAngle(), angle / 2.0);
        EXPECT_DOUBLE_EQ(e.GetBIGAtIndex(1)->GetAngle(), 360.0 - angle / 2.0);
        // Both midpoints in one place.
        const CPoint m1 = (JointPos(e, 0, 0) + JointPos(e, 0, 1)) * 0.5;
        const CPoint m2 = (JointPos(e, 1, 0) + JointPos(e, 1, 1)) * 0.5;
        EXPECT_NEAR(m1.CalcDistance2D(m2), 0.0, kEps);
        const double d = 250.0 * std::cos(angle / 2.0 * M_PI / 180.0);
        if (d > 2.0 * c.radius) {
            EXPECT_EQ(Types(e), "1 1");
            continue;
        }
        ASSERT_EQ(Types(e), "1 1 2 2");
        EXPECT_EQ(JointStates(e), "11 11 00 00");
        auto* curve = dynamic_cast<CCurveBIG*>(e.GetBIGAtIndex(2));
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve->GetArcAngle(), 2.0 * std::asin(d / (2.0 * c.radius)) * 180.0 / M_PI, kEps);
        if (c.arc > 0.0) {
            EXPECT_NEAR(curve->GetArcAngle(), c.arc, 0.01);
        }
        // Curve 1 from straight 2's joint 0 to straight 1's joint 1, curve 2 from straight
        // 1's joint 0 to straight 2's joint 1.
        EXPECT_NEAR(JointPos(e, 2, 0).CalcDistance2D(JointPos(e, 1, 0)), 0.0, 1e-6);
        EXPECT_NEAR(JointPos(e, 2, 1).CalcDistance2D(JointPos(e, 0, 1)), 0.0, 1e-6);
        EXPECT_NEAR(JointPos(e, 3, 1).CalcDistance2D(JointPos(e, 0, 0)), 0.0, 1e-6);
        EXPECT_NEAR(JointPos(e, 3, 0).CalcDistance2D(JointPos(e, 1, 1)), 0.0, 1e-6);
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(Crossing, CurvesThatCannotReachBeepAndKeepTheStraights)
{
    CMacroCrossing generator;
    CCompositeItemGeometry e;
    ASSERT_TRUE(generator.Build({250.0, 100.0, 15, 1, true}, e));
    EXPECT_EQ(Types(e), "1 1");
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"Connecting Curves|The connecting curves cannot reach the straights at "
                                       "this radius."});
    const auto beeps = CServiceRecorder::Instance().EntriesOf("sound");
    ASSERT_EQ(beeps.size(), 1u);

    // Without curves the initial values give the two straights at 7.5 and 352.5 degrees.
    CCompositeItemGeometry plain;
    ASSERT_TRUE(generator.Build(generator.GetValues(), plain));
    EXPECT_EQ(Types(plain), "1 1");
    EXPECT_DOUBLE_EQ(plain.GetBIGAtIndex(0)->GetAngle(), 7.5);
    EXPECT_DOUBLE_EQ(plain.GetBIGAtIndex(1)->GetAngle(), 352.5);
}

using Turntable = GeneratorTest;

TEST_F(Turntable, TracksLieOnThePitCircleAndTheShownCountIsBuilt)
{
    struct Case
    {
        double step;
        int tracks;
    } cases[] = {{7.5, 48}, {10.0, 36}, {7.0, 52}, {15.0, 24}, {1.0, 360}, {120.0, 3}, {400.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(CMacroTurntable::TrackCount(c.step), c.tracks);
        EXPECT_EQ(CMacroTurntable::TrackCountText(c.step), std::to_string(c.tracks) + " tracks");
        CMacroTurntable generator;
        CCompositeItemGeometry e;
        ASSERT_TRUE(generator.Build(generator.GetValues(), c.step, e));
        ASSERT_EQ(e.GetNumberOfBIGs(), 2 + c.tracks + 3);
        const CPoint centre(375.0, 375.0, 0.0);
        for (int i = 0; i < 2; ++i) {
            auto* circle = dynamic_cast<COvalBIG*>(e.GetBIGAtIndex(i));
            ASSERT_NE(circle, nullptr);
            CPoint c0;
            circle->GetCenter(c0, 1.0, 0.0);
            EXPECT_NEAR(c0.CalcDistance2D(centre), 0.0, kEps);
            EXPECT_DOUBLE_EQ(circle->GetRadX(), i == 0 ? 225.0 : 300.0);
        }
        for (int k = 0; k < c.tracks; ++k) {
            const int i = 2 + k;
            ASSERT_EQ(e.GetBIGAtIndex(i)->GetType(), CBasicItemGeometry::kStraight);
            EXPECT_DOUBLE_EQ(e.GetBIGAtIndex(i)->GetTrackLength(), 150.0);
            EXPECT_DOUBLE_EQ(e.GetBIGAtIndex(i)->GetAngle(), k * c.step);
            EXPECT_FALSE(e.GetBIGAtIndex(i)->IsJointAllowed(0));
            EXPECT_TRUE(e.GetBIGAtIndex(i)->IsJointAllowed(1));
            const CPoint inner = JointPos(e, i, 0);
            const CPoint outer = JointPos(e, i, 1);
            EXPECT_NEAR(inner.CalcDistance2D(centre), 225.0, 1e-6);
            EXPECT_NEAR(outer.CalcDistance2D(centre), 375.0, 1e-6);
        }
        // Tracks at distinct places.
        if (c.tracks > 1) {
            EXPECT_GT(JointPos(e, 2, 1).CalcDistance2D(JointPos(e, 3, 1)), 1.0);
        }
        const int bridge = 2 + c.tracks;
        EXPECT_EQ(Types(e).substr(Types(e).size() - 5), "1 3 3");
        EXPECT_EQ(JointStates(e).substr(JointStates(e).size() - 8), "00 00 00");
        EXPECT_NEAR(JointPos(e, bridge, 0).CalcDistance2D({150.0, 375.0, 0.0}), 0.0, 1e-6);
        EXPECT_NEAR(JointPos(e, bridge, 1).CalcDistance2D({600.0, 375.0, 0.0}), 0.0, 1e-6);
        for (const int edge : {bridge + 1, bridge + 2}) {
            auto* line = dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(edge));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetLineThickness(), 2);
            EXPECT_DOUBLE_EQ(line->GetItemXOffset(), 150.0);
            EXPECT_DOUBLE_EQ(line->GetItemYOffset(), 375.0 + (edge == bridge + 1 ? -0.75 : 0.75) * 16.5);
        }
    }
}

using TransferTable = GeneratorTest;

TEST_F(TransferTable, TracksAreSpacedAndCentredInTheWidth)
{
    struct Case
    {
        CMacroTFTable::tValues values;
    } cases[] = {{{}}, {{30.0, 500.0, 420.0, 200.0, 3}}, {{17.0, 300.0, 100.0, 400.0, 2}}};
    for (const Case& c : cases) {
        const CMacroTFTable::tValues& v = c.values;
        SCOPED_TRACE(v.trackCount);
        CMacroTFTable generator;
        CCompositeItemGeometry e;
        ASSERT_TRUE(generator.Build(v, e));
        const int n = v.trackCount;
        ASSERT_EQ(e.GetNumberOfBIGs(), 2 + 2 * n + 3);
        const double x0 = (v.outerLength - v.pitLength) / 2.0;
        const double firstCentre = (v.width - (n - 1) * v.trackSpacing) / 2.0;
        for (int i = 0; i < n; ++i) {
            const int left = 2 + 2 * i;
            EXPECT_EQ(JointStates(e).substr(3 * left, 5), "10 01");
            // Left approach from the outline's edge to the pit, right one from the pit on.
            EXPECT_NEAR(JointPos(e, left, 0).x, 0.0, kEps);
            EXPECT_NEAR(JointPos(e, left, 1).x, x0, kEps);
            EXPECT_NEAR(JointPos(e, left + 1, 0).x, x0 + v.pitLength, kEps);
            EXPECT_NEAR(JointPos(e, left + 1, 1).x, v.outerLength, kEps);
            for (const int side : {left, left + 1}) {
                EXPECT_NEAR(JointPos(e, side, 0).y, firstCentre + i * v.trackSpacing, kEps);
                EXPECT_NEAR(JointPos(e, side, 1).y, firstCentre + i * v.trackSpacing, kEps);
            }
        }
        // The last track is as far from the far edge as the first from the near one.
        EXPECT_NEAR(JointPos(e, 2 * n, 0).y, v.width - firstCentre, kEps);
        const int bridge = 2 + 2 * n;
        EXPECT_EQ(JointStates(e).substr(3 * bridge), "00 00 00");
        EXPECT_NEAR(JointPos(e, bridge, 0).x, x0, kEps);
        EXPECT_NEAR(JointPos(e, bridge, 1).x, x0 + v.pitLength, kEps);
        EXPECT_NEAR(JointPos(e, bridge, 0).y, firstCentre, kEps);
        auto* pit = dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(1));
        ASSERT_NE(pit, nullptr);
        EXPECT_DOUBLE_EQ(pit->GetItemXOffset(), x0);
        EXPECT_DOUBLE_EQ(pit->GetItemYOffset(), 16.5 / 2.0);
        EXPECT_NEAR(Box(e).left, 0.0, kEps);
        EXPECT_NEAR(Box(e).top, 0.0, kEps);
        EXPECT_NEAR(Box(e).right, v.outerLength, kEps);
        EXPECT_NEAR(Box(e).bottom, v.width, kEps);
    }
}

TEST_F(TransferTable, FewerThanTwoTracksAreRefusedAndNotKept)
{
    mPrefs->rememberGeneratorValues = true;
    CMacroTFTable generator;
    CCompositeItemGeometry e;
    CMacroTFTable::tValues values;
    values.trackCount = 1;
    EXPECT_FALSE(generator.Build(values, e));
    EXPECT_EQ(e.GetNumberOfBIGs(), 0);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Transfer Table|A transfer table needs at least two tracks."});
    EXPECT_EQ(generator.GetValues().trackCount, 9);
}
