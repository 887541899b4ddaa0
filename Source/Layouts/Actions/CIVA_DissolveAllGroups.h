#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

class CGroup;

// Every group of the worksheet dissolved; Undo builds the whole tree again.
class CIVA_DissolveAllGroups : public CIVAction
{
public:
    explicit CIVA_DissolveAllGroups(CWorksheet* worksheet);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    // The worksheet's elements and the groups still to dissolve.
    std::vector<CDDItem*> mElements;
    std::vector<CGroup*> mGroups;
    std::vector<int> mGroupTree;
};
