#include "output/GL/COpenGLRenderStrategy.h"

#include "output/GL/CGLRelayingCalls.h"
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
class COpenGLRenderStrategy::CMaterialsAsColours : public CGLRelayingCalls
{
public:
    // About 1.3 MB of vertices (position, normal and colour).
    static constexpr std::size_t kPieceVertices = 32768;

    explicit CMaterialsAsColours(IGLCalls& to) : CGLRelayingCalls(to) {}

    void SetAsColours(bool asColours)
    {
        mAsColours = asColours;
        mVertices = 0;
    }

    void End() override
    {
        To().End();
        if (mAsColours && mVertices >= kPieceVertices) {
            To().Enable(Capability::ColorMaterial);
            mVertices = 0;
        }
    }
    void Vertex(double x, double y, double z) override
    {
        To().Vertex(x, y, z);
        ++mVertices;
    }
    void Material(const Color& rgba) override
    {
        if (mAsColours) {
            To().VertexColor(rgba);
        } else {
            To().Material(rgba);
        }
    }

private:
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
