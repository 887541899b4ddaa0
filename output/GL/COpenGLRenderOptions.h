#pragma once

#include "Source/Elements/Rendering/CRenderStrategyOptions.h"

// What the OpenGL renderers need beside the drawing options: the layout height, by which they
// flip the worksheet's y (downwards) into OpenGL's (upwards).
class COpenGLRenderOptions : public CRenderStrategyOptions
{
public:
    explicit COpenGLRenderOptions(double layoutHeight) : mLayoutHeight(layoutHeight) {}

    double GetLayoutHeight() const { return mLayoutHeight; }

private:
    double mLayoutHeight;
};
