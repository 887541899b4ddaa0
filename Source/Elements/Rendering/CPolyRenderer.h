#pragma once

class CDrawingOptions;
class CGradeVector;
class CPoint;
class CPolyBIG;

// Renders polygons, lines and rectangles for a render strategy (CRenderStrategy); each strategy derives its own.
class CPolyRenderer
{
public:
    virtual ~CPolyRenderer() = default;
    // position: the element's position; angle: the element's angle; grade: the element's.
    virtual void Render(CPolyBIG& component, const CPoint& position, double zoom, double angle,
                        const CGradeVector& grade, const CDrawingOptions& options) = 0;
};
