/*
 * Forwards drawing, state, texture and list calls straight to the target given at construction, in
 * the same order and with the same arguments, and keeps no other state. A derived filter reaches
 * that target through To() for the calls it overrides. As the target is itself an IGLCalls,
 * filters can be chained.
 */
#pragma once

#include "output/GL/IGLCalls.h"

#include <cstdint>

// Passes every call on to other GL calls as it is: the base of a filter that changes a few of
// them on the way and overrides only those.
class CGLRelayingCalls : public IGLCalls
{
public:
    // The target is only referred to, not owned, so it must outlive this object.
    explicit CGLRelayingCalls(IGLCalls& to) : mTo(to) {}

    void PushMatrix() override { mTo.PushMatrix(); }
    void PopMatrix() override { mTo.PopMatrix(); }
    void Translate(double x, double y, double z) override { mTo.Translate(x, y, z); }
    void Scale(double x, double y, double z) override { mTo.Scale(x, y, z); }
    void Begin(Primitive mode) override { mTo.Begin(mode); }
    void End() override { mTo.End(); }
    void Vertex(double x, double y, double z) override { mTo.Vertex(x, y, z); }
    void Normal(double x, double y, double z) override { mTo.Normal(x, y, z); }
    void TexCoord(double s, double t) override { mTo.TexCoord(s, t); }
    void Material(const Color& rgba) override { mTo.Material(rgba); }
    void VertexColor(const Color& rgba) override { mTo.VertexColor(rgba); }
    void ShadeModel(Shading mode) override { mTo.ShadeModel(mode); }
    void Enable(Capability cap) override { mTo.Enable(cap); }
    void Disable(Capability cap) override { mTo.Disable(cap); }
    void AlphaFuncGreater(float reference) override { mTo.AlphaFuncGreater(reference); }
    // The target chooses the name and it is returned unchanged, so later binds and deletes can
    // pass it back as it is.
    unsigned GenTexture() override { return mTo.GenTexture(); }
    void BindTexture(unsigned name) override { mTo.BindTexture(name); }
    void DeleteTexture(unsigned name) override { mTo.DeleteTexture(name); }
    void TexImageARGB32(int width, int height, const std::uint32_t* pixels) override
    {
        mTo.TexImageARGB32(width, height, pixels);
    }
    unsigned GenList() override { return mTo.GenList(); }
    void NewList(unsigned name) override { mTo.NewList(name); }
    void EndList() override { mTo.EndList(); }
    void CallList(unsigned name) override { mTo.CallList(name); }
    void DeleteList(unsigned name) override { mTo.DeleteList(name); }

protected:
    // The calls passed on to.
    IGLCalls& To() { return mTo; }

private:
    // Being a reference, it cannot be pointed at another target later.
    IGLCalls& mTo;
};
