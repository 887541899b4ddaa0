/*
 * Sets the heights of a straight track's two joints by hand, lets UGrades::FixGradeForTrack derive
 * the element's grade from them, and reads back the element and the joints. In these cases the
 * element ends up at the height of its lower joint, whichever end that is, and is graded only when
 * the heights differ clearly.
 */
#include "Source/Utilities/Geometry/UGrades.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

TEST(UGrades, AnElementsGradeIsDerivedFromItsJointHeights)
{
    struct Case
    {
        const char* name;
        double z0;
        double z1;
        bool graded;
        double height;
    };
    // With 14 at joint 0 and 10 at joint 1 the element's height is still 10, the lower one.
    const Case cases[] = {
        {"level within 0.01", 10.0, 10.005, false, 10.0},
        {"climbing to joint 1", 10.0, 14.0, true, 10.0},
        {"climbing to joint 0", 14.0, 10.0, true, 10.0},
    };
    for (const Case& c : cases) {
        auto e = ElementBuilders::StraightElement(200.0);
        e->SetPosition({300, 400, 0});
        e->DefineAllJoints();
        CBasicItemGeometry* track = e->GetFirstTrackBIG();
        for (int n : {0, 1}) {
            CPoint p = track->GetJoint(n)->GetAbsolutePos();
            // Only z is replaced, so the joints keep their places in plan.
            p.z = n == 0 ? c.z0 : c.z1;
            track->GetJoint(n)->SetAbsolutePos(p);
        }
        UGrades::FixGradeForTrack(*e);
        EXPECT_EQ(e->GetGrade().IsGraded(), c.graded) << c.name;
        EXPECT_EQ(e->GetPosition().z, c.height) << c.name;
        EXPECT_EQ(e->GetPosition().x, 300.0) << c.name;
        if (c.graded) {
            // The joints take their heights back from the grade.
            EXPECT_NEAR(track->GetJoint(0)->GetAbsolutePos().z, c.z0, 1e-9) << c.name;
            EXPECT_NEAR(track->GetJoint(1)->GetAbsolutePos().z, c.z1, 1e-9) << c.name;
        }
    }
    // Nothing for an element without track.
    auto circle = ElementBuilders::Circle(10.0);
    circle->SetPosition({0, 0, 3});
    UGrades::FixGradeForTrack(*circle);
    EXPECT_EQ(circle->GetPosition().z, 3.0);
}
