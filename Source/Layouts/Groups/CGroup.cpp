/*
 * Keeps a tree of groups and its elements linked in both directions, changing an entry in mItems
 * or mGroups together with the pointer that leads back from the member. Groups are linked in
 * AddMember, which refuses a second parent or a cycle; SetParentGroup and Join end up there too.
 * The walks depend on that: without cycles they come to an end. Selection and the rectangle test
 * start from the top-level group, so they give the same result from whichever group of the tree
 * they are called.
 */
#include "Source/Layouts/Groups/CGroup.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"

#include <algorithm>
#include <unordered_set>

CGroup::~CGroup()
{
    // The elements are called here, so they must outlive the group. A link is cleared only while
    // it still leads to this group.
    for (CDDItem* item : mItems) {
        if (item->GetGroup() == this) {
            item->SetGroup(nullptr);
        }
    }
    // A parent destroyed earlier has already set mParent to null through the loop below, so the
    // groups of a tree can go in any order.
    if (mParent) {
        std::erase(mParent->mGroups, this);
    }
    for (CGroup* sub : mGroups) {
        if (sub->mParent == this) {
            sub->mParent = nullptr;
        }
    }
}

bool CGroup::AddMember(CDDItem* item)
{
    if (!item) {
        return false;
    }
    if (item->GetGroup()) {
        VKUAlerts::ShowInternalError("Element already in group");
        return false;
    }
    mItems.push_back(item);
    item->SetGroup(this);
    return true;
}

bool CGroup::AddMember(CGroup* sub)
{
    // IsMember comes before the parent check: a group already in this tree below here is turned
    // away silently instead of raising the alert about a parent.
    if (!sub || sub == this || IsMember(sub)) {
        return false;
    }
    if (sub->mParent) {
        // Appending it here as well would give it two parents: the one that goes first
        // would leave a dangling member behind in the other.
        VKUAlerts::ShowInternalError("Parent group already assigned");
        return false;
    }
    // Example: R holds A, and A is asked to take R. R has no parent, so it passes the check above,
    // but climbing from A reaches R, and the link would close a loop.
    if (sub->IsMember(this)) {
        VKUAlerts::ShowInternalError("A group cannot become a member of its own member group");
        return false;
    }
    mGroups.push_back(sub);
    sub->mParent = this;
    return true;
}

void CGroup::RemoveMember(CDDItem* item)
{
    // An element of another group changes nothing: the erase finds no entry and the link does not
    // lead here.
    std::erase(mItems, item);
    if (item && item->GetGroup() == this) {
        item->SetGroup(nullptr);
    }
}

void CGroup::RemoveMember(CGroup* sub)
{
    std::erase(mGroups, sub);
    if (sub && sub->mParent == this) {
        sub->mParent = nullptr;
    }
}

bool CGroup::SetParentGroup(CGroup* parent)
{
    // Null gives false and the present parent gives true, both without an alert or a change.
    if (!parent || parent == mParent) {
        return parent != nullptr;
    }
    if (mParent) {
        VKUAlerts::ShowInternalError("Parent group already assigned");
        return false;
    }
    // AddMember would refuse the group itself without a word, so that case is caught here to get
    // its alert.
    if (parent == this || IsMember(parent)) {
        VKUAlerts::ShowInternalError("A group cannot become a member of its own member group");
        return false;
    }
    return parent->AddMember(this);
}

CGroup* CGroup::GetRootGroup()
{
    CGroup* root = this;
    while (root->mParent) {
        root = root->mParent;
    }
    return root;
}

const CGroup* CGroup::GetRootGroup() const
{
    // Both overloads share one loop; it only follows mParent and changes no group.
    return const_cast<CGroup*>(this)->GetRootGroup();
}

bool CGroup::IsMember(const CGroup* group) const
{
    // Each group has one parent: a member at any depth has this group above it.
    for (const CGroup* above = group ? group->mParent : nullptr; above; above = above->mParent) {
        if (above == this) {
            return true;
        }
    }
    return false;
}

void CGroup::GetAllMemberItems(std::vector<CDDItem*>& out) const
{
    // Example: the root holds A and B, and A holds C. The root leaves B and A on the stack, A is
    // taken and leaves C on top of B, so the order is root, A, C, B.
    std::vector<const CGroup*> pending{this};
    while (!pending.empty()) {
        const CGroup* group = pending.back();
        pending.pop_back();
        out.insert(out.end(), group->mItems.begin(), group->mItems.end());
        // Reversed, so that the first member group is walked first.
        pending.insert(pending.end(), group->mGroups.rbegin(), group->mGroups.rend());
    }
}

void CGroup::Join(const std::vector<CDDItem*>& items)
{
    for (CDDItem* item : items) {
        if (!item) {
            continue;
        }
        if (CGroup* group = item->GetGroup()) {
            // The top-level group is taken because a lower one has a parent and would be refused.
            // Its whole tree comes along, even elements missing from the list. A second element of
            // the same tree finds that group already a member, which AddMember ignores silently.
            AddMember(group->GetRootGroup());
        } else {
            AddMember(item);
        }
    }
}

bool CGroup::IsContainedInRect(const SRect32& rect) const
{
    std::vector<CDDItem*> items;
    GetRootGroup()->GetAllMemberItems(items);
    if (items.empty()) {
        return false;
    }
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(items, origin, size, 2);
    const double zoom = UItemVecOperations::CurrentZoom();
    const std::int32_t left = VKUNum::d2i(origin.x * zoom);
    const std::int32_t top = VKUNum::d2i(origin.y * zoom);
    // The far edge is rounded from the sum, not added up from rounded parts: origin 1.4 and size
    // 1.4 at zoom 1 give 2.8, so 3, where 1 + 1 would give 2.
    const std::int32_t right = VKUNum::d2i((origin.x + size.x) * zoom);
    const std::int32_t bottom = VKUNum::d2i((origin.y + size.y) * zoom);
    return left >= rect.left && top >= rect.top && right <= rect.right && bottom <= rect.bottom;
}

template <typename Visit> void CGroup::ForEachGroupOfTree(const CGroup* skip, Visit visit) const
{
    std::vector<const CGroup*> pending{GetRootGroup()};
    while (!pending.empty()) {
        const CGroup* group = pending.back();
        pending.pop_back();
        // The test comes before the member groups are pushed, which is what leaves out the whole
        // branch. If skip is the top-level group, nothing is visited.
        if (group == skip) {
            continue;
        }
        visit(*group);
        pending.insert(pending.end(), group->mGroups.rbegin(), group->mGroups.rend());
    }
}

void CGroup::SetMembersSelected(bool selected, std::int32_t mode, const CDDItem* except, const CGroup* skip)
{
    ForEachGroupOfTree(skip, [&](const CGroup& group) {
        // This iterates over the member list itself, so Select and Deselect must not add or remove
        // members of the group while it runs.
        for (CDDItem* item : group.mItems) {
            if (item == except) {
                continue;
            }
            // The member's own group is excepted: the walk covers the whole tree already.
            if (selected) {
                item->Select(mode, item->GetGroup());
            } else {
                item->Deselect(mode, item->GetGroup());
            }
        }
    });
}

void CGroup::SelectMembers(std::int32_t mode, CDDItem* except)
{
    SetMembersSelected(true, mode, except, nullptr);
}

void CGroup::UnselectMembers(std::int32_t mode, CDDItem* except)
{
    SetMembersSelected(false, mode, except, nullptr);
}

void CGroup::SelectMembersExcept(std::int32_t mode, CGroup* skip)
{
    SetMembersSelected(true, mode, nullptr, skip);
}

void CGroup::RemoveMemberItems(const std::vector<CDDItem*>& items)
{
    std::unordered_set<const CDDItem*> leaving;
    std::vector<CGroup*> groups;
    for (CDDItem* item : items) {
        if (item && item->GetGroup()) {
            // The group links are still needed to collect the groups, so they are cleared only in
            // the last loop.
            leaving.insert(item);
            groups.push_back(item->GetGroup());
        }
    }
    // Sorting puts equal pointers side by side for unique: three elements of A and one of B leave
    // two groups, hence two passes.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    for (CGroup* group : groups) {
        std::erase_if(group->mItems, [&](const CDDItem* member) { return leaving.contains(member); });
    }
    // An element listed twice just has its link cleared twice. Groups left without elements stay
    // in the tree.
    for (CDDItem* item : items) {
        if (item && leaving.contains(item)) {
            item->SetGroup(nullptr);
        }
    }
}
