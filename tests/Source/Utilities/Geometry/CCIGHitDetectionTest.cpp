#include "Source/Utilities/Geometry/CCIGHitDetection.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

// A straight of 100 at zoom 1: trackbed from y 0 to 33, rails at 8.25 and 24.75, centre
// line at 16.5, track marks across both ends. The pen is 5 pixels at zoom 1 and none below
// zoom 1. Points are relative to the element, wherever it lies: the one at the worksheet's
// origin formerly counted every point as a hit on its joint's track mark.
TEST(CCIGHitDetection, HitsByStyleAndZoom)
{
    C2DPainterIF::Instance()->Reset();
    const std::vector<CPoint> positions = {CPoint(0, 0, 0), CPoint(400, 300, 0)};
    for (const CPoint& position : positions) {
        SCOPED_TRACE(position.x);
        auto e = StraightElement(100);
        e->SetPosition(position);
        e->DefineAllJoints();
        struct Case
        {
            const char* name;
            SInt32 style;
            double zoom;
            double x;
            double y;
            bool hit;
        };
        const Case cases[] = {
            {"on the trackbed fill", 0x69, 1.0, 50, 16.5, true},
            {"20 pixels below the trackbed", 0x69, 1.0, 50, 53, false},
            {"beyond the end", 0x69, 1.0, 125, 16.5, false},
            {"on a rail", 0x40, 1.0, 50, 10, true},
            {"on the other rail", 0x40, 1.0, 50, 26, true},
            {"between the rails", 0x40, 1.0, 50, 18, false},
            {"20 pixels off a rail", 0x40, 1.0, 50, 46, false},
            {"a rail at zoom 0.5 draws no pen", 0x40, 0.5, 25, 5, false},
            {"the fill at zoom 0.5", 0x41, 0.5, 25, 8, true},
            {"20 pixels off the fill at zoom 0.5", 0x41, 0.5, 25, 37, false},
            {"the fill at zoom 4", 0x41, 4.0, 200, 66, true},
            {"a track mark", 0x8, 1.0, 1, 16.5, true},
            {"the other track mark", 0x8, 1.0, 101, 16.5, true},
            {"between the marks", 0x8, 1.0, 30, 16.5, false},
        };
        for (const Case& c : cases) {
            CCIGHitDetection detector(e.get(), c.style);
            EXPECT_EQ(detector.IsHit(c.x, c.y, c.zoom), c.hit) << c.name;
        }
        // The joints are back where the element is.
        std::vector<CJoint*> joints;
        e->GetJoints(joints, true, false);
        EXPECT_EQ(joints[0]->GetAbsolutePos().x, position.x);
    }
}

TEST(CCIGHitDetection, LeavesTheCurrentPortAndItsPen)
{
    auto e = StraightElement(100);
    CRecordingDrawPort port;
    StDrawPortSetter current(&port);
    CCIGHitDetection detector(e.get(), 0x69);
    EXPECT_TRUE(detector.IsHit(50, 16.5, 1.0));
    EXPECT_EQ(UDrawPort::Current(), &port);
    EXPECT_TRUE(port.Records().empty());
    // Drawn into the current port: the pixel erased, then the element with a 5-pixel pen.
    detector.DrawForHitTest(50, 16.5, 1.0);
    ASSERT_FALSE(port.Records().empty());
    EXPECT_EQ(port.Records().front().verb, EShapeVerb::Erase);
    EXPECT_EQ(port.GetPenSize(), (SDimension32{1, 1}));
}
