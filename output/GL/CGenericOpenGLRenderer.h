#pragma once

#include "foundation/CPoint/CPoint.h"
#include "output/GL/IGLCalls.h"

#include <array>
#include <vector>

class CBasicItemGeometry;
class CDrawingOptions;
class CGradeVector;
class COpenGLRenderOptions;

// The drawing that the OpenGL renderers share: the track body (a trackbed prism with its
// rails), materials, and the flip from worksheet y (downwards) to OpenGL's (upwards) with the
// layout height of the render options: a layout point (x, y, z) is drawn at (x, H - y, z).
// Vertices are layout millimetres plus the element's position; z is the height from the
// element's grade.
//
// The flip is applied to each vertex and normal rather than through the model-view matrix: a
// matrix change in a display list ends the run of vertices the driver draws at once, and
// every component would make three. Materials are set inside Begin and End for the same
// reason.
class CGenericOpenGLRenderer
{
public:
    using Line = std::vector<CPoint>;

    explicit CGenericOpenGLRenderer(IGLCalls& gl) : mGL(gl) {}
    CGenericOpenGLRenderer(const CGenericOpenGLRenderer&) = delete;
    CGenericOpenGLRenderer& operator=(const CGenericOpenGLRenderer&) = delete;
    virtual ~CGenericOpenGLRenderer() = default;

    // The whole body of a straight, curve or flex track: top, flanks, end faces and rails.
    virtual void RenderTrackComponent(CBasicItemGeometry* component, const CPoint& position, double zoom, double angle,
                                      const CGradeVector& grade, const CDrawingOptions& options);
    // One strip along both top edges, h above them.
    virtual void RenderTrackbedTop(const Line& a, const Line& b, const CPoint& position, double h,
                                   const IGLCalls::Color& colour);
    // The flanks from the top edges (h up) down to the foot lines.
    virtual void RenderTrackbedSlopes(const Line& mMinus, const Line& mPlus, const Line& wMinus, const Line& wPlus,
                                      const CPoint& position, double h, const IGLCalls::Color& colour);
    // The trapezoid cross-sections at the allowed joints, outlined in black.
    virtual void RenderTrackbedEnds(CBasicItemGeometry* component, const CPoint& position, double angle,
                                    const CGradeVector& grade, const IGLCalls::Color& colour);
    // Both rails, and the middle rail of a three-rail track.
    virtual void RenderRails(CBasicItemGeometry* component, const Line& left, const Line& right, const CPoint& position,
                             double zoom, double angle, const CGradeVector& grade);
    // One rail of square section along the line, standing on the trackbed top.
    virtual void RenderRail(CBasicItemGeometry* component, const Line& line, const CPoint& position);
    // The options' first colour as the material.
    virtual void SetComponentMaterial(const CDrawingOptions& options);
    // The top corners of an end face on the track mark a-b, at the heights interpolated
    // between a and b.
    virtual void CalcTrackbedEndTopPoints(CBasicItemGeometry* component, const CPoint& a, const CPoint& b, CPoint& t,
                                          CPoint& u);

    // Trackbed height: a fifth of the gauge, at least 2.5 mm.
    static double TrackbedHeight(double gauge);
    // Width of the trackbed top: halfway between gauge and trackbed width.
    static double TrackbedTopWidth(double gauge, double trackbedWidth);
    // Half the rail width, at least 0.5 mm; the rail is twice this high.
    static double RailHalfWidth(double railWidth);
    // Height of polygons and circles above the plate: a twentieth of the smallest gauge.
    static double FlatElementHeight();
    static IGLCalls::Color ColorOf(const CDrawingOptions& options);

    static constexpr IGLCalls::Color kBlack{0.0F, 0.0F, 0.0F, 1.0F};
    static constexpr IGLCalls::Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr IGLCalls::Color kRailTop{0.50754F, 0.50754F, 0.50754F, 1.0F};
    static constexpr IGLCalls::Color kRailSide{0.304524F, 0.304524F, 0.304524F, 1.0F};

protected:
    // The render options of the drawing options; a missing one is fatal, reported in function.
    static const COpenGLRenderOptions& RenderOptionsOf(const CDrawingOptions& options, const char* function);
    // Flips layout coordinates (y downwards) into OpenGL's (y upwards) with this height until
    // the next call.
    void SetLayoutHeight(double layoutHeight) { mLayoutHeight = layoutHeight; }
    // A vertex or normal given in layout coordinates.
    void FlippedVertex(double x, double y, double z) { mGL.Vertex(x, mLayoutHeight - y, z); }
    void FlippedNormal(double x, double y, double z) { mGL.Normal(x, -y, z); }
    // The point plus the position, raised by dz.
    void Vertex(const CPoint& p, const CPoint& position, double dz = 0.0);

    IGLCalls& mGL;

private:
    double mLayoutHeight = 0.0;
    // RenderTrackComponent's six outlines (rails, feet and top edges, each side) and
    // RenderRails' middle rail, kept between components.
    std::array<Line, 6> mOutlines;
    Line mMiddleRail;
};
