#pragma once

#include "Source/Elements/Rendering/CStraightRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"

// The 3D body of a straight track: trackbed and rails (CGenericOpenGLRenderer::RenderTrackComponent).
class COpenGLStraightRenderer : public CStraightRenderer, public CGenericOpenGLRenderer
{
public:
    explicit COpenGLStraightRenderer(IGLCalls& gl) : CGenericOpenGLRenderer(gl) {}

    void Render(CStraightBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;
};
