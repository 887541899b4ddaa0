/*
 * Passes a flexible track on to the shared track body drawing, which checks the options and sets
 * the layout height itself.
 */
#include "output/GL/COpenGLFlextrackRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"

void COpenGLFlextrackRenderer::Render(CFlexTrackBIG& component, const CPoint& position, double zoom, double angle,
                                      const CGradeVector& grade, const CDrawingOptions& options)
{
    RenderTrackComponent(&component, position, zoom, angle, grade, options);
}
