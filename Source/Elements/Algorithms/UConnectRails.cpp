/*
 * Tests whether two joints can be joined, places pieces at a joint, marks the joints a flex track
 * can reach, and moves a connected group onto a joint. The tests answer with codes that
 * GetResultText turns into text. AppendItem works on a pane outside the worksheet, so it can give
 * up without touching the layout; AppendItemToWorksheet hands the finished pane over.
 * ConnectJoints works on the layout itself: it notes the group's connections, cuts them, and
 * rebuilds the group outwards from the piece moved first.
 */
#include "Source/Elements/Algorithms/UConnectRails.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CQueryConnectedItems.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LView.h"
#include "platform/system/services/ISoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
constexpr double kMaxAngleFromOpposite = 90.0;
constexpr double kHeightTolerance = 0.01;
constexpr tJointOpFlag kFlagStart = 1;
constexpr tJointOpFlag kFlagReachable = 2;

struct SResultText
{
    int code;
    STextKey item;
};

// A code without an entry here gets the internal-error text, so a new result needs a line of its
// own. Codes may share a text, as the two OK codes do.
constexpr SResultText kResultTexts[] = {
    {kConnectRailsOK, ProgramText(255)},
    {kConnectRailsOKToo, ProgramText(255)},
    {kConnectRailsNothingToConnect, ProgramText(256)},
    {kConnectRailsNoCurve, ProgramText(258)},
    {kConnectRailsTooSharp, ProgramText(259)},
    {kConnectRailsParallelFailed, ProgramText(257)},
    {kConnectRailsBadAngle, ProgramText(260)},
    {kConnectRailsHeightsDiffer, ProgramText(261)},
    {kConnectRailsAlreadyConnected, ProgramText(262)},
    {kConnectRailsScalesDiffer, ProgramText(263)},
    {kConnectRailsNoTrackLibrary, ProgramText(264)},
    {kConnectRailsNothingToConnectToo, ProgramText(256)},
    {kConnectRailsTargetInGroup, ProgramText(265)},
    {kConnectRailsMoveRefused, ProgramText(266)},
    {kConnectRailsJointNotInElement, ProgramText(267)},
};

// False for a null joint; a joint without an owner matches a null pane.
bool BelongsTo(const CJoint* joint, const CDDItem* pane)
{
    return joint && joint->GetOwner() == pane;
}

void RefreshOwner(const CJoint* joint)
{
    if (CDDItem* owner = joint->GetOwner()) {
        owner->Refresh();
    }
}
} // namespace

std::string UConnectRails::GetResultText(int code)
{
    for (const SResultText& entry : kResultTexts) {
        if (entry.code == code) {
            return VKUStr::GetCStrFromIndString(entry.item);
        }
    }
    return "INTERNAL ERROR:  Unkown error code  (None of <tConnectRailsRes>)";
}

// Joints at 0 and 180 degrees are 0 from opposite; 0 and 90 are exactly 90 from it and still pass;
// 0 and 45 are 135 from it and are refused.
tConnectRailsRes UConnectRails::TestJointPair(const CJoint* a, const CJoint* b)
{
    if (a == b) {
        return kConnectRailsNoCurve;
    }
    // Reduced fully: joint angles of several turns (or just short of one) still oppose. Joints
    // exactly a quarter turn from opposite come out a rounding error either side of it,
    // depending on how the layout is turned: the connection test's tolerance absorbs that.
    if (std::fabs(VKUNum::NormalizeAnglePlusMinus180(a->GetAngle() - (180.0 + b->GetAngle()))) >
        kMaxAngleFromOpposite + CJoint::kAngleTolerance) {
        return kConnectRailsBadAngle;
    }
    return TestHeightsPeersAndScales(a, b);
}

tConnectRailsRes UConnectRails::TestHeightsPeersAndScales(const CJoint* a, const CJoint* b)
{
    if (std::fabs(a->GetAbsolutePos().z - b->GetAbsolutePos().z) > kHeightTolerance) {
        return kConnectRailsHeightsDiffer;
    }
    if (a->GetConnection() || b->GetConnection()) {
        return kConnectRailsAlreadyConnected;
    }
    const CDDItem* ownerA = a->GetOwner();
    const CDDItem* ownerB = b->GetOwner();
    // Scales are compared only when both joints have an owner; a joint without one passes.
    if (ownerA && ownerB && ownerA->GetElement()->GetModelScale() != ownerB->GetElement()->GetModelScale()) {
        return kConnectRailsScalesDiffer;
    }
    return kConnectRailsOK;
}

std::unique_ptr<CDDItem> UConnectRails::AppendItem(CJoint* joint, int index, const CCompositeItemGeometry* element,
                                                   bool takeColour)
{
    CErr::CheckNull(joint, __PRETTY_FUNCTION__, "No joint to attach at");
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "No element to attach");
    const CPoint& at = joint->GetAbsolutePos();
    auto pane = std::make_unique<CDDItem>(nullptr, at.x, at.y, element);
    std::vector<CJoint*> free;
    pane->GetJoints(free, false);
    if (free.empty()) {
        VKUAlerts::ShowAlertStr(kNoFreeJointTitle, kNoFreeJointText);
        return nullptr;
    }
    if (!joint->IsActive()) {
        VKUAlerts::ShowInternalError("Attempted to attach at inactive joint");
        return nullptr;
    }
    // With two free joints, index 1 takes the second; a negative or too large index falls back to
    // the first.
    const std::size_t k = free.size() > 1 && index > 0 && static_cast<std::size_t>(index) < free.size()
                              ? static_cast<std::size_t>(index)
                              : 0;
    CCompositeItemGeometry* e = pane->GetElement();
    if (takeColour) {
        const CDDItem* target = joint->GetOwner();
        CErr::CheckNull(target, __PRETTY_FUNCTION__, "Failed to fetch connect-to item from joint");
        e->SetFillMode(target->GetElement()->GetFillMode());
        e->SetFillColor(target->GetElement()->GetFillColor());
    } else {
        e->SetFillMode(EData.edFillFlag);
        e->SetFillColor(EData.edColor);
    }
    // The joint's place among all joints is noted before the turn, so that it can be looked up
    // again afterwards instead of relying on the old pointer.
    const int ownIndex = UElementJointQueries::GetIndexOfJointInElementJointVector(e, free[k]);
    // Turns the piece until its joint opposes the target: a joint at 0 degrees facing a target at
    // 90 is turned by 270, which is 90 + 180.
    pane->RotateBy(-std::fmod(free[k]->GetAngle() - (joint->GetAngle() + 180.0), 360.0), true, 1);
    std::vector<CJoint*> all;
    pane->GetJoints(all, true);
    // The shift is measured after the turn, since turning the piece moves its joints.
    const CPoint& own = all[static_cast<std::size_t>(ownIndex)]->GetAbsolutePos();
    if (!pane->MoveBy(at.x - own.x, at.y - own.y, true, 2)) {
        return nullptr;
    }
    // MoveBy was given only x and y, so the height is set separately, and the joints are then
    // defined for the final place.
    pane->SetZPosition(at.z);
    e->DefineAllJoints();
    return pane;
}

CDDItem* UConnectRails::AppendItemToWorksheet(CJoint* joint, int index, const CCompositeItemGeometry* element,
                                              bool takeColour)
{
    std::unique_ptr<CDDItem> placed = AppendItem(joint, index, element, takeColour);
    CDDItem* pane = placed ? CDDItem::AddToWorksheet(std::move(placed), CDDItem::kKeepOnTop, false, 1) : nullptr;
    if (pane) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
        pane->ResizeFrameToGeometry();
    }
    return pane;
}

void UConnectRails::HighlightConnectableJoints(const std::vector<CDDItem*>& panes, CJoint* a)
{
    CErr::CheckNull(a, __PRETTY_FUNCTION__, "No joint to start from");
    for (CDDItem* pane : panes) {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        for (CJoint* j : joints) {
            if (j == a) {
                continue;
            }
            tConnectRailsRes result = TestJointPair(a, j);
            // The code must be tested first, since the computation overwrites result. The curve
            // itself is thrown away: here it only shows that one exists.
            if (result == kConnectRailsOK && UConnectWithFlextrack::ComputeNewConnectingFlextrack(a, j, result)) {
                j->SetFlag(kFlagReachable);
            } else {
                j->ClearFlag();
            }
            RefreshOwner(j);
        }
    }
    // The loop skips a, so its flag is set here whether or not its pane is in the list.
    a->SetFlag(kFlagStart);
    RefreshOwner(a);
    if (EData.edCanvas) {
        EData.edCanvas->Refresh();
    }
}

tConnectRailsRes UConnectRails::ConnectJoints(CJoint* a, CJoint* b)
{
    CErr::CheckNull(a, __PRETTY_FUNCTION__, "No joint to connect to");
    CErr::CheckNull(b, __PRETTY_FUNCTION__, "No joint to connect");
    CDDItem* moving = b->GetOwner();
    CErr::CheckNull(moving, __PRETTY_FUNCTION__, "No element at the joint to connect");
    std::vector<CDDItem*> group;
    // If a's element were in the group, the target would move along with the pieces meant to reach
    // it.
    CQueryConnectedItems(moving).GetConnectedItems(group);
    if (std::find(group.begin(), group.end(), a->GetOwner()) != group.end()) {
        return kConnectRailsTargetInGroup;
    }
    // Every check comes before the group lets go of its connections: a refused connect
    // leaves the layout connected as it was (it used to leave the group disconnected).
    const int k = UElementJointQueries::GetIndexOfJointInElementJointVector(moving->GetElement(), b);
    if (k < 0) {
        return kConnectRailsJointNotInElement;
    }
    // Parallel lists: joints[i] was connected to peers[i]. They are the only record of the group's
    // layout once the connections are cut.
    std::vector<CJoint*> joints;
    std::vector<CJoint*> peers;
    for (CDDItem* pane : group) {
        UElementJointQueries::GetJointConnections(pane->GetElement(), joints, peers);
    }
    for (CDDItem* pane : group) {
        pane->DisconnectJoints();
    }
    if (!moving->SnapToJoint(a, k, 0)) {
        // Nothing has moved: the group is connected again as it was.
        for (std::size_t i = 0; i < joints.size(); ++i) {
            // A joint may be connected again already, through the entry of its peer.
            if (!joints[i]->GetConnection()) {
                joints[i]->ConnectToJoint(peers[i]);
            }
        }
        return kConnectRailsMoveRefused;
    }
    moving->ResizeFrameToGeometry();
    // From here on the lists hold only joints of pieces still to be placed, which is what keeps a
    // placed piece from being moved twice.
    RemoveConnectionsOfOwner(joints, peers, moving);
    std::vector<CDDItem*> placed = {moving};
    // Works outwards from the placed pieces, oldest first. In a chain M-A-B, M finds the entry of
    // A, A is snapped to it and its entries go; M then has no more and is dropped, and A finds B.
    // Each pass removes an anchor or at least one entry, so the loop ends.
    while (!joints.empty() && !placed.empty()) {
        const CDDItem* anchor = placed.front();
        std::size_t found = joints.size();
        for (std::size_t i = joints.size(); i-- > 0;) {
            if (BelongsTo(peers[i], anchor)) {
                found = i;
                break;
            }
        }
        if (found == joints.size()) {
            placed.erase(placed.begin());
            continue;
        }
        CJoint* j = joints[found];
        CDDItem* next = j->GetOwner();
        CErr::CheckNull(next, __PRETTY_FUNCTION__, "No element at a connected joint");
        // The peer belongs to a piece already in its new place, so it can serve as the fixed side.
        if (!next->SnapToJointOf(peers[found], j)) {
            return kConnectRailsMoveRefused;
        }
        next->ResizeFrameToGeometry();
        placed.push_back(next);
        RemoveConnectionsOfOwner(joints, peers, next);
    }
    // A piece in a ring is laid by one of its connections only; joints that meet again elsewhere
    // are connected here.
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    SoundPlayer::Get().Play(kSndSnap);
    return kConnectRailsOK;
}

void UConnectRails::RemoveConnectionsOfOwner(std::vector<CJoint*>& joints, std::vector<CJoint*>& peers,
                                             const CDDItem* pane)
{
    // Closes the gaps in place and keeps the order: with owners P, Q, P, R and pane P, Q and R
    // move to the first two places. Since kept never passes i, no entry is overwritten before it
    // is read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (!BelongsTo(joints[i], pane)) {
            joints[kept] = joints[i];
            if (i < peers.size()) {
                peers[kept] = peers[i];
            }
            ++kept;
        }
    }
    joints.resize(kept);
    // A peers list shorter than joints is tolerated and not padded.
    peers.resize(std::min(kept, peers.size()));
}
