#pragma once

#include "Source/Elements/Rendering/CTextRenderer.h"
#include "output/GL/CGenericOpenGLRenderer.h"

#include <cstdint>
#include <vector>

class COpenGLTextTextures;
class CTextBIG;

// A text as a textured quad floating 5 mm above z0, at the text's true size: the text is drawn
// black on white into a picture (white made transparent), which becomes a texture of the
// strategy's text textures.
class COpenGLTextRenderer : public CTextRenderer, public CGenericOpenGLRenderer
{
public:
    // The largest side of a text picture, in pixels.
    static constexpr int kMaxTextureSide = 1024;

    COpenGLTextRenderer(IGLCalls& gl, COpenGLTextTextures& textures) : CGenericOpenGLRenderer(gl), mTextures(textures)
    {
    }

    void Render(CTextBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;

    // The picture's side for a text extent: the smallest power of two from 2 to 1024 above the
    // extent's whole part, 1024 when none is.
    static int TextureSide(double extent);

    struct Picture
    {
        // The scale the text was drawn at is 1 / k.
        double k = 1.0;
        int width = 0;
        int height = 0;
        // The text's extent in the picture, in pixels, from its top-left corner.
        double textWidth = 0.0;
        double textHeight = 0.0;
        // The extent's corner in the layout, relative to the element's position (mm).
        double left = 0.0;
        double top = 0.0;
        std::vector<std::uint32_t> pixels;
    };
    // The text drawn small enough to fit kMaxTextureSide (down to a tenth), white replaced by
    // a light grey so that it stays visible; background pixels transparent.
    static Picture DrawPicture(CTextBIG& component, double angle, const CDrawingOptions& options);

private:
    COpenGLTextTextures& mTextures;
};
