#pragma once

#include "ui/canvas/Heights/CJointZPosPainter.h"

#include <map>
#include <utility>
#include <vector>

class CDDItem;
class CJoint;
class CWorksheet;
class LView;

// Chooses the joints whose heights the canvas labels: of all joints lying at the same whole
// millimetres, only the highest (the first of equal ones).
class CSmartWSItemHeightPainter
{
public:
    using tGridKey = std::pair<long, long>;

    CSmartWSItemHeightPainter(const CWorksheet& worksheet, const std::vector<CDDItem*>& elements, LView* view);

    void CalculateHighestJoints(const CWorksheet& worksheet, const std::vector<CDDItem*>& elements);
    void Paint(double zoom);
    // The labels Paint draws at the zoom, in its order, to be painted (CJointZPosPainter::
    // PaintLabel) more than once.
    std::vector<CJointZPosPainter::SLabel> Labels(double zoom) const;

    const std::map<tGridKey, CJoint*>& GetHighestJoints() const { return mHighestJoints; }

private:
    std::map<tGridKey, CJoint*> mHighestJoints;
    LView* mView;
};
