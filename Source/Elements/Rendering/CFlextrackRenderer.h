#pragma once

class CDrawingOptions;
class CGradeVector;
class CPoint;
class CFlexTrackBIG;

// Renders flexible track for a render strategy (CRenderStrategy); each strategy derives its own.
class CFlextrackRenderer
{
public:
    virtual ~CFlextrackRenderer() = default;
    // position: the element's position; angle: the element's angle; grade: the element's.
    virtual void Render(CFlexTrackBIG& component, const CPoint& position, double zoom, double angle,
                        const CGradeVector& grade, const CDrawingOptions& options) = 0;
};
