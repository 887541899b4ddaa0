#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Layouts/CDDItem.h"

#include <memory>
#include <vector>

// Layouts of straights built in code, each a pane outside any view that owns its element.
class TerrainLayout
{
public:
    // A straight of the length and trackbed width along the angle, its element placed at
    // (x, y) at height z; rising by rise over its length when rise is not 0.
    CDDItem* AddStraight(double x, double y, double z, double length, double angle = 0.0, double rise = 0.0,
                         double trackbed = 30.0, SInt32 scale = 16)
    {
        auto e = std::make_unique<CCompositeItemGeometry>();
        auto s = std::make_unique<CStraightBIG>();
        s->SpecifyStraightGeometry(0.0, 0.0, length, angle, 16.5, trackbed, true, true);
        std::unique_ptr<CBasicItemGeometry> component = std::move(s);
        e->AppendBIG(component);
        e->AlignComponentsLeftTop(nullptr);
        e->SetModelScale(scale);
        e->SetPosition(CPoint(x, y, z));
        if (rise != 0.0) {
            std::vector<CPoint> ends;
            e->GetBIGAtIndex(0)->DefineTrackItemOutline(1.0, 0.0, 0.0, ends);
            CPoint start = ends[1];
            CPoint end = ends[0];
            start.z = 0.0;
            end.z = 0.0;
            e->SetGrade(CGradeVector(start, end, rise));
        }
        mPanes.push_back(std::make_unique<CDDItem>(std::move(e)));
        mElements.push_back(mPanes.back().get());
        return mPanes.back().get();
    }

    // The straight's centre line at the element's place: the ends (x, y) on the worksheet.
    static void CentreLine(const CDDItem& pane, CPoint& start, CPoint& end)
    {
        const CCompositeItemGeometry& e = *pane.GetElement();
        std::vector<CPoint> ends;
        e.GetBIGAtIndex(0)->DefineTrackItemOutline(1.0, e.GetAngle(), 0.0, ends);
        start = ends[1] + e.GetPosition();
        end = ends[0] + e.GetPosition();
    }

    const std::vector<CDDItem*>& Elements() const { return mElements; }

private:
    std::vector<std::unique_ptr<CDDItem>> mPanes;
    std::vector<CDDItem*> mElements;
};
