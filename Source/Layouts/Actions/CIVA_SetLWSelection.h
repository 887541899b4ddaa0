#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

// A line width for every selected element whose width can be changed.
class CIVA_SetLWSelection : public CIVAction
{
public:
    CIVA_SetLWSelection(CWorksheet* worksheet, int width);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::vector<int> mOldWidths;
    int mWidth;
};
