#pragma once

#include "Source/Elements/Rendering/CPolyRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"

#include <array>
#include <cstddef>
#include <memory>

// A polygon as a slab z0 high: walls along its segments (and the closing one), a top when it
// is closed and filled, and a black outline on top. GLU's tessellator cuts the top into
// triangles on the processor (no context needed), which reach the GL calls as plain
// primitives. Points that the tessellator adds where edges cross come from a fixed pool;
// a top that needs more than the pool holds counts as a tessellation error and is left out.
class COpenGLPolyRenderer : public CPolyRenderer, public CGenericOpenGLRenderer
{
public:
    static constexpr std::size_t kCombinePoolSize = 2048;

    explicit COpenGLPolyRenderer(IGLCalls& gl);
    ~COpenGLPolyRenderer() override;

    void Render(CPolyBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;

    // Whether the last top drawn ran into a tessellation error, and how many points it added.
    bool HadTessellationError() const { return mError; }
    std::size_t GetCombinedCount() const { return mCombined; }

private:
    void RenderTop(const std::vector<CPoint>& points, const CPoint& position, double z);

    // The tessellator's callbacks, with this renderer as their polygon data.
    static void OnBegin(unsigned type, void* self);
    static void OnVertex(void* vertex, void* self);
    static void OnEnd(void* self);
    static void OnError(unsigned error, void* self);
    static void OnCombine(double coords[3], void* data[4], float weights[4], void** out, void* self);

    std::unique_ptr<std::array<std::array<double, 3>, kCombinePoolSize>> mPool;
    std::size_t mCombined = 0;
    bool mError = false;
    bool mOpen = false;
};
