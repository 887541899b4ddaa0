// The terrain and the elements on a real context (Mesa's software renderer): their colours,
// given per point as the current colour that the material follows, light every pixel exactly as
// the same colours given as materials, and stay in their own lists.
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLRenderStrategy.h"
#include "output/GL/CTerrainRenderer.h"
#include "output/GL/Forward/CGLForwardingCalls.h"
#include "support/ElementBuilders.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Passes every call on, but a colour as the material it stands for, without colour material:
// the calls the terrain made when each point set its material, and the elements' materials as
// the renderers set them.
class CColoursAsMaterials : public CGLForwardingCalls
{
public:
    void VertexColor(const Color& rgba) override { Material(rgba); }
    void Enable(Capability cap) override
    {
        if (cap != Capability::ColorMaterial) {
            CGLForwardingCalls::Enable(cap);
        }
    }
    void Disable(Capability cap) override
    {
        if (cap != Capability::ColorMaterial) {
            CGLForwardingCalls::Disable(cap);
        }
    }
};

// A terrain of 600 x 400 mm in 10 mm cells, rolling between 0 and 40 mm, and the highest point
// of 40 mm.
CTerrainGrid RollingGrid()
{
    CTerrainGrid grid(600.0, 400.0, 10.0);
    for (int i = 0; i <= grid.GetNX(); ++i) {
        for (int j = 0; j <= grid.GetNY(); ++j) {
            grid.SetZ(i, j, 20.0 + 20.0 * std::sin(i * 0.15) * std::cos(j * 0.2));
        }
    }
    return grid;
}

// The terrain seen from above and in front, lit as the 3D view lights it, with a straight and a
// filled red circle drawn after it through the renderers in a list of their own, as the view
// compiles its elements list.
void Draw(IGLCalls& gl, const CTerrainGrid& grid)
{
    glClearColor(0.8F, 0.8F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // As a fresh context has them: what a drawing before left must not decide this one.
    glDisable(GL_COLOR_MATERIAL);
    glColor4f(1.0F, 1.0F, 1.0F, 1.0F);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, double(kWidth) / kHeight, 5.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(300.0, -350.0, 600.0, 300.0, 200.0, 0.0, 0.0, 0.0, 1.0);
    const GLfloat ambient[] = {0.25F, 0.25F, 0.25F, 1.0F};
    const GLfloat diffuse[] = {0.75F, 0.75F, 0.75F, 1.0F};
    const GLfloat position[] = {600.0F, 0.0F, 300.0F, 1.0F};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, position);

    // Two lists, as the view keeps them: the terrain's state must not reach the elements'.
    const unsigned terrain = gl.GenList();
    gl.NewList(terrain);
    CPosixRandom random(1);
    gl.ShadeModel(IGLCalls::Shading::Smooth);
    CTerrainRenderer(gl, grid, random).Draw(40.0);
    gl.ShadeModel(IGLCalls::Shading::Flat);
    gl.EndList();

    const unsigned elements = gl.GenList();
    gl.NewList(elements);
    {
        COpenGLRenderStrategy strategy(gl);
        COpenGLRenderOptions renderOptions(grid.GetHeight());
        const auto straight = ElementBuilders::StraightElement(300.0);
        const auto circle = ElementBuilders::Circle(60.0);
        circle->SetFillMode(true);
        strategy.BeginListContents();
        for (const auto& [element, colour, at] :
             {std::tuple{straight.get(), RGBColor{0x8000, 0x7000, 0x6000}, CPoint(100.0, 120.0, 45.0)},
              std::tuple{circle.get(), RGBColor{0xFFFF, 0, 0}, CPoint(380.0, 200.0, 45.0)}}) {
            CDrawingOptions options(2, element->GetFillMode());
            options.fillColor = colour;
            options.renderOptions = &renderOptions;
            element->Render(&strategy, at, 1.0, options);
        }
        strategy.EndListContents();
    }
    gl.EndList();

    gl.CallList(terrain);
    gl.CallList(elements);
    glFinish();
    gl.DeleteList(terrain);
    gl.DeleteList(elements);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
} // namespace

TEST(TerrainRendererPixels, ColoursLightAsMaterialsDidAndStayInTheirLists)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create()) << "no OpenGL context";
    ASSERT_TRUE(context.makeCurrent(&surface));
    QOpenGLFramebufferObject target(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(target.bind());

    const CTerrainGrid grid = RollingGrid();
    CGLForwardingCalls asDrawn;
    Draw(asDrawn, grid);
    const QImage colours = target.toImage().convertToFormat(QImage::Format_RGB32);
    CColoursAsMaterials asMaterials;
    Draw(asMaterials, grid);
    const QImage materials = target.toImage().convertToFormat(QImage::Format_RGB32);
    colours.save("TerrainRendererPixels.png");

    ASSERT_EQ(colours.size(), materials.size());
    int differing = 0;
    int green = 0;
    int red = 0;
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x) {
            const QRgb a = colours.pixel(x, y);
            differing += a != materials.pixel(x, y) ? 1 : 0;
            green += qGreen(a) > qRed(a) + 20 && qGreen(a) > qBlue(a) + 20 ? 1 : 0;
            red += qRed(a) > 2 * qGreen(a) + 20 && qRed(a) > 2 * qBlue(a) + 20 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << colours.width() * colours.height() << " pixels";
    // Not an empty picture: the terrain fills most of it, the red circle stands on it.
    EXPECT_GT(green, kWidth * kHeight / 3);
    EXPECT_GT(red, 500);
    context.doneCurrent();
}
