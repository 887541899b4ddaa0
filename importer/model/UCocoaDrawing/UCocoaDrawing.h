#pragma once

#include "foundation/CRect/DRect.h"
#include "importer/model/CColor/CColor.h"
#include "importer/model/UDRect/CGGeometry.h"
#include "platform/framework/DrawTypes.h"

#include <optional>
#include <string_view>

class QColor;
class QPainter;
class QPainterPath;

// What a text is drawn and measured with.
struct STextAttributes
{
    STextStyle font;
    CColor foreground;
    // Only with an outline: its colour and the stroke width, negative so that the glyphs
    // are filled and outlined.
    std::optional<CColor> strokeColor;
    std::optional<double> strokeWidth;
};

// A shadow under everything drawn while it is set. The offset keeps the sense the drawing
// helpers always gave it, y pointing up: a negative height puts the shadow below.
struct SCocoaShadow
{
    CGSize offset;
    double blurRadius = 0.0;
    CColor color;
};

// Where the drawing helpers draw: a painter, whose transform is the context's, and the
// shadow set in it.
struct SCocoaContext
{
    QPainter& painter;
    std::optional<SCocoaShadow> shadow;
};

// The drawing and text helpers of the importer's build of the model. Texts are Mac Roman,
// laid out and measured through the installed text measurer (the host program lends its
// fonts for an import), so drawn texts take the room measured.
//
// The measuring half is the model's own. The drawing half draws with QPainter and is built
// apart from it (importer/qt/UCocoaDrawingQt.cpp, library qv_importer_qt), so the plug-in
// itself links no GUI library; the import never draws.
class UCocoaDrawing
{
public:
    // The room the text takes: the widest of its lines (CR, LF or CR LF end a line) and
    // the height of all lines; 0 by 0 for no text.
    static CGSize MeasureText(std::string_view macRomanText, const STextStyle& font);
    // The same with an outline of that width (which takes no room of its own).
    static CGSize MeasureText(std::string_view macRomanText, const STextStyle& font, double strokeWidth);

    // Font and text colour; the outline only when there is an outline colour and the
    // stroke is wider than 0.1 either way.
    static STextAttributes CreateAttributesForTextColor(const CColor& textColor, const STextStyle& font,
                                                        const std::optional<CColor>& outlineColor, double strokeWidth);

    // --- Drawing (qv_importer_qt)

    // Black at three quarters, 8 below and blurred by 12; and no shadow.
    static void ShadowOn(SCocoaContext& context);
    static void ShadowOff(SCocoaContext& context);
    static void SetShadowWithOffset(SCocoaContext& context, CGSize offset, double blurRadius, const CColor& color);
    static void ClearShadow(SCocoaContext& context);
    static QColor ColorWithCColor(const CColor& color);

    // Paths. Strokes take the painter's pen, fills its brush; both cast the context's shadow.
    static QPainterPath PathForDRect(const DRect& rect);
    static QPainterPath PathForLineStartingAtPoint(CGPoint point);
    static QPainterPath PathForCircleAtPoint(CGPoint centre, double radius);
    // Adds a line to the point; strokes the whole path when drawLine is set.
    static void ContinueLine(SCocoaContext& context, QPainterPath& path, CGPoint point, bool drawLine);
    // A new path from one point to the other, stroked at once.
    static void LineFromPoint(SCocoaContext& context, CGPoint from, CGPoint to);
    static void StrokePath(SCocoaContext& context, const QPainterPath& path);
    static void FillPath(SCocoaContext& context, const QPainterPath& path);

    // Text with its top-left corner at the point; with an outline black and no stroke.
    static void DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                         const STextStyle& font, CGPoint point);
    // strokeWidth is in hundredths of the font size; the outline is drawn where
    // CreateAttributesForTextColor gives one: around the filled glyphs for a positive
    // width, alone (hollow glyphs) for a negative one.
    static void DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                         const STextStyle& font, CGPoint point, const std::optional<CColor>& outlineColor,
                         double strokeWidth);
    // Text wrapped into the rectangle and cut at its edges; without an outline.
    static void DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                         const STextStyle& font, const CGRect& rect);
    static void DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                         const STextStyle& font, const CGRect& rect, const std::optional<CColor>& outlineColor,
                         double strokeWidth);

    // Turns what is drawn next by angle degrees about the point (clockwise on the screen,
    // y pointing down), or moves it by the point's x and y.
    static void RotateContextBy(SCocoaContext& context, double angle, CGPoint point);
    static void OffsetContextBy(SCocoaContext& context, CGPoint offset);
};
