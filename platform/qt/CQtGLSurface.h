#pragma once

#include "platform/framework/GLPane.h"

// OpenGL panes on Qt: a QOpenGLWidget placed at the pane's frame in its window's widget.
// Mouse events pass through it to the window, which hands them to the pane as to any other.
class CQtGLSurfaceFactory : public IGLSurfaceFactory
{
public:
    std::unique_ptr<IGLSurface> MakeSurface(GLPane& pane) override;

    // The format every context is made with: OpenGL 2.1, compatibility profile (the panes
    // draw with the fixed-function pipeline), 24-bit depth. Set before the application
    // object exists, so that the windows' composition shares contexts of that format.
    // Under AddressSanitizer it also keeps Mesa's driver loaded to the end (KeepDriverLoaded).
    static void SetDefaultFormat();
    static void KeepDriverLoaded();
};
