/*
 * Keeps two complete copies of a flex track's shape and puts one or the other back on redo and
 * undo.
 */
#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <vector>

class CFlexTrackBIG;

// A flex track's control points, maximum length and trackbed width.
class CIA_FlexItemModified : public CItemAction
{
public:
    // Neither track may be null. Both are read only here, so they need not outlive the action.
    CIA_FlexItemModified(CDDItem* item, const CFlexTrackBIG* before, const CFlexTrackBIG* after);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    struct SShape
    {
        std::vector<CPoint> points;
        double maxLength = 0.0;
        double trackbedWidth = 0.0;
    };
    static SShape ShapeOf(const CFlexTrackBIG* flex);
    void Apply(const SShape& shape, const char* function);

    SShape mBefore;
    SShape mAfter;
};
