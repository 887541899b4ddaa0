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
    EnterFlip(renderOptions.GetLayoutHeight());
    const double radius = component.GetRadX();
    const double cx = position.x + component.GetItemXOffset() + radius;
    const double cy = position.y + component.GetItemYOffset() + radius;
    const double z0 = FlatElementHeight();

    SetComponentMaterial(options);
    mGL.ShadeModel(IGLCalls::Shading::Smooth);
    if (options.fill) {
        mGL.PushMatrix();
        mGL.Translate(cx, cy, z0 + position.z);
        Disk(radius);
        mGL.PopMatrix();
    }
    mGL.PushMatrix();
    mGL.Translate(cx, cy, z0 + position.z + 0.25);
    mGL.Material(kBlack);
    Cylinder(std::max(0.0, radius - 0.5), radius, 1.0);
    mGL.PopMatrix();
    mGL.ShadeModel(IGLCalls::Shading::Flat);
    LeaveFlip();
}

void COpenGLOvalRenderer::Disk(double radius)
{
    mGL.Begin(IGLCalls::Primitive::TriangleFan);
    mGL.Normal(0.0, 0.0, 1.0);
    mGL.Vertex(0.0, 0.0, 0.0);
    for (int i = 0; i <= kSlices; ++i) {
        const double a = 2.0 * std::numbers::pi * (i % kSlices) / kSlices;
        mGL.Vertex(radius * std::cos(a), radius * std::sin(a), 0.0);
    }
    mGL.End();
}

void COpenGLOvalRenderer::Cylinder(double baseRadius, double topRadius, double height)
{
    // The side leans outwards as the radius grows: its normal tilts down by the growth.
    const double nz = height > 0.0 ? (baseRadius - topRadius) / height : 0.0;
    mGL.Begin(IGLCalls::Primitive::QuadStrip);
    for (int i = 0; i <= kSlices; ++i) {
        const double a = 2.0 * std::numbers::pi * (i % kSlices) / kSlices;
        const double c = std::cos(a);
        const double s = std::sin(a);
        mGL.Normal(c, s, nz);
        mGL.Vertex(baseRadius * c, baseRadius * s, 0.0);
        mGL.Vertex(topRadius * c, topRadius * s, height);
    }
    mGL.End();
}
