#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <vector>

class CDDItem;

// One node of a tree of grouped elements: its member elements, its member groups and its
// parent. The worksheet owns every group; members and the parent are borrowed. Each member
// element points back to its group (CDDItem::GetGroup).
//
// Invariants, kept by every operation here: an element belongs to at most one group
// directly; a group has at most one parent and is listed among that parent's member groups
// exactly once; the tree has no cycles. Walks over the tree use an explicit stack, never
// recursion, so a tree as deep as the layout cannot exhaust the call stack.
class CGroup
{
public:
    CGroup() = default;
    // Member elements lose their group link, the parent loses this group, member groups
    // lose their parent.
    ~CGroup();
    CGroup(const CGroup&) = delete;
    CGroup& operator=(const CGroup&) = delete;

    const std::vector<CDDItem*>& GetMemberItems() const { return mItems; }
    const std::vector<CGroup*>& GetMemberGroups() const { return mGroups; }
    CGroup* GetParentGroup() const { return mParent; }

    // Appends the element and links it to this group; an element that has a group already
    // is refused with an internal-error alert. True when it was added.
    bool AddMember(CDDItem* item);
    // Makes sub a member group. Nothing when sub is this group or a member at any depth;
    // refused with an internal-error alert when sub has another parent or when sub is this
    // group's parent at any height (a cycle). True when it was added.
    bool AddMember(CGroup* sub);
    // Takes it out of the members and clears its link to this group.
    void RemoveMember(CDDItem* item);
    void RemoveMember(CGroup* sub);
    // The parent when there is none or it is the same (this group then stands among the
    // parent's member groups); another parent, this group itself or one of its own member
    // groups at any depth is refused with an internal-error alert.
    bool SetParentGroup(CGroup* parent);
    // The top-level group: this one when it has no parent.
    CGroup* GetRootGroup();
    const CGroup* GetRootGroup() const;
    // The group is a member group at any depth.
    bool IsMember(const CGroup* group) const;
    // Appends the member elements, then those of every member group, depth first.
    void GetAllMemberItems(std::vector<CDDItem*>& out) const;
    // For each element: its top-level group becomes a member group when it has a group,
    // otherwise the element becomes a member.
    void Join(const std::vector<CDDItem*>& items);
    // The box of all elements of the whole tree at the worksheet's zoom (pixels, rounded)
    // lies inside the rectangle (canvas image pixels, edges inclusive). False for a tree
    // without elements.
    bool IsContainedInRect(const SRect32& rect) const;

    // Select or deselect every element of the whole tree (from the top-level group down)
    // except the one given, with the mode of CDDItem::Select.
    void SelectMembers(std::int32_t mode, CDDItem* except);
    void UnselectMembers(std::int32_t mode, CDDItem* except);
    // Selects every element of the tree except those of the given subgroup and below it.
    void SelectMembersExcept(std::int32_t mode, CGroup* skip);

    // Takes each element out of its group at once: one pass over each group concerned,
    // where one RemoveMember per element would walk a large group once per element.
    static void RemoveMemberItems(const std::vector<CDDItem*>& items);

private:
    // Calls visit for every group of the tree of the top-level group, each once, parents
    // before their members, leaving out skip and everything below it.
    template <typename Visit> void ForEachGroupOfTree(const CGroup* skip, Visit visit) const;
    void SetMembersSelected(bool selected, std::int32_t mode, const CDDItem* except, const CGroup* skip);

    std::vector<CDDItem*> mItems;
    std::vector<CGroup*> mGroups;
    CGroup* mParent = nullptr;
};
