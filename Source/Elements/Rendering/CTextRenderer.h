#pragma once

class CDrawingOptions;
class CGradeVector;
class CPoint;
class CTextBIG;

// Renders texts for a render strategy (CRenderStrategy); each strategy derives its own.
class CTextRenderer
{
public:
    virtual ~CTextRenderer() = default;
    // position: the element's position; angle: the element's angle; grade: the element's.
    virtual void Render(CTextBIG& component, const CPoint& position, double zoom, double angle,
                        const CGradeVector& grade, const CDrawingOptions& options) = 0;
};
