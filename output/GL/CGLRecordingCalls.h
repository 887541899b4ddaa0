#pragma once

#include "output/GL/IGLCalls.h"

#include <array>
#include <cstdint>
#include <vector>

// Records the GL calls instead of making them, for tests and benchmarks. The calls are kept in
// order; Primitives() replays them into what OpenGL would draw: each vertex in the space the
// calls started in (the model-view matrix applied), with the normal, material and texture
// coordinate current at that vertex (the material being the current colour while
// ColorMaterial is on). Texture and list names count up from 1.
class CGLRecordingCalls : public IGLCalls
{
public:
    enum class Kind
    {
        PushMatrix,
        PopMatrix,
        Translate,
        Scale,
        Begin,
        End,
        Vertex,
        Normal,
        TexCoord,
        Material,
        VertexColor,
        ShadeModel,
        Enable,
        Disable,
        AlphaFunc,
        GenTexture,
        BindTexture,
        DeleteTexture,
        TexImage,
        GenList,
        NewList,
        EndList,
        CallList,
        DeleteList
    };

    struct Call
    {
        Kind kind;
        // The call's numbers: coordinates, colour, reference, or width and height.
        std::array<double, 4> values{};
        // The primitive, shading or capability, as the enumeration's value.
        int mode = 0;
        // The texture or list name.
        unsigned name = 0;
    };

    struct RecordedVertex
    {
        std::array<double, 3> position{};
        // Unit length, or zero when no normal was given yet.
        std::array<double, 3> normal{};
        Color material{};
        std::array<double, 2> texCoord{};
    };

    struct RecordedPrimitive
    {
        Primitive mode = Primitive::Points;
        std::vector<RecordedVertex> vertices;
        Shading shading = Shading::Flat;
        // The texture bound while texturing was on; 0 when it was off.
        unsigned texture = 0;
        bool alphaTest = false;
        // The list being compiled, 0 outside lists.
        unsigned list = 0;
    };

    struct TexImage
    {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };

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
    void VertexColor(const Color& rgba) override;
    void ShadeModel(Shading mode) override;
    void Enable(Capability cap) override;
    void Disable(Capability cap) override;
    void AlphaFuncGreater(float reference) override;
    unsigned GenTexture() override;
    void BindTexture(unsigned name) override;
    void DeleteTexture(unsigned name) override;
    void TexImageARGB32(int width, int height, const std::uint32_t* pixels) override;
    unsigned GenList() override;
    void NewList(unsigned name) override;
    void EndList() override;
    void CallList(unsigned name) override;
    void DeleteList(unsigned name) override;

    const std::vector<Call>& Calls() const { return mCalls; }
    const std::vector<TexImage>& TexImages() const { return mTexImages; }
    // How many calls of that kind were made.
    std::size_t Count(Kind kind) const;
    // The drawing replayed, in order (lists inline where they were compiled, not where called).
    std::vector<RecordedPrimitive> Primitives() const;
    // Every primitive's faces as separate triangles (strips, fans, quads and quad strips split;
    // lines and points left out): three vertices each.
    static std::vector<RecordedVertex> Triangles(const std::vector<RecordedPrimitive>& primitives);
    // Texture names made and not deleted since the recording began.
    std::size_t LiveTextureCount() const;
    void Clear();

private:
    std::vector<Call> mCalls;
    std::vector<TexImage> mTexImages;
    unsigned mNextTexture = 1;
    unsigned mNextList = 1;
    unsigned mBoundTexture = 0;
};
