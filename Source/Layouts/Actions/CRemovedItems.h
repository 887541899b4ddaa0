#pragma once

#include <memory>
#include <vector>

class CDDItem;
class CGroup;
class CWorksheet;

// Element panes taken out of the worksheet by an undoable delete, with their groups and
// every ancestor group, held until they go back or are deleted for good.
//
// While out, the held groups name only held panes and held groups: what stays in the
// worksheet is let go of them (it is then ungrouped, as a save would write it), so deleting
// what is held never reaches into the worksheet, whichever of the two goes first. The group
// tree as it stood before is kept in its serialised form and rebuilt by Restore, so Undo
// puts back every group in its place.
class CRemovedItems
{
public:
    CRemovedItems();
    // Held groups go before held panes.
    ~CRemovedItems();
    CRemovedItems(const CRemovedItems&) = delete;
    CRemovedItems& operator=(const CRemovedItems&) = delete;

    // Takes the panes and their groups out of the worksheet; each pane remembers its place.
    void Remove(CWorksheet* worksheet, const std::vector<CDDItem*>& items);
    // Puts them back at their places, joints reconnected, and the group tree as it was.
    void Restore(CWorksheet* worksheet);

private:
    void Release();

    std::vector<std::unique_ptr<CDDItem>> mItems;
    std::vector<std::unique_ptr<CGroup>> mGroups;
    // The worksheet's whole group tree before the removal.
    std::vector<int> mGroupTree;
};
