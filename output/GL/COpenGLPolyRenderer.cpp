/*
 * Draws a polygon as a wall per segment, a tessellated top and a black outline. Render computes
 * the rotated points, RenderTop cuts their outline into pieces, and TessellatePiece feeds each
 * piece to one GLU tessellator. GLU answers through the static callbacks, which receive the
 * renderer as polygon data and pass the triangles on to mGL. Two flags tie this together: once
 * mError is set no more vertices are fed and no new primitive is opened, and mOpen records a Begin
 * that still needs its End.
 */
#include "output/GL/COpenGLPolyRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/UPolygonPieces.h"

#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace
{
using TessCallback = void (*)();

// Translates the primitive type that GLU passes to OnBegin; GL_TRIANGLES takes the default branch.
IGLCalls::Primitive PrimitiveOf(unsigned type)
{
    switch (type) {
    case GL_TRIANGLE_FAN:
        return IGLCalls::Primitive::TriangleFan;
    case GL_TRIANGLE_STRIP:
        return IGLCalls::Primitive::TriangleStrip;
    case GL_LINE_LOOP:
        return IGLCalls::Primitive::LineLoop;
    default:
        return IGLCalls::Primitive::Triangles;
    }
}

// Twice the signed area: positive when the outline runs anticlockwise (x right, y up).
double TwiceSignedArea(const UPolygonPieces::Contour& outline)
{
    double sum = 0.0;
    // j trails i and starts at the last point, so the closing edge is counted. The unit square
    // (0,0), (1,0), (1,1), (0,1) sums to 2, twice its area. For an empty outline j wraps round but
    // is not used, as the loop does not run.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        sum += (outline[j][0] - outline[i][0]) * (outline[j][1] + outline[i][1]);
    }
    return sum;
}
} // namespace

// The pool is allocated once and keeps its size, so the addresses that OnCombine hands to GLU stay
// valid while more points are added.
COpenGLPolyRenderer::COpenGLPolyRenderer(IGLCalls& gl)
    : CGenericOpenGLRenderer(gl), mPool(std::make_unique<std::array<std::array<double, 3>, kCombinePoolSize>>())
{
}

COpenGLPolyRenderer::~COpenGLPolyRenderer() = default;

void COpenGLPolyRenderer::Render(CPolyBIG& component, const CPoint& position, double zoom, double angle,
                                 const CGradeVector& grade, const CDrawingOptions& options)
{
    const COpenGLRenderOptions& renderOptions = RenderOptionsOf(
        options, "virtual void COpenGLPolyRenderer::Render(CPolyBIG*, CPoint&, double, double, CGradeVector&, "
                 "CDrawingOptions&)");
    SetLayoutHeight(renderOptions.GetLayoutHeight());
    std::vector<CPoint> points;
    component.CalculateRotatedPointPositions(points, zoom, angle);
    SetComponentMaterial(options);
    const double z = position.z;
    const double z0 = FlatElementHeight();
    const bool closed = component.GetPolyCloseFlag();

    // Sets no material: the walls take the colour that SetComponentMaterial set above, so they
    // have to be drawn before the outline turns it black.
    auto wall = [&](const CPoint& a, const CPoint& b) {
        mGL.Begin(IGLCalls::Primitive::TriangleStrip);
        FlippedNormal(0.0, 0.0, 1.0);
        FlippedVertex(a.x + position.x, a.y + position.y, z);
        FlippedVertex(b.x + position.x, b.y + position.y, z);
        FlippedVertex(a.x + position.x, a.y + position.y, z + z0);
        FlippedVertex(b.x + position.x, b.y + position.y, z + z0);
        mGL.End();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        wall(points[i], points[i + 1]);
    }
    if (closed && points.size() > 1) {
        wall(points.front(), points.back());
    }
    // An open outline has no inside to fill, and fewer than three points enclose no area.
    if (closed && options.fill && points.size() >= 3) {
        RenderTop(points, position, z + z0);
    }

    // A line loop joins the last point to the first by itself. The outline lies 0.25 above the
    // top, so the two do not share a plane.
    mGL.Begin(closed ? IGLCalls::Primitive::LineLoop : IGLCalls::Primitive::LineStrip);
    mGL.Material(kBlack);
    for (const CPoint& p : points) {
        FlippedVertex(p.x + position.x, p.y + position.y, z + z0 + 0.25);
    }
    mGL.End();
}

void COpenGLPolyRenderer::RenderTop(const std::vector<CPoint>& points, const CPoint& position, double z)
{
    // The counters start afresh for each top, not for each piece, so all pieces of one top share
    // the pool. A polygon drawn without a top leaves the figures of the previous one in place.
    mCombined = 0;
    mError = false;
    mOpen = false;
    mPieces = 0;
    GLUtesselator* tess = gluNewTess();
    CErr::CheckNull(tess, "void COpenGLPolyRenderer::RenderTop()", "Call to gluNewTess() failed");
    if (!tess) {
        return;
    }
    // The DATA forms of the callbacks also receive the pointer given to gluTessBeginPolygon, which
    // is how a static function finds its renderer.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&OnError));
    // GLU needs this callback wherever edges cross, and reports an error if it is absent.
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&OnCombine));
    // Only regions with a positive winding number are filled. In a figure of eight the two loops
    // run in opposite senses, so just the one that runs the way of the whole outline is filled.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);

    UPolygonPieces::Contour outline;
    outline.reserve(points.size());
    for (const CPoint& p : points) {
        outline.push_back({p.x + position.x, p.y + position.y});
    }
    // The tessellator turns a polygon so that it runs anticlockwise as a whole; every piece is
    // turned as the whole one, so that each fills what the whole would.
    gluTessNormal(tess, 0.0, 0.0, TwiceSignedArea(outline) < 0.0 ? -1.0 : 1.0);
    mGL.ShadeModel(IGLCalls::Shading::Smooth);
    UPolygonPieces::Cut(outline, kPiecePoints, [&](const UPolygonPieces::Piece& piece) {
        TessellatePiece(tess, piece, z);
        return !mError;
    });
    gluDeleteTess(tess);
    // An error can leave a Begin without its End. It must be closed before the shading changes,
    // which OpenGL does not allow between the two.
    if (mOpen) {
        mGL.End();
        mOpen = false;
    }
    mGL.ShadeModel(IGLCalls::Shading::Flat);
}

void COpenGLPolyRenderer::TessellatePiece(GLUtesselator* tess, const UPolygonPieces::Piece& piece, double z)
{
    ++mPieces;
    // The tessellator keeps pointers to the coordinates until the polygon ends.
    mCoords.resize(UPolygonPieces::PointCount(piece) * 3);
    std::size_t next = 0;
    gluTessBeginPolygon(tess, this);
    for (const UPolygonPieces::Contour& contour : piece) {
        gluTessBeginContour(tess);
        // next runs on across the contours, so each contour's coordinates follow those of the one
        // before and none are overwritten.
        for (std::size_t i = 0; i < contour.size() && !mError; ++i, ++next) {
            double* v = &mCoords[next * 3];
            v[0] = contour[i][0];
            v[1] = contour[i][1];
            v[2] = z;
            // The first v gives the position, the second is the vertex data that GLU hands back to
            // OnVertex and OnCombine.
            gluTessVertex(tess, v, v);
        }
        if (mError) {
            return;
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

void COpenGLPolyRenderer::OnBegin(unsigned type, void* self)
{
    auto* renderer = static_cast<COpenGLPolyRenderer*>(self);
    // The pool overflowed while the top was computed: the triangles would be wrong.
    if (renderer->mError) {
        return;
    }
    renderer->mGL.Begin(PrimitiveOf(type));
    renderer->FlippedNormal(0.0, 0.0, 1.0);
    renderer->mOpen = true;
}

void COpenGLPolyRenderer::OnVertex(void* vertex, void* self)
{
    auto* renderer = static_cast<COpenGLPolyRenderer*>(self);
    // Vertices are dropped when OnBegin refused the primitive, as they would otherwise reach
    // OpenGL outside Begin and End. The pointer leads to three doubles, in mCoords for an outline
    // point or in mPool for an added one.
    if (renderer->mOpen) {
        const auto* v = static_cast<const double*>(vertex);
        renderer->FlippedVertex(v[0], v[1], v[2]);
    }
}

void COpenGLPolyRenderer::OnEnd(void* self)
{
    auto* renderer = static_cast<COpenGLPolyRenderer*>(self);
    if (renderer->mOpen) {
        renderer->mGL.End();
        renderer->mOpen = false;
    }
}

void COpenGLPolyRenderer::OnError(unsigned error, void* self)
{
    // The kind of error is not kept: whichever it is, the flag stops the feeding of vertices and
    // the opening of further primitives.
    static_cast<COpenGLPolyRenderer*>(self)->mError = true;
}

void COpenGLPolyRenderer::OnCombine(double coords[3], void* data[4], float weights[4], void** out, void* self)
{
    auto* renderer = static_cast<COpenGLPolyRenderer*>(self);
    // The index is tested before use, so entries 0 to 2047 can be filled and the next request sets
    // the error.
    if (renderer->mCombined >= kCombinePoolSize) {
        // Hand back an existing vertex rather than overrun the pool; the top is given up.
        renderer->mError = true;
        *out = data[0];
        return;
    }
    // The top is flat: the height of a point it lies between, not one mixed with float weights.
    auto& entry = (*renderer->mPool)[renderer->mCombined++];
    // The height is copied from the first neighbouring vertex; GLU's own value serves only if
    // there is none.
    entry = {coords[0], coords[1], data[0] != nullptr ? static_cast<const double*>(data[0])[2] : coords[2]};
    *out = entry.data();
}
