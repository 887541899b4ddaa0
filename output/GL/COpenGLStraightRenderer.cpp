/*
 * Draws a straight by passing its address, with every other argument unchanged, to the generic
 * renderer's RenderTrackComponent.
 */
#include "output/GL/COpenGLStraightRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"

void COpenGLStraightRenderer::Render(CStraightBIG& component, const CPoint& position, double zoom, double angle,
                                     const CGradeVector& grade, const CDrawingOptions& options)
{
    RenderTrackComponent(&component, position, zoom, angle, grade, options);
}
