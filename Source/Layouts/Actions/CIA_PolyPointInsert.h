#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

// A point inserted into a polygon or flex track: mode 1 before the index, else after it.
class CIA_PolyPointInsert : public CItemAction
{
public:
    CIA_PolyPointInsert(CDDItem* item, int index, int mode);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    int mIndex;
    int mMode;
};
