/*
 * Builds the six renderers that draw a layout from the side and hands them to the base strategy,
 * whose bare renderer pointers are set to objects owned here.
 */
#include "ui/canvas/HeightProfile/CHiProfileRenderStrategy.h"

#include "ui/canvas/HeightProfile/CHiProfileRenderers.h"

CHiProfileRenderStrategy::CHiProfileRenderStrategy()
    : mStraight(std::make_unique<CHiProfileStraightRenderer>()), mCurve(std::make_unique<CHiProfileCurveRenderer>()),
      mFlextrack(std::make_unique<CHiProfileFlextrackRenderer>()), mPoly(std::make_unique<CHiProfilePolyRenderer>()),
      mOval(std::make_unique<CHiProfileOvalRenderer>()), mText(std::make_unique<CHiProfileTextRenderer>())
{
    mStraightRenderer = mStraight.get();
    mCurveRenderer = mCurve.get();
    mFlextrackRenderer = mFlextrack.get();
    mPolyRenderer = mPoly.get();
    mOvalRenderer = mOval.get();
    mTextRenderer = mText.get();
}

// Defined here, where the renderer types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete.
CHiProfileRenderStrategy::~CHiProfileRenderStrategy() = default;
