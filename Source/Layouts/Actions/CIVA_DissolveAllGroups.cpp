#include "Source/Layouts/Actions/CIVA_DissolveAllGroups.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CIVA_DissolveAllGroups::CIVA_DissolveAllGroups(CWorksheet* worksheet)
    : CIVAction(worksheet, 42), mElements(worksheet->GetElements()), mGroups(worksheet->GetGroups())
{
    worksheet->SerializeGroups(mGroupTree);
}

void CIVA_DissolveAllGroups::RedoSelf()
{
    for (const CGroup* group : mGroups) {
        CErr::CheckNull(group, __PRETTY_FUNCTION__, "Failed to fetch group from groupvec");
    }
    // One pass over the worksheet's groups for all of them; freed last first.
    std::vector<std::unique_ptr<CGroup>> removed = mWorksheet->RemoveGroupVec(mGroups);
    mGroups.clear();
    while (!removed.empty()) {
        removed.pop_back();
    }
}

void CIVA_DissolveAllGroups::UndoSelf()
{
    if (!mGroups.empty()) {
        VKUAlerts::ShowInternalError("Groupvec not empty, not ungrouped?");
        return;
    }
    std::vector<std::unique_ptr<CGroup>> rebuilt;
    UGroups::DeserializeGroups(rebuilt, mElements, mGroupTree);
    // What the next redo dissolves: the groups built here (they used to be left out, so a
    // second redo dissolved nothing and a second undo built the tree twice).
    for (const auto& group : rebuilt) {
        mGroups.push_back(group.get());
    }
    mWorksheet->AddGroupVec(rebuilt);
    UElementSelection::UnselectAll(mWorksheet->GetElements(), true);
}
