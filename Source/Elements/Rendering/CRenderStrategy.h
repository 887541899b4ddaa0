#pragma once

#include "platform/system/MacTypes.h"

class CBasicItemGeometry;
class CCurveRenderer;
class CDrawingOptions;
class CFlextrackRenderer;
class CGradeVector;
class COvalRenderer;
class CPoint;
class CPolyRenderer;
class CStraightRenderer;
class CTextRenderer;

// A way of rendering elements (the 3D view, the height profile): one renderer per component
// type. The base holds no renderers; a subclass sets the ones it has in its constructor and
// keeps them alive while the strategy lives. Components without a renderer are passed over.
class CRenderStrategy
{
public:
    CRenderStrategy() = default;
    CRenderStrategy(const CRenderStrategy&) = delete;
    CRenderStrategy& operator=(const CRenderStrategy&) = delete;
    virtual ~CRenderStrategy() = default;

    // Hands the component to the renderer of its type; an unknown type is reported with an
    // internal-error alert and renders nothing.
    void RenderComponent(CBasicItemGeometry* component, const CPoint& position, double zoom, double angle,
                         const CGradeVector& grade, const CDrawingOptions& options);

protected:
    CStraightRenderer* mStraightRenderer = nullptr;
    CCurveRenderer* mCurveRenderer = nullptr;
    CFlextrackRenderer* mFlextrackRenderer = nullptr;
    CPolyRenderer* mPolyRenderer = nullptr;
    COvalRenderer* mOvalRenderer = nullptr;
    CTextRenderer* mTextRenderer = nullptr;
};
