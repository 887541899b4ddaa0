#pragma once

#include <array>
#include <cstdint>

// The fixed-function OpenGL calls that the 3D view's renderers make. The program forwards them
// to libGL (CGLForwardingCalls); tests and benchmarks record them (CGLRecordingCalls), so what a
// renderer draws can be read back without a window or a context.
//
// Every call takes the values OpenGL would; only the enumerations are our own, so that this
// header needs no GL header.
class IGLCalls
{
public:
    enum class Primitive
    {
        Points,
        Lines,
        LineLoop,
        LineStrip,
        Triangles,
        TriangleStrip,
        TriangleFan,
        Quads,
        QuadStrip
    };
    enum class Shading
    {
        Flat,
        Smooth
    };
    enum class Capability
    {
        Texture2D,
        AlphaTest,
        // The ambient and diffuse material of front and back faces follow VertexColor, as
        // Material would set them.
        ColorMaterial
    };
    using Color = std::array<float, 4>; // red, green, blue, alpha, 0 … 1

    virtual ~IGLCalls() = default;

    // The model-view matrix.
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translate(double x, double y, double z) = 0;
    virtual void Scale(double x, double y, double z) = 0;

    // Geometry, between Begin and End.
    virtual void Begin(Primitive mode) = 0;
    virtual void End() = 0;
    virtual void Vertex(double x, double y, double z) = 0;
    // A direction; OpenGL normalises it (normalisation is on in the 3D view).
    virtual void Normal(double x, double y, double z) = 0;
    virtual void TexCoord(double s, double t) = 0;

    // The ambient and diffuse material of front and back faces.
    virtual void Material(const Color& rgba) = 0;
    // The current colour: the material of the vertices that follow while ColorMaterial is on.
    // A display list compiles a colour per vertex in about half the time of a material.
    virtual void VertexColor(const Color& rgba) = 0;
    virtual void ShadeModel(Shading mode) = 0;
    virtual void Enable(Capability cap) = 0;
    virtual void Disable(Capability cap) = 0;
    // The alpha test passes fragments whose alpha is greater than the reference.
    virtual void AlphaFuncGreater(float reference) = 0;

    // 2-D texture objects. A new name is made at once, never compiled into a display list.
    virtual unsigned GenTexture() = 0;
    virtual void BindTexture(unsigned name) = 0;
    virtual void DeleteTexture(unsigned name) = 0;
    // Uploads width x height pixels into the bound texture as RGBA8 with linear filters; each
    // pixel is one host-order word 0xAARRGGBB, rows packed without padding. Never call it
    // while a list is compiled: the upload would be replayed with the list.
    virtual void TexImageARGB32(int width, int height, const std::uint32_t* pixels) = 0;

    // Display lists (compile only). A new name is made at once.
    virtual unsigned GenList() = 0;
    virtual void NewList(unsigned name) = 0;
    virtual void EndList() = 0;
    virtual void CallList(unsigned name) = 0;
    virtual void DeleteList(unsigned name) = 0;
};
