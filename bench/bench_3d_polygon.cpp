// A polygon of 100,000 points in the 3D view beside the same polygon drawn on the canvas. Two
// outlines, each closed and filled: a gear of 50,000 teeth (the points alternate between two
// radii, the hardest kind for the tessellator's sweep, which kept minutes on it) and a
// shoreline (a ring whose radius wanders at random). For each:
//   - building the 3D view's geometry of the element (walls, tessellated top, outline) through
//     the OpenGL renderers into GL calls that only count, against drawing the element on the
//     canvas (painted and framed through the QPainter port into a 1600 x 1200 image at the zoom
//     that fits it);
//   - the same for 25,000 points: 100,000 within 5 x the 25,000 time when the work grows
//     linearly with the points;
//   - what the view does when it opens: the same build through the GL calls on a real context
//     (Mesa's software renderer) compiled into a display list, against the same canvas
//     drawing; goal: under 5 s for 100,000 points. It needs an X server with GLX (run it under
//     xvfb-run -s "-screen 0 1280x1024x24"); without one that case reports an error and the
//     others run.
#include "BenchSupport.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "output/GL/COpenGLPolyRenderer.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLRenderStrategy.h"
#include "output/GL/Forward/CGLForwardingCalls.h"
#include "platform/framework/IDrawPort.h"
#include "platform/qt/CQtDrawPort.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

using namespace BenchSupport;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr int kImageWidth = 1600;
constexpr int kImageHeight = 1200;

// GL calls that count the vertices and do nothing else.
class CCountingGLCalls : public IGLCalls
{
public:
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Translate(double, double, double) override {}
    void Scale(double, double, double) override {}
    void Begin(Primitive) override { ++primitives; }
    void End() override {}
    void Vertex(double x, double y, double z) override
    {
        ++vertices;
        sum += x + y + z;
    }
    void Normal(double, double, double) override {}
    void TexCoord(double, double) override {}
    void Material(const Color&) override {}
    void VertexColor(const Color&) override {}
    void ShadeModel(Shading) override {}
    void Enable(Capability) override {}
    void Disable(Capability) override {}
    void AlphaFuncGreater(float) override {}
    unsigned GenTexture() override { return ++names; }
    void BindTexture(unsigned) override {}
    void DeleteTexture(unsigned) override {}
    void TexImageARGB32(int, int, const std::uint32_t*) override {}
    unsigned GenList() override { return ++names; }
    void NewList(unsigned) override {}
    void EndList() override {}
    void CallList(unsigned) override {}
    void DeleteList(unsigned) override {}

    std::size_t primitives = 0;
    std::size_t vertices = 0;
    double sum = 0.0;
    unsigned names = 0;
};

enum class EOutline
{
    Gear,
    Shoreline
};

// A filled, closed polygon element of the points around (1100, 1100), about 2 m across.
std::unique_ptr<CCompositeItemGeometry> PolygonElement(EOutline outline, int points)
{
    std::vector<CPoint> corners;
    corners.reserve(std::size_t(points));
    CPosixRandom random(7);
    double wander = 0.0;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * kPi * i / points;
        double r = 0.0;
        if (outline == EOutline::Gear) {
            r = i % 2 == 0 ? 1000.0 : 1040.0;
        } else {
            // A random walk of the radius, pulled back towards 1000 mm.
            wander = 0.999 * wander + (double(random.Next() % 2001) / 1000.0 - 1.0);
            r = 1000.0 + 3.0 * wander;
        }
        corners.emplace_back(1100.0 + r * std::cos(a), 1100.0 + r * std::sin(a), 0.0);
    }
    auto poly = std::make_unique<CPolyBIG>();
    poly->SpecifyPolyGeometry(0.0, 0.0, corners, 0.0, 1, kPolySubTypePolygon);
    poly->SetPolyCloseFlag(true);
    auto element = std::make_unique<CCompositeItemGeometry>();
    std::unique_ptr<CBasicItemGeometry> component = std::move(poly);
    element->AppendBIG(component);
    element->AlignComponentsLeftTop(nullptr);
    element->SetPosition(CPoint(50.0, 50.0, 0.0));
    element->SetFillMode(true);
    element->SetFillColor(RGBColor{0x3000, 0x9000, 0x3000});
    return element;
}

struct SFigures
{
    double build = 0.0;
    double canvas = 0.0;
    std::size_t vertices = 0;
    std::size_t pieces = 0;
};

// A current OpenGL 2.1 compatibility context on an offscreen surface, when the display has one.
class CGLContext
{
public:
    CGLContext()
    {
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        mSurface.setFormat(format);
        mSurface.create();
        mContext.setFormat(format);
        mCurrent = mContext.create() && mContext.makeCurrent(&mSurface);
    }
    ~CGLContext()
    {
        if (mCurrent) {
            mContext.doneCurrent();
        }
    }
    bool IsCurrent() const { return mCurrent; }

private:
    QOffscreenSurface mSurface;
    QOpenGLContext mContext;
    bool mCurrent = false;
};

// The element's geometry compiled into a display list as the view compiles its elements list,
// and the list deleted again.
void CompileList(IGLCalls& gl, COpenGLRenderStrategy& strategy, CCompositeItemGeometry& element)
{
    COpenGLRenderOptions renderOptions(2300.0);
    strategy.BeginElementsBuild();
    const unsigned list = gl.GenList();
    gl.NewList(list);
    gl.ShadeModel(IGLCalls::Shading::Flat);
    strategy.BeginListContents();
    CDrawingOptions options(2, element.GetFillMode());
    options.fillColor = element.GetFillColor();
    options.renderOptions = &renderOptions;
    element.Render(&strategy, element.GetPosition(), 1.0, options);
    strategy.EndListContents();
    gl.EndList();
    strategy.EndElementsBuild();
    glFinish();
    Require(glGetError() == GL_NO_ERROR);
    gl.DeleteList(list);
}

double CanvasTime(CCompositeItemGeometry& element);

SFigures Measure(EOutline outline, int points)
{
    const std::unique_ptr<CCompositeItemGeometry> element = PolygonElement(outline, points);
    SFigures figures;
    CCountingGLCalls gl;
    COpenGLRenderStrategy strategy(gl);
    COpenGLRenderOptions renderOptions(2300.0);
    figures.build = Best(3, [&](int) {
        gl.vertices = 0;
        CDrawingOptions options(2, element->GetFillMode());
        options.fillColor = element->GetFillColor();
        options.renderOptions = &renderOptions;
        element->Render(&strategy, element->GetPosition(), 1.0, options);
    });
    figures.vertices = gl.vertices;
    // The pieces of the top, from a renderer of its own.
    {
        COpenGLPolyRenderer renderer(gl);
        CDrawingOptions options(2, true);
        options.renderOptions = &renderOptions;
        renderer.Render(*dynamic_cast<CPolyBIG*>(element->GetBIGAtIndex(0)), element->GetPosition(), 1.0, 0.0,
                        CGradeVector::ZeroGrade, options);
        Require(!renderer.HadTessellationError());
        figures.pieces = renderer.GetPieceCount();
    }
    benchmark::DoNotOptimize(gl.sum);

    figures.canvas = CanvasTime(*element);
    return figures;
}

// The canvas at the zoom that fits the layout (2.3 m square) into the image.
double CanvasTime(CCompositeItemGeometry& element)
{
    const double zoom = double(kImageHeight) / 2300.0;
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    return Best(3, [&](int) {
        image.fill(Qt::white);
        CQtDrawPort port(&image);
        StDrawPortSetter current(&port);
        CDrawingOptions options(2, element.GetFillMode());
        options.fillColor = element.GetFillColor();
        const CPoint origin(element.GetPosition().x * zoom, element.GetPosition().y * zoom, 0.0);
        element.PaintComponents(origin, zoom, options);
        port.PenNormal();
        element.FrameComponents(origin, zoom, options, false);
    });
}

void PolygonIn3D(benchmark::State& state, EOutline outline)
{
    std::map<std::string, double> counters;
    for (auto _ : state) {
        const SFigures large = Measure(outline, 100000);
        const SFigures small = Measure(outline, 25000);
        state.SetIterationTime(large.build);
        counters["build_100k_ms"] = large.build * 1e3;
        counters["canvas_100k_ms"] = large.canvas * 1e3;
        counters["ratio_build_to_canvas"] = large.build / large.canvas;
        counters["ratio_100k_to_25k"] = large.build / small.build;
        counters["top_pieces"] = double(large.pieces);
        counters["vertices_k"] = double(large.vertices) / 1000.0;
    }
    for (const auto& [name, value] : counters) {
        state.counters[name] = value;
    }
}

// The display list of the 100,000-point polygon as the view compiles it when it opens.
void PolygonListIn3D(benchmark::State& state, EOutline outline)
{
    CGLContext context;
    if (!context.IsCurrent()) {
        state.SkipWithError("no OpenGL context: run under xvfb-run with GLX");
        return;
    }
    const std::unique_ptr<CCompositeItemGeometry> element = PolygonElement(outline, 100000);
    CGLForwardingCalls gl;
    COpenGLRenderStrategy strategy(gl);
    std::map<std::string, double> counters;
    for (auto _ : state) {
        const double list = Best(3, [&](int) { CompileList(gl, strategy, *element); });
        const double canvas = CanvasTime(*element);
        state.SetIterationTime(list);
        counters["list_100k_ms"] = list * 1e3;
        counters["canvas_100k_ms"] = canvas * 1e3;
        counters["ratio_list_to_canvas"] = list / canvas;
        counters["goal_under_5000_ms"] = list < 5.0 ? 1.0 : 0.0;
    }
    for (const auto& [name, value] : counters) {
        state.counters[name] = value;
    }
}
} // namespace

BENCHMARK_CAPTURE(PolygonIn3D, Gear, EOutline::Gear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PolygonIn3D, Shoreline, EOutline::Shoreline)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(PolygonListIn3D, Gear, EOutline::Gear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PolygonListIn3D, Shoreline, EOutline::Shoreline)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    // OpenGL needs the xcb platform; without a display the canvas cases run offscreen.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
