#pragma once

#include "Source/Layouts/Actions/CIVAction.h"
#include "Source/Layouts/Actions/CRemovedItems.h"

// Given elements deleted with their groups. While done the action holds them (and deletes
// them when it is discarded in that state).
class CIVA_DeleteItemVec : public CIVAction
{
public:
    CIVA_DeleteItemVec(CWorksheet* worksheet, const std::vector<CDDItem*>& items);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    CRemovedItems mRemoved;
};
