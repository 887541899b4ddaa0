#pragma once

#include "Source/Elements/Rendering/CRenderStrategy.h"

#include <memory>

class CHiProfileCurveRenderer;
class CHiProfileFlextrackRenderer;
class CHiProfileOvalRenderer;
class CHiProfilePolyRenderer;
class CHiProfileStraightRenderer;
class CHiProfileTextRenderer;

// The render strategy of the height profile: its own renderer for each component type,
// owned for the strategy's life (one drawing pass).
class CHiProfileRenderStrategy : public CRenderStrategy
{
public:
    CHiProfileRenderStrategy();
    ~CHiProfileRenderStrategy() override;

private:
    std::unique_ptr<CHiProfileStraightRenderer> mStraight;
    std::unique_ptr<CHiProfileCurveRenderer> mCurve;
    std::unique_ptr<CHiProfileFlextrackRenderer> mFlextrack;
    std::unique_ptr<CHiProfilePolyRenderer> mPoly;
    std::unique_ptr<CHiProfileOvalRenderer> mOval;
    std::unique_ptr<CHiProfileTextRenderer> mText;
};
