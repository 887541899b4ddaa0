#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

class CGroup;

// One group dissolved: its elements lose their group, its subgroups become top-level
// groups and its parent loses it. Undo builds it again in its place: the same elements and
// subgroups, the same parent and the same place among the parent's and the worksheet's
// groups.
class CIVA_DissolveGroup : public CIVAction
{
public:
    CIVA_DissolveGroup(CWorksheet* worksheet, CGroup* group);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    // The group that is there to dissolve: the given one, later the one Undo rebuilt.
    CGroup* mGroup;
    std::vector<CGroup*> mSubgroups;
    CGroup* mParent = nullptr;
    int mPlaceInParent = -1;
    int mPlaceInWorksheet = -1;
};
