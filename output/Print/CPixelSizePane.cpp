/*
 * Draws a schematic of an output size: a sunken white well holding a rectangle, dimension lines
 * with arrowheads to its left and above it, the two figures, and a strip naming the unit. The
 * setters only store their values, so a change shows at the next DrawSelf. DrawSelf asks
 * CalcDrawingRect for the rectangle, places the lines and figures relative to it, and takes the
 * figures from WidthText and HeightText. Later steps paint over earlier ones, so their order
 * matters.
 */
#include "output/Print/CPixelSizePane.h"

#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URegistrar.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"
#include "ui/toolkit/drawing/UTextDrawing.h"

#include <cmath>

namespace
{
constexpr STextKey kUnitLabel = ProgramText(211);
constexpr std::int32_t kThemeLabelFont = 6;
constexpr std::int32_t kOffset = 10; // between the rectangle and its dimension lines
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kNumberBox{0xF500, 0xF500, 0xF500};
// The label font's inactive look for the figures, its pressed (full) look for the unit line.
constexpr RGBColor kInactiveText{0x5555, 0x5555, 0x5555};

void Line(IDrawPort& port, std::int32_t h1, std::int32_t v1, std::int32_t h2, std::int32_t v2)
{
    port.MoveTo(h1, v1);
    port.LineTo(h2, v2);
}

void Polyline3(IDrawPort& port, SPoint32 a, SPoint32 b, SPoint32 c)
{
    port.MoveTo(a.h, a.v);
    port.LineTo(b.h, b.v);
    port.LineTo(c.h, c.v);
}

// The figures and the unit line share one theme font, size and weight through this helper; they
// differ in colour and justification.
void LabelText(IDrawPort& port, const std::string& text, const SRect32& box, const RGBColor& color,
               UTextDrawing::Justification justification)
{
    UTextDrawing::DrawText(text, box, UTextDrawing::GetThemeFontSize(kThemeLabelFont),
                           UTextDrawing::GetThemeFontID(kThemeLabelFont), &port, color,
                           UTextDrawing::IsThemeFontBold(kThemeLabelFont), justification);
}
} // namespace

CPixelSizePane::CPixelSizePane(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
}

CPixelSizePane::~CPixelSizePane() = default;

void CPixelSizePane::RegisterClass()
{
    // A pane built from a resource takes only its pane info from there. Size, flag and unit keep
    // the member defaults (100 by 100, whole numbers, no unit) until the setters run.
    URegistrar::RegisterPaneClass(kClassID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<CPixelSizePane>(object.paneInfo);
    });
}

void CPixelSizePane::SetUnitText(const std::string& unit)
{
    mUnitText = unit.substr(0, kMaxUnitText);
}

// Picks one of three fixed shapes, so the picture is a hint and not to scale: 200 by 100 and 1000
// by 100 look alike. In a 200 by 200 frame both give a rectangle of 130 by 90, with left (200 -
// 130) / 2 + 5 = 40 and top (200 - 90) / 2 + 5 = 60.
SRect32 CPixelSizePane::CalcDrawingRect(const SRect32& frame) const
{
    const std::int32_t side = std::min(frame.Width(), frame.Height());
    const auto longSide = std::int32_t(std::floor(side * 0.65));
    const auto shortSide = std::int32_t(std::floor(side * 0.45));
    // Single precision, as the proportions were always compared; a ratio that is no number
    // (a zero height) counts as not square.
    const float ratio = float(mWidth) / float(mHeight);
    const float off = std::fabs(1.0f - ratio);
    std::int32_t width = longSide;
    std::int32_t height = longSide;
    // The negated test lets NaN through, since NaN fails the comparison. For 0 by 0 the inner test
    // fails too and the tall shape results; 100 by 0 has an infinite ratio and gives the wide one.
    if (!(off <= 0.1f)) {
        if (mWidth > mHeight) {
            height = shortSide;
        } else {
            width = shortSide;
        }
    }
    const std::int32_t left = frame.left + (frame.Width() - width) / 2 + 5;
    const std::int32_t top = frame.top + (frame.Height() - height) / 2 + 5;
    return SRect32{top, left, top + height, left + width};
}

// Shown to the user: in the program's language.
std::string CPixelSizePane::WidthText() const
{
    // The floor drops the fraction, so 99.9 is written as 99. Without the flag the figure keeps
    // one decimal and is padded to at least five characters.
    return mIntegers ? VKUStr::Format("%d ", int(std::floor(mWidth))) : UDisplayFormat::Format("%5.1f ", mWidth);
}

std::string CPixelSizePane::HeightText() const
{
    return mIntegers ? VKUStr::Format("%d", int(std::floor(mHeight))) : UDisplayFormat::Format("%5.1f", mHeight);
}

void CPixelSizePane::DrawSelf()
{
    IDrawPort* current = UDrawPort::Current();
    SRect32 frame;
    if (current == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    IDrawPort& port = *current;
    StColorPenState saved(port);
    StColorPenState::Normalize(port);

    // The well: sunken edges around a filled centre.
    SUThemeDrawing::PaintRectIn(port, frame, kWhite);
    SUThemeDrawing::DrawBevelFrame(port, frame, true);

    const SRect32 r = CalcDrawingRect(frame);
    // The offsets count outwards from the rectangle: the short end lines run from 20 to 10 pixels
    // away from it, and the dimension line lies midway, at 15.
    const std::int32_t o = kOffset;
    port.PenNormal();
    port.RGBForeColor(kBlack);
    // Height, left of the rectangle.
    Line(port, r.left - o - 10, r.top, r.left - o, r.top);
    Line(port, r.left - o - 10, r.bottom, r.left - o, r.bottom);
    Line(port, r.left - o - 5, r.top, r.left - o - 5, r.bottom);
    // An open arrowhead: the middle point is the tip, level with the rectangle's top, and the legs
    // end 5 pixels lower on either side of the dimension line.
    Polyline3(port, {r.left - o - 10, r.top + 5}, {r.left - o - 5, r.top}, {r.left - o, r.top + 5});
    Polyline3(port, {r.left - o - 10, r.bottom - 5}, {r.left - o - 5, r.bottom}, {r.left - o, r.bottom - 5});
    // Width, above it.
    Line(port, r.left, r.top - o - 10, r.left, r.top - o);
    Line(port, r.right, r.top - o - 10, r.right, r.top - o);
    Line(port, r.left, r.top - o - 5, r.right, r.top - o - 5);
    Polyline3(port, {r.left + 5, r.top - o - 10}, {r.left, r.top - o - 5}, {r.left + 5, r.top - o});
    Polyline3(port, {r.right - 5, r.top - o - 10}, {r.right, r.top - o - 5}, {r.right - 5, r.top - o});

    SUThemeDrawing::PaintRectIn(port, r, kWhite);
    port.PenSize(2, 2);
    port.RGBForeColor(kBlack);
    port.FrameRect(r);
    port.PenNormal();

    const std::int32_t cx = r.left + (r.right - r.left) / 2;
    const std::int32_t cy = r.top + (r.bottom - r.top) / 2;
    // Both boxes are painted over the middle of their dimension line, which is therefore broken
    // where the figure stands. For a rectangle at left 40, top 60, sized 130 by 90, this box spans
    // 80 to 130 across and 38 to 55 down, over the line at 45. The coordinates go top, left,
    // bottom, right.
    const SRect32 widthBox{r.top - o - 12, cx - 25, r.top - o + 5, cx + 25};
    const SRect32 heightBox{cy - 5, r.left - o - 24, cy + 10, r.left - o + 10};
    SUThemeDrawing::PaintRectIn(port, widthBox, kNumberBox);
    LabelText(port, WidthText(), widthBox, kInactiveText, 1);
    SUThemeDrawing::PaintRectIn(port, heightBox, kNumberBox);
    LabelText(port, HeightText(), heightBox, kInactiveText, 1);

    const SRect32 inset{frame.top + 5, frame.left + 5, frame.bottom - 5, frame.right - 5};
    const SRect32 unitBox{inset.bottom - 12, inset.left + 4, inset.bottom, inset.right - 4};
    SUThemeDrawing::PaintRectIn(port, unitBox, kNumberBox);
    const std::string unitLine =
        VKUStr::Format("%s %s", VKUStr::GetCStrFromIndString(kUnitLabel).c_str(), mUnitText.c_str());
    LabelText(port, unitLine, unitBox, kBlack, 0);
}
