#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <vector>

// The points of a polygon or flex track after one point was dragged; the anchor point
// keeps its place on the canvas.
class CIA_PolyPointsEdit : public CItemAction
{
public:
    // flexTrack only chooses the description.
    CIA_PolyPointsEdit(CDDItem* item, const std::vector<CPoint>& before, const std::vector<CPoint>& after,
                       int anchorIndex, bool flexTrack);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(const std::vector<CPoint>& points, const char* function);

    std::vector<CPoint> mBefore;
    std::vector<CPoint> mAfter;
    int mAnchorIndex;
};
