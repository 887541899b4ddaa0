/*
 * Moves panes and their groups out of the worksheet into owning vectors and brings them back.
 * Remove saves the group tree and each pane's place, takes ownership, then cuts the links from
 * held groups to whatever stayed behind. Restore returns the panes and rebuilds the groups from
 * the saved tree, so pointers to the held groups do not survive an undo.
 */
#include "Source/Layouts/Actions/CRemovedItems.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"

#include <unordered_map>
#include <unordered_set>

CRemovedItems::CRemovedItems() = default;

CRemovedItems::~CRemovedItems()
{
    Release();
}

void CRemovedItems::Release()
{
    mGroups.clear();
    mItems.clear();
}

void CRemovedItems::Remove(CWorksheet* worksheet, const std::vector<CDDItem*>& items)
{
    Release();
    const std::vector<CDDItem*>& elements = worksheet->GetElements();
    // Saved before anything is taken out, because Restore needs the tree with these groups still
    // in it.
    mGroupTree.clear();
    worksheet->SerializeGroups(mGroupTree);
    std::unordered_map<const CDDItem*, int> place;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Places count from 1: elements[0] gets 1 and elements[4] gets 5. An item that is not in
        // the worksheet keeps the index it had.
        place.emplace(elements[i], static_cast<int>(i) + 1);
    }
    for (CDDItem* item : items) {
        if (auto found = place.find(item); found != place.end()) {
            item->SetPaneIndex(found->second);
        }
    }
    std::vector<CGroup*> groups;
    UGroups::GetGroupsInElementVector(items, groups);

    for (auto& removed : worksheet->RemoveItemVec(items)) {
        if (removed) {
            mItems.push_back(std::move(removed));
        }
    }
    for (auto& removed : worksheet->RemoveGroupVec(groups)) {
        if (removed) {
            mGroups.push_back(std::move(removed));
        }
    }

    std::unordered_set<const CDDItem*> heldItems;
    for (const auto& item : mItems) {
        heldItems.insert(item.get());
    }
    std::unordered_set<const CGroup*> heldGroups;
    for (const auto& group : mGroups) {
        heldGroups.insert(group.get());
    }
    for (const auto& group : mGroups) {
        // Members are walked in a copy, so RemoveMember cannot disturb the loop; the subgroups
        // below are treated the same way.
        const std::vector<CDDItem*> members = group->GetMemberItems();
        for (CDDItem* member : members) {
            if (!heldItems.contains(member)) {
                group->RemoveMember(member);
            }
        }
        const std::vector<CGroup*> subgroups = group->GetMemberGroups();
        for (CGroup* sub : subgroups) {
            if (!heldGroups.contains(sub)) {
                group->RemoveMember(sub);
            }
        }
    }
}

void CRemovedItems::Restore(CWorksheet* worksheet)
{
    // The held groups give way to the tree as it stood before.
    mGroups.clear();
    // The panes go back before the tree is rebuilt, since its groups have them as members.
    worksheet->ReinsertItemVec(mItems, true);
    mItems.clear();
    worksheet->DeserializeGroups(mGroupTree);
}
