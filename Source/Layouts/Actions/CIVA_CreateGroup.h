#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

class CGroup;

// A new group of given elements (their top-level groups become its member groups).
class CIVA_CreateGroup : public CIVAction
{
public:
    CIVA_CreateGroup(CWorksheet* worksheet, const std::vector<CDDItem*>& items);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    CGroup* mGroup = nullptr;
};
