/*
 * Dissolves a group and can build it again in its old place. Redo records the members, the parent
 * and the group's two places before removing it. Undo makes a new group object from that record
 * and inserts it first among the parent's groups, then among the worksheet's.
 */
#include "Source/Layouts/Actions/CIVA_DissolveGroup.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"

#include <algorithm>

namespace
{
int IndexIn(const std::vector<CGroup*>& groups, const CGroup* group)
{
    return UGroups::GetGroupIndexInVector(groups, group);
}

// Re-appends the groups from the place on, after the one that goes there.
template <typename Take, typename Put>
void PutAt(std::vector<CGroup*> groups, int place, CGroup* group, Take take, Put put)
{
    // Groups are put back by appending, so the later ones are taken off first: for A, B, C and
    // place 1, B and C go, then the group, B and C are appended, giving A, group, B, C. The clamp
    // turns a place of -1 into 0.
    const int from = std::clamp(place, 0, static_cast<int>(groups.size()));
    groups.erase(groups.begin(), groups.begin() + from);
    // The group is put by itself below, so it must not also come among the later ones.
    std::erase(groups, group);
    take(groups);
    put(group);
    for (CGroup* later : groups) {
        put(later);
    }
}
} // namespace

CIVA_DissolveGroup::CIVA_DissolveGroup(CWorksheet* worksheet, CGroup* group) : CIVAction(worksheet, 41), mGroup(group)
{
    mItems.clear();
}

void CIVA_DissolveGroup::RedoSelf()
{
    CErr::CheckNull(mGroup, __PRETTY_FUNCTION__, "Failed to fetch group");
    // All that undo needs is read before RemoveGroup, since the group can't be asked afterwards.
    mItems = mGroup->GetMemberItems();
    mSubgroups = mGroup->GetMemberGroups();
    mParent = mGroup->GetParentGroup();
    mPlaceInParent = mParent ? IndexIn(mParent->GetMemberGroups(), mGroup) : -1;
    mPlaceInWorksheet = IndexIn(mWorksheet->GetGroups(), mGroup);
    mWorksheet->RemoveGroup(mGroup);
    mGroup = nullptr;
}

void CIVA_DissolveGroup::UndoSelf()
{
    auto rebuilt = std::make_unique<CGroup>();
    CGroup* group = rebuilt.get();
    for (CDDItem* item : mItems) {
        group->AddMember(item);
    }
    for (CGroup* sub : mSubgroups) {
        group->AddMember(sub);
    }
    if (mParent) {
        PutAt(
            mParent->GetMemberGroups(), mPlaceInParent, group,
            [this](const std::vector<CGroup*>& later) {
                for (CGroup* sub : later) {
                    mParent->RemoveMember(sub);
                }
            },
            [this](CGroup* sub) { mParent->AddMember(sub); });
    }
    // Owns the later groups while they are out of the worksheet, so that they aren't destroyed in
    // between.
    std::vector<std::unique_ptr<CGroup>> taken;
    PutAt(
        mWorksheet->GetGroups(), mPlaceInWorksheet, group,
        [this, &taken](const std::vector<CGroup*>& later) { taken = mWorksheet->RemoveGroupVec(later); },
        [this, &rebuilt, &taken, group](CGroup* next) {
            if (next == group) {
                mWorksheet->AddGroup(std::move(rebuilt));
                return;
            }
            // PutAt hands over plain pointers, so the owner of each group is found by its address.
            for (auto& held : taken) {
                if (held.get() == next) {
                    mWorksheet->AddGroup(std::move(held));
                }
            }
        });
    group->SelectMembersExcept(1, nullptr);
    mGroup = group;
}
