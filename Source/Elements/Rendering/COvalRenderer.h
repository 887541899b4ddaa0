#pragma once

class CDrawingOptions;
class CGradeVector;
class CPoint;
class COvalBIG;

// Renders circles for a render strategy (CRenderStrategy); each strategy derives its own.
class COvalRenderer
{
public:
    virtual ~COvalRenderer() = default;
    // position: the element's position; angle: the element's angle; grade: the element's.
    virtual void Render(COvalBIG& component, const CPoint& position, double zoom, double angle,
                        const CGradeVector& grade, const CDrawingOptions& options) = 0;
};
