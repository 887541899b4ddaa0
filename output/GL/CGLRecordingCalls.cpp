/*
 * Turns a sequence of GL calls into data that can be counted and compared. Each overridden call
 * appends one entry to a single ordered list, and the methods that make names also hand out the
 * next number. Nothing is computed while recording, except that the bound texture is tracked so
 * that an uploaded image can be filed under it. Primitives() later walks the list from OpenGL's
 * default state, keeping its own matrix stack and current values, and Triangles() splits its
 * result into separate triangles.
 */
#include "output/GL/CGLRecordingCalls.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
using Kind = CGLRecordingCalls::Kind;
using Call = CGLRecordingCalls::Call;

// Numbers not given stay 0, and so do mode and name, which the callers that need them set
// afterwards.
Call Make(Kind kind, double a = 0, double b = 0, double c = 0, double d = 0)
{
    return Call{kind, {a, b, c, d}, 0, 0};
}

// The components were widened from float to double when recorded, so narrowing them here gives
// back the same values.
IGLCalls::Color ColourOf(const Call& call)
{
    return {static_cast<float>(call.values[0]), static_cast<float>(call.values[1]), static_cast<float>(call.values[2]),
            static_cast<float>(call.values[3])};
}

// The model-view matrix of these calls: only translations and scalings, so a scale and an
// offset per axis describe it.
struct Transform
{
    // A point maps to offset + scale * point on each axis; these defaults are the identity.
    std::array<double, 3> scale{1, 1, 1};
    std::array<double, 3> offset{0, 0, 0};
};
} // namespace

void CGLRecordingCalls::PushMatrix()
{
    mCalls.push_back(Make(Kind::PushMatrix));
}

void CGLRecordingCalls::PopMatrix()
{
    mCalls.push_back(Make(Kind::PopMatrix));
}

void CGLRecordingCalls::Translate(double x, double y, double z)
{
    mCalls.push_back(Make(Kind::Translate, x, y, z));
}

void CGLRecordingCalls::Scale(double x, double y, double z)
{
    mCalls.push_back(Make(Kind::Scale, x, y, z));
}

void CGLRecordingCalls::Begin(Primitive mode)
{
    Call call = Make(Kind::Begin);
    // Stored as a plain int because one field serves primitives, shadings and capabilities; the
    // replay casts it back according to the call's kind.
    call.mode = static_cast<int>(mode);
    mCalls.push_back(call);
}

void CGLRecordingCalls::End()
{
    mCalls.push_back(Make(Kind::End));
}

void CGLRecordingCalls::Vertex(double x, double y, double z)
{
    mCalls.push_back(Make(Kind::Vertex, x, y, z));
}

void CGLRecordingCalls::Normal(double x, double y, double z)
{
    mCalls.push_back(Make(Kind::Normal, x, y, z));
}

void CGLRecordingCalls::TexCoord(double s, double t)
{
    mCalls.push_back(Make(Kind::TexCoord, s, t));
}

void CGLRecordingCalls::Material(const Color& rgba)
{
    mCalls.push_back(Make(Kind::Material, rgba[0], rgba[1], rgba[2], rgba[3]));
}

void CGLRecordingCalls::VertexColor(const Color& rgba)
{
    mCalls.push_back(Make(Kind::VertexColor, rgba[0], rgba[1], rgba[2], rgba[3]));
}

void CGLRecordingCalls::ShadeModel(Shading mode)
{
    Call call = Make(Kind::ShadeModel);
    call.mode = static_cast<int>(mode);
    mCalls.push_back(call);
}

void CGLRecordingCalls::Enable(Capability cap)
{
    Call call = Make(Kind::Enable);
    call.mode = static_cast<int>(cap);
    mCalls.push_back(call);
}

void CGLRecordingCalls::Disable(Capability cap)
{
    Call call = Make(Kind::Disable);
    call.mode = static_cast<int>(cap);
    mCalls.push_back(call);
}

void CGLRecordingCalls::AlphaFuncGreater(float reference)
{
    mCalls.push_back(Make(Kind::AlphaFunc, reference));
}

unsigned CGLRecordingCalls::GenTexture()
{
    Call call = Make(Kind::GenTexture);
    // Counting from 1 leaves 0 to mean no texture. A deleted name is not handed out again, so a
    // name in the recording stands for one texture only.
    call.name = mNextTexture++;
    mCalls.push_back(call);
    return call.name;
}

void CGLRecordingCalls::BindTexture(unsigned name)
{
    Call call = Make(Kind::BindTexture);
    call.name = name;
    // Remembered at recording time because an upload names no texture itself; it goes to the one
    // bound at that moment.
    mBoundTexture = name;
    mCalls.push_back(call);
}

void CGLRecordingCalls::DeleteTexture(unsigned name)
{
    Call call = Make(Kind::DeleteTexture);
    call.name = name;
    // As in OpenGL, deleting the bound texture makes the binding fall back to 0.
    if (mBoundTexture == name) {
        mBoundTexture = 0;
    }
    mCalls.push_back(call);
}

// The call keeps only the size and texture name; the pixels go to mTexImages. Both lists grow
// together here and are cleared together, so the nth TexImage call belongs to the nth image.
void CGLRecordingCalls::TexImageARGB32(int width, int height, const std::uint32_t* pixels)
{
    Call call = Make(Kind::TexImage, width, height);
    call.name = mBoundTexture;
    mCalls.push_back(call);
    TexImage image{mBoundTexture, width, height, {}};
    // The pixels are copied, so the caller may release them after the call. Without pixels, or
    // with an empty size, the image is still recorded but holds none. The sides are widened before
    // multiplying, so the product is not limited to an int.
    if (width > 0 && height > 0 && pixels) {
        image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    mTexImages.push_back(std::move(image));
}

unsigned CGLRecordingCalls::GenList()
{
    Call call = Make(Kind::GenList);
    call.name = mNextList++;
    mCalls.push_back(call);
    return call.name;
}

void CGLRecordingCalls::NewList(unsigned name)
{
    Call call = Make(Kind::NewList);
    call.name = name;
    mCalls.push_back(call);
}

void CGLRecordingCalls::EndList()
{
    mCalls.push_back(Make(Kind::EndList));
}

void CGLRecordingCalls::CallList(unsigned name)
{
    Call call = Make(Kind::CallList);
    call.name = name;
    mCalls.push_back(call);
}

void CGLRecordingCalls::DeleteList(unsigned name)
{
    Call call = Make(Kind::DeleteList);
    call.name = name;
    mCalls.push_back(call);
}

std::size_t CGLRecordingCalls::Count(Kind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(mCalls.begin(), mCalls.end(), [kind](const Call& call) { return call.kind == kind; }));
}

// State lives in locals and is rebuilt from the first call each time, so replaying changes nothing
// in the recording and can be repeated.
std::vector<CGLRecordingCalls::RecordedPrimitive> CGLRecordingCalls::Primitives() const
{
    std::vector<RecordedPrimitive> out;
    std::vector<Transform> stack{Transform{}};
    std::array<double, 3> normal{};
    Color material{0.8f, 0.8f, 0.8f, 1.0f}; // OpenGL's default diffuse
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};   // and current colour
    bool colourMaterial = false;
    std::array<double, 2> texCoord{};
    Shading shading = Shading::Smooth;
    bool texturing = false;
    bool alphaTest = false;
    unsigned bound = 0;
    unsigned list = 0;
    // Points into out, which could move its elements when it grows. It grows only at Begin, which
    // sets the pointer anew, so it stays valid up to End.
    RecordedPrimitive* open = nullptr;

    for (const Call& call : mCalls) {
        // Fetched again for each call, since a push may move the stack's elements and a pop
        // removes the last.
        Transform& top = stack.back();
        switch (call.kind) {
        case Kind::PushMatrix:
            stack.push_back(top);
            break;
        case Kind::PopMatrix:
            // The bottom matrix is never popped, so back() always has an element; a pop too many
            // is ignored.
            if (stack.size() > 1) {
                stack.pop_back();
            }
            break;
        case Kind::Translate:
            for (int i = 0; i < 3; ++i) {
                // A new translation acts inside the scale already set. After Scale 2, Translate 3
                // moves the offset by 6, so a vertex at 1 lands at 6 + 2 * 1 = 8; in the opposite
                // order it lands at 3 + 2 * 1 = 5.
                top.offset[i] += top.scale[i] * call.values[i];
            }
            break;
        case Kind::Scale:
            for (int i = 0; i < 3; ++i) {
                top.scale[i] *= call.values[i];
            }
            break;
        case Kind::Begin:
            // Shading, texture, alpha test and list are fixed for the whole primitive here, while
            // material, normal and texture coordinate are taken at each vertex.
            out.push_back(RecordedPrimitive{
                static_cast<Primitive>(call.mode), {}, shading, texturing ? bound : 0, alphaTest, list});
            open = &out.back();
            break;
        case Kind::End:
            open = nullptr;
            break;
        case Kind::Vertex:
            // A vertex outside Begin and End belongs to no primitive and is dropped.
            if (open) {
                RecordedVertex vertex;
                for (int i = 0; i < 3; ++i) {
                    vertex.position[i] = top.offset[i] + top.scale[i] * call.values[i];
                }
                // A normal transforms by the inverse transpose: divided by the scale.
                double length = 0;
                for (int i = 0; i < 3; ++i) {
                    // The normal is kept as given until now, so the matrix at the vertex counts,
                    // not the one at the Normal call. With scale (2, 1, 1), the normal (1, 1, 0)
                    // becomes (0.5, 1, 0), about (0.45, 0.89, 0) at unit length. An axis scaled to
                    // 0 gives 0 instead of a division by zero.
                    vertex.normal[i] = top.scale[i] != 0 ? normal[i] / top.scale[i] : 0;
                    length += vertex.normal[i] * vertex.normal[i];
                }
                length = std::sqrt(length);
                for (double& component : vertex.normal) {
                    component = length > 0 ? component / length : 0;
                }
                vertex.material = material;
                vertex.texCoord = texCoord;
                open->vertices.push_back(vertex);
            }
            break;
        case Kind::Normal:
            normal = {call.values[0], call.values[1], call.values[2]};
            break;
        case Kind::TexCoord:
            texCoord = {call.values[0], call.values[1]};
            break;
        case Kind::Material:
            // While the colour is tracked, a material of the same properties is ignored (as
            // Mesa does).
            if (!colourMaterial) {
                material = ColourOf(call);
            }
            break;
        case Kind::VertexColor:
            // Kept even while tracking is off, because enabling ColorMaterial later copies it into
            // the material.
            colour = ColourOf(call);
            if (colourMaterial) {
                material = colour;
            }
            break;
        case Kind::ShadeModel:
            shading = static_cast<Shading>(call.mode);
            break;
        case Kind::Enable:
        case Kind::Disable:
            switch (static_cast<Capability>(call.mode)) {
            case Capability::Texture2D:
                texturing = call.kind == Kind::Enable;
                break;
            case Capability::AlphaTest:
                alphaTest = call.kind == Kind::Enable;
                break;
            case Capability::ColorMaterial:
                // Turned on, the material takes the current colour at once; turned off, it
                // keeps the last one.
                colourMaterial = call.kind == Kind::Enable;
                if (colourMaterial) {
                    material = colour;
                }
                break;
            }
            break;
        case Kind::BindTexture:
            bound = call.name;
            break;
        case Kind::NewList:
            list = call.name;
            break;
        case Kind::EndList:
            list = 0;
            break;
        // CallList ends up here too, so a list's drawing appears once however often the list is
        // called.
        default:
            break;
        }
    }
    return out;
}

std::vector<CGLRecordingCalls::RecordedVertex>
CGLRecordingCalls::Triangles(const std::vector<RecordedPrimitive>& primitives)
{
    std::vector<RecordedVertex> out;
    for (const RecordedPrimitive& primitive : primitives) {
        const auto& v = primitive.vertices;
        const std::size_t n = v.size();
        auto add = [&out, &v](std::size_t a, std::size_t b, std::size_t c) {
            out.push_back(v[a]);
            out.push_back(v[b]);
            out.push_back(v[c]);
        };
        switch (primitive.mode) {
        case Primitive::Triangles:
            // The bounds add to i rather than subtract from n, which is unsigned and would wrap
            // for an empty primitive. Vertices left over from an incomplete face are skipped.
            for (std::size_t i = 0; i + 2 < n; i += 3) {
                add(i, i + 1, i + 2);
            }
            break;
        case Primitive::TriangleStrip:
            for (std::size_t i = 0; i + 2 < n; ++i) {
                // Every second triangle of a strip runs the other way round, so its first two
                // vertices are swapped to keep one winding: four vertices give 0 1 2 and 2 1 3.
                if (i % 2 == 0) {
                    add(i, i + 1, i + 2);
                } else {
                    add(i + 1, i, i + 2);
                }
            }
            break;
        case Primitive::TriangleFan:
            for (std::size_t i = 1; i + 1 < n; ++i) {
                add(0, i, i + 1);
            }
            break;
        case Primitive::Quads:
            for (std::size_t i = 0; i + 3 < n; i += 4) {
                add(i, i + 1, i + 2);
                add(i, i + 2, i + 3);
            }
            break;
        case Primitive::QuadStrip:
            for (std::size_t i = 0; i + 3 < n; i += 2) {
                // A strip's vertices come in pairs across it, so the outline of the first quad is
                // 0 1 3 2, not 0 1 2 3. The next quad starts at 2 and shares the edge 2 3.
                add(i, i + 1, i + 3);
                add(i, i + 3, i + 2);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

std::size_t CGLRecordingCalls::LiveTextureCount() const
{
    // As a set, it makes deleting 0, an unknown name or the same name twice harmless to the count.
    std::set<unsigned> live;
    for (const Call& call : mCalls) {
        if (call.kind == Kind::GenTexture) {
            live.insert(call.name);
        } else if (call.kind == Kind::DeleteTexture) {
            live.erase(call.name);
        }
    }
    return live.size();
}

// The name counters and the bound texture stay, so new names do not repeat earlier ones. State
// calls are dropped with the rest, and the next replay starts from the defaults again.
void CGLRecordingCalls::Clear()
{
    mCalls.clear();
    mTexImages.clear();
}
