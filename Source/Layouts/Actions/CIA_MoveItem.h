#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

// A move of one element (millimetres). A move the worksheet's border refuses leaves the
// element where it was and tells the user.
class CIA_MoveItem : public CItemAction
{
public:
    CIA_MoveItem(CDDItem* item, double oldX, double oldY, double newX, double newY, bool quiet);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void MoveTo(double x, double y);

    double mOldX;
    double mOldY;
    double mNewX;
    double mNewY;
    bool mQuiet;
};
