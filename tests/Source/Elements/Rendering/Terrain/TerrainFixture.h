#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Layouts/CDDItem.h"
#include "support/ElementBuilders.h"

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

    // A copy of the piece at (x, y), height z, turned by angle.
    CDDItem* AddPiece(const CCompositeItemGeometry& piece, double x, double y, double z, double angle = 0.0)
    {
        mPanes.push_back(std::make_unique<CDDItem>(nullptr, x, y, &piece));
        CCompositeItemGeometry& e = *mPanes.back()->GetElement();
        e.SetAngle(angle);
        e.SetPosition(CPoint(e.GetPosition().x, e.GetPosition().y, z));
        mElements.push_back(mPanes.back().get());
        return mPanes.back().get();
    }

    // count pieces of every corridor shape in rows of ten on a sheet of 2200 × 150 per row:
    // turnouts (a straight and a curve), curves, straights and flex tracks, turned to many
    // angles and close enough to overlap; a third of the rows raised, a third on grades.
    void AddMixedRows(int count)
    {
        using namespace ElementBuilders;
        mPieces.clear();
        auto turnout = Library("W15");
        Append(*turnout, Straight(0.0, 0.0, 188.0));
        Append(*turnout, Curve(0.0, 0.0, 437.5, 15.0));
        turnout->AlignComponentsLeftTop(nullptr);
        auto curve = Library("R1");
        Append(*curve, Curve(0.0, 0.0, 360.0, 30.0));
        curve->AlignComponentsLeftTop(nullptr);
        mPieces.push_back(std::move(turnout));
        mPieces.push_back(std::move(curve));
        mPieces.push_back(StraightElement(188.0));
        mPieces.push_back(Flex({{0, 16.5, 0}, {150, 60, 0}, {300, 16.5, 0}, {450, 80, 0}}));
        for (int n = 0; n < count; ++n) {
            const int row = n / 10;
            const double z = row % 3 == 1 ? 40.0 + n % 10 * 3.0 : row % 3 == 2 ? 10.0 : 0.0;
            CDDItem* pane =
                AddPiece(*mPieces[std::size_t(n % 4)], 20.0 + 200.0 * (n % 10), 20.0 + 140.0 * row, z, (n * 37) % 360);
            if (row % 3 == 2) {
                pane->GetElement()->SetGrade(CGradeVector(CPoint(0, 0, 0), CPoint(100, 30, 0), 12.0 + n % 5));
            }
        }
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
    std::vector<std::unique_ptr<CCompositeItemGeometry>> mPieces;
    std::vector<std::unique_ptr<CDDItem>> mPanes;
    std::vector<CDDItem*> mElements;
};
