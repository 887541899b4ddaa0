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
// material as the current colour (colour material is on then).
class COpenGLRenderStrategy::CMaterialsAsColours : public IGLCalls
{
public:
    explicit CMaterialsAsColours(IGLCalls& to) : mTo(to) {}

    void SetAsColours(bool asColours) { mAsColours = asColours; }

    void PushMatrix() override { mTo.PushMatrix(); }
    void PopMatrix() override { mTo.PopMatrix(); }
    void Translate(double x, double y, double z) override { mTo.Translate(x, y, z); }
    void Scale(double x, double y, double z) override { mTo.Scale(x, y, z); }
    void Begin(Primitive mode) override { mTo.Begin(mode); }
    void End() override { mTo.End(); }
    void Vertex(double x, double y, double z) override { mTo.Vertex(x, y, z); }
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
