#include "Source/Elements/Utilities/UComponentCounts.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>

namespace
{
template <typename Test> int CountComponents(const CCompositeItemGeometry* e, Test test)
{
    int count = 0;
    for (int i = 0; e && i < e->GetNumberOfBIGs(); ++i) {
        const CBasicItemGeometry* component = e->GetBIGAtIndex(i);
        if (component && test(component)) {
            ++count;
        }
    }
    return count;
}
} // namespace

int UComponentCounts::GetNumberOfStraightComponents(const CCompositeItemGeometry* e)
{
    return CountComponents(e, [](const CBasicItemGeometry* c) {
        return dynamic_cast<const CStraightBIG*>(c) || dynamic_cast<const CFlexTrackBIG*>(c);
    });
}

int UComponentCounts::GetNumberOfCurveComponents(const CCompositeItemGeometry* e)
{
    return CountComponents(e, [](const CBasicItemGeometry* c) { return dynamic_cast<const CCurveBIG*>(c) != nullptr; });
}

int UComponentCounts::GetNumberOfJoints(CCompositeItemGeometry* e)
{
    if (!e) {
        return 0;
    }
    std::vector<CJoint*> joints;
    e->GetJoints(joints, true, false);
    return static_cast<int>(joints.size());
}

int UComponentCounts::ExtractByComponentCounts(std::vector<CCompositeItemGeometry*>& input,
                                               std::vector<CCompositeItemGeometry*>& output, int straights, int curves,
                                               int joints)
{
    if (input.empty()) {
        return 0;
    }
    std::sort(input.begin(), input.end(), [](const CCompositeItemGeometry* a, const CCompositeItemGeometry* b) {
        return VKUStr::CompareStrings(a->GetName(), b->GetName()) < 0;
    });
    const auto matches = [&](CCompositeItemGeometry* e) {
        return (straights == -1 || GetNumberOfStraightComponents(e) == straights) &&
               (curves == -1 || GetNumberOfCurveComponents(e) == curves) &&
               (joints == -1 || GetNumberOfJoints(e) == joints);
    };
    std::vector<CCompositeItemGeometry*> kept;
    std::vector<CCompositeItemGeometry*> moved;
    for (CCompositeItemGeometry* e : input) {
        (matches(e) ? moved : kept).push_back(e);
    }
    input.swap(kept);
    std::sort(moved.begin(), moved.end(), [](const CCompositeItemGeometry* a, const CCompositeItemGeometry* b) {
        return a->GetTrackLength(0) > b->GetTrackLength(0);
    });
    output.insert(output.end(), moved.begin(), moved.end());
    return static_cast<int>(moved.size());
}
