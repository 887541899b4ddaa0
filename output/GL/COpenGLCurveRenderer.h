#pragma once

#include "Source/Elements/Rendering/CCurveRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"

// The 3D body of a curved track: trackbed and rails (CGenericOpenGLRenderer::RenderTrackComponent).
class COpenGLCurveRenderer : public CCurveRenderer, public CGenericOpenGLRenderer
{
public:
    explicit COpenGLCurveRenderer(IGLCalls& gl) : CGenericOpenGLRenderer(gl) {}

    void Render(CCurveBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;
};
