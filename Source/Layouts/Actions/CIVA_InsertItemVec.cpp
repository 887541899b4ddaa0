/*
 * Adds new elements and their groups to the worksheet and takes them out again. Ownership goes to
 * the worksheet on redo and comes back on undo, while the plain pointers in mItems and mGroups
 * stay, to tell undo what to remove.
 */
#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"

#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CIVA_InsertItemVec::CIVA_InsertItemVec(CWorksheet* worksheet, std::vector<std::unique_ptr<CDDItem>> items,
                                       std::vector<std::unique_ptr<CGroup>> groups, bool snap, std::int16_t description)
    : CIVAction(worksheet, description), mOwnedItems(std::move(items)), mOwnedGroups(std::move(groups)), mSnap(snap)
{
    mItems.clear();
    for (const auto& item : mOwnedItems) {
        if (item) {
            mItems.push_back(item.get());
        }
    }
    for (const auto& group : mOwnedGroups) {
        if (group) {
            mGroups.push_back(group.get());
        }
    }
}

CIVA_InsertItemVec::~CIVA_InsertItemVec()
{
    // Both vectors are empty while the worksheet has the elements and groups, so nothing is
    // deleted then.
    mOwnedGroups.clear();
    mOwnedItems.clear();
}

void CIVA_InsertItemVec::RedoSelf()
{
    mWorksheet->InsertItemVec(mOwnedItems, true, false);
    mOwnedItems.clear();
    if (mSnap) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    }
    UElementSelection::SelectAll(mItems);
    ActionWindows::Get().RescaleHeightProfile();
    // Groups are added last, when their elements are already in the worksheet.
    mWorksheet->AddGroupVec(mOwnedGroups);
    mOwnedGroups.clear();
}

void CIVA_InsertItemVec::UndoSelf()
{
    // Only an active element that is about to leave the worksheet is dropped; another one stays
    // active.
    if (CDDItem::sActiveItem && std::find(mItems.begin(), mItems.end(), CDDItem::sActiveItem) != mItems.end()) {
        CDDItem::sActiveItem = nullptr;
    }
    for (auto& removed : mWorksheet->RemoveItemVec(mItems)) {
        if (removed) {
            mOwnedItems.push_back(std::move(removed));
        }
    }
    ActionWindows::Get().RescaleHeightProfile();
    for (auto& removed : mWorksheet->RemoveGroupVec(mGroups)) {
        if (removed) {
            mOwnedGroups.push_back(std::move(removed));
        }
    }
}
