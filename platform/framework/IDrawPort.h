#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstddef>
#include <string_view>

class CDrawImage;
struct STextBoxLayout;

// How an image drawn larger or smaller than its pixels is scaled.
enum class EImageScaling
{
    Nearest, // each pixel takes the colour of the nearest image pixel
    Smooth,  // each pixel weighs the image pixels around it
};

// The drawing port every pane and model element draws into: the QuickDraw-like state
// (origin, clip) that panes set when they focus, and the drawing operations.
// Implementations: a QPainter one (platform/qt) and a recording one for tests.
//
// Like the old ports, a port keeps the pen and colour state itself and sends every drawing
// call through a few bottlenecks (StdLine, StdShape, StdText) that each kind of port
// implements; a port that implements none draws nothing. Images go through StdImage the
// same way. Coordinates are local.
class IDrawPort
{
public:
    virtual ~IDrawPort() = default;

    // Local coordinates: the local point (h, v) is drawn at the port's top-left corner.
    virtual void SetOrigin(std::int32_t h, std::int32_t v) = 0;
    virtual SPoint32 GetOrigin() const = 0;

    // The clip rectangle in local coordinates; nothing outside it is drawn.
    virtual void SetClipRect(const SRect32& clip) = 0;
    virtual SRect32 GetClipRect() const = 0;

    // The port's whole drawing area, in port coordinates (origin 0, 0).
    virtual SRect32 GetPortBounds() const = 0;

    // --- Pen and colours

    // A pen of width or height 0 draws no lines and no frames.
    void PenSize(std::int32_t width, std::int32_t height) { mState.size = {width, height}; }
    void PenMode(EPenMode mode) { mState.mode = mode; }
    void PenPat(const SPattern& pattern) { mState.pattern = pattern; }
    // Pen 1 x 1, copy mode, black pattern; the colours stay.
    void PenNormal();
    void RGBForeColor(const RGBColor& color) { mState.fore = color; }
    void RGBBackColor(const RGBColor& color) { mState.back = color; }
    // The blend weight of EPenMode::Blend.
    void OpColor(const RGBColor& color) { mState.op = color; }

    SDimension32 GetPenSize() const { return mState.size; }
    EPenMode GetPenMode() const { return mState.mode; }
    const SPattern& GetPenPat() const { return mState.pattern; }
    const RGBColor& GetForeColor() const { return mState.fore; }
    const RGBColor& GetBackColor() const { return mState.back; }
    const RGBColor& GetOpColor() const { return mState.op; }

    const SColorPenState& GetColorPenState() const { return mState; }
    void SetColorPenState(const SColorPenState& state) { mState = state; }

    // The port's current font, for callers that draw "in the port's font".
    void SetTextStyle(const STextStyle& style) { mTextStyle = style; }
    const STextStyle& GetTextStyle() const { return mTextStyle; }

    // --- Lines: the pen's top-left corner follows the line, so the pen hangs right and down.

    void MoveTo(std::int32_t h, std::int32_t v) { mState.location = {h, v}; }
    void Move(std::int32_t dh, std::int32_t dv);
    void LineTo(std::int32_t h, std::int32_t v);
    // LineTo each of count points in turn.
    void PolylineTo(const SPoint32* points, std::size_t count);
    void Line(std::int32_t dh, std::int32_t dv);
    SPoint32 GetPenLocation() const { return mState.location; }

    // --- Shapes. Frames lie inside the shape's rectangle; a pen of size 0 frames nothing.

    void FrameRect(const SRect32& r) { DrawShape(EShapeVerb::Frame, RectShape(EShapeKind::Rect, r)); }
    void PaintRect(const SRect32& r) { DrawShape(EShapeVerb::Paint, RectShape(EShapeKind::Rect, r)); }
    void EraseRect(const SRect32& r) { DrawShape(EShapeVerb::Erase, RectShape(EShapeKind::Rect, r)); }
    void InvertRect(const SRect32& r) { DrawShape(EShapeVerb::Invert, RectShape(EShapeKind::Rect, r)); }
    void FillRect(const SRect32& r, const SPattern& pattern) { FillShape(RectShape(EShapeKind::Rect, r), pattern); }

    void FrameOval(const SRect32& r) { DrawShape(EShapeVerb::Frame, RectShape(EShapeKind::Oval, r)); }
    void PaintOval(const SRect32& r) { DrawShape(EShapeVerb::Paint, RectShape(EShapeKind::Oval, r)); }
    void EraseOval(const SRect32& r) { DrawShape(EShapeVerb::Erase, RectShape(EShapeKind::Oval, r)); }
    void InvertOval(const SRect32& r) { DrawShape(EShapeVerb::Invert, RectShape(EShapeKind::Oval, r)); }
    void FillOval(const SRect32& r, const SPattern& pattern) { FillShape(RectShape(EShapeKind::Oval, r), pattern); }

    // corner: width and height of the oval that rounds the corners.
    void FrameRoundRect(const SRect32& r, SDimension32 corner);
    void PaintRoundRect(const SRect32& r, SDimension32 corner);
    void EraseRoundRect(const SRect32& r, SDimension32 corner);
    void InvertRoundRect(const SRect32& r, SDimension32 corner);
    void FillRoundRect(const SRect32& r, SDimension32 corner, const SPattern& pattern);

    // Angles in degrees, 0 at twelve o'clock, positive clockwise; painting fills the wedge.
    void FrameArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle);
    void PaintArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle);
    void EraseArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle);
    void InvertArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle);
    void FillArc(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle, const SPattern& pattern);

    // --- Polygons: between OpenPoly and ClosePoly the line calls record points and draw
    // nothing. Framing draws the recorded lines; painting fills by parity.

    void OpenPoly();
    SPolygon32 ClosePoly();
    bool IsPolyOpen() const { return mPolyOpen; }

    void FramePoly(const SPolygon32& poly) { DrawPoly(EShapeVerb::Frame, poly, nullptr); }
    void PaintPoly(const SPolygon32& poly) { DrawPoly(EShapeVerb::Paint, poly, nullptr); }
    void ErasePoly(const SPolygon32& poly) { DrawPoly(EShapeVerb::Erase, poly, nullptr); }
    void InvertPoly(const SPolygon32& poly) { DrawPoly(EShapeVerb::Invert, poly, nullptr); }
    void FillPoly(const SPolygon32& poly, const SPattern& pattern) { DrawPoly(EShapeVerb::Fill, poly, &pattern); }

    // --- Text

    // Draws Mac Roman text into box (UTextBox lays it out with the installed text measurer),
    // turned by angle degrees clockwise about the box's top-left corner. Returns the pixel
    // rectangle the text covers.
    SRect32 DrawTextBox(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                        const RGBColor& color, EJustification justification, double angle = 0.0);

    // --- Images

    // Draws image scaled to fill box, laid over what the box holds by the image's coverage
    // (alpha) times opacity (0 to 1). Nothing while a polygon is recorded.
    void DrawImage(const CDrawImage& image, const SRect32& box, double opacity = 1.0,
                   EImageScaling scaling = EImageScaling::Nearest);

    // Any shape call: the bottleneck for shapes, or nothing while a polygon is recorded.
    void DrawShape(EShapeVerb verb, const SShape& shape);
    void FillShape(const SShape& shape, const SPattern& pattern);

protected:
    // The bottlenecks. The state (pen, colours) is the port's at the call.
    virtual void StdLine(SPoint32 from, SPoint32 to) {}
    // The lines from from through each of count points in turn (count > 0), as StdLine
    // draws each: a port may draw them with one look at its state.
    virtual void StdLines(SPoint32 from, const SPoint32* to, std::size_t count);
    // fillPattern is given for EShapeVerb::Fill only.
    virtual void StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern) {}
    virtual void StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                         const RGBColor& color, EJustification justification, double angle,
                         const STextBoxLayout& layout)
    {
    }
    // image is not null, box not empty, opacity above 0 and at most 1.
    virtual void StdImage(const CDrawImage& image, const SRect32& box, double opacity, EImageScaling scaling) {}

private:
    static SShape RectShape(EShapeKind kind, const SRect32& r);
    // A polygon's shape call, through a shape kept for the next polygon (areas are painted
    // as polygons at every repaint).
    void DrawPoly(EShapeVerb verb, const SPolygon32& poly, const SPattern* fillPattern);
    static SShape ArcShape(const SRect32& r, std::int32_t startAngle, std::int32_t arcAngle);
    static SShape RoundRectShape(const SRect32& r, SDimension32 corner);

    SColorPenState mState;
    STextStyle mTextStyle;
    bool mPolyOpen = false;
    SPolygon32 mPoly;
    SShape mPolyShape;
};

// The current port, as QuickDraw had one: panes focus on it, drawing code draws into it.
namespace UDrawPort
{
IDrawPort* Current();
void SetCurrent(IDrawPort* port);
} // namespace UDrawPort

// Makes a port current for a scope and restores the previous one.
class StDrawPortSetter
{
public:
    explicit StDrawPortSetter(IDrawPort* port) : mSaved(UDrawPort::Current()) { UDrawPort::SetCurrent(port); }
    ~StDrawPortSetter() { UDrawPort::SetCurrent(mSaved); }
    StDrawPortSetter(const StDrawPortSetter&) = delete;
    StDrawPortSetter& operator=(const StDrawPortSetter&) = delete;

private:
    IDrawPort* mSaved;
};
