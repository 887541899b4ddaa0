/*
 * Connects a pane to its OpenGL surface in both directions. Pane changes (window, frame,
 * visibility, invalidation) are passed down to mSurface, and the surface's callbacks come back up
 * as InitGL, ContextReplaced, ReshapeGL and DrawScene. Two fields gate that traffic:
 * mContextCount, which counts the usable contexts seen, and mFailed, which is never cleared once
 * set and so lets ContextFailed run at most once.
 */
#include "platform/framework/GLPane.h"

std::unique_ptr<IGLSurface> CHeadlessGLSurfaceFactory::MakeSurface(GLPane& /*pane*/)
{
    return std::make_unique<IGLSurface>();
}

// The factory receives a pane still under construction: mContextCount and mFailed are initialised
// after mSurface, so a context reported from inside MakeSurface would be forgotten.
GLPane::GLPane(const SPaneInfo& info, LCommander* superCommander)
    : LPane(info), LCommander(superCommander), mSurface(GLSurfaceFactory::Get().MakeSurface(*this))
{
}

GLPane::~GLPane()
{
    // The surface goes first: nothing of it may call back into a pane being destroyed.
    mSurface.reset();
}

void GLPane::SurfaceContextReady(bool compatible)
{
    if (!compatible) {
        if (!mFailed) {
            mFailed = true;
            ContextFailed();
        }
        // An unusable context is not counted, so it alone never makes HasContext true.
        return;
    }
    ++mContextCount;
    if (mContextCount == 1) {
        InitGL();
    } else {
        ContextReplaced();
    }
}

void GLPane::SurfaceResized(int width, int height)
{
    if (HasContext() && !mFailed) {
        ReshapeGL(width, height);
    }
}

void GLPane::SurfacePaint()
{
    if (HasContext() && !mFailed) {
        DrawScene();
    }
}

bool GLPane::EnsureContext()
{
    // mFailed is tested again because the surface calls SurfaceContextReady from inside its
    // EnsureContext; an incompatible context has then already run ContextFailed.
    if (!mFailed && !HasContext() && !mSurface->EnsureContext() && !mFailed) {
        mFailed = true;
        ContextFailed();
    }
    return HasContext() && !mFailed;
}

bool GLPane::CanMakeContext()
{
    if (HasContext() || mFailed) {
        return !mFailed;
    }
    if (!mSurface->CanMakeContext()) {
        mFailed = true;
        ContextFailed();
        return false;
    }
    return true;
}

bool GLPane::MakeCurrent()
{
    return HasContext() && !mFailed && mSurface->MakeCurrent();
}

void GLPane::UpdateNow()
{
    mSurface->Repaint();
}

void GLPane::SuperViewChanged()
{
    mSurface->WindowChanged(GetWindow());
}

void GLPane::MoveBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    LPane::MoveBy(dh, dv, refresh);
    // Told after the base class has moved the pane, so the surface finds the new frame.
    mSurface->FrameChanged();
}

void GLPane::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    LPane::ResizeFrameBy(dWidth, dHeight, refresh);
    mSurface->FrameChanged();
}

void GLPane::AdaptToSuperFrameSize(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    LPane::AdaptToSuperFrameSize(dWidth, dHeight, refresh);
    mSurface->FrameChanged();
}

void GLPane::AdaptToSuperScroll(std::int32_t dh, std::int32_t dv)
{
    LPane::AdaptToSuperScroll(dh, dv);
    mSurface->FrameChanged();
}

void GLPane::ShowSelf()
{
    mSurface->StatesChanged();
}

void GLPane::HideSelf()
{
    mSurface->StatesChanged();
}

void GLPane::InvalPortRect(const SRect32& portRect)
{
    LPane::InvalPortRect(portRect);
    mSurface->Update();
}
