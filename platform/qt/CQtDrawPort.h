#pragma once

#include "platform/framework/CCoverageDrawPort.h"
#include "platform/framework/UPenMode.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPaintDevice;

// A drawing port on a QPainter: a QImage (Format_RGB32 or an ARGB32 format), a widget in
// its paint event, or a printer. It covers exactly the pixels the old ports did (shapes are
// filled as the coverage UDrawShapes gives, without antialiasing, so pixels are testable);
// patterns become 8x8 texture brushes aligned to the local coordinates; Xor inverts through
// the difference composition, Blend mixes by the op colour's weight (through the painter
// by their mean, set directly by each component's own, as the headless port does). Texts
// are drawn antialiased, images through the painter.
// Fills reach the painter as rectangles of whole pixels, which it fills exactly; slanted
// lines, polygons and ovals are made rectangles first (UDrawShapes), since the painter's own
// rasteriser rounds coordinates to 1/64 pixel and breaks ties its own way, so no offset makes
// its lines and polygons cover the pixels the old ports did. A printer's port draws areas
// and thin lines as shapes instead (DrawAsPaths). A printer's texts go to it as glyphs, those
// of one colour gathered while no text of another colour lies between them.
class CQtDrawPort : public CCoverageDrawPort
{
public:
    // How fills reach the pixels. On a 32-bit image that the painter draws into (begun on
    // it, or on a widget whose backing store it is, within the region being repainted),
    // moved by whole pixels only, fills that set colours, in one colour or a pattern (and
    // inversions and blends of one colour on an image without alpha) set the pixels
    // themselves, as the painter would have set them (a blend as the headless port mixes),
    // without the painter's cost for each rectangle; everything else goes through the painter.
    enum class EFills
    {
        kDirectWherePossible,
        kThroughPainter
    };

    // Draws on device with a painter of its own.
    explicit CQtDrawPort(QPaintDevice* device, EFills fills = EFills::kDirectWherePossible);
    // Draws with a painter already active; its transform at this point is the port's frame.
    explicit CQtDrawPort(QPainter& painter, EFills fills = EFills::kDirectWherePossible);
    // The same, drawing only inside area (in that frame): one part of a region repainted.
    CQtDrawPort(QPainter& painter, const QRect& area, EFills fills = EFills::kDirectWherePossible);
    ~CQtDrawPort() override;
    CQtDrawPort(const CQtDrawPort&) = delete;
    CQtDrawPort& operator=(const CQtDrawPort&) = delete;

    // For drawing the port cannot express (images have DrawImage); the transform is the
    // local coordinates.
    // What the port held back is drawn first, and the painter's brush and modes are plain.
    QPainter& Painter();

    // Draws what the port holds back: fills of one pen state are gathered into one call to
    // the painter until the state changes, a text is drawn or the port goes (also across
    // changes of the origin and the clip, so that many panes' fills go in one call); a
    // printer's texts until something else is drawn. Call it before reading the device's
    // pixels while the port lives.
    void Flush();

    void SetOrigin(std::int32_t h, std::int32_t v) override;
    void SetClipRect(const SRect32& clip) override;

    // Draws for a printer, whose device keeps shapes as shapes: an area (a shape other than
    // a rectangle filled, painted, erased or inverted) goes to the painter as one path in
    // its pattern and mode, not as rectangles of whole dots, which a PDF file would keep one
    // by one; a line or frame drawn with a pen thinner than thinnestLine dots (the screen's
    // pen of one pixel) is drawn as a line of that width along the middle of the thin pen's
    // track, and lines of one pen in a row as one path. A wider square pen of more than a
    // dot strokes its lines and frames (other than a rectangle's, four rectangles already)
    // at its width along the middle of its track, covering what its square covers along a
    // level or upright side; other pens draw as they did.
    void DrawAsPaths(double thinnestLine);

protected:
    void StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style, const RGBColor& color,
                 EJustification justification, double angle, const STextBoxLayout& layout) override;
    void StdImage(const CDrawImage& image, const SRect32& box, double opacity, EImageScaling scaling) override;
    void StdLines(SPoint32 from, const SPoint32* to, std::size_t count) override;
    void StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern) override;
    void FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                   const RGBColor& back) override;
    std::size_t FillThinLines(SPoint32 from, const SPoint32* to, std::size_t count, const SRect32& visible,
                              const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                              const RGBColor& back) override;

private:
    // What a fill's pixels depend on besides the rectangles.
    struct SFillState
    {
        SPattern pattern;
        EPenMode mode = EPenMode::Copy;
        RGBColor fore;
        RGBColor back;
        RGBColor op;
        SPoint32 patternOrigin; // the origin a pattern is aligned to ({0, 0} for one colour)
        friend bool operator==(const SFillState&, const SFillState&) = default;
    };

    // The image's pixels as fills may set them directly, in local coordinates.
    struct SDirectPixels
    {
        std::uint32_t* bits = nullptr;
        qsizetype stride = 0;    // pixels from one row to the next
        QPoint shift;            // base to image coordinates
        QRect bounds;            // in image coordinates
        std::vector<QRect> clip; // in image coordinates; empty: all of bounds
        bool opaque = false;     // no alpha: inverting every component is the painter's difference
    };

    // What a blend makes of each 8-bit component of the destination, for one colour and
    // one op colour.
    struct SBlendTable
    {
        RGBColor color;
        RGBColor weight;
        std::uint8_t red[256];
        std::uint8_t green[256];
        std::uint8_t blue[256];
    };

    CQtDrawPort(QPainter* painter, std::unique_ptr<QPainter> owned, EFills fills, const QRect* area = nullptr);
    // Whether fills may set the image's pixels directly, and where they are.
    void FindDirectPixels();
    // Sets the painter's transform and clip to the origin and the clip (for texts and for
    // callers of Painter), or to the base frame without a clip (for fills, which are cut
    // to the visible rectangle already); each only when the painter is not set so.
    void FocusPainter();
    void UnfocusPainter();
    // The base frame clipped to clip (in it): for paths, which are not cut beforehand.
    void ClipPainter(const QRect& clip);
    // Sets the pixels of rects itself where the state allows; false when the painter must.
    bool FillDirectly(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                      const RGBColor& back);
    // A pixel operation as the port sets it directly: (pixel & keep) ^ toggle.
    struct SMaskOp
    {
        std::uint32_t keep = ~0u;
        std::uint32_t toggle = 0;
    };

    // Keeping, setting and (on an image without alpha, where inverting every component is
    // the painter's difference) inverting; nothing for the others.
    static std::optional<SMaskOp> MaskOp(const SPixelOp& op, bool opaque);
    // The pen state a kept answer was worked out for. Compared field by field against the
    // state where it lies: a key made first would be read back before its stores had settled.
    struct SPenStateKey
    {
        SPattern pattern;
        EPenMode mode = EPenMode::Copy;
        RGBColor fore;
        RGBColor back;
        RGBColor weight;

        bool Holds(const SPattern& p, EPenMode m, const RGBColor& f, const RGBColor& b, const RGBColor& w) const
        {
            return pattern == p && mode == m && fore == f && back == b && weight == w;
        }
    };
    // How a fill of this state is set directly, kept while the state stays.
    struct SDirectOps
    {
        std::optional<SPenStateKey> key; // none before the first fill
        bool direct = false;     // false: through the painter
        bool keepsAll = false;   // every pixel stays
        bool uniform = false;
        bool blend = false; // by mBlend
        SMaskOp masks[2];   // for a clear and a set bit
    };
    const SDirectOps& DirectOps(const SPattern& pattern, EPenMode mode, const RGBColor& fore, const RGBColor& back);
    // How fills of this state are set directly, and the shift from local to image
    // coordinates; nothing where the painter must set them.
    struct SDirectFill
    {
        const SDirectOps* ops = nullptr;
        std::int64_t dx = 0;
        std::int64_t dy = 0;
    };
    std::optional<SDirectFill> DirectFill(const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                                          const RGBColor& back);
    // Whether thin lines of this state within visible set their pixels directly (and to
    // which colour, shifted how), or keep every pixel; kept while the state stays, since a
    // repaint draws long runs of polylines in one state.
    struct SThinLines
    {
        struct SKey
        {
            SPenStateKey pen;
            SPoint32 origin;
            SRect32 visible;
        };
        std::optional<SKey> key; // none before the first line
        bool direct = false;     // false: as rectangles
        bool sets = false;       // false: every pixel stays
        std::uint32_t color = 0;
        std::int64_t dx = 0;
        std::int64_t dy = 0;
    };
    const SThinLines& ThinLines(const SRect32& visible, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                                const RGBColor& back);
    // Sets the pixels of a line walked thin that lie within visible to color, shifted by
    // (dx, dy) to image pixels.
    void SetThinLine(const SLineSteps& line, const SRect32& visible, std::uint32_t color, std::int64_t dx,
                     std::int64_t dy);
    // The mix of color into each component by weight, made when it is not the last one.
    const SBlendTable& BlendTable(const RGBColor& color, const RGBColor& weight);
    // Sets the painter's brush, composition and opacity for state; false when it draws nothing.
    // The state fills of the pattern, mode and colours are drawn in, from the origin now.
    SFillState FillState(const SPattern& pattern, EPenMode mode, const RGBColor& fore, const RGBColor& back) const;
    bool ApplyFillState(const SFillState& state);
    // Puts the painter's brush and modes back to plain ones.
    void ResetFillState();
    // Whether a pen draws lines thinner than DrawAsPaths asks for.
    bool IsThinPen(SDimension32 pen) const;
    // How a printer strokes the lines a pen draws: width, ends and corners.
    struct SStroke
    {
        double width = 0.0;
        Qt::PenCapStyle cap = Qt::RoundCap;
        Qt::PenJoinStyle join = Qt::RoundJoin;
        friend bool operator==(const SStroke&, const SStroke&) = default;
    };
    // How the pen's lines and frames are stroked (DrawAsPaths), the ends of an open line or
    // frame as cap: a pen thinner than DrawAsPaths asks for at that width with round ends; a
    // wider square pen of more than a dot at its own width, with cap and mitred corners, as
    // its square covers them; nothing where the pen is drawn as the area it covers.
    std::optional<SStroke> StrokeOf(SDimension32 pen, Qt::PenCapStyle cap) const;
    // Where the stroke of a pen runs from the points it follows, which it hangs right of and
    // below: through its middle, whole dots for a thin pen.
    QPointF MiddleOffset(SDimension32 pen) const;
    // The middle of the lines from from through each of count points, moved by middle.
    static void AppendLineMiddle(QPainterPath& path, SPoint32 from, const SPoint32* to, std::size_t count,
                                 QPointF middle);
    // The middle line of a frame drawn with the pen (local coordinates), empty where the pen
    // fills the shape.
    QPainterPath FrameMiddle(const SShape& shape, SDimension32 pen) const;
    // Fills the path (local coordinates), or strokes it when stroke is given, as the state's
    // fills would be drawn, within the visible rectangle.
    void DrawPath(const QPainterPath& path, const SPattern& pattern, EPenMode mode,
                  const std::optional<SStroke>& stroke);
    // The pen a stroke is drawn with: the applied brush.
    QPen StrokePen(const SStroke& stroke) const;
    // Holds a printer's text of one or more lines back (texts of one colour and font are
    // drawn together); false, with nothing held, where it is drawn as it comes.
    bool HoldText(const STextBoxLayout& layout, const RGBColor& color);
    // Draws the texts held back, in the order they may be drawn in.
    void DrawHeldTexts();

    std::unique_ptr<QPainter> mOwnedPainter;
    QPainter* mPainter;
    QTransform mBaseTransform;
    enum class EPainterFrame
    {
        kUnknown,
        kFocused,
        kBase,
        kBaseClipped // the base frame, clipped to mBaseClip
    };
    EPainterFrame mPainterFrame = EPainterFrame::kUnknown;
    QRect mBaseClip;
    // The fills held back, all of mPendingState, in the base frame (the origin taken off).
    std::vector<QRect> mPending;
    SFillState mPendingState;
    // Or the lines held back (DrawAsPaths), all of mPendingState and that stroke, in the
    // base frame, to be cut to mPendingStrokeClip; never two kinds at once.
    QPainterPath mPendingStroke;
    SStroke mPendingStrokeStyle;
    QRect mPendingStrokeClip;
    // Or a printer's texts held back, in the base frame, to be cut to mPendingTextClip: runs
    // of one colour and font in the order they are drawn. A text joins the last run of its
    // colour and font unless a text of another colour held after that run comes near it
    // (the two would cover each other where they meet).
    struct STextRun
    {
        QColor color;
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<STextRun> mPendingTexts;
    std::size_t mPendingGlyphs = 0;
    QRect mPendingTextClip;
    // Where the texts held may ink, by the cells of a grid they reach, each with the last
    // run (counted from 1) it is held in.
    std::unordered_map<std::uint64_t, std::vector<std::pair<std::size_t, QRectF>>> mPendingTextCells;
    double mPendingTextCell = 1.0; // the side of the grid's cells
    // The state the painter is set up for, if any.
    SFillState mAppliedState;
    bool mApplied = false;
    bool mAppliedDraws = false;
    EFills mFills;
    bool mPaths = false;
    double mThinnestLine = 0.0;
    std::optional<SDirectPixels> mDirect;
    std::unique_ptr<SBlendTable> mBlend; // the last blend's, made again when it changes
    SDirectOps mDirectOps;
    SThinLines mThinLines;
    // The font of the last text's style: a font made is resolved anew, and a canvas draws
    // its names and heights in one style.
    std::optional<STextStyle> mTextStyle;
    QFont mTextFont;
    double mTextReach = 0.0; // how far its glyphs may ink beyond a line's box
};
