#pragma once

#include "Source/Layouts/Actions/CIVAction.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"

// The selection turned about a centre by an angle (degrees). Undo puts every element back
// at the position and angle it had: turning back by the negated angle left them a rounding
// error off, which grew with every Undo and Redo.
class CIVA_RotateItemVec : public CIVAction
{
public:
    CIVA_RotateItemVec(CWorksheet* worksheet, const CPoint& centre, double angle);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    CPoint mCentre;
    double mAngle;
    std::vector<UItemVecOperations::SItemPlace> mBefore;
};
