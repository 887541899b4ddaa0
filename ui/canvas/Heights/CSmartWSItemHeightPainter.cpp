/*
 * Picks one joint per spot and labels its height, so that track ends meeting at a joint do not
 * print their labels over one another. The constructor fills a map from rounded x and y to the
 * highest joint there; Paint draws from that map and Labels returns the same labels for later use.
 * The map holds bare joint pointers, so it must be rebuilt or dropped before those joints are
 * destroyed.
 */
#include "ui/canvas/Heights/CSmartWSItemHeightPainter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounded to whole millimetres, halves away from zero; a damaged position stays in range.
long GridCoordinate(double v)
{
    constexpr double kLimit = 1e15;
    // Positions 11.6 and 12.4 share the key 12, while 12.5 gives 13. NaN and infinite values give
    // 0, since lround has no usable result for them.
    return std::isfinite(v) ? std::lround(std::clamp(v, -kLimit, kLimit)) : 0L;
}
} // namespace

CSmartWSItemHeightPainter::CSmartWSItemHeightPainter(const CWorksheet& worksheet, const std::vector<CDDItem*>& elements,
                                                     LView* view)
    : mView(view)
{
    CalculateHighestJoints(worksheet, elements);
}

void CSmartWSItemHeightPainter::CalculateHighestJoints(const CWorksheet& worksheet,
                                                       const std::vector<CDDItem*>& elements)
{
    mHighestJoints.clear();
    const bool gradedOnly = worksheet.HasElementLabelFlag(CWorksheet::kHeightsOnGradedTrackOnly);
    std::vector<CJoint*> joints;
    for (CDDItem* pane : elements) {
        CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Invalid reference for worksheet element");
        const CCompositeItemGeometry* element = pane->GetElement();
        // Filtering comes before the comparison of heights, so a hidden track lying higher cannot
        // take the label away from a visible one below it.
        if (!pane->IsVisible() || !element || (element->GetLayer() && !element->GetLayer()->GetIsVisible()) ||
            !UElementInspector::IsTrackElement(element)) {
            continue;
        }
        // A height difference of up to 0.001 either way counts as level.
        if (gradedOnly && std::fabs(element->GetGrade().GetHeightDiff()) <= 0.001) {
            continue;
        }
        joints.clear();
        pane->GetJoints(joints, true);
        for (CJoint* joint : joints) {
            const CPoint& at = joint->GetAbsolutePos();
            const auto [entry, inserted] =
                mHighestJoints.try_emplace({GridCoordinate(at.x), GridCoordinate(at.y)}, joint);
            // The strict comparison keeps the earlier joint on a tie: heights 0, 50, 50 at one
            // spot leave the second joint in the map.
            if (!inserted && at.z > entry->second->GetAbsolutePos().z) {
                entry->second = joint;
            }
        }
    }
}

void CSmartWSItemHeightPainter::Paint(double zoom)
{
    CJointZPosPainter painter(mView);
    for (const auto& [key, joint] : mHighestJoints) {
        painter.PaintJointHeight(joint, zoom);
    }
}

std::vector<CJointZPosPainter::SLabel> CSmartWSItemHeightPainter::Labels(double zoom) const
{
    const CJointZPosPainter painter(mView);
    std::vector<CJointZPosPainter::SLabel> labels;
    labels.reserve(mHighestJoints.size());
    // Map order, by x and then y, is the same as in Paint, so overlapping labels stack alike in
    // both.
    for (const auto& [key, joint] : mHighestJoints) {
        labels.push_back(painter.Label(*joint, zoom));
    }
    return labels;
}
