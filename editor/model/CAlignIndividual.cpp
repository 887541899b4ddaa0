#include "editor/model/CAlignIndividual.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"

namespace
{
bool IsAlignable(const CBasicItemGeometry* c)
{
    return c && (c->GetType() == CBasicItemGeometry::kStraight || c->GetType() == CBasicItemGeometry::kCurve);
}
} // namespace

std::vector<int> CAlignIndividual::AlignableComponents(const CCompositeItemGeometry& element)
{
    std::vector<int> rows;
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        if (IsAlignable(element.GetBIGAtIndex(i))) {
            rows.push_back(i);
        }
    }
    return rows;
}

bool CAlignIndividual::AlignOnReference(CCompositeItemGeometry& element, const tAlignment& alignment)
{
    CBasicItemGeometry* reference = element.GetBIGAtIndex(alignment.reference);
    if (!IsAlignable(reference) || (alignment.referenceJoint != 0 && alignment.referenceJoint != 1)) {
        return false;
    }
    std::vector<CJoint*> joints;
    reference->GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, true);
    const CPoint target = joints[static_cast<std::size_t>(alignment.referenceJoint)]->GetAbsolutePos();
    for (int i : AlignableComponents(element)) {
        const auto choice = alignment.choices.find(i);
        if (i == alignment.reference || choice == alignment.choices.end() || choice->second == EChoice::Leave) {
            continue;
        }
        element.AlignComponentJointTo(i, choice->second == EChoice::Joint0 ? 0 : 1, target);
    }
    element.AlignComponentsLeftTop(nullptr);
    return true;
}
