#pragma once

class CDrawingOptions;
class CGradeVector;
class CPoint;
class CCurveBIG;

// Renders curved track for a render strategy (CRenderStrategy); each strategy derives its own.
class CCurveRenderer
{
public:
    virtual ~CCurveRenderer() = default;
    // position: the element's position; angle: the element's angle; grade: the element's.
    virtual void Render(CCurveBIG& component, const CPoint& position, double zoom, double angle,
                        const CGradeVector& grade, const CDrawingOptions& options) = 0;
};
