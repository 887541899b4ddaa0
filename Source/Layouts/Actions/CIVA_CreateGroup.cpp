/*
 * Builds a group from the given elements on redo and removes it on undo, so each redo makes the
 * group anew.
 */
#include "Source/Layouts/Actions/CIVA_CreateGroup.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"

CIVA_CreateGroup::CIVA_CreateGroup(CWorksheet* worksheet, const std::vector<CDDItem*>& items) : CIVAction(worksheet, 40)
{
    mItems = items;
}

void CIVA_CreateGroup::RedoSelf()
{
    mGroup = UGroups::CreateGroupFromItemVec(mWorksheet, mItems);
    // Without a group there is nothing to select, and undo then does nothing.
    if (mGroup) {
        mGroup->SelectMembersExcept(1, nullptr);
    }
}

void CIVA_CreateGroup::UndoSelf()
{
    if (mGroup) {
        mWorksheet->RemoveGroup(mGroup);
        mGroup = nullptr;
    }
}
