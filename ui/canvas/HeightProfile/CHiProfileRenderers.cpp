/*
 * Sends straights, curves and flextrack through one shared routine, RenderTrackComponent, so the
 * three kinds of track cannot drift apart in how the profile shows them. Position, zoom, angle,
 * grade and options pass through unchanged; a change to the side view belongs in that routine, not
 * in these overrides.
 */
#include "ui/canvas/HeightProfile/CHiProfileRenderers.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"

void CHiProfileStraightRenderer::Render(CStraightBIG& component, const CPoint& position, double zoom, double angle,
                                        const CGradeVector& grade, const CDrawingOptions& options)
{
    RenderTrackComponent(component, position, zoom, angle, grade, options);
}

void CHiProfileCurveRenderer::Render(CCurveBIG& component, const CPoint& position, double zoom, double angle,
                                     const CGradeVector& grade, const CDrawingOptions& options)
{
    RenderTrackComponent(component, position, zoom, angle, grade, options);
}

void CHiProfileFlextrackRenderer::Render(CFlexTrackBIG& component, const CPoint& position, double zoom, double angle,
                                         const CGradeVector& grade, const CDrawingOptions& options)
{
    RenderTrackComponent(component, position, zoom, angle, grade, options);
}
