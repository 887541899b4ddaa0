/*
 * Carries out each call of the interface on the current context through its libGL counterpart, the
 * two ToGL overloads translating the enumerations. No state is kept here, so the order of calls
 * matters just as it does in OpenGL. VertexColor, Enable and TexImageARGB32 do more than pass
 * their arguments on.
 */
#include "output/GL/Forward/CGLForwardingCalls.h"

#include <GL/gl.h>

namespace
{
GLenum ToGL(IGLCalls::Primitive mode)
{
    switch (mode) {
    case IGLCalls::Primitive::Points:
        return GL_POINTS;
    case IGLCalls::Primitive::Lines:
        return GL_LINES;
    case IGLCalls::Primitive::LineLoop:
        return GL_LINE_LOOP;
    case IGLCalls::Primitive::LineStrip:
        return GL_LINE_STRIP;
    case IGLCalls::Primitive::Triangles:
        return GL_TRIANGLES;
    case IGLCalls::Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case IGLCalls::Primitive::TriangleFan:
        return GL_TRIANGLE_FAN;
    case IGLCalls::Primitive::Quads:
        return GL_QUADS;
    case IGLCalls::Primitive::QuadStrip:
        return GL_QUAD_STRIP;
    }
    // Reached only by a value outside the enumeration, since the switch covers each enumerator.
    return GL_POINTS;
}

GLenum ToGL(IGLCalls::Capability cap)
{
    switch (cap) {
    case IGLCalls::Capability::Texture2D:
        return GL_TEXTURE_2D;
    case IGLCalls::Capability::AlphaTest:
        return GL_ALPHA_TEST;
    case IGLCalls::Capability::ColorMaterial:
        return GL_COLOR_MATERIAL;
    }
    return GL_TEXTURE_2D;
}
} // namespace

void CGLForwardingCalls::PushMatrix()
{
    glPushMatrix();
}

void CGLForwardingCalls::PopMatrix()
{
    glPopMatrix();
}

void CGLForwardingCalls::Translate(double x, double y, double z)
{
    glTranslated(x, y, z);
}

void CGLForwardingCalls::Scale(double x, double y, double z)
{
    glScaled(x, y, z);
}

void CGLForwardingCalls::Begin(Primitive mode)
{
    // Until End, OpenGL accepts only per-vertex calls such as Vertex, Normal, TexCoord, Material
    // and VertexColor; Enable or BindTexture in between is an error.
    glBegin(ToGL(mode));
}

void CGLForwardingCalls::End()
{
    glEnd();
}

void CGLForwardingCalls::Vertex(double x, double y, double z)
{
    glVertex3d(x, y, z);
}

void CGLForwardingCalls::Normal(double x, double y, double z)
{
    glNormal3d(x, y, z);
}

void CGLForwardingCalls::TexCoord(double s, double t)
{
    glTexCoord2d(s, t);
}

void CGLForwardingCalls::Material(const Color& rgba)
{
    // While colour material is on, OpenGL ignores this for the parameters that follow the current
    // colour.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, rgba.data());
}

void CGLForwardingCalls::VertexColor(const Color& rgba)
{
    // An opaque colour is given as three components (OpenGL makes the fourth 1): a display
    // list keeps each vertex with the attributes as given, so a list of opaque pieces holds
    // a tenth fewer bytes and compiles faster.
    if (rgba[3] == 1.0F) {
        glColor3fv(rgba.data());
    } else {
        glColor4fv(rgba.data());
    }
}

void CGLForwardingCalls::ShadeModel(Shading mode)
{
    glShadeModel(mode == Shading::Smooth ? GL_SMOOTH : GL_FLAT);
}

void CGLForwardingCalls::Enable(Capability cap)
{
    if (cap == Capability::ColorMaterial) {
        // What Material sets; also OpenGL's default, but a context may have changed it.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    }
    // Comes after glColorMaterial, because turning colour material on copies the current colour
    // into the chosen parameters at once.
    glEnable(ToGL(cap));
}

void CGLForwardingCalls::Disable(Capability cap)
{
    glDisable(ToGL(cap));
}

void CGLForwardingCalls::AlphaFuncGreater(float reference)
{
    glAlphaFunc(GL_GREATER, reference);
}

unsigned CGLForwardingCalls::GenTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

void CGLForwardingCalls::BindTexture(unsigned name)
{
    glBindTexture(GL_TEXTURE_2D, name);
}

void CGLForwardingCalls::DeleteTexture(unsigned name)
{
    const GLuint texture = name;
    glDeleteTextures(1, &texture);
}

void CGLForwardingCalls::TexImageARGB32(int width, int height, const std::uint32_t* pixels)
{
    // Both are context-wide settings that other code may have changed. A row length of 0 means
    // rows of width pixels, and with 4-byte pixels an alignment of 4 adds no padding.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and drawn as if texturing were off. The filters belong to the bound texture, so
    // BindTexture must come first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A host-order word 0xAARRGGBB is BGRA packed "reversed": blue in the lowest bits, on
    // either byte order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

unsigned CGLForwardingCalls::GenList()
{
    // A result of 0 means that no list could be made.
    return glGenLists(1);
}

void CGLForwardingCalls::NewList(unsigned name)
{
    // Records the calls that follow without running them; they take effect with CallList.
    glNewList(name, GL_COMPILE);
}

void CGLForwardingCalls::EndList()
{
    glEndList();
}

void CGLForwardingCalls::CallList(unsigned name)
{
    glCallList(name);
}

void CGLForwardingCalls::DeleteList(unsigned name)
{
    glDeleteLists(name, 1);
}
