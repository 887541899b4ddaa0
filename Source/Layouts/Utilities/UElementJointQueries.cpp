/*
 * Answers questions about the joints of one element and follows connections from element to
 * element. The lookups that take an element fetch its joint list afresh on each call, so an index
 * returned by one call fits another only while that list is unchanged. The walk along the track
 * crosses from a joint to its peer, takes the peer's owner pane and asks that pane's element for
 * its connected joints.
 */
#include "Source/Layouts/Utilities/UElementJointQueries.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

#include <algorithm>
#include <set>

namespace
{
std::vector<CJoint*> JointList(CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Element expected");
    std::vector<CJoint*> joints;
    element->GetJoints(joints, true, false);
    return joints;
}

// Connected is read as the inverse of the active flag; GetConnection() is not consulted here.
bool IsConnected(const CJoint* joint)
{
    return !joint->IsActive();
}

// The comparison passed in has to be strict so that the first of equal joints is kept: for x
// values 10, 30, 30 the maximum search returns the second joint.
template <typename Better> CJoint* FirstBest(const std::vector<CJoint*>& joints, const char* function, Better better)
{
    // An empty vector is turned into a null pointer so that the check reports it under the
    // caller's name before front() is used, which is undefined on an empty vector.
    CErr::CheckNull(joints.empty() ? nullptr : joints.front(), function, "Empty joint vector");
    CJoint* best = joints.front();
    for (CJoint* joint : joints) {
        if (better(joint->GetAbsolutePos().x, best->GetAbsolutePos().x)) {
            best = joint;
        }
    }
    return best;
}
} // namespace

CJoint* UElementJointQueries::GetJointWithMaxX(const std::vector<CJoint*>& joints)
{
    return FirstBest(joints, __PRETTY_FUNCTION__, [](double x, double best) { return x > best; });
}

CJoint* UElementJointQueries::GetJointWithMinX(const std::vector<CJoint*>& joints)
{
    return FirstBest(joints, __PRETTY_FUNCTION__, [](double x, double best) { return x < best; });
}

CJoint* UElementJointQueries::GetOppositeJoint(const CJoint* joint)
{
    const CDDItem* owner = joint ? joint->GetOwner() : nullptr;
    if (!owner) {
        return nullptr;
    }
    const CCompositeItemGeometry* element = owner->GetElement();
    // Joints are compared by address. Slots 0 and 1 of a component are each other's opposites, so
    // in an element of several components the result is the far end of the component holding the
    // joint, not of the whole element.
    for (int i = 0; i < element->GetNumberOfBIGs(); ++i) {
        CBasicItemGeometry* component = element->GetBIGAtIndex(i);
        if (component->GetJoint(0) == joint) {
            return component->GetJoint(1);
        }
        if (component->GetJoint(1) == joint) {
            return component->GetJoint(0);
        }
    }
    return nullptr;
}

int UElementJointQueries::GetNextConnectedJointIdx(CCompositeItemGeometry* element)
{
    const std::vector<CJoint*> joints = JointList(element);
    if (joints.empty()) {
        return -1;
    }
    auto connected = std::find_if(joints.rbegin(), joints.rend(), IsConnected);
    if (connected == joints.rend()) {
        VKUAlerts::ShowInternalError("No connected joint found ?");
        return -1;
    }
    // The distance from a reverse iterator to rend() is the forward index plus one, which is
    // already the index of the following joint. With 4 joints and the connected one at index 1
    // this gives 2; at index 3 it gives 4, which wraps to 0.
    std::size_t next = static_cast<std::size_t>(joints.rend() - connected);
    if (next == joints.size()) {
        next = 0;
    }
    if (IsConnected(joints[next])) {
        VKUAlerts::ShowInternalError("More than 1 connected joint found ?");
        return -1;
    }
    return static_cast<int>(next);
}

int UElementJointQueries::GetNumberOfJoints(CCompositeItemGeometry* element)
{
    return static_cast<int>(JointList(element).size());
}

int UElementJointQueries::GetNumberOfConnectedJoints(CCompositeItemGeometry* element)
{
    const std::vector<CJoint*> joints = JointList(element);
    return static_cast<int>(std::count_if(joints.begin(), joints.end(), IsConnected));
}

CJoint* UElementJointQueries::GetFirstConnectedJoint(CCompositeItemGeometry* element)
{
    const std::vector<CJoint*> joints = JointList(element);
    auto connected = std::find_if(joints.begin(), joints.end(), IsConnected);
    return connected == joints.end() ? nullptr : *connected;
}

int UElementJointQueries::GetIndexOfJointInElementJointVector(CCompositeItemGeometry* element, const CJoint* joint)
{
    const std::vector<CJoint*> joints = JointList(element);
    // The distance to rend() is one more than the forward index: for index 2 of 5 it is 3, hence
    // the minus 1 below. If a joint were listed twice, the later place would be returned.
    auto found = std::find(joints.rbegin(), joints.rend(), joint);
    return found == joints.rend() ? -1 : static_cast<int>(joints.rend() - found) - 1;
}

void UElementJointQueries::GetJointConnections(CCompositeItemGeometry* element, std::vector<CJoint*>& joints,
                                               std::vector<CJoint*>& peers)
{
    // Both vectors grow in the same step, which keeps joint and peer at matching offsets. Neither
    // is cleared, so they must have equal lengths on entry for the pairs to line up.
    for (CJoint* joint : JointList(element)) {
        if (IsConnected(joint)) {
            joints.push_back(joint);
            peers.push_back(joint->GetConnection());
        }
    }
}

void UElementJointQueries::GetConnectedJoints(CCompositeItemGeometry* element, std::vector<CJoint*>& out)
{
    // The result is appended; a caller that wants this element's joints alone passes an empty
    // vector.
    for (CJoint* joint : JointList(element)) {
        if (IsConnected(joint)) {
            out.push_back(joint);
        }
    }
}

void UElementJointQueries::ExcludeJointFromJointVector(const std::vector<CJoint*>& source, const CJoint* joint,
                                                       std::vector<CJoint*>& out)
{
    // Source and result must be different vectors, because clearing the result first would
    // otherwise empty the source.
    out.clear();
    std::copy_if(source.begin(), source.end(), std::back_inserter(out),
                 [joint](const CJoint* j) { return j != joint; });
}

void UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(CJoint* start, std::vector<tTrackJoint>& out)
{
    out.clear();
    CErr::CheckNull(start, __PRETTY_FUNCTION__, "Failed to fetch CJoint instance from stack");
    const CDDItem* origin = start->GetOwner();
    // The result is searched for every entry: a set keeps long runs of track linear.
    std::set<tTrackJoint> listed;
    // Holds the joints whose connections are still to be crossed at the current distance from the
    // start; the next distance is collected separately and takes its place when this one is used
    // up.
    std::vector<CJoint*> level{start};
    while (!level.empty()) {
        std::vector<CJoint*> next;
        while (!level.empty()) {
            // Taken from the back, so the joints of one level are handled in reverse of the order
            // they were collected.
            CJoint* joint = level.back();
            level.pop_back();
            CErr::CheckNull(joint, __PRETTY_FUNCTION__, "Failed to fetch CJoint instance from stack");
            CJoint* peer = joint->GetConnection();
            if (!peer) {
                continue;
            }
            CDDItem* track = peer->GetOwner();
            CErr::CheckNull(track, __PRETTY_FUNCTION__, "Failed to fetch track from neighbour joint");
            // Reaching the starting element ends that branch, so a ring back to it does not list
            // it. The pair of track and entry joint is the key: a track may be listed once for
            // each joint it is entered by, but a repeated entry is dropped, which also makes the
            // walk end on loops.
            if (track == origin || !listed.insert({track, peer}).second) {
                continue;
            }
            out.emplace_back(track, peer);
            std::vector<CJoint*> connected;
            GetConnectedJoints(track->GetElement(), connected);
            for (CJoint* onward : connected) {
                // The entry joint is left out because it leads back to where the walk came from.
                if (onward != peer) {
                    next.push_back(onward);
                }
            }
        }
        level = std::move(next);
    }
}
