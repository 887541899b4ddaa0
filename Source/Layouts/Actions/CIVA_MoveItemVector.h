#pragma once

#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"

// Given elements moved by (dx, dy) millimetres, and selected.
class CIVA_MoveItemVector : public CIVA_MoveItemVec
{
public:
    CIVA_MoveItemVector(CWorksheet* worksheet, const std::vector<CDDItem*>& items, double dx, double dy);

protected:
    void RedoSelf() override;
    void UndoSelf() override;
};
