/*
 * Passes a curve on to the shared track body drawing, which checks the options and sets the layout
 * height itself.
 */
#include "output/GL/COpenGLCurveRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"

void COpenGLCurveRenderer::Render(CCurveBIG& component, const CPoint& position, double zoom, double angle,
                                  const CGradeVector& grade, const CDrawingOptions& options)
{
    RenderTrackComponent(&component, position, zoom, angle, grade, options);
}
