/*
 * Scales a polygon by the magnitude of a factor, so -2 acts as 2; a factor of 0 is stored but
 * leaves polygon and option alone.
 */
#include "editor/model/CPolyToolScale.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"

#include <cmath>

CPolyToolScale& CPolyToolScale::Instance()
{
    static CPolyToolScale instance;
    return instance;
}

bool CPolyToolScale::Apply(CPolyBIG& polygon, double factor, bool movePosition)
{
    if (!std::isfinite(factor)) {
        return false;
    }
    mFactor = std::fabs(factor);
    if (mFactor > 0.0) {
        mMovePosition = movePosition;
        polygon.Scale(mFactor, mMovePosition);
    }
    return true;
}
