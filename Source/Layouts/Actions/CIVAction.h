#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <vector>

class CWorksheet;

// An undoable change of a vector of element panes (borrowed): the worksheet's selection at
// construction, unless the subclass is given its own vector.
class CIVAction : public LAction
{
public:
    CIVAction(CWorksheet* worksheet, std::int16_t description);

    const std::vector<CDDItem*>& GetItems() const { return mItems; }

protected:
    CWorksheet* mWorksheet;
    std::vector<CDDItem*> mItems;
};
