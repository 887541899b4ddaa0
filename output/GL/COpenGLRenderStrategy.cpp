#include "output/GL/COpenGLRenderStrategy.h"

#include "output/GL/COpenGLCurveRenderer.h"
#include "output/GL/COpenGLFlextrackRenderer.h"
#include "output/GL/COpenGLOvalRenderer.h"
#include "output/GL/COpenGLPolyRenderer.h"
#include "output/GL/COpenGLStraightRenderer.h"
#include "output/GL/COpenGLTextRenderer.h"
#include "output/GL/COpenGLTextTextures.h"

COpenGLRenderStrategy::COpenGLRenderStrategy(IGLCalls& gl)
    : mTextures(std::make_unique<COpenGLTextTextures>(gl)), mStraight(std::make_unique<COpenGLStraightRenderer>(gl)),
      mCurve(std::make_unique<COpenGLCurveRenderer>(gl)), mFlextrack(std::make_unique<COpenGLFlextrackRenderer>(gl)),
      mPoly(std::make_unique<COpenGLPolyRenderer>(gl)), mOval(std::make_unique<COpenGLOvalRenderer>(gl)),
      mText(std::make_unique<COpenGLTextRenderer>(gl, *mTextures))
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

void COpenGLRenderStrategy::ForgetTextures()
{
    mTextures->Forget();
}

std::size_t COpenGLRenderStrategy::GetTextTextureCount() const
{
    return mTextures->Count();
}
