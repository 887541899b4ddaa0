#pragma once

#include "platform/framework/LCommander.h"
#include "platform/framework/LPane.h"
#include "platform/framework/TService.h"

#include <memory>

class GLPane;
class LWindow;
class CHeadlessGLSurfaceFactory;

// The window system's side of an OpenGL pane: a drawing surface with its own context,
// placed at the pane's frame in its window. The surface calls the pane back when its
// context exists (GLPane::SurfaceContextReady), when it changes size and when it paints.
// The headless one has no context at all.
class IGLSurface
{
public:
    virtual ~IGLSurface() = default;

    // The pane went into a window, another one, or none: make or move the surface.
    virtual void WindowChanged(LWindow* /*window*/) {}
    // The pane's port frame or what its superviews reveal of it changed.
    virtual void FrameChanged() {}
    // Visible or enabled changed.
    virtual void StatesChanged() {}
    // Asks for a paint soon; several before it coalesce.
    virtual void Update() {}
    // Paints now, before returning.
    virtual void Repaint() {}
    // Creates the context now unless it exists (the pane is called back from inside). False
    // when there is none and none can be made.
    virtual bool EnsureContext() { return false; }
    // Whether a context of the surfaces' format can be made, tried apart from the surface
    // (a window holding a surface without one cannot be shown).
    virtual bool CanMakeContext() { return false; }
    // Makes the context current for OpenGL calls outside a paint. False without a context.
    virtual bool MakeCurrent() { return false; }
};

class IGLSurfaceFactory
{
public:
    virtual ~IGLSurfaceFactory() = default;
    // Never null.
    virtual std::unique_ptr<IGLSurface> MakeSurface(GLPane& pane) = 0;
};

class CHeadlessGLSurfaceFactory : public IGLSurfaceFactory
{
public:
    std::unique_ptr<IGLSurface> MakeSurface(GLPane& pane) override;
};

using GLSurfaceFactory = TService<IGLSurfaceFactory, CHeadlessGLSurfaceFactory>;

// A pane that draws with OpenGL: a commander (it takes the keys once clicked) whose drawing
// surface the window system provides. Subclasses set up their state in InitGL, which runs
// once the first context exists, follow the surface's size in ReshapeGL and draw a frame in
// DrawScene. When the window system replaces the context (the surface moved to another
// window), ContextReplaced runs in the new one: what lived in the old context is gone.
class GLPane : public LPane, public LCommander
{
public:
    GLPane(const SPaneInfo& info, LCommander* superCommander);
    ~GLPane() override;
    GLPane(const GLPane&) = delete;
    GLPane& operator=(const GLPane&) = delete;

    // The surface's calls, with the context current. compatible: the context offers the
    // fixed-function pipeline (a compatibility profile of OpenGL 2.1 or later).
    void SurfaceContextReady(bool compatible);
    void SurfaceResized(int width, int height);
    void SurfacePaint();

    // Creates the context now if it does not exist yet. False when there is none (the
    // pane's ContextFailed has run).
    bool EnsureContext();
    // Whether a context can be made, before the pane's window is shown; when none can, the
    // pane's ContextFailed runs.
    bool CanMakeContext();
    bool HasContext() const { return mContextCount > 0; }
    bool MakeCurrent();
    // Paints at once (a refresh only asks for a paint soon).
    void UpdateNow();

    IGLSurface& GetSurface() { return *mSurface; }

protected:
    virtual void InitGL() {}
    virtual void ReshapeGL(int /*width*/, int /*height*/) {}
    virtual void DrawScene() {}
    virtual void ContextReplaced() {}
    // No context could be made, or one without the fixed-function pipeline.
    virtual void ContextFailed() {}

    void SuperViewChanged() override;
    void MoveBy(std::int32_t dh, std::int32_t dv, bool refresh) override;
    void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;
    void AdaptToSuperFrameSize(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;
    void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv) override;
    void ShowSelf() override;
    void HideSelf() override;
    void InvalPortRect(const SRect32& portRect) override;

private:
    std::unique_ptr<IGLSurface> mSurface;
    int mContextCount = 0;
    bool mFailed = false;
};
