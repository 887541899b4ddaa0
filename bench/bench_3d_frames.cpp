// The 3D view's frames on a real context (run by hand under Xvfb with Mesa's software renderer:
// xvfb-run -s "-screen 0 1280x1024x24" build/release/bench/bench_3d_frames). Layouts of 5,000
// and 20,000 elements on areas 1 : 4 (rows of sectional track, a quarter of them raised on
// grades) with their terrain, drawn at 1024 x 768 into a framebuffer object:
// - a full frame (plate, terrain and elements lists) beside the same triangles, captured through
//   the recording GL calls, drawn from one vertex buffer with glDrawArrays: at most 1.5 times;
// - the 20,000-element frame at most 4.5 times the 5,000-element one;
// - building the elements list likewise at most 4.5 times;
// - the terrain as the view builds it when it opens: generated from the elements (the
//   generator's own figures are bench_3d's), then compiled into its display list; both
//   reported, the compile also per thousand grid points.
// The plate is one quad (its frame and grid are a few dozen primitives); the terrain is a grid
// of the view's cell (the H0 gauge) over the whole layout with rolling heights, as many points
// as the generator would give: drawing it costs by its size, not its shape. The figures are
// the best of several rounds; on a busy machine run it twice.
// The same triangles are recorded a slice of primitives at a time and streamed into the vertex
// buffer: recorded whole, the 20,000-element frame's calls, their replay, its triangles and
// their floats held 2.5 GB beside the buffer (a peak of 3.1 GiB). The peak resident memory is
// reported against 1 GiB.
#define GL_GLEXT_PROTOTYPES 1
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Layouts/CDDItem.h"
#include "bench/BenchSupport.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "output/GL/CGLRecordingCalls.h"
#include "output/GL/CGLRelayingCalls.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLRenderStrategy.h"
#include "output/GL/CTerrainRenderer.h"
#include "output/GL/Forward/CGLForwardingCalls.h"
#include "tests/support/ElementBuilders.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <cmath>
#include <cstdio>
#include <limits>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kColumn = 200.0;
constexpr double kRow = 80.0;

struct SLayout
{
    double width = 0.0;
    double height = 0.0;
    // Each element in its pane, as the worksheet holds them.
    std::vector<std::unique_ptr<CDDItem>> panes;
    std::vector<CDDItem*> elements;
    std::unique_ptr<CTerrainGrid> terrain;
};

// rows x 2 rows columns of elements: straights, every fourth a turnout; the first quarter of
// the rows climbs 2 mm per element. The terrain's cell is the H0 gauge, as the view takes it.
SLayout MakeLayout(int rows)
{
    SLayout layout;
    const int columns = 2 * rows;
    layout.width = columns * kColumn;
    layout.height = rows * kRow;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto e = (c % 4 == 3) ? ElementBuilders::Turnout() : ElementBuilders::StraightElement(188.0);
            double z = 0.0;
            if (r < rows / 4) {
                z = 2.0 * c;
                e->SetGrade(CGradeVector({0, 0, 0}, {188, 0, 0}, 2.0));
            }
            e->SetPosition(CPoint(c * kColumn, r * kRow + 20.0, z));
            e->SetFillColor(RGBColor{0x8000, 0x7000, 0x6000});
            layout.panes.push_back(std::make_unique<CDDItem>(std::move(e)));
            layout.elements.push_back(layout.panes.back().get());
        }
    }
    layout.terrain = std::make_unique<CTerrainGrid>(layout.width, layout.height, 16.5);
    const CTerrainGrid& grid = *layout.terrain;
    for (int i = 0; i <= grid.GetNX(); ++i) {
        for (int j = 0; j <= grid.GetNY(); ++j) {
            layout.terrain->SetZ(i, j, 10.0 + 8.0 * std::sin(i * 0.05) * std::cos(j * 0.07));
        }
    }
    return layout;
}

void RenderElements(IGLCalls& gl, COpenGLRenderStrategy& strategy, const SLayout& layout)
{
    COpenGLRenderOptions renderOptions(layout.height);
    gl.ShadeModel(IGLCalls::Shading::Flat);
    strategy.BeginListContents();
    for (const CDDItem* pane : layout.elements) {
        CCompositeItemGeometry* e = pane->GetElement();
        CDrawingOptions options(2, e->GetFillMode());
        options.fillColor = e->GetFillColor();
        options.renderOptions = &renderOptions;
        e->Render(&strategy, e->GetPosition(), 1.0, options);
    }
    strategy.EndListContents();
}

void RenderPlate(IGLCalls& gl, const SLayout& layout)
{
    gl.ShadeModel(IGLCalls::Shading::Smooth);
    gl.Material({0.8F, 0.8F, 1.0F, 1.0F});
    gl.Begin(IGLCalls::Primitive::TriangleStrip);
    gl.Normal(0, 0, 1);
    gl.Vertex(0, 0, -2.5);
    gl.Vertex(0, layout.height, -2.5);
    gl.Vertex(layout.width, 0, -2.5);
    gl.Vertex(layout.width, layout.height, -2.5);
    gl.End();
}

void RenderTerrain(IGLCalls& gl, const SLayout& layout)
{
    CPosixRandom random(1);
    gl.ShadeModel(IGLCalls::Shading::Smooth);
    CTerrainRenderer(gl, *layout.terrain, random).Draw(40.0);
    gl.ShadeModel(IGLCalls::Shading::Flat);
}

// Forwards every call but the primitives before the first one wanted and those after the
// vertex budget is spent, so that a drawing too large to record at once can be recorded a
// slice at a time. A left-out primitive's last normal, material, colour and texture coordinate are
// still given, so the primitives kept see the same current values.
class CPrimitiveSlice : public CGLRelayingCalls
{
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    CPrimitiveSlice(IGLCalls& to, std::size_t first, std::size_t vertexBudget)
        : CGLRelayingCalls(to), mFirst(first), mBudget(vertexBudget)
    {
    }

    // The first primitive left out after the slice; kNone when the slice reached the end.
    std::size_t Next() const { return mNext; }

    void Begin(Primitive mode) override
    {
        const std::size_t ordinal = mSeen++;
        mInside = true;
        mKeep = ordinal >= mFirst && mKept < mBudget;
        if (!mKeep && ordinal >= mFirst && mNext == kNone) {
            mNext = ordinal;
        }
        if (mKeep) {
            To().Begin(mode);
        }
    }
    void End() override
    {
        mInside = false;
        if (mKeep) {
            To().End();
            return;
        }
        if (mNormal) {
            To().Normal((*mNormal)[0], (*mNormal)[1], (*mNormal)[2]);
        }
        if (mMaterial) {
            To().Material(*mMaterial);
        }
        if (mColour) {
            To().VertexColor(*mColour);
        }
        if (mTexCoord) {
            To().TexCoord((*mTexCoord)[0], (*mTexCoord)[1]);
        }
        mNormal.reset();
        mMaterial.reset();
        mColour.reset();
        mTexCoord.reset();
    }
    void Vertex(double x, double y, double z) override
    {
        if (Passing()) {
            To().Vertex(x, y, z);
            mKept += mInside ? 1 : 0;
        }
    }
    void Normal(double x, double y, double z) override
    {
        if (Passing()) {
            To().Normal(x, y, z);
        } else {
            mNormal = std::array<double, 3>{x, y, z};
        }
    }
    void TexCoord(double s, double t) override
    {
        if (Passing()) {
            To().TexCoord(s, t);
        } else {
            mTexCoord = std::array<double, 2>{s, t};
        }
    }
    void Material(const Color& rgba) override
    {
        if (Passing()) {
            To().Material(rgba);
        } else {
            mMaterial = rgba;
        }
    }
    void VertexColor(const Color& rgba) override
    {
        if (Passing()) {
            To().VertexColor(rgba);
        } else {
            mColour = rgba;
        }
    }

private:
    bool Passing() const { return !mInside || mKeep; }

    std::size_t mFirst;
    std::size_t mBudget;
    std::size_t mSeen = 0;
    std::size_t mKept = 0;
    std::size_t mNext = kNone;
    bool mInside = false;
    bool mKeep = false;
    std::optional<std::array<double, 3>> mNormal;
    std::optional<Color> mMaterial;
    std::optional<Color> mColour;
    std::optional<std::array<double, 2>> mTexCoord;
};

// Vertices recorded at once: about 230 bytes each with their calls and replay.
constexpr std::size_t kSliceVertices = 500000;

// Hands every triangle corner of a drawing to sink, three per triangle in order, recording
// the drawing a slice at a time.
template <class Draw, class Sink> void ForEachTriangleCorner(Draw draw, Sink sink)
{
    for (std::size_t first = 0; first != CPrimitiveSlice::kNone;) {
        CGLRecordingCalls recording;
        CPrimitiveSlice slice(recording, first, kSliceVertices);
        draw(static_cast<IGLCalls&>(slice));
        std::vector<CGLRecordingCalls::RecordedPrimitive> primitives = recording.Primitives();
        recording.Clear();
        std::vector<CGLRecordingCalls::RecordedPrimitive> one(1);
        for (auto& primitive : primitives) {
            one[0] = std::move(primitive);
            for (const auto& corner : CGLRecordingCalls::Triangles(one)) {
                sink(corner);
            }
        }
        first = slice.Next();
    }
}

// The plate, the terrain and the elements, each recorded on its own.
template <class Sink> void ForEachFrameCorner(const SLayout& layout, Sink sink)
{
    ForEachTriangleCorner([&](IGLCalls& gl) { RenderPlate(gl, layout); }, sink);
    ForEachTriangleCorner([&](IGLCalls& gl) { RenderTerrain(gl, layout); }, sink);
    ForEachTriangleCorner(
        [&](IGLCalls& gl) {
            COpenGLRenderStrategy strategy(gl);
            RenderElements(gl, strategy, layout);
        },
        sink);
}

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct SLists
{
    GLuint plate = 0, terrain = 0, elements = 0;
};

void SetUpView(const SLayout& layout)
{
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double extent = std::max(layout.width, layout.height);
    gluPerspective(40.0, double(kWidth) / kHeight, 5.0, 5.0 * extent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, extent, 0, 0, 0, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

template <class Draw> void Frame(const SLayout& layout, Draw draw)
{
    glClearColor(0.8F, 0.8F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glRotated(30.0, -1.0, 0.0, 0.0);
    glTranslated(-layout.width / 2.0, -layout.height / 2.0, 0.0);
    const GLfloat position[] = {GLfloat(layout.width), 0.0F, GLfloat(std::max(layout.width, layout.height) / 2), 1.0F};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    draw();
    glPopMatrix();
    glFinish();
}

struct SFigures
{
    double build = 0.0;
    double frame = 0.0;
    double arrays = 0.0;
    double terrainOnly = 0.0;
    double elementsOnly = 0.0;
    std::size_t triangles = 0;
    double terrainGenerated = 0.0;
    double terrainCompiled = 0.0;
    std::size_t terrainPoints = 0;
};

// The view's terrain: generated with the default options, then drawn into a new list as the
// view compiles it.
void MeasureViewTerrain(IGLCalls& gl, const SLayout& layout, SFigures& figures)
{
    const double cell = CTerrainGenerator::CellSizeFor(layout.elements, false);
    std::unique_ptr<CTerrainGenerator> terrain;
    figures.terrainGenerated = BenchSupport::Best(2, [&](int) {
        terrain.reset();
        terrain = std::make_unique<CTerrainGenerator>(layout.width, layout.height, layout.elements, cell, 2, 0);
    });
    BenchSupport::Require(terrain->HasGrid());
    figures.terrainPoints = terrain->GetGrid()->GetPoints().size();
    GLuint list = 0;
    figures.terrainCompiled = BenchSupport::Best(3, [&](int) {
        if (list != 0) {
            gl.DeleteList(list);
        }
        list = gl.GenList();
        gl.NewList(list);
        CPosixRandom random(1);
        gl.ShadeModel(IGLCalls::Shading::Smooth);
        CTerrainRenderer(gl, *terrain->GetGrid(), random).Draw(terrain->GetMaximumHeight());
        gl.ShadeModel(IGLCalls::Shading::Flat);
        gl.EndList();
        glFinish();
    });
    gl.DeleteList(list);
    glFinish();
    terrain.reset();
    malloc_trim(0);
}

SFigures Measure(int rows)
{
    const SLayout layout = MakeLayout(rows);
    SFigures figures;
    CGLForwardingCalls gl;
    MeasureViewTerrain(gl, layout, figures);
    COpenGLRenderStrategy strategy(gl);
    SLists lists;
    lists.plate = gl.GenList();
    gl.NewList(lists.plate);
    RenderPlate(gl, layout);
    gl.EndList();
    lists.terrain = gl.GenList();
    gl.NewList(lists.terrain);
    RenderTerrain(gl, layout);
    gl.EndList();
    figures.build = BenchSupport::Best(5, [&](int) {
        if (lists.elements != 0) {
            gl.DeleteList(lists.elements);
        }
        strategy.BeginElementsBuild();
        lists.elements = gl.GenList();
        gl.NewList(lists.elements);
        RenderElements(gl, strategy, layout);
        gl.EndList();
        strategy.EndElementsBuild();
        glFinish();
    });
    SetUpView(layout);
    figures.frame = BenchSupport::Best(8, [&](int) {
        Frame(layout, [&] {
            glCallList(lists.plate);
            glCallList(lists.terrain);
            glCallList(lists.elements);
        });
    });

    figures.terrainOnly = BenchSupport::Best(8, [&](int) { Frame(layout, [&] { glCallList(lists.terrain); }); });
    figures.elementsOnly = BenchSupport::Best(8, [&](int) { Frame(layout, [&] { glCallList(lists.elements); }); });

    // The lists are measured: what they held goes back before the buffer is made (the C
    // library keeps freed memory in its heap otherwise).
    for (GLuint list : {lists.plate, lists.terrain, lists.elements}) {
        gl.DeleteList(list);
    }
    glFinish();
    malloc_trim(0);
    // The same triangles, each vertex with its position, normal and material, from one buffer,
    // filled a slice at a time: counted first, then streamed in.
    constexpr std::size_t kFloats = 10;
    std::size_t corners = 0;
    ForEachFrameCorner(layout, [&](const CGLRecordingCalls::RecordedVertex&) { ++corners; });
    figures.triangles = corners / 3;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners * kFloats * sizeof(GLfloat)), nullptr, GL_STATIC_DRAW);
    std::vector<GLfloat> data;
    constexpr std::size_t kStaged = std::size_t(1) << 20;
    data.reserve(kStaged + kFloats);
    GLintptr offset = 0;
    auto flush = [&] {
        glBufferSubData(GL_ARRAY_BUFFER, offset, GLsizeiptr(data.size() * sizeof(GLfloat)), data.data());
        offset += GLintptr(data.size() * sizeof(GLfloat));
        data.clear();
    };
    ForEachFrameCorner(layout, [&](const CGLRecordingCalls::RecordedVertex& v) {
        for (double c : v.position) {
            data.push_back(GLfloat(c));
        }
        for (double c : v.normal) {
            data.push_back(GLfloat(c));
        }
        data.insert(data.end(), v.material.begin(), v.material.end());
        if (data.size() >= kStaged) {
            flush();
        }
    });
    flush();
    BenchSupport::Require(std::size_t(offset) == corners * kFloats * sizeof(GLfloat));
    constexpr GLsizei stride = 10 * sizeof(GLfloat);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, nullptr);
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
    glColorPointer(4, GL_FLOAT, stride, reinterpret_cast<const void*>(6 * sizeof(GLfloat)));
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    figures.arrays =
        BenchSupport::Best(5, [&](int) { Frame(layout, [&] { glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners)); }); });
    glDisable(GL_COLOR_MATERIAL);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    glFinish();
    malloc_trim(0);
    BenchSupport::Require(glGetError() == GL_NO_ERROR);
    return figures;
}

const char* Verdict(double ratio, double limit)
{
    return ratio <= limit ? "ok" : "OVER";
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_3d_frames needs an X server with GLX (run it under xvfb-run)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    BenchSupport::Require(context.create());
    BenchSupport::Require(context.makeCurrent(&surface));
    std::printf("GL: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    BenchSupport::Require(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE);

    // 50 x 100 and 100 x 200 elements: 5,000 and 20,000 on areas 1 : 4.
    const SFigures small = Measure(50);
    const SFigures large = Measure(100);
    for (const auto& [name, f] : {std::pair{"5,000", small}, std::pair{"20,000", large}}) {
        const double ratio = f.frame / f.arrays;
        std::printf("%s elements: list build %.1f ms; frame %.1f ms beside %zu triangles by glDrawArrays %.1f ms: "
                    "%.2f x (<= 1.5 %s)\n",
                    name, f.build * 1e3, f.frame * 1e3, f.triangles, f.arrays * 1e3, ratio, Verdict(ratio, 1.5));
        std::printf("    of which the terrain list alone %.1f ms, the elements list alone %.1f ms\n",
                    f.terrainOnly * 1e3, f.elementsOnly * 1e3);
        std::printf("    the view's terrain: generated %.0f ms, its list compiled %.0f ms (%.2f ms per 1,000 of "
                    "%zu points), %.0f ms in all\n",
                    f.terrainGenerated * 1e3, f.terrainCompiled * 1e3,
                    f.terrainCompiled * 1e6 / double(f.terrainPoints), f.terrainPoints,
                    (f.terrainGenerated + f.terrainCompiled) * 1e3);
    }
    const double frames = large.frame / small.frame;
    const double builds = large.build / small.build;
    std::printf("20,000 / 5,000: frame %.2f x (<= 4.5 %s), list build %.2f x (<= 4.5 %s)\n", frames,
                Verdict(frames, 4.5), builds, Verdict(builds, 4.5));
    const double peak = PeakResidentMB();
    std::printf("peak resident memory %.0f MB (<= 1024 %s)\n", peak, Verdict(peak, 1024.0));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &fbo);
    context.doneCurrent();
    return 0;
}
