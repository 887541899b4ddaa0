#pragma once

class CDrawingOptions;
class CGradeVector;
class CPoint;
class CStraightBIG;

// Renders straight track for a render strategy (CRenderStrategy); each strategy derives its own.
class CStraightRenderer
{
public:
    virtual ~CStraightRenderer() = default;
    // position: the element's position; angle: the element's angle; grade: the element's.
    virtual void Render(CStraightBIG& component, const CPoint& position, double zoom, double angle,
                        const CGradeVector& grade, const CDrawingOptions& options) = 0;
};
