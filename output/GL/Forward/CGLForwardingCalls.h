/*
 * Declares the implementation of IGLCalls that reaches a real OpenGL context. It holds no data, so
 * its objects are interchangeable, and what one call sets lasts in the context for the next.
 */
#pragma once

#include "output/GL/IGLCalls.h"

// The GL calls made on the current context through libGL (Qt's function tables have no fixed
// function). The caller makes the context current.
class CGLForwardingCalls : public IGLCalls
{
public:
    void PushMatrix() override;
    void PopMatrix() override;
    void Translate(double x, double y, double z) override;
    void Scale(double x, double y, double z) override;
    void Begin(Primitive mode) override;
    void End() override;
    void Vertex(double x, double y, double z) override;
    void Normal(double x, double y, double z) override;
    void TexCoord(double s, double t) override;
    void Material(const Color& rgba) override;
    // An alpha of exactly 1 is sent as three components.
    void VertexColor(const Color& rgba) override;
    void ShadeModel(Shading mode) override;
    // For ColorMaterial, also selects which material parameters follow the colour.
    void Enable(Capability cap) override;
    void Disable(Capability cap) override;
    void AlphaFuncGreater(float reference) override;
    unsigned GenTexture() override;
    void BindTexture(unsigned name) override;
    void DeleteTexture(unsigned name) override;
    // Also leaves the context's unpack settings and the bound texture's filters changed.
    void TexImageARGB32(int width, int height, const std::uint32_t* pixels) override;
    unsigned GenList() override;
    void NewList(unsigned name) override;
    void EndList() override;
    void CallList(unsigned name) override;
    void DeleteList(unsigned name) override;
};
