/*
 * Draws a piece of track as a trackbed prism with rails, and supplies the vertex, normal and
 * colour helpers that the curve, flex track, oval and polygon renderers inherit.
 * RenderTrackComponent is the entry: it fixes the layout height for the y flip, asks the component
 * for six outlines at sideways offsets, then passes them to the steps for top, slopes, ends and
 * rails. The layout height has to be set before the first vertex, since each flip uses the value
 * last stored. Outline points carry the height from the grade; the steps add the trackbed and rail
 * heights to it.
 */
#include "output/GL/CGenericOpenGLRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "output/GL/COpenGLRenderOptions.h"

#include <algorithm>

namespace
{
// Scales red, green and blue to three quarters, so 0.8 becomes 0.6, and keeps alpha.
IGLCalls::Color Darker(const IGLCalls::Color& colour)
{
    return {colour[0] * 0.75F, colour[1] * 0.75F, colour[2] * 0.75F, colour[3]};
}

CPoint Raised(const CPoint& p, double dz)
{
    return CPoint(p.x, p.y, p.z + dz);
}
} // namespace

// The minimum takes over below a gauge of 12.5: gauge 16 gives 3.2, gauge 9 would give 1.8 and is
// lifted to 2.5.
double CGenericOpenGLRenderer::TrackbedHeight(double gauge)
{
    return std::max(0.2 * gauge, 2.5);
}

// For gauge 16 and trackbed width 28 the top is 16 + 12 / 2 = 22 wide, which leaves a slope 3 wide
// on each side.
double CGenericOpenGLRenderer::TrackbedTopWidth(double gauge, double trackbedWidth)
{
    return gauge + (trackbedWidth - gauge) / 2.0;
}

double CGenericOpenGLRenderer::RailHalfWidth(double railWidth)
{
    return std::max(0.5, railWidth);
}

// The oval and polygon renderers both take their height from here, so flat elements on the same
// level end at the same z.
double CGenericOpenGLRenderer::FlatElementHeight()
{
    return 0.05 * URailConstants::GetModelScaleTW(kModelScaleZ);
}

// Colour channels are 16 bits wide, so 65535 maps to 1.0 and 0 to 0.0. Alpha is fixed at 1: the
// drawing options' fill is drawn opaque.
IGLCalls::Color CGenericOpenGLRenderer::ColorOf(const CDrawingOptions& options)
{
    const RGBColor& c = options.fillColor;
    return {float(c.red) / 65535.0F, float(c.green) / 65535.0F, float(c.blue) / 65535.0F, 1.0F};
}

const COpenGLRenderOptions& CGenericOpenGLRenderer::RenderOptionsOf(const CDrawingOptions& options,
                                                                    const char* function)
{
    // The cast gives null both for absent options and for options of another type, so one check
    // reports either case under the caller's name.
    const auto* ours = dynamic_cast<const COpenGLRenderOptions*>(options.renderOptions);
    CErr::CheckNull(ours, function, "Configuration error - no render options for OpenGL render strategy");
    return *ours;
}

// The position is added before the flip. With layout height 1000, p.y = 30 and position.y = 200
// the vertex lands at y = 1000 - 230 = 770.
void CGenericOpenGLRenderer::Vertex(const CPoint& p, const CPoint& position, double dz)
{
    FlippedVertex(p.x + position.x, p.y + position.y, p.z + position.z + dz);
}

// For callers that set one colour ahead of several primitives, as the oval and polygon renderers
// do; the trackbed steps get their colour as an argument and set it after Begin.
void CGenericOpenGLRenderer::SetComponentMaterial(const CDrawingOptions& options)
{
    mGL.Material(ColorOf(options));
}

void CGenericOpenGLRenderer::RenderTrackComponent(CBasicItemGeometry* component, const CPoint& position, double zoom,
                                                  double angle, const CGradeVector& grade,
                                                  const CDrawingOptions& options)
{
    const COpenGLRenderOptions& renderOptions =
        RenderOptionsOf(options, "virtual void CGenericOpenGLRenderer::RenderTrackComponent(CBasicItemGeometry*, "
                                 "CPoint&, double, double, CGradeVector&, CDrawingOptions&)");
    if (!component) {
        return;
    }
    SetLayoutHeight(renderOptions.GetLayoutHeight());
    const double gauge = component->GetGauge();
    const double width = component->GetTrackbedWidth();
    const double h = TrackbedHeight(gauge);
    const double top = TrackbedTopWidth(gauge, width);

    // The outlines are appended to, so each starts empty; its capacity stays from the last
    // component, and a large layout is built without a heap allocation per element.
    for (Line& line : mOutlines) {
        line.clear();
    }
    // The names are references into mOutlines, not copies. With gauge 16 and width 28 the rails
    // lie at -8 and 8, the feet at -14 and 14 and the top edges at -11 and 11.
    auto& [railMinus, railPlus, footMinus, footPlus, topMinus, topPlus] = mOutlines;
    component->DefineTrackItemOutlineAndHeight(zoom, angle, -gauge / 2.0, grade, railMinus);
    component->DefineTrackItemOutlineAndHeight(zoom, angle, gauge / 2.0, grade, railPlus);
    component->DefineTrackItemOutlineAndHeight(zoom, angle, -width / 2.0, grade, footMinus);
    component->DefineTrackItemOutlineAndHeight(zoom, angle, width / 2.0, grade, footPlus);
    component->DefineTrackItemOutlineAndHeight(zoom, angle, -top / 2.0, grade, topMinus);
    component->DefineTrackItemOutlineAndHeight(zoom, angle, top / 2.0, grade, topPlus);

    // A component that yields no outline for one of its rails is not drawn at all, trackbed
    // included.
    if (!railMinus.empty() && !railPlus.empty()) {
        const IGLCalls::Color full = ColorOf(options);
        // Slopes and ends get the same upward normal as the top, so lighting cannot set them
        // apart; the darker colour does.
        const IGLCalls::Color dark = Darker(full);
        RenderTrackbedTop(topMinus, topPlus, position, h, full);
        RenderTrackbedSlopes(topMinus, topPlus, footMinus, footPlus, position, h, dark);
        RenderTrackbedEnds(component, position, angle, grade, dark);
        RenderRails(component, railMinus, railPlus, position, zoom, angle, grade);
    }
}

void CGenericOpenGLRenderer::RenderTrackbedTop(const Line& a, const Line& b, const CPoint& position, double h,
                                               const IGLCalls::Color& colour)
{
    // The loop below emits a pair before it tests for the end, so both edges need at least one
    // point.
    if (a.empty() || b.empty()) {
        return;
    }
    mGL.Begin(IGLCalls::Primitive::TriangleStrip);
    mGL.Material(colour);
    // Both edges walked in step; the shorter one repeats its last point.
    std::size_t i = 0;
    std::size_t j = 0;
    // With three points in a and two in b the pairs are a0 b0, a1 b1, a2 b1: the strip still
    // reaches the end of the longer edge, and the last step narrows to a single triangle.
    for (;;) {
        // The top faces up. (A point raised by 1000 mm, given as the normal before, leant
        // the shading with the distance from the origin.)
        FlippedNormal(0.0, 0.0, 1.0);
        Vertex(a[i], position, h);
        Vertex(b[j], position, h);
        const bool lastA = i + 1 >= a.size();
        const bool lastB = j + 1 >= b.size();
        if (lastA && lastB) {
            break;
        }
        if (!lastA) {
            ++i;
        }
        if (!lastB) {
            ++j;
        }
    }
    mGL.End();
}

void CGenericOpenGLRenderer::RenderTrackbedSlopes(const Line& mMinus, const Line& mPlus, const Line& wMinus,
                                                  const Line& wPlus, const CPoint& position, double h,
                                                  const IGLCalls::Color& colour)
{
    auto side = [&](const Line& m, const Line& w) {
        // Top and foot points are paired by index, so both lines must be divided at the same
        // places along the track. Points beyond the shorter line are ignored.
        const std::size_t n = std::min(m.size(), w.size());
        // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty line.
        // Fewer than two pairs draw nothing.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            mGL.Begin(IGLCalls::Primitive::TriangleStrip);
            mGL.Material(colour);
            FlippedNormal(0.0, 0.0, 1.0);
            Vertex(w[i], position);
            Vertex(w[i + 1], position);
            Vertex(m[i], position, h);
            Vertex(m[i + 1], position, h);
            mGL.End();
        }
    };
    side(mPlus, wPlus);
    side(mMinus, wMinus);
}

// Works with fractions of the mark rather than lengths. For gauge 16 and width 28 the top is 22
// wide, so s = 3/28 and e = 25/28, and on a mark from x = 0 to 28 the corners fall at 3 and 25.
// The trackbed height is not included; RenderTrackbedEnds adds it when it emits t and u.
void CGenericOpenGLRenderer::CalcTrackbedEndTopPoints(CBasicItemGeometry* component, const CPoint& a, const CPoint& b,
                                                      CPoint& t, CPoint& u)
{
    const double width = component->GetTrackbedWidth();
    const double top = TrackbedTopWidth(component->GetGauge(), width);
    // A component without trackbed width has no slope: the corners are the mark's ends.
    const double s = width > 0.0 ? (width - top) / 2.0 / width : 0.0;
    const double e = width > 0.0 ? (top + (width - top) / 2.0) / width : 1.0;
    t = CPoint(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
    u = CPoint(a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e);
}

void CGenericOpenGLRenderer::RenderTrackbedEnds(CBasicItemGeometry* component, const CPoint& position, double angle,
                                                const CGradeVector& grade, const IGLCalls::Color& colour)
{
    const double h = TrackbedHeight(component->GetGauge());
    CPoint a0, b0, a1, b1;
    // Each mark is a line across one end of the track: a0 to b0 at joint 0, a1 to b1 at joint 1.
    component->CalcTrackMarks(1.0, angle, grade, a0, b0, a1, b1);
    struct Face
    {
        bool allowed;
        CPoint first, t, u, last;
    };
    Face faces[2];
    faces[0].allowed = component->IsJointAllowed(0);
    faces[0].first = a0;
    faces[0].last = b0;
    CalcTrackbedEndTopPoints(component, a0, b0, faces[0].t, faces[0].u);
    faces[1].allowed = component->IsJointAllowed(1);
    // The second mark is taken backwards, from b1 to a1, which winds its face the other way round
    // than a1 to b1 would.
    faces[1].first = b1;
    faces[1].last = a1;
    CalcTrackbedEndTopPoints(component, b1, a1, faces[1].t, faces[1].u);

    for (const Face& face : faces) {
        if (!face.allowed) {
            continue;
        }
        // The fan starts at one foot corner and runs over both top corners to the other foot, so
        // two triangles fill the trapezoid.
        mGL.Begin(IGLCalls::Primitive::TriangleFan);
        mGL.Material(colour);
        FlippedNormal(0.0, 0.0, 1.0);
        Vertex(face.first, position);
        Vertex(face.t, position, h);
        Vertex(face.u, position, h);
        Vertex(face.last, position);
        mGL.End();
    }
    // The outlines go over the same four corners in a pass of their own, once both faces are
    // filled. A joint that is not allowed gets neither face nor outline.
    for (const Face& face : faces) {
        if (!face.allowed) {
            continue;
        }
        mGL.Begin(IGLCalls::Primitive::LineLoop);
        mGL.Material(kBlack);
        Vertex(face.first, position);
        Vertex(face.t, position, h);
        Vertex(face.u, position, h);
        Vertex(face.last, position);
        mGL.End();
    }
}

void CGenericOpenGLRenderer::RenderRails(CBasicItemGeometry* component, const Line& left, const Line& right,
                                         const CPoint& position, double zoom, double angle, const CGradeVector& grade)
{
    RenderRail(component, left, position);
    RenderRail(component, right, position);
    if (component->GetMidRailFlag() == 2) {
        // The outline is appended to, so the previous component's middle rail must go first.
        // Offset 0.0 puts this rail on the centre line.
        mMiddleRail.clear();
        component->DefineTrackItemOutlineAndHeight(1.0, angle, 0.0, grade, mMiddleRail);
        RenderRail(component, mMiddleRail, position);
    }
}

// Sweeps a square section along the line, one quad strip per segment with two sides and a top; the
// underside is not drawn. No normal is set here, so the strips use the current one, left by the
// trackbed drawn before.
void CGenericOpenGLRenderer::RenderRail(CBasicItemGeometry* component, const Line& line, const CPoint& position)
{
    // The first direction is taken from line[0] to line[1], so a single point cannot form a rail.
    if (line.size() < 2) {
        return;
    }
    const double r = RailHalfWidth(component->GetRailWidth());
    const double railHeight = 2.0 * r;
    const double h = TrackbedHeight(component->GetGauge());

    // The two corners of the rail's foot across the direction d at p.
    auto corners = [r](const CPoint& p, double d, CPoint& q1, CPoint& q2) {
        // Both corners start at distance r from p along x and are turned about p to opposite sides
        // of the direction, so the foot is 2r wide.
        q1 = CPoint(p.x + r, p.y, p.z);
        q1.Rotate(p, d - 90.0);
        q2 = CPoint(p.x + r, p.y, p.z);
        q2.Rotate(p, d + 90.0);
    };
    CPoint p = Raised(line[0], h);
    double d = p.CalcAngle(Raised(line[1], h));
    CPoint q1, q2;
    corners(p, d, q1, q2);
    for (std::size_t i = 1; i < line.size(); ++i) {
        // The end corners of one segment become the start corners of the next, so the rail has no
        // gap at a bend. Each point after the first uses the direction of the segment that arrives
        // at it.
        const CPoint previousP = p;
        const CPoint previousQ1 = q1;
        const CPoint previousQ2 = q2;
        p = Raised(line[i], h);
        d = previousP.CalcAngle(p);
        corners(p, d, q1, q2);
        // Four vertex pairs make three quads: the q2 side, the top, the q1 side. Under flat
        // shading a quad in a strip takes the colour of its last vertex, so the material set
        // before a pair colours the quad which that pair completes. Reordering the pairs or the
        // materials would move the colours to other faces.
        mGL.Begin(IGLCalls::Primitive::QuadStrip);
        mGL.Material(kRailSide);
        Vertex(previousQ2, position);
        Vertex(q2, position);
        Vertex(previousQ2, position, railHeight);
        Vertex(q2, position, railHeight);
        mGL.Material(kRailTop);
        Vertex(previousQ1, position, railHeight);
        Vertex(q1, position, railHeight);
        mGL.Material(kRailSide);
        Vertex(previousQ1, position);
        Vertex(q1, position);
        mGL.End();
    }
}
