#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

// The selection moved by (dx, dy) millimetres.
class CIVA_MoveItemVec : public CIVAction
{
public:
    CIVA_MoveItemVec(CWorksheet* worksheet, double dx, double dy);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

    double mDX;
    double mDY;
};
