#pragma once

#include "Source/Elements/Rendering/CPolyRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"
#include "output/GL/UPolygonPieces.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class GLUtesselator;

// A polygon as a slab z0 high: walls along its segments (and the closing one), a top when it
// is closed and filled, and a black outline on top. GLU's tessellator cuts the top into
// triangles on the processor (no context needed), which reach the GL calls as plain
// primitives. Points that the tessellator adds where edges cross come from a fixed pool;
// a top that needs more than the pool holds counts as a tessellation error and is left out.
//
// The tessellator's time grows with the points times the size of the regions its sweep splits
// off: a toothed or jagged outline of 100,000 points took minutes. A top of more than
// kPiecePoints points is therefore first cut into pieces of at most that many
// (UPolygonPieces), each tessellated alone.
class COpenGLPolyRenderer : public CPolyRenderer, public CGenericOpenGLRenderer
{
public:
    static constexpr std::size_t kCombinePoolSize = 2048;
    static constexpr std::size_t kPiecePoints = 256;

    explicit COpenGLPolyRenderer(IGLCalls& gl);
    ~COpenGLPolyRenderer() override;

    void Render(CPolyBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;

    // Whether the last top drawn ran into a tessellation error, how many points the
    // tessellator added, and in how many pieces it was tessellated.
    bool HadTessellationError() const { return mError; }
    std::size_t GetCombinedCount() const { return mCombined; }
    std::size_t GetPieceCount() const { return mPieces; }

private:
    void RenderTop(const std::vector<CPoint>& points, const CPoint& position, double z);
    void TessellatePiece(GLUtesselator* tess, const UPolygonPieces::Piece& piece, double z);

    // The tessellator's callbacks, with this renderer as their polygon data.
    static void OnBegin(unsigned type, void* self);
    static void OnVertex(void* vertex, void* self);
    static void OnEnd(void* self);
    static void OnError(unsigned error, void* self);
    static void OnCombine(double coords[3], void* data[4], float weights[4], void** out, void* self);

    std::unique_ptr<std::array<std::array<double, 3>, kCombinePoolSize>> mPool;
    std::size_t mCombined = 0;
    std::size_t mPieces = 0;
    // The coordinates of the piece being tessellated (the tessellator keeps pointers into
    // them until its polygon ends).
    std::vector<double> mCoords;
    bool mError = false;
    bool mOpen = false;
};
