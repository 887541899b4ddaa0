#pragma once

#include "Source/Elements/Rendering/COvalRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"

// A circle as a flat disk (when filled) with a black ring around it, z0 above the plate.
// Disk and ring are emitted here as plain primitives (not GLU quadrics), so that a recording
// sees them.
class COpenGLOvalRenderer : public COvalRenderer, public CGenericOpenGLRenderer
{
public:
    static constexpr int kSlices = 32;

    explicit COpenGLOvalRenderer(IGLCalls& gl) : CGenericOpenGLRenderer(gl) {}

    void Render(COvalBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;

private:
    // A disk about the centre, level, facing up (layout coordinates).
    void Disk(const CPoint& centre, double radius);
    // The side of a truncated cone standing on base, height high, facing out.
    void Cylinder(const CPoint& base, double baseRadius, double topRadius, double height);
};
