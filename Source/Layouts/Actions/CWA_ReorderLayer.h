#pragma once

#include "Source/Layouts/Actions/CWAction.h"

class CLayer;

// A layer moved to another place in the list.
class CWA_ReorderLayer : public CWAction
{
public:
    CWA_ReorderLayer(CWorksheet* worksheet, CLayer* layer, int newIndex);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void MoveTo(int index);

    CLayer* mLayer;
    int mOldIndex;
    int mNewIndex;
};
