#pragma once

// A worksheet on a canvas with track pieces placed by their joints, English texts, lengths
// in millimetres and the service recorder cleared.
#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "support/ElementBuilders.h"
#include "support/PointCompare.h"
#include "support/WorksheetFixture.h"

#include <vector>

class FlexJoinFixture : public CanvasWorksheetFixture
{
protected:
    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        SetPreference("QVUnits", UUnits::kMillimetre);
    }
    void TearDown() override
    {
        SetPreference("QVUnits", UUnits::GetSystemDefaultUnit());
        CanvasWorksheetFixture::TearDown();
    }

    static void SetPreference(const char* key, int value)
    {
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
    }

    // A straight of the length on the worksheet, turned by the angle, with its joint number
    // n (0 the start, 1 the end) at the point; joint 0 of an unturned straight leads towards
    // -x, and a straight turned by 90 degrees has joint 0 at its top, leading up.
    static CDDItem* Straight(double angle, int n, const CPoint& at, double length = 100.0)
    {
        CDDItem* pane = Add(*ElementBuilders::StraightElement(length), 1000.0, 1000.0);
        pane->Deselect(1);
        pane->RotateTo(angle, true, 1);
        const CPoint p = JointsOf(pane)[static_cast<std::size_t>(n)]->GetAbsolutePos();
        pane->MoveBy(at.x - p.x, at.y - p.y, true, 1);
        return pane;
    }

    static CJoint* Joint(CDDItem* pane, int n) { return JointsOf(pane)[static_cast<std::size_t>(n)]; }

    static void ExpectAt(const CJoint* j, const CPoint& p, const std::string& what)
    {
        ExpectPointNear(j->GetAbsolutePos(), p, 1e-6, what);
    }
};
