#pragma once

#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Layouts/Actions/CItemAction.h"
#include "platform/system/MacTypes.h"

// An element snapped onto a joint: colour, angle, position (x, y and the height z) and
// grade, taken together.
class CIA_SnapItem : public CItemAction
{
public:
    struct SPlacement
    {
        CPoint position;
        double angle = 0.0;
        CGradeVector grade;
        RGBColor colour{0, 0, 0};
    };

    CIA_SnapItem(CDDItem* item, const SPlacement& before, const SPlacement& after);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Place(const SPlacement& placement);

    SPlacement mBefore;
    SPlacement mAfter;
};
