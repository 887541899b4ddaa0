/*
 * Lists the elements reachable from a starting element through connected joints, the start
 * included. GetConnectedItems hands over to FindAllConnectedItems, which walks from joint to peer
 * joint to that joint's owner. Results are appended to out, which is not cleared.
 */
#include "Source/Layouts/Utilities/CQueryConnectedItems.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"

CQueryConnectedItems::CQueryConnectedItems(CDDItem* start) : mStartItem(start)
{
}

CQueryConnectedItems::~CQueryConnectedItems()
{
    mVisited.clear();
}

void CQueryConnectedItems::GetConnectedItems(std::vector<CDDItem*>& out)
{
    FindAllConnectedItems(out, mStartItem);
}

void CQueryConnectedItems::FindAllConnectedItems(std::vector<CDDItem*>& out, CDDItem* pane)
{
    // Depth first with a stack of our own: a run of track as long as the layout must not
    // take as deep a recursion.
    struct SFrame
    {
        std::vector<CJoint*> joints;
        std::size_t next = 0;
    };
    // Taken outside the lambda, where __PRETTY_FUNCTION__ would name the lambda instead.
    const char* function = __PRETTY_FUNCTION__;
    std::vector<SFrame> stack;
    const auto enter = [&](CDDItem* item) {
        CErr::CheckNull(item, function, "No element connected at current joint");
        out.push_back(item);
        // Marked on entry, before its joints are followed, so a closed loop of track ends instead
        // of circling.
        mVisited.insert(item);
        SFrame frame;
        item->GetElement()->GetJoints(frame.joints, true, false);
        stack.push_back(std::move(frame));
    };
    enter(pane);
    while (!stack.empty()) {
        SFrame& top = stack.back();
        if (top.next == top.joints.size()) {
            stack.pop_back();
            continue;
        }
        // next moves on before enter is called, because pushing a frame can reallocate the stack
        // and leave top dangling.
        const CJoint* joint = top.joints[top.next++];
        // An active joint is passed over; the others must lead to a peer with an owner, which is
        // checked below.
        if (joint->IsActive()) {
            continue;
        }
        const CJoint* peer = joint->GetConnection();
        CDDItem* neighbour = peer ? peer->GetOwner() : nullptr;
        CErr::CheckNull(neighbour, function, "No element connected at current joint");
        if (!mVisited.contains(neighbour)) {
            enter(neighbour);
        }
    }
}
