/*
 * Shows a GLPane through an OpenGL widget laid over the host widget, and passes Qt's context,
 * resize and paint callbacks on to the pane. The surface makes the widget when the pane comes into
 * a window, keeps its frame and visibility in step, and deletes it when the window changes or the
 * surface goes. SetDefaultFormat must run before the first context is made. To draw outside a
 * paint, call EnsureContext, then MakeCurrent, and go on only if both succeed.
 */
#include "platform/qt/CQtGLSurface.h"

#include "platform/framework/IWindowHost.h"
#include "platform/framework/LWindow.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSurfaceFormat>

#include <cstdlib>
#include <string>

#include <dlfcn.h>

namespace
{
// Desktop OpenGL 2.1 or later passes unless it is a core profile: 3.0 does, 2.0 and OpenGL ES do
// not. Profiles begin with 3.2, so the test refuses core instead of asking for compatibility.
bool IsCompatible(const QOpenGLContext* context)
{
    if (context == nullptr || !context->isValid() || context->isOpenGLES()) {
        return false;
    }
    const QSurfaceFormat format = context->format();
    if (format.profile() == QSurfaceFormat::CoreProfile) {
        return false;
    }
    return format.majorVersion() > 2 || (format.majorVersion() == 2 && format.minorVersion() >= 1);
}

class CPaneGLWidget : public QOpenGLWidget
{
public:
    CPaneGLWidget(GLPane& pane, QWidget* parent) : QOpenGLWidget(parent), mPane(pane)
    {
        // Clicks, drags and the wheel go to the window, which routes them to the pane.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    bool initialized = false;

protected:
    void initializeGL() override
    {
        // Set before the pane is told, so that MakeCurrent already works inside
        // SurfaceContextReady. It is set for an unfit context too; the argument carries that
        // verdict.
        initialized = true;
        mPane.SurfaceContextReady(IsCompatible(context()));
    }
    void resizeGL(int width, int height) override { mPane.SurfaceResized(width, height); }
    void paintGL() override { mPane.SurfacePaint(); }

private:
    GLPane& mPane;
};

class CQtGLSurface : public IGLSurface
{
public:
    explicit CQtGLSurface(GLPane& pane) : mPane(pane) {}
    ~CQtGLSurface() override { Drop(); }

    void WindowChanged(LWindow* window) override
    {
        auto* host = window != nullptr ? static_cast<QWidget*>(window->GetHost().GetNativeHandle()) : nullptr;
        // With the same host the widget stays and keeps its context. Another host means a new
        // widget with a new context, and SurfaceContextReady comes again.
        if (mWidget && mWidget->parentWidget() == host) {
            FrameChanged();
            return;
        }
        Drop();
        if (host == nullptr) {
            return;
        }
        mWidget = new CPaneGLWidget(mPane, host);
        FrameChanged();
    }

    void FrameChanged() override
    {
        if (!mWidget) {
            return;
        }
        const SRect32 frame = mPane.CalcPortFrameRect();
        mWidget->setGeometry(frame.left, frame.top, frame.Width(), frame.Height());
        StatesChanged();
    }

    void StatesChanged() override
    {
        if (mWidget) {
            // The widget covers the pane's whole frame, so a pane with nothing revealed must hide
            // it even while it counts as visible.
            mWidget->setVisible(mPane.IsVisible() && !mPane.GetRevealedRect().IsEmpty());
        }
    }

    void Update() override
    {
        if (mWidget) {
            mWidget->update();
        }
    }

    void Repaint() override
    {
        if (mWidget && mWidget->isVisible()) {
            mWidget->repaint();
        }
    }

    bool EnsureContext() override
    {
        if (!mWidget) {
            return false;
        }
        // The pane's SurfaceContextReady and SurfacePaint run inside this call, before it returns.
        if (!mWidget->initialized) {
            // Makes the context (and paints once into the widget's own frame buffer) even
            // before the window has been shown.
            (void)mWidget->grabFramebuffer();
        }
        return mWidget->initialized && mWidget->context() != nullptr;
    }

    bool CanMakeContext() override
    {
        // A platform without OpenGL (no GLX, no EGL) has no offscreen surface either.
        QOffscreenSurface surface;
        surface.create();
        if (!surface.isValid()) {
            return false;
        }
        QOpenGLContext context;
        if (!context.create() || !context.makeCurrent(&surface)) {
            return false;
        }
        const bool compatible = IsCompatible(&context);
        // No context is current after this, so a caller that was drawing must call MakeCurrent
        // again.
        context.doneCurrent();
        return compatible;
    }

    bool MakeCurrent() override
    {
        if (!mWidget || !mWidget->initialized || mWidget->context() == nullptr) {
            return false;
        }
        mWidget->makeCurrent();
        return QOpenGLContext::currentContext() == mWidget->context();
    }

private:
    void Drop()
    {
        if (mWidget) {
            // The pane may be going: the widget must not call it back any more.
            delete mWidget.data();
        }
        mWidget = nullptr;
    }

    GLPane& mPane;
    // The host widget is the Qt parent and may delete the widget first; the QPointer then turns
    // null instead of dangling.
    QPointer<CPaneGLWidget> mWidget;
};
} // namespace

std::unique_ptr<IGLSurface> CQtGLSurfaceFactory::MakeSurface(GLPane& pane)
{
    return std::make_unique<CQtGLSurface>(pane);
}

void CQtGLSurfaceFactory::KeepDriverLoaded()
{
    // Mesa unloads its driver when the program ends; LeakSanitizer then blames an unnamed
    // module for what the driver keeps for the process. Loaded for good, its frames keep
    // their names.
    const char* folders[] = {std::getenv("LIBGL_DRIVERS_PATH"), "/usr/lib/x86_64-linux-gnu/dri",
                             "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"};
    for (const char* folder : folders) {
        if (folder == nullptr) {
            continue;
        }
        const std::string driver = std::string(folder) + "/swrast_dri.so";
        // RTLD_NODELETE keeps the library mapped, so the handle need not be kept. The first folder
        // that works ends the search; when none does, nothing is reported.
        if (dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE) != nullptr) {
            return;
        }
    }
}

void CQtGLSurfaceFactory::SetDefaultFormat()
{
#if defined(__SANITIZE_ADDRESS__)
    KeepDriverLoaded();
#endif
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // A request only: the driver may give another version, so IsCompatible checks the context that
    // came.
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}
