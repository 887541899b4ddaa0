#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

// An element turned about one of its joints: a new angle and position together.
class CIA_JointRotateItem : public CItemAction
{
public:
    CIA_JointRotateItem(CDDItem* item, double oldX, double oldY, double oldAngle, double newX, double newY,
                        double newAngle);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Place(double x, double y, double angle);

    double mOldX;
    double mOldY;
    double mOldAngle;
    double mNewX;
    double mNewY;
    double mNewAngle;
};
