#include "Source/Layouts/Utilities/CWSJointsManager.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
CWSJointsManager* gInstance = nullptr;

constexpr double kToleranceWithoutTrack = 0.5;

double ConnectionTolerance(const CJoint* joint, int percent)
{
    const CDDItem* owner = joint->GetOwner();
    const CCompositeItemGeometry* element = owner ? owner->GetElement() : nullptr;
    const CBasicItemGeometry* track = element ? element->GetFirstTrackBIG() : nullptr;
    return track ? track->GetGauge() * percent / 100.0 : kToleranceWithoutTrack;
}
} // namespace

CWSJointsManager* CWSJointsManager::Instance()
{
    // Never destroyed: panes still unregister while the program ends.
    if (!gInstance) {
        gInstance = new CWSJointsManager;
    }
    return gInstance;
}

void CWSJointsManager::ResetForTesting()
{
    Instance()->mJoints.clear();
}

void CWSJointsManager::InsertJoint(CJoint* joint)
{
    if (joint) {
        mJoints.push_back(joint);
    }
}

int CWSJointsManager::RemoveJointsForItem(const CDDItem* owner)
{
    int removed = 0;
    for (CJoint* joint : mJoints) {
        if (joint->GetOwner() == owner) {
            joint->DisconnectJoint();
            ++removed;
        }
    }
    if (removed) {
        std::erase_if(mJoints, [owner](const CJoint* joint) { return joint->GetOwner() == owner; });
    }
    return removed;
}

int CWSJointsManager::RemoveJointsForItems(const std::vector<CDDItem*>& owners)
{
    const std::unordered_set<const CDDItem*> leaving(owners.begin(), owners.end());
    const auto gone = [&leaving](CJoint* joint) {
        if (!leaving.contains(joint->GetOwner())) {
            return false;
        }
        joint->DisconnectJoint();
        return true;
    };
    return static_cast<int>(std::erase_if(mJoints, gone));
}

int CWSJointsManager::GetNumberOfSnappedJoints() const
{
    return static_cast<int>(
        std::count_if(mJoints.begin(), mJoints.end(), [](const CJoint* joint) { return !joint->IsActive(); }));
}

int CWSJointsManager::SnapCloseJoints(int additionalCount, bool quiet)
{
    int percent = 5;
    VKUPrefsValue::ReadValue("QVJointSnapMaxDistPercent", Program::Identity().identifier, percent);

    std::vector<CJoint*> open;
    for (CJoint* joint : mJoints) {
        if (joint->IsActive()) {
            open.push_back(joint);
        }
    }
    // Equal x keeps the order of registration.
    std::stable_sort(open.begin(), open.end(),
                     [](const CJoint* a, const CJoint* b) { return a->GetAbsolutePos().x < b->GetAbsolutePos().x; });

    int connected = 0;
    for (std::size_t i = 0; i < open.size(); ++i) {
        CJoint* a = open[i];
        if (!a->IsActive()) {
            continue;
        }
        const double tolerance = ConnectionTolerance(a, percent);
        const CPoint& pa = a->GetAbsolutePos();
        for (std::size_t j = i + 1; j < open.size(); ++j) {
            CJoint* b = open[j];
            const CPoint& pb = b->GetAbsolutePos();
            if (pb.x - pa.x > tolerance) {
                break;
            }
            if (!b->IsActive() || b->GetOwner() == a->GetOwner()) {
                continue;
            }
            if (std::fabs(pa.y - pb.y) <= tolerance && std::fabs(pa.z - pb.z) <= tolerance &&
                a->AppropriateAngleForConnection(b)) {
                a->ConnectToJoint(b);
                ++connected;
                break;
            }
        }
    }
    if (connected > 0 && !quiet) {
        connected += additionalCount;
    }
    return connected;
}
