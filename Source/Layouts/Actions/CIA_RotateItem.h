#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

// A turn of one element to an angle (degrees).
class CIA_RotateItem : public CItemAction
{
public:
    CIA_RotateItem(CDDItem* item, double oldAngle, double newAngle, bool quiet);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void RotateTo(double angle);

    double mOldAngle;
    double mNewAngle;
    bool mQuiet;
};
