#include "output/GL/COpenGLRenderStrategy.h"

#include "output/GL/COpenGLCurveRenderer.h"
#include "output/GL/COpenGLFlextrackRenderer.h"
#include "output/GL/COpenGLOvalRenderer.h"
#include "output/GL/COpenGLPolyRenderer.h"
#include "output/GL/COpenGLStraightRenderer.h"
#include "output/GL/COpenGLTextRenderer.h"
#include "output/GL/COpenGLTextTextures.h"
#include "output/GL/IGLCalls.h"

// The calls the renderers make: passed on as they are, but while the list contents are open a
// material as the current colour (colour material is on then), and the vertices closed into a
// piece of the list every kPieceVertices.
//
// Mesa gathers the vertices between two state calls into one piece of the list, up to 20 MB,
// and on closing it hashes every vertex to find duplicates: the larger the piece, the more of
// that table misses the caches, so a large layout cost more per vertex than a small one (the
// 20,000-element list up to 5 x the 5,000-element one). A state call that changes nothing
// (colour material turned on again) after every kPieceVertices closes the piece, so each costs
// the same per vertex whatever the layout's size; the pieces are drawn one after another.
class COpenGLRenderStrategy::CMaterialsAsColours : public IGLCalls
{
public:
    // About 1.3 MB of vertices (position, normal and colour).
    static constexpr std::size_t kPieceVertices = 32768;

    explicit CMaterialsAsColours(IGLCalls& to) : mTo(to) {}

    void SetAsColours(bool asColours)
    {
        mAsColours = asColours;
        mVertices = 0;
    }

    void PushMatrix() override { mTo.PushMatrix(); }
    void PopMatrix() override { mTo.PopMatrix(); }
    void Translate(double x, double y, double z) override { mTo.Translate(x, y, z); }
    void Scale(double x, double y, double z) override { mTo.Scale(x, y, z); }
    void Begin(Primitive mode) override { mTo.Begin(mode); }
    void End() override
    {
        mTo.End();
        if (mAsColours && mVertices >= kPieceVertices) {
            mTo.Enable(Capability::ColorMaterial);
            mVertices = 0;
        }
    }
    void Vertex(double x, double y, double z) override
    {
        mTo.Vertex(x, y, z);
        ++mVertices;
    }
    void Normal(double x, double y, double z) override { mTo.Normal(x, y, z); }
    void TexCoord(double s, double t) override { mTo.TexCoord(s, t); }
    void Material(const Color& rgba) override
    {
        if (mAsColours) {
            mTo.VertexColor(rgba);
        } else {
            mTo.Material(rgba);
        }
    }
    void VertexColor(const Color& rgba) override { mTo.VertexColor(rgba); }
    void ShadeModel(Shading mode) override { mTo.ShadeModel(mode); }
    void Enable(Capability cap) override { mTo.Enable(cap); }
    void Disable(Capability cap) override { mTo.Disable(cap); }
    void AlphaFuncGreater(float reference) override { mTo.AlphaFuncGreater(reference); }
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

private:
    IGLCalls& mTo;
    bool mAsColours = false;
    std::size_t mVertices = 0;
};

COpenGLRenderStrategy::COpenGLRenderStrategy(IGLCalls& gl)
    : mGL(gl), mCalls(std::make_unique<CMaterialsAsColours>(gl)),
      mTextures(std::make_unique<COpenGLTextTextures>(gl)), mStraight(std::make_unique<COpenGLStraightRenderer>(*mCalls)),
      mCurve(std::make_unique<COpenGLCurveRenderer>(*mCalls)),
      mFlextrack(std::make_unique<COpenGLFlextrackRenderer>(*mCalls)),
      mPoly(std::make_unique<COpenGLPolyRenderer>(*mCalls)), mOval(std::make_unique<COpenGLOvalRenderer>(*mCalls)),
      mText(std::make_unique<COpenGLTextRenderer>(*mCalls, *mTextures))
{
    mStraightRenderer = mStraight.get();
    mCurveRenderer = mCurve.get();
    mFlextrackRenderer = mFlextrack.get();
    mPolyRenderer = mPoly.get();
    mOvalRenderer = mOval.get();
    mTextRenderer = mText.get();
}

COpenGLRenderStrategy::~COpenGLRenderStrategy() = default;

void COpenGLRenderStrategy::BeginElementsBuild()
{
    mTextures->DeleteAll();
}

void COpenGLRenderStrategy::EndElementsBuild()
{
    mTextures->UploadPending();
}

void COpenGLRenderStrategy::BeginListContents()
{
    mGL.Enable(IGLCalls::Capability::ColorMaterial);
    mCalls->SetAsColours(true);
}

void COpenGLRenderStrategy::EndListContents()
{
    mCalls->SetAsColours(false);
    mGL.Disable(IGLCalls::Capability::ColorMaterial);
}

void COpenGLRenderStrategy::ForgetTextures()
{
    mTextures->Forget();
}

std::size_t COpenGLRenderStrategy::GetTextTextureCount() const
{
    return mTextures->Count();
}
