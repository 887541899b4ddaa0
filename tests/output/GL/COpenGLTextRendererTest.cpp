/*
 * Checks how a text component turns into a picture and then into a textured quad. Some tests call
 * the static functions of COpenGLTextRenderer and look at pixels and sizes directly, while others
 * send the component through COpenGLRenderStrategy and read back the calls that CGLRecordingCalls
 * logged. Texture uploads depend on the order of calls: begin the build, compile the list, end the
 * list, and only then end the build.
 */
#include "output/GL/COpenGLTextRenderer.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "output/GL/CGLRecordingCalls.h"
#include "output/GL/CGenericOpenGLRenderer.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLRenderStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr double kTextLayoutHeight = 1000.0;

std::unique_ptr<CTextBIG> MakeText(const char* text, SInt32 size = 18)
{
    auto t = std::make_unique<CTextBIG>();
    t->SetText(text);
    t->SetTextSize(size);
    return t;
}

// The returned options keep a pointer to renderOptions, not a copy, so the caller's object must
// outlive them; the tests hold it as a local declared before any options are made.
CDrawingOptions TextOptions(COpenGLRenderOptions& renderOptions, RGBColor colour)
{
    CDrawingOptions options(2, true);
    options.fillColor = colour;
    options.renderOptions = &renderOptions;
    return options;
}

// Compares the whole 32-bit pixel, alpha in the top byte included, so a pixel of the right colour
// but another alpha does not count.
bool HasTextPixel(const std::vector<std::uint32_t>& pixels, std::uint32_t value)
{
    return std::find(pixels.begin(), pixels.end(), value) != pixels.end();
}
} // namespace

// Text pixels are opaque in the text's colour, the background transparent; white text is drawn
// in a light grey so that it does not vanish with the background.
TEST(OpenGLTextRenderer, PictureColoursAndTransparency)
{
    COpenGLRenderOptions renderOptions(kTextLayoutHeight);
    struct Case
    {
        RGBColor colour;
        std::uint32_t expected;
    };
    // Colours go in with 16 bits per channel and come out as alpha, red, green, blue bytes: full
    // red 0xFFFF, 0, 0 becomes 0xFFFF0000.
    for (const Case c : {Case{{0xFFFF, 0xFFFF, 0xFFFF}, 0xFFF8F8F8}, Case{{0xFFFF, 0, 0}, 0xFFFF0000}}) {
        auto text = MakeText("MMMM", 40);
        const auto picture = COpenGLTextRenderer::DrawPicture(*text, 0.0, TextOptions(renderOptions, c.colour));
        EXPECT_EQ(picture.k, 1.0);
        EXPECT_TRUE(HasTextPixel(picture.pixels, c.expected)) << std::hex << c.expected;
        // The background has alpha 0 but a dark grey colour, so it differs from opaque text by
        // more than its alpha byte.
        EXPECT_TRUE(HasTextPixel(picture.pixels, 0x00444444u));
        EXPECT_FALSE(HasTextPixel(picture.pixels, 0xFFFFFFFFu));
        // No pixel may be partly transparent: alpha is either 0xFF or the pixel is exactly the
        // background value.
        for (std::uint32_t p : picture.pixels) {
            ASSERT_TRUE((p >> 24) == 0xFF || p == 0x00444444u) << std::hex << p;
        }
    }
}

TEST(OpenGLTextRenderer, TextureSideIsThePowerOfTwoAboveTheExtent)
{
    struct Case
    {
        double extent;
        int side;
    };
    // The side is strictly above the extent, so 1.9 gives 2 but 2.0 already gives 4. The cap of
    // 1024 overrides this: 1024.0 stays at 1024 rather than going to 2048, as does 50000.0.
    for (const Case c : {Case{0.0, 2}, Case{1.9, 2}, Case{2.0, 4}, Case{100.5, 128}, Case{1023.9, 1024},
                         Case{1024.0, 1024}, Case{50000.0, 1024}}) {
        EXPECT_EQ(COpenGLTextRenderer::TextureSide(c.extent), c.side) << c.extent;
    }
}

// A text too large for 1024 pixels even at a ninth is drawn at a tenth; its texture
// coordinates stop at 1, and the quad keeps the text's true size.
TEST(OpenGLTextRenderer, HugeTextFallsBackToATenth)
{
    COpenGLRenderOptions renderOptions(kTextLayoutHeight);
    auto text = MakeText("A text far too wide for any texture at all, even at a ninth of its size", 600);
    const auto picture = COpenGLTextRenderer::DrawPicture(*text, 0.0, TextOptions(renderOptions, {0, 0, 0}));
    EXPECT_EQ(picture.k, 10.0);
    EXPECT_EQ(picture.width, 1024);
    // textWidth is measured at the reduced scale and is not cut to the texture, so it can exceed
    // the picture's 1024 pixels.
    EXPECT_GT(picture.textWidth, 1024.0);

    CGLRecordingCalls gl;
    COpenGLRenderStrategy strategy(gl);
    strategy.RenderComponent(text.get(), CPoint(0, 0, 0), 1.0, 0.0, CGradeVector::ZeroGrade,
                             TextOptions(renderOptions, {0, 0, 0}));
    const auto primitives = gl.Primitives();
    ASSERT_EQ(primitives.size(), 1u);
    const auto& quad = primitives[0].vertices;
    ASSERT_EQ(quad.size(), 4u);
    // Corner 2 lies opposite corner 0. A textWidth of 1500, for example, would be 1500 / 1024,
    // about 1.46 of the texture, and has to be held at 1.
    EXPECT_EQ(quad[2].texCoord[0], 1.0);
    EXPECT_LE(quad[2].texCoord[1], 1.0);
    // Multiplying by k undoes the reduction: a textWidth of 1500 at a tenth makes a quad 15000
    // wide.
    EXPECT_NEAR(quad[2].position[0] - quad[0].position[0], picture.textWidth * 10.0, 1e-9);
}

// The quad: the text's box at its place in the element (flipped to y up), 5 mm above z0,
// textured and alpha-tested.
TEST(OpenGLTextRenderer, QuadSitsOnTheTextsBox)
{
    COpenGLRenderOptions renderOptions(kTextLayoutHeight);
    CGLRecordingCalls gl;
    COpenGLRenderStrategy strategy(gl);
    auto text = MakeText("Station");
    text->SetItemXOffset(30.0);
    text->SetItemYOffset(40.0);
    strategy.RenderComponent(text.get(), CPoint(100, 200, 7), 1.0, 0.0, CGradeVector::ZeroGrade,
                             TextOptions(renderOptions, {0, 0, 0}));
    DRect box;
    text->CalcBoundingBox(box, 1.0, 0.0);
    const auto primitives = gl.Primitives();
    ASSERT_EQ(primitives.size(), 1u);
    const auto& p = primitives[0];
    EXPECT_TRUE(p.alphaTest);
    EXPECT_NE(p.texture, 0u);
    ASSERT_EQ(p.vertices.size(), 4u);
    // The 7 passed as the position's z does not enter the expected height.
    const double z = CGenericOpenGLRenderer::FlatElementHeight() + 5.0;
    EXPECT_NEAR(p.vertices[0].position[0], 100.0 + box.left, 1e-9);
    // The box is relative to the element's position, so 200 is added before the flip; a box top of
    // 40 would land at 1000 - 240 = 760.
    EXPECT_NEAR(p.vertices[0].position[1], kTextLayoutHeight - (200.0 + box.top), 1e-9);
    EXPECT_NEAR(p.vertices[2].position[0], 100.0 + box.right, 1e-9);
    EXPECT_NEAR(p.vertices[2].position[1], kTextLayoutHeight - (200.0 + box.bottom), 1e-9);
    for (const auto& v : p.vertices) {
        EXPECT_NEAR(v.position[2], z, 1e-12);
        EXPECT_EQ(v.material, CGenericOpenGLRenderer::kWhite);
    }
}

// Text textures are uploaded after the list that binds them has ended, never inside it, and
// deleted when the next build starts or the strategy goes.
TEST(OpenGLTextRenderer, TexturesUploadedOutsideTheListAndDeletedOnRebuild)
{
    COpenGLRenderOptions renderOptions(kTextLayoutHeight);
    CGLRecordingCalls gl;
    auto text = MakeText("Halt");
    const auto options = TextOptions(renderOptions, {0, 0, 0});
    {
        // The inner scope destroys the strategy while gl is still alive, so the textures left
        // after it can be counted.
        COpenGLRenderStrategy strategy(gl);
        for (int build = 0; build < 2; ++build) {
            strategy.BeginElementsBuild();
            const unsigned list = gl.GenList();
            gl.NewList(list);
            strategy.RenderComponent(text.get(), CPoint(0, 0, 0), 1.0, 0.0, CGradeVector::ZeroGrade, options);
            strategy.RenderComponent(text.get(), CPoint(50, 0, 0), 1.0, 0.0, CGradeVector::ZeroGrade, options);
            gl.EndList();
            // The first round expects 0 and the second 2, the uploads of the round before:
            // rendering into the list has not uploaded anything yet.
            EXPECT_EQ(gl.TexImages().size(), 2u * build);
            strategy.EndElementsBuild();
            EXPECT_EQ(strategy.GetTextTextureCount(), 2u);
            // In the second round this also shows that the first build's two textures were
            // deleted; otherwise four would be alive.
            EXPECT_EQ(gl.LiveTextureCount(), 2u);
        }
        // Each upload went into a texture the list binds, while no list was compiled.
        bool inList = false;
        std::vector<unsigned> bound;
        for (const auto& call : gl.Calls()) {
            if (call.kind == CGLRecordingCalls::Kind::NewList) {
                inList = true;
            } else if (call.kind == CGLRecordingCalls::Kind::EndList) {
                // Binds outside a list are ignored below, because an upload needs such a bind
                // itself and would then always find its own name.
                inList = false;
            } else if (call.kind == CGLRecordingCalls::Kind::BindTexture && inList) {
                bound.push_back(call.name);
            } else if (call.kind == CGLRecordingCalls::Kind::TexImage) {
                EXPECT_FALSE(inList);
                EXPECT_NE(std::find(bound.begin(), bound.end(), call.name), bound.end());
            }
        }
        EXPECT_EQ(gl.TexImages().size(), 4u);
    }
    EXPECT_EQ(gl.LiveTextureCount(), 0u);
}

// A turned text reaches left of or above its corner; its picture still holds all of it.
TEST(OpenGLTextRenderer, TurnedTextFitsItsPicture)
{
    COpenGLRenderOptions renderOptions(kTextLayoutHeight);
    auto opaque = [&](double angle) {
        auto text = MakeText("MMMM", 40);
        const auto picture = COpenGLTextRenderer::DrawPicture(*text, angle, TextOptions(renderOptions, {0, 0, 0}));
        return std::count_if(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return p >> 24; });
    };
    const auto level = opaque(0.0);
    // Without a minimum, an empty picture at every angle would pass, since the tolerance below
    // scales with level.
    ASSERT_GT(level, 100);
    // The tenth leaves room for pixels that fall differently when turned, yet losing one of the
    // four equal letters would cost about a quarter and fail.
    for (double angle : {90.0, 180.0, 270.0}) {
        EXPECT_NEAR(double(opaque(angle)), double(level), 0.1 * level) << angle;
    }
}
