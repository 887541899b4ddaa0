/*
 * Turns a text into an image, and that image into one textured quad lying flat over the layout.
 * Render has DrawPicture draw the text at the first scale 1/k whose box fits a texture, trades the
 * pixels for a texture name, and draws a quad scaled back up by k. The pixels are only queued by
 * then, so the texture gets its content when the store uploads them later.
 */
#include "output/GL/COpenGLTextRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "foundation/VKUNum/VKUNum.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLTextTextures.h"
#include "platform/qt/CQtDrawPort.h"

#include <QImage>

#include <algorithm>

namespace
{
// The height of the quad above z0: texts float over the elements below them.
constexpr double kTextLift = 5.0;
// Alpha 0 fails the alpha test; the dark grey still matters, because linear filtering mixes it
// into the letters' edges.
constexpr std::uint32_t kTransparent = 0x00444444;
} // namespace

int COpenGLTextRenderer::TextureSide(double extent)
{
    // The cap keeps the cast in range, and a negative or NaN extent counts as 0, which gives 2. An
    // extent of 127.9 gives 128, one of 128.0 gives 256.
    const double whole = extent >= 0.0 ? double(static_cast<long long>(std::min(extent, 1e9))) : 0.0;
    for (int side = 2; side <= kMaxTextureSide; side *= 2) {
        if (side > whole) {
            return side;
        }
    }
    return kMaxTextureSide;
}

COpenGLTextRenderer::Picture COpenGLTextRenderer::DrawPicture(CTextBIG& component, double angle,
                                                              const CDrawingOptions& options)
{
    Picture picture;
    DRect box;
    int k = 1;
    for (; k <= 9; ++k) {
        component.CalcBoundingBox(box, 1.0 / k, angle);
        picture.width = TextureSide(box.right - box.left);
        picture.height = TextureSide(box.bottom - box.top);
        // Fails only when an extent is 1024 or more, as TextureSide stops there. If the box
        // shrinks in proportion, a text 3000 wide measures 1500 at k = 2 and 1000 at k = 3, which
        // fits 1024.
        if (picture.width > box.right - box.left && picture.height > box.bottom - box.top) {
            break;
        }
    }
    if (k > 9) {
        // Too large even at a ninth: a tenth, in the last size (its texture is cut).
        k = 10;
        // Only the box is measured again; width and height stay those of the ninth.
        component.CalcBoundingBox(box, 0.1, angle);
    }
    const double scale = 1.0 / k;
    picture.k = k;
    picture.textWidth = box.right - box.left;
    picture.textHeight = box.bottom - box.top;
    // The box was measured at 1/k, so k brings its corner back to layout units.
    picture.left = box.left * k;
    picture.top = box.top * k;

    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        CQtDrawPort port(&image);
        // The measured extent starts at the picture's corner, wherever the text sits in its
        // element, so that no part of it falls outside the picture.
        const double cornerX = VKUNum::d2i(scale * component.GetItemXOffset()) - box.left;
        const double cornerY = VKUNum::d2i(scale * component.GetItemYOffset()) - box.top;
        SRect32 at{VKUNum::d2i(cornerY), VKUNum::d2i(cornerX), VKUNum::d2i(cornerY), VKUNum::d2i(cornerX)};
        RGBColor colour = options.fillColor;
        // Pure white would equal the background and turn transparent below; 0xF800 stays distinct
        // from it.
        if (colour.red == 0xFFFF && colour.green == 0xFFFF && colour.blue == 0xFFFF) {
            colour = RGBColor{0xF800, 0xF800, 0xF800};
        }
        component.InternalDrawText(at, scale, angle, true, &port, &colour);
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t rgb = row[x] & 0x00FFFFFF;
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                rgb == 0x00FFFFFF ? kTransparent : (rgb | 0xFF000000);
        }
    }
    return picture;
}

void COpenGLTextRenderer::Render(CTextBIG& component, const CPoint& position, double zoom, double angle,
                                 const CGradeVector& grade, const CDrawingOptions& options)
{
    const COpenGLRenderOptions& renderOptions = RenderOptionsOf(
        options, "virtual void COpenGLTextRenderer::Render(CTextBIG*, CPoint&, double, double, CGradeVector&, "
                 "CDrawingOptions&)");
    // The flipped vertices below mirror y by this height, so it is set before the first of them.
    SetLayoutHeight(renderOptions.GetLayoutHeight());
    Picture picture = DrawPicture(component, angle, options);
    const double k = picture.k;
    // The quad shows only the part of the picture that the text covers: 100 of 128 pixels give s =
    // 0.78125. The limit of 1 is for a text cut at the picture's edge.
    const double s = std::min(picture.textWidth / picture.width, 1.0);
    const double t = std::min(picture.textHeight / picture.height, 1.0);
    const double w = picture.textWidth * k;
    const double h = picture.textHeight * k;
    const unsigned texture = mTextures.Add(picture.width, picture.height, std::move(picture.pixels));

    const double x = position.x + picture.left;
    const double y = position.y + picture.top;
    const double z = FlatElementHeight() + kTextLift;
    mGL.BindTexture(texture);
    mGL.Enable(IGLCalls::Capability::Texture2D);
    mGL.Enable(IGLCalls::Capability::AlphaTest);
    mGL.AlphaFuncGreater(0.5F);
    mGL.Material(kWhite);
    mGL.Begin(IGLCalls::Primitive::Quads);
    FlippedNormal(0.0, 0.0, 1.0);
    // t runs downwards like the layout's y, since the picture's top row is uploaded first.
    mGL.TexCoord(0.0, 0.0);
    FlippedVertex(x, y, z);
    mGL.TexCoord(0.0, t);
    FlippedVertex(x, y + h, z);
    mGL.TexCoord(s, t);
    FlippedVertex(x + w, y + h, z);
    mGL.TexCoord(s, 0.0);
    FlippedVertex(x + w, y, z);
    mGL.End();
    mGL.Disable(IGLCalls::Capability::AlphaTest);
    mGL.Disable(IGLCalls::Capability::Texture2D);
}
