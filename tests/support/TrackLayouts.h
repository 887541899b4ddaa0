#pragma once

// Runs of track built on the open worksheet (its joint registry connects them): a line of
// straights and an oval of straights and 30-degree curves. Every piece is on top, unselected,
// at the height given.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "tests/support/ElementBuilders.h"

#include <memory>
#include <vector>

namespace TrackLayouts
{
inline CDDItem* AddPiece(const CCompositeItemGeometry& element, double x, double y, double z)
{
    auto pane = std::make_unique<CDDItem>(nullptr, x, y, &element);
    pane->SetZPosition(z);
    pane->GetElement()->DefineAllJoints();
    CDDItem* added = CDDItem::AddToWorksheet(std::move(pane), CDDItem::kKeepOnTop, false, 1);
    added->Deselect(1);
    return added;
}

// count straights of the length from (x, y) to the right, end to end and connected; piece 0
// is the leftmost.
inline std::vector<CDDItem*> AddLine(int count, double length, double x, double y, double z)
{
    const auto straight = ElementBuilders::StraightElement(length);
    std::vector<CDDItem*> line;
    for (int i = 0; i < count; ++i) {
        line.push_back(AddPiece(*straight, x + length * i, y, z));
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    return line;
}

// A closed oval: perSide straights of 100 mm, a half circle of six 30-degree curves of radius
// 300, perSide straights back and the other half circle; each piece appended at the free end
// of the one before, starting at (x, y). In order along the track.
inline std::vector<CDDItem*> AddOval(int perSide, double x, double y, double z)
{
    const auto straight = ElementBuilders::StraightElement(100.0);
    auto curve = ElementBuilders::Library("R30");
    ElementBuilders::Append(*curve, ElementBuilders::Curve(0.0, 0.0, 300.0, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    std::vector<CDDItem*> oval;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < perSide + 6; ++i) {
            const CCompositeItemGeometry& piece = i < perSide ? *straight : *curve;
            CDDItem* pane = AddPiece(piece, x, y, z);
            if (!oval.empty()) {
                std::vector<CJoint*> joints;
                oval.back()->GetJoints(joints, false);
                pane->SnapToJoint(joints.back(), 0, 0);
            }
            oval.push_back(pane);
        }
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    return oval;
}
} // namespace TrackLayouts
