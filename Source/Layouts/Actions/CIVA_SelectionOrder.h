#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

#include <map>

// The selection to the back or the front of the drawing order
// (UItemVecOperations::ApplyItemOrder); Undo puts each back at its pane index.
class CIVA_SelectionOrder : public CIVAction
{
public:
    CIVA_SelectionOrder(CWorksheet* worksheet, int target);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::map<CDDItem*, int> mOrder;
    int mTarget;
};
