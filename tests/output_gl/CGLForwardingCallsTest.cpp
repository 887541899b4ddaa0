// The forwarding calls on a real context (Mesa's software renderer).
#include "output/GL/Forward/CGLForwardingCalls.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr int kSize = 64;

// A square of the given colour over the left or right half of the target.
void Square(IGLCalls& gl, const IGLCalls::Color& colour, bool right)
{
    const double x0 = right ? 0.0 : -1.0;
    gl.Begin(IGLCalls::Primitive::Quads);
    gl.VertexColor(colour);
    gl.Vertex(x0, -1.0, 0.0);
    gl.Vertex(x0 + 1.0, -1.0, 0.0);
    gl.Vertex(x0 + 1.0, 1.0, 0.0);
    gl.Vertex(x0, 1.0, 0.0);
    gl.End();
}
} // namespace

// An opaque colour is given in three components: in a list after a translucent one it is still
// opaque, and the translucent one keeps its alpha, drawn from the list as it was given.
TEST(GLForwardingCallsTest, ColoursKeepTheirAlphaInAList)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create()) << "no OpenGL context";
    ASSERT_TRUE(context.makeCurrent(&surface));
    QOpenGLFramebufferObject target(kSize, kSize);
    ASSERT_TRUE(target.bind());
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);

    CGLForwardingCalls gl;
    for (bool translucentFirst : {true, false}) {
        glClear(GL_COLOR_BUFFER_BIT);
        const unsigned list = gl.GenList();
        gl.NewList(list);
        const IGLCalls::Color red{1.0F, 0.0F, 0.0F, 0.5F};
        const IGLCalls::Color blue{0.0F, 0.0F, 1.0F, 1.0F};
        if (translucentFirst) {
            Square(gl, red, false);
            Square(gl, blue, true);
        } else {
            Square(gl, blue, true);
            Square(gl, red, false);
        }
        gl.EndList();
        gl.CallList(list);
        glFinish();
        gl.DeleteList(list);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        // Read as drawn: the target's alpha is blended too.
        std::array<unsigned char, 4> left{}, right{};
        glReadPixels(kSize / 4, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left.data());
        glReadPixels(3 * kSize / 4, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right.data());
        EXPECT_EQ(left[0], 255) << translucentFirst;
        EXPECT_NEAR(left[1], 128, 1) << translucentFirst;
        EXPECT_NEAR(left[2], 128, 1) << translucentFirst;
        EXPECT_EQ(right, (std::array<unsigned char, 4>{0, 0, 255, 255})) << translucentFirst;
    }
    context.doneCurrent();
}
