#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

// One point of a polygon or flex track deleted; the point is kept to put it back.
class CIA_PolyPointDel : public CItemAction
{
public:
    CIA_PolyPointDel(CDDItem* item, int index);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    int mIndex;
    CPoint mPoint;
};
