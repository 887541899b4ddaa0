/*
 * Draws a circle as an optional filled disk and a narrow black ring just above it, both
 * approximated by kSlices straight segments. Render stores the layout height before any vertex is
 * flipped, and sets the material before each shape because Disk and Cylinder use the current one.
 * Smooth shading is switched on only for these shapes and put back to flat afterwards.
 */
#include "output/GL/COpenGLOvalRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "foundation/CPoint/CPoint.h"
#include "output/GL/COpenGLRenderOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void COpenGLOvalRenderer::Render(COvalBIG& component, const CPoint& position, double zoom, double angle,
                                 const CGradeVector& grade, const CDrawingOptions& options)
{
    const COpenGLRenderOptions& renderOptions = RenderOptionsOf(
        options, "virtual void COpenGLOvalRenderer::Render(COvalBIG*, CPoint&, double, double, CGradeVector&, "
                 "CDrawingOptions&)");
    SetLayoutHeight(renderOptions.GetLayoutHeight());
    const double radius = component.GetRadX();
    // The item offset leads to the corner of the circle's bounding square, so adding the radius
    // gives the centre: 100 - 20 + 20 = 100.
    const double cx = position.x + component.GetItemXOffset() + radius;
    const double cy = position.y + component.GetItemYOffset() + radius;
    const double z0 = FlatElementHeight();

    SetComponentMaterial(options);
    mGL.ShadeModel(IGLCalls::Shading::Smooth);
    if (options.fill) {
        Disk(CPoint(cx, cy, z0 + position.z), radius);
    }
    mGL.Material(kBlack);
    // For radius 10 the ring widens from 9.5 to 10 over a height of 1. The maximum stops a radius
    // below 0.5 from giving a negative base.
    Cylinder(CPoint(cx, cy, z0 + position.z + 0.25), std::max(0.0, radius - 0.5), radius, 1.0);
    mGL.ShadeModel(IGLCalls::Shading::Flat);
}

void COpenGLOvalRenderer::Disk(const CPoint& centre, double radius)
{
    mGL.Begin(IGLCalls::Primitive::TriangleFan);
    FlippedNormal(0.0, 0.0, 1.0);
    FlippedVertex(centre.x, centre.y, centre.z);
    for (int i = 0; i <= kSlices; ++i) {
        // The modulo makes the last step reuse angle 0, so the rim closes on exactly the same
        // coordinates, without the rounding of a full turn.
        const double a = 2.0 * std::numbers::pi * (i % kSlices) / kSlices;
        FlippedVertex(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z);
    }
    mGL.End();
}

void COpenGLOvalRenderer::Cylinder(const CPoint& base, double baseRadius, double topRadius, double height)
{
    // The side leans outwards as the radius grows: its normal tilts down by the growth.
    const double nz = height > 0.0 ? (baseRadius - topRadius) / height : 0.0;
    mGL.Begin(IGLCalls::Primitive::QuadStrip);
    for (int i = 0; i <= kSlices; ++i) {
        const double a = 2.0 * std::numbers::pi * (i % kSlices) / kSlices;
        const double c = std::cos(a);
        const double s = std::sin(a);
        FlippedNormal(c, s, nz);
        FlippedVertex(base.x + baseRadius * c, base.y + baseRadius * s, base.z);
        FlippedVertex(base.x + topRadius * c, base.y + topRadius * s, base.z + height);
    }
    mGL.End();
}
