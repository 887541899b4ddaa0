#pragma once

#include "Source/Elements/Rendering/CFlextrackRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"

// The 3D body of a flexible track: trackbed and rails (CGenericOpenGLRenderer::RenderTrackComponent).
class COpenGLFlextrackRenderer : public CFlextrackRenderer, public CGenericOpenGLRenderer
{
public:
    explicit COpenGLFlextrackRenderer(IGLCalls& gl) : CGenericOpenGLRenderer(gl) {}

    void Render(CFlexTrackBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;
};
