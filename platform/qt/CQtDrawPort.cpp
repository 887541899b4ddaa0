#include "platform/qt/CQtDrawPort.h"

#include "platform/framework/CDrawImage.h"
#include "platform/framework/UPenMode.h"
#include "platform/framework/UTextBox.h"
#include "platform/qt/CQtGlyphCache.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtImage.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <tuple>
#include <utility>

static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "pixels are filled as wide characters");

namespace
{
// Texts laid out once per text and font: the canvas draws the same names and heights at
// every repaint, and a printout on every page; shaping a text costs far more than finding it.
// Kept for the GUI thread alone and dropped with the application, before the fonts they hold
// go; a full store forgets them all and starts again.
constexpr qsizetype kMaxLaidOutTexts = 2048;
struct SLaidOut
{
    SLaidOut(const QString& text, const QFont& font, QPaintDevice* device) : layout(text, font, device) {}

    QTextLayout layout;
    // Its glyphs as a printer draws them, made when one first does.
    std::optional<QList<QGlyphRun>> runs;
};
using tLaidOutTexts = QHash<std::pair<QString, QFont>, std::shared_ptr<SLaidOut>>;
tLaidOutTexts* gLaidOut = nullptr;
// What the texts kept were laid out for: direction, resolution and whether for a printer,
// which lays texts out for itself.
using tLaidOutFor = std::tuple<Qt::LayoutDirection, int, bool>;
tLaidOutFor gLaidOutFor{Qt::LeftToRight, 0, false};

// Whether the painter draws into a PDF file or for a printer.
bool IsPrinter(const QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
}

// The text laid out as the painter's drawText would, or nothing where only it can draw it.
// Shared: a full store forgets what it keeps.
std::shared_ptr<SLaidOut> LaidOut(const QString& text, const QFont& font, QPainter& painter)
{
    const QCoreApplication* application = QCoreApplication::instance();
    const bool printer = IsPrinter(painter);
    if (!application || QThread::currentThread() != application->thread() || !painter.paintEngine() ||
        (painter.paintEngine()->type() != QPaintEngine::Raster && !printer)) {
        return nullptr;
    }
    // Tabs and other control characters are spaced by the layout's own rules, not as a
    // painter draws them.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            return nullptr;
        }
    }
    if (!gLaidOut) {
        gLaidOut = new tLaidOutTexts;
        qAddPostRoutine([] {
            delete gLaidOut;
            gLaidOut = nullptr;
        });
    }
    // Fonts are sized for the device's resolution as the painter sizes them.
    QPaintDevice* device = painter.device();
    const tLaidOutFor laidOutFor{painter.layoutDirection(), device->logicalDpiY(), printer};
    tLaidOutTexts& laidOut = *gLaidOut;
    if (gLaidOutFor != laidOutFor || laidOut.size() >= kMaxLaidOutTexts) {
        laidOut.clear();
        gLaidOutFor = laidOutFor;
    }
    std::shared_ptr<SLaidOut>& entry = laidOut[{text, font}];
    if (!entry) {
        entry = std::make_shared<SLaidOut>(text, font, device);
        QTextLayout& layout = entry->layout;
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        // Without it the layout shapes the text again at every drawing.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setPosition({0.0, 0.0});
        }
        layout.endLayout();
        if (layout.lineCount() != 1) {
            entry.reset();
            laidOut.remove({text, font});
            return nullptr;
        }
    }
    return entry;
}

// Runs up to this many pixels are set one by one rather than by the library's fill.
constexpr std::size_t kShortRun = 8;

// One colour into height rows of width pixels from row on: a column (a steep line's run) pixel
// by pixel, a few pixels a row in a loop, longer rows by the library's fill.
inline void FillOneColor(std::uint32_t* row, std::size_t width, std::int64_t height, qsizetype stride,
                         std::uint32_t color)
{
    if (width == 1) {
        for (; height > 0; --height, row += stride) {
            *row = color;
        }
    } else if (width <= kShortRun) {
        for (; height > 0; --height, row += stride) {
            for (std::size_t x = 0; x < width; ++x) {
                row[x] = color;
            }
        }
    } else {
        for (; height > 0; --height, row += stride) {
            std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(color), width);
        }
    }
}

// Whether r, shifted by (dx, dy), lies within to.
bool LiesWithin(const SRect32& r, std::int64_t dx, std::int64_t dy, const QRect& to)
{
    return r.left + dx >= to.left() && r.right + dx <= std::int64_t(to.right()) + 1 && r.top + dy >= to.top() &&
           r.bottom + dy <= std::int64_t(to.bottom()) + 1;
}

// Fills held back go to the painter in batches of at most this many rectangles: a repaint
// of many panes then keeps one small buffer warm in the cache, where one growing buffer of
// every fill would be allocated afresh (and its pages faulted in) at every paint.
constexpr std::size_t kMostPending = 512;
// A printer's glyphs held back at most.
constexpr std::size_t kMostPendingGlyphs = 1 << 16;

// A rectangle of the port's local coordinates in the base frame (the origin taken off), where
// what the port holds back is kept.
QRect InBaseFrame(const SRect32& r, SPoint32 origin)
{
    return QRect(r.left, r.top, r.Width(), r.Height()).translated(-origin.h, -origin.v);
}

// The high byte of each component, as an old 8-bit port stored a colour (0xFF00 is 0xFF).
QColor ToQColor(const RGBColor& c)
{
    return QColor(c.red >> 8, c.green >> 8, c.blue >> 8);
}

QTransform FrameOf(const QPainter& painter)
{
    return painter.isActive() ? painter.worldTransform() : QTransform();
}

SRect32 DeviceBounds(const QPainter& painter, const QTransform& base, const QRect* area)
{
    const QPaintDevice* device = painter.isActive() ? painter.device() : nullptr;
    if (!device) {
        return {}; // nothing can be drawn
    }
    QRect r = base.inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (area != nullptr) {
        r &= *area;
        if (r.isEmpty()) {
            return {};
        }
    }
    return {r.top(), r.left(), r.top() + r.height(), r.left() + r.width()};
}
} // namespace

CQtDrawPort::CQtDrawPort(QPaintDevice* device, EFills fills)
    : CQtDrawPort(nullptr, std::make_unique<QPainter>(device), fills)
{
}

CQtDrawPort::CQtDrawPort(QPainter& painter, EFills fills) : CQtDrawPort(&painter, nullptr, fills)
{
}

CQtDrawPort::CQtDrawPort(QPainter& painter, const QRect& area, EFills fills)
    : CQtDrawPort(&painter, nullptr, fills, &area)
{
}

CQtDrawPort::CQtDrawPort(QPainter* painter, std::unique_ptr<QPainter> owned, EFills fills, const QRect* area)
    : CCoverageDrawPort(DeviceBounds(painter ? *painter : *owned, FrameOf(painter ? *painter : *owned), area)),
      mOwnedPainter(std::move(owned)), mPainter(painter ? painter : mOwnedPainter.get()),
      mBaseTransform(FrameOf(*mPainter)), mFills(fills)
{
    if (!mPainter->isActive()) {
        return;
    }
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    mPainter->setPen(Qt::NoPen);
    FindDirectPixels();
    FocusPainter();
}

CQtDrawPort::~CQtDrawPort()
{
    if (mPainter->isActive()) {
        Flush();
        mPainter->restore();
    }
}

QPainter& CQtDrawPort::Painter()
{
    Flush();
    ResetFillState();
    FocusPainter();
    // Whoever draws through it may leave its transform or clip changed.
    mPainterFrame = EPainterFrame::kUnknown;
    return *mPainter;
}

void CQtDrawPort::SetOrigin(std::int32_t h, std::int32_t v)
{
    // Held-back fills are in the base frame: they stay valid.
    CBasicDrawPort::SetOrigin(h, v);
    if (mPainterFrame == EPainterFrame::kFocused) {
        mPainterFrame = EPainterFrame::kUnknown;
    }
}

void CQtDrawPort::SetClipRect(const SRect32& clip)
{
    CBasicDrawPort::SetClipRect(clip);
    if (mPainterFrame == EPainterFrame::kFocused) {
        mPainterFrame = EPainterFrame::kUnknown;
    }
}

void CQtDrawPort::FocusPainter()
{
    if (!mPainter->isActive() || mPainterFrame == EPainterFrame::kFocused) {
        return;
    }
    SPoint32 origin = GetOrigin();
    mPainter->setWorldTransform(QTransform::fromTranslate(-origin.h, -origin.v) * mBaseTransform);
    SRect32 visible = GetVisibleRect();
    // Nothing is visible: nothing drawn through the painter may show.
    mPainter->setClipRect(visible.IsEmpty() ? QRect()
                                            : QRect(visible.left, visible.top, visible.Width(), visible.Height()));
    mPainterFrame = EPainterFrame::kFocused;
}

void CQtDrawPort::UnfocusPainter()
{
    if (!mPainter->isActive() || mPainterFrame == EPainterFrame::kBase) {
        return;
    }
    mPainter->setWorldTransform(mBaseTransform);
    mPainter->setClipping(false);
    mPainterFrame = EPainterFrame::kBase;
}

void CQtDrawPort::ClipPainter(const QRect& clip)
{
    if (!mPainter->isActive() || (mPainterFrame == EPainterFrame::kBaseClipped && mBaseClip == clip)) {
        return;
    }
    mPainter->setWorldTransform(mBaseTransform);
    mPainter->setClipRect(clip);
    mBaseClip = clip;
    mPainterFrame = EPainterFrame::kBaseClipped;
}

void CQtDrawPort::FindDirectPixels()
{
    mDirect.reset();
    QPaintEngine* engine = mPainter->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    // An image the painter draws into: the one it was begun on, or a widget's backing store
    // it is redirected to, whose system clip is the region being repainted.
    if (mFills != EFills::kDirectWherePossible || !engine || engine->type() != QPaintEngine::Raster || !device ||
        device->devType() != QInternal::Image) {
        return;
    }
    const QRegion systemClip = engine->systemClip();
    if (device != mPainter->device() && systemClip.isEmpty()) {
        return; // redirected without a region: where it may draw is not known
    }
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // The painter's transform is still the base frame's here.
    const QTransform toImage = mPainter->deviceTransform();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        toImage.type() > QTransform::TxTranslate || toImage.dx() != std::floor(toImage.dx()) ||
        toImage.dy() != std::floor(toImage.dy())) {
        return;
    }
    // The painter writes into these bits too; asking for them writably could detach the
    // image from the painter's copy.
    mDirect = SDirectPixels{reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits())),
                            image->bytesPerLine() / qsizetype(sizeof(std::uint32_t)),
                            QPoint(int(toImage.dx()), int(toImage.dy())),
                            image->rect(),
                            {},
                            format == QImage::Format_RGB32};
    if (!systemClip.isEmpty()) {
        mDirect->bounds &= systemClip.boundingRect();
        if (systemClip.rectCount() > 1) {
            mDirect->clip.assign(systemClip.begin(), systemClip.end());
        }
    }
}

std::optional<CQtDrawPort::SDirectFill> CQtDrawPort::DirectFill(const SPattern& pattern, EPenMode mode,
                                                                const RGBColor& fore, const RGBColor& back)
{
    if (!mDirect) {
        return std::nullopt;
    }
    const SDirectOps& direct = DirectOps(pattern, mode, fore, back);
    if (!direct.direct) {
        return std::nullopt;
    }
    // In 64 bits: the rectangles are cut to the port, the shift may still take them past
    // the ends of an int.
    const SPoint32 origin = GetOrigin();
    return SDirectFill{&direct, std::int64_t(mDirect->shift.x()) - origin.h,
                       std::int64_t(mDirect->shift.y()) - origin.v};
}

bool CQtDrawPort::FillDirectly(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode,
                               const RGBColor& fore, const RGBColor& back)
{
    const std::optional<SDirectFill> directFill = DirectFill(pattern, mode, fore, back);
    if (!directFill) {
        return false;
    }
    const SDirectOps& direct = *directFill->ops;
    if (direct.keepsAll) {
        return true;
    }
    const bool uniform = direct.uniform;
    const SMaskOp* masks = direct.masks;
    const SBlendTable* blend = direct.blend ? mBlend.get() : nullptr;
    // What the painter holds back was drawn first.
    Flush();
    const SDirectPixels& d = *mDirect;
    const std::int64_t dx = directFill->dx;
    const std::int64_t dy = directFill->dy;
    auto fill = [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        const std::size_t width = std::size_t(right - left);
        std::uint32_t* row = d.bits + top * d.stride + left;
        for (std::int64_t y = top; y < bottom; ++y, row += d.stride) {
            if (blend) {
                for (std::size_t x = 0; x < width; ++x) {
                    const std::uint32_t p = row[x];
                    row[x] = (p & 0xFF000000u) | (std::uint32_t(blend->red[(p >> 16) & 0xFF]) << 16) |
                             (std::uint32_t(blend->green[(p >> 8) & 0xFF]) << 8) | blend->blue[p & 0xFF];
                }
            } else if (!uniform) {
                // The pattern is aligned to the local coordinates.
                const std::uint8_t bits = pattern.rows[std::size_t((y - dy) & 7)];
                if (width < 8) {
                    // Narrower than the pattern (a column of a vertical line): each pixel's
                    // bit alone.
                    for (std::size_t x = 0; x < width; ++x) {
                        const SMaskOp& m = masks[(bits >> (7 - ((left + std::int64_t(x) - dx) & 7))) & 1];
                        row[x] = (row[x] & m.keep) ^ m.toggle;
                    }
                    continue;
                }
                SMaskOp phase[8];
                for (int k = 0; k < 8; ++k) {
                    phase[k] = masks[(bits >> (7 - k)) & 1];
                }
                for (std::size_t x = 0; x < width; ++x) {
                    const SMaskOp& m = phase[std::size_t((left + std::int64_t(x) - dx) & 7)];
                    row[x] = (row[x] & m.keep) ^ m.toggle;
                }
            } else {
                // Inverting: setting one colour took the short way below.
                for (std::size_t x = 0; x < width; ++x) {
                    row[x] ^= masks[0].toggle;
                }
            }
        }
    };
    auto cut = [&](const SRect32& r, const QRect& to) {
        const std::int64_t left = std::max<std::int64_t>(r.left + dx, to.left());
        const std::int64_t right = std::min<std::int64_t>(r.right + dx, std::int64_t(to.right()) + 1);
        const std::int64_t top = std::max<std::int64_t>(r.top + dy, to.top());
        const std::int64_t bottom = std::min<std::int64_t>(r.bottom + dy, std::int64_t(to.bottom()) + 1);
        if (left < right && top < bottom) {
            fill(left, top, right, bottom);
        }
    };
    if (uniform && !blend && masks[0].keep == 0) {
        // Setting one colour, the common fill: without the general loop's tests for each row.
        const std::uint32_t color = masks[0].toggle;
        const QRect* parts = d.clip.empty() ? &d.bounds : d.clip.data();
        const std::size_t partCount = d.clip.empty() ? 1 : d.clip.size();
        // For a few rectangles (a rectangle, a frame's bands) the test costs more than it saves.
        const SRect32 visible = rects.size() > 4 ? GetVisibleRect() : SRect32{};
        if (partCount == 1 && !visible.IsEmpty() && LiesWithin(visible, dx, dy, parts[0])) {
            // The rectangles lie within the visible rectangle, and that within the pixels: no
            // cutting. Most of a slanted line's or an oval's are a few pixels of one row.
            // A shape's rectangles come a row at a time, each row a page away from the last,
            // where the processor does not fetch ahead by itself: ask for rows to come.
            constexpr std::size_t kAhead = 8;
            const std::size_t count = rects.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (i + kAhead < count) {
                    const SRect32& next = rects[i + kAhead];
                    const std::uint32_t* row = d.bits + (next.top + dy) * d.stride;
                    __builtin_prefetch(row + (next.left + dx), 1);
                    __builtin_prefetch(row + (next.right - 1 + dx), 1);
                }
                const SRect32& r = rects[i];
                FillOneColor(d.bits + (r.top + dy) * d.stride + (r.left + dx), std::size_t(r.right - r.left),
                             std::int64_t(r.bottom) - r.top, d.stride, color);
            }
            return true;
        }
        for (const SRect32& r : rects) {
            for (std::size_t k = 0; k < partCount; ++k) {
                const QRect& to = parts[k];
                const std::int64_t left = std::max<std::int64_t>(r.left + dx, to.left());
                const std::int64_t right = std::min<std::int64_t>(r.right + dx, std::int64_t(to.right()) + 1);
                const std::int64_t top = std::max<std::int64_t>(r.top + dy, to.top());
                const std::int64_t bottom = std::min<std::int64_t>(r.bottom + dy, std::int64_t(to.bottom()) + 1);
                if (left >= right || top >= bottom) {
                    continue;
                }
                FillOneColor(d.bits + top * d.stride + left, std::size_t(right - left), bottom - top, d.stride, color);
                // The parts do not overlap: a rectangle wholly inside one is in no other.
                if (partCount > 1 && left == r.left + dx && right == r.right + dx && top == r.top + dy &&
                    bottom == r.bottom + dy) {
                    break;
                }
            }
        }
        return true;
    }
    for (const SRect32& r : rects) {
        if (d.clip.empty()) {
            cut(r, d.bounds);
            continue;
        }
        // The parts of a region do not overlap: each pixel is set once.
        for (const QRect& part : d.clip) {
            cut(r, part);
        }
    }
    return true;
}

std::optional<CQtDrawPort::SMaskOp> CQtDrawPort::MaskOp(const SPixelOp& op, bool opaque)
{
    switch (op.op) {
    case SPixelOp::EOp::Keep:
        return SMaskOp{};
    case SPixelOp::EOp::Set:
        // As the painter stores an opaque colour: its high bytes, alpha full.
        return SMaskOp{0, 0xFF000000u | (std::uint32_t(op.color.red >> 8) << 16) |
                              (std::uint32_t(op.color.green >> 8) << 8) | std::uint32_t(op.color.blue >> 8)};
    case SPixelOp::EOp::Invert:
        return opaque ? std::optional(SMaskOp{~0u, 0x00FFFFFFu}) : std::nullopt;
    case SPixelOp::EOp::Blend:
        break;
    }
    return std::nullopt;
}

const CQtDrawPort::SDirectOps& CQtDrawPort::DirectOps(const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                                                      const RGBColor& back)
{
    const RGBColor& weight = GetOpColor();
    SDirectOps& d = mDirectOps;
    // Lines and shapes come in long runs of one state.
    if (d.key && d.key->Holds(pattern, mode, fore, back, weight)) {
        return d;
    }
    d = SDirectOps{};
    d.key = SPenStateKey{pattern, mode, fore, back, weight};
    const bool opaque = mDirect->opaque;
    d.uniform = pattern.IsUniform();
    if (d.uniform) {
        const SPixelOp op = UPenMode::PixelOp(mode, pattern.rows[0] != 0, fore, back);
        if (op.op == SPixelOp::EOp::Keep) {
            d.direct = d.keepsAll = true;
        } else if (op.op == SPixelOp::EOp::Blend) {
            if (opaque) {
                BlendTable(op.color, weight);
                d.direct = d.blend = true;
            }
        } else if (const auto mask = MaskOp(op, opaque)) {
            d.masks[0] = d.masks[1] = *mask;
            d.direct = true;
        }
        return d;
    }
    // Blends of two colours go through the painter.
    const auto clear = MaskOp(UPenMode::PixelOp(mode, false, fore, back), opaque);
    const auto set = MaskOp(UPenMode::PixelOp(mode, true, fore, back), opaque);
    if (clear && set) {
        d.masks[0] = *clear;
        d.masks[1] = *set;
        d.direct = true;
    }
    return d;
}

const CQtDrawPort::SBlendTable& CQtDrawPort::BlendTable(const RGBColor& color, const RGBColor& weight)
{
    if (mBlend && mBlend->color == color && mBlend->weight == weight) {
        return *mBlend;
    }
    if (!mBlend) {
        mBlend = std::make_unique<SBlendTable>();
    }
    mBlend->color = color;
    mBlend->weight = weight;
    // The headless port's mix of each value, so both ports set the same pixels.
    for (int v = 0; v < 256; ++v) {
        mBlend->red[v] = UPenMode::Blend(std::uint8_t(color.red >> 8), std::uint8_t(v), weight.red);
        mBlend->green[v] = UPenMode::Blend(std::uint8_t(color.green >> 8), std::uint8_t(v), weight.green);
        mBlend->blue[v] = UPenMode::Blend(std::uint8_t(color.blue >> 8), std::uint8_t(v), weight.blue);
    }
    return *mBlend;
}

CQtDrawPort::SFillState CQtDrawPort::FillState(const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                                               const RGBColor& back) const
{
    // A pattern is aligned to the local coordinates, so its fills from another origin
    // need another brush; a colour is the same everywhere.
    return SFillState{pattern,
                      mode,
                      fore,
                      back,
                      mode == EPenMode::Blend ? GetOpColor() : RGBColor{},
                      pattern.IsUniform() ? SPoint32{} : GetOrigin()};
}

QPen CQtDrawPort::StrokePen(const SStroke& stroke) const
{
    return QPen(mPainter->brush(), stroke.width, Qt::SolidLine, stroke.cap, stroke.join);
}

void CQtDrawPort::FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode,
                            const RGBColor& fore, const RGBColor& back)
{
    if (FillDirectly(rects, pattern, mode, fore, back)) {
        return;
    }
    const SPoint32 origin = GetOrigin();
    const SFillState state = FillState(pattern, mode, fore, back);
    if ((!mPending.empty() && !(state == mPendingState)) || !mPendingStroke.isEmpty() || !mPendingTexts.empty()) {
        Flush();
    }
    mPendingState = state;
    for (const SRect32& r : rects) {
        if (mPending.size() == kMostPending) {
            Flush();
        }
        mPending.emplace_back(r.left - origin.h, r.top - origin.v, r.Width(), r.Height());
    }
}

void CQtDrawPort::DrawAsPaths(double thinnestLine)
{
    mPaths = true;
    mThinnestLine = thinnestLine;
}

bool CQtDrawPort::IsThinPen(SDimension32 pen) const
{
    return pen.width > 0 && pen.height > 0 && (pen.width < mThinnestLine || pen.height < mThinnestLine);
}

std::optional<CQtDrawPort::SStroke> CQtDrawPort::StrokeOf(SDimension32 pen, Qt::PenCapStyle cap) const
{
    if (!mPaths || pen.width <= 0 || pen.height <= 0) {
        return std::nullopt;
    }
    if (IsThinPen(pen)) {
        return SStroke{mThinnestLine, Qt::RoundCap, Qt::RoundJoin};
    }
    // A pen of one dot, at a resolution where that is thick enough, covers whole dots as
    // the screen's does.
    if (pen.width == pen.height && pen.width > 1) {
        return SStroke{double(pen.width), cap, Qt::MiterJoin};
    }
    return std::nullopt;
}

QPointF CQtDrawPort::MiddleOffset(SDimension32 pen) const
{
    // The points were rounded to whole dots: a thin pen's line runs through their middle
    // (not the dot's right and lower half), as thick lines are centred, and whole dots keep
    // the device's numbers short too. A wide pen's stroke covers its square's track.
    if (IsThinPen(pen)) {
        return QPointF(pen.width / 2, pen.height / 2);
    }
    return QPointF(pen.width / 2.0, pen.height / 2.0);
}

void CQtDrawPort::StdLines(SPoint32 from, const SPoint32* to, std::size_t count)
{
    const SDimension32 pen = GetPenSize();
    // A wide pen's square covers the ends of its lines.
    const std::optional<SStroke> stroke = StrokeOf(pen, Qt::SquareCap);
    if (!stroke) {
        CCoverageDrawPort::StdLines(from, to, count);
        return;
    }
    QPainterPath path;
    AppendLineMiddle(path, from, to, count, MiddleOffset(pen));
    DrawPath(path, GetPenPat(), GetPenMode(), stroke);
}

void CQtDrawPort::AppendLineMiddle(QPainterPath& path, SPoint32 from, const SPoint32* to, std::size_t count,
                                   QPointF middle)
{
    const auto at = [middle](SPoint32 p) { return QPointF(p.h, p.v) + middle; };
    path.moveTo(at(from));
    for (std::size_t i = 0; i < count; ++i) {
        path.lineTo(at(to[i]));
    }
}

QPainterPath CQtDrawPort::FrameMiddle(const SShape& shape, SDimension32 pen) const
{
    QPainterPath path;
    if (shape.kind == EShapeKind::Poly) {
        const std::vector<SPoint32>& points = shape.polygon.points;
        if (!points.empty()) {
            AppendLineMiddle(path, points[0], points.data() + 1, points.size() - 1, MiddleOffset(pen));
        }
        return path;
    }
    // The frame lies inside the rectangle: its middle is half the pen further in.
    const SRect32& r = shape.rect;
    const QRectF inner(r.left + pen.width / 2.0, r.top + pen.height / 2.0, double(r.Width()) - pen.width,
                       double(r.Height()) - pen.height);
    if (!(inner.width() > 0.0 && inner.height() > 0.0)) {
        return path;
    }
    switch (shape.kind) {
    case EShapeKind::Rect:
        path.addRect(inner);
        break;
    case EShapeKind::Oval:
        path.addEllipse(inner);
        break;
    case EShapeKind::RoundRect:
        path.addRoundedRect(inner, std::max(0.0, (shape.corner.width - pen.width) / 2.0),
                            std::max(0.0, (shape.corner.height - pen.height) / 2.0));
        break;
    case EShapeKind::Arc:
        // Twelve o'clock and clockwise here, three o'clock and counter-clockwise for Qt.
        path.arcMoveTo(inner, 90.0 - shape.startAngle);
        path.arcTo(inner, 90.0 - shape.startAngle, -double(std::clamp(shape.arcAngle, -360, 360)));
        break;
    case EShapeKind::Poly:
        break;
    }
    return path;
}

void CQtDrawPort::StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern)
{
    const SDimension32 pen = GetPenSize();
    // An arc's band ends along the radius, square to its middle line; a polygon's sides end
    // in the pen's square.
    const std::optional<SStroke> stroke =
        verb == EShapeVerb::Frame ? StrokeOf(pen, shape.kind == EShapeKind::Arc ? Qt::FlatCap : Qt::SquareCap)
                                  : std::nullopt;
    // A rectangle is one already, and a wide pen's rectangle frame four; a frame of another
    // pen covers what it covers now.
    const bool wideRectFrame = stroke && shape.kind == EShapeKind::Rect && !IsThinPen(pen);
    if (!mPaths || (verb == EShapeVerb::Frame ? !stroke || wideRectFrame : shape.kind == EShapeKind::Rect)) {
        CCoverageDrawPort::StdShape(verb, shape, fillPattern);
        return;
    }
    SPattern pattern;
    EPenMode mode;
    VerbFill(verb, fillPattern, pattern, mode);
    if (verb == EShapeVerb::Frame) {
        const QPainterPath middle = FrameMiddle(shape, pen);
        if (middle.isEmpty()) {
            CCoverageDrawPort::StdShape(verb, shape, fillPattern);
        } else {
            DrawPath(middle, pattern, mode, stroke);
        }
        return;
    }
    const SCoverage& area = ShapeCoverage(verb, shape);
    QPainterPath path;
    path.setFillRule(area.evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    for (const std::vector<SPointD>& contour : area.contours) {
        if (contour.empty()) {
            continue;
        }
        path.moveTo(contour[0].x, contour[0].y);
        for (std::size_t i = 1; i < contour.size(); ++i) {
            path.lineTo(contour[i].x, contour[i].y);
        }
        path.closeSubpath();
    }
    DrawPath(path, pattern, mode, std::nullopt);
}

void CQtDrawPort::DrawPath(const QPainterPath& path, const SPattern& pattern, EPenMode mode,
                           const std::optional<SStroke>& stroke)
{
    const SRect32 visible = GetVisibleRect();
    if (path.isEmpty() || visible.IsEmpty() || !mPainter->isActive()) {
        return;
    }
    const SPoint32 origin = GetOrigin();
    const SFillState state = FillState(pattern, mode, GetForeColor(), GetBackColor());
    // In the base frame, as the fills are drawn, cut to the visible rectangle: a path is
    // not cut beforehand, and a clip that stays costs the device nothing for each path.
    const QRect clip = InBaseFrame(visible, origin);
    const QPainterPath moved = path.translated(-origin.h, -origin.v);
    if (stroke && UPenMode::IsIdempotent(mode)) {
        // Lines of one pen go as one path, each part stroked as it would be alone: the
        // device then takes the pen once for them all.
        if (!mPending.empty() || !mPendingTexts.empty() ||
            (!mPendingStroke.isEmpty() &&
             (!(state == mPendingState) || !(*stroke == mPendingStrokeStyle) || clip != mPendingStrokeClip))) {
            Flush();
        }
        mPendingState = state;
        mPendingStrokeStyle = *stroke;
        mPendingStrokeClip = clip;
        mPendingStroke.addPath(moved);
        return;
    }
    // What is held back was drawn first.
    Flush();
    if (!ApplyFillState(state)) {
        return;
    }
    ClipPainter(clip);
    if (stroke) {
        mPainter->strokePath(moved, StrokePen(*stroke));
    } else {
        mPainter->fillPath(moved, mPainter->brush());
    }
}

void CQtDrawPort::SetThinLine(const SLineSteps& line, const SRect32& visible, std::uint32_t color, std::int64_t dx,
                              std::int64_t dy)
{
    std::uint32_t* const bits = mDirect->bits;
    const qsizetype stride = mDirect->stride;
    if (IsWithin(line, visible)) {
        const std::int64_t x = line.xMajor ? line.majorStart : line.minorStart;
        const std::int64_t y = line.xMajor ? line.minorStart : line.majorStart;
        SetThinLinePixels(line, bits + (y + dy) * stride + (x + dx), line.xMajor ? 1 : stride, line.xMajor ? stride : 1,
                          color);
    } else if (line.xMajor) {
        WalkThinLine(line, visible, [&](std::int32_t row, std::int32_t a, std::int32_t b) {
            FillOneColor(bits + (row + dy) * stride + (a + dx), std::size_t(b - a), 1, stride, color);
        });
    } else {
        WalkThinLine(line, visible, [&](std::int32_t column, std::int32_t a, std::int32_t b) {
            FillOneColor(bits + (a + dy) * stride + (column + dx), 1, std::int64_t(b) - a, stride, color);
        });
    }
}

const CQtDrawPort::SThinLines& CQtDrawPort::ThinLines(const SRect32& visible, const SPattern& pattern, EPenMode mode,
                                                      const RGBColor& fore, const RGBColor& back)
{
    const RGBColor& weight = GetOpColor();
    const SPoint32 origin = GetOrigin();
    SThinLines& t = mThinLines;
    if (t.key && t.key->pen.Holds(pattern, mode, fore, back, weight) && t.key->origin == origin &&
        t.key->visible == visible) {
        return t;
    }
    t = SThinLines{};
    t.key = SThinLines::SKey{{pattern, mode, fore, back, weight}, origin, visible};
    const std::optional<SDirectFill> directFill = DirectFill(pattern, mode, fore, back);
    if (!directFill) {
        return t;
    }
    const SDirectOps& direct = *directFill->ops;
    t.dx = directFill->dx;
    t.dy = directFill->dy;
    t.sets = !direct.keepsAll; // else every pixel stays
    t.direct = !t.sets || (direct.uniform && !direct.blend && direct.masks[0].keep == 0 &&
                           LiesWithin(visible, t.dx, t.dy, mDirect->bounds));
    t.color = direct.masks[0].toggle;
    return t;
}

std::size_t CQtDrawPort::FillThinLines(SPoint32 from, const SPoint32* to, std::size_t count, const SRect32& visible,
                                       const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                                       const RGBColor& back)
{
    // Setting one colour within one part of the pixels, a thin line's pixels are set as the
    // walk reaches them (one by one where the whole line is visible, else a run at a time):
    // the common line of a repaint, whose runs cost more to make and hand over as rectangles
    // than to set. A polyline's lines share the state, which is looked at once for them all.
    if (!mDirect || !mDirect->clip.empty()) {
        return 0;
    }
    const SThinLines& thin = ThinLines(visible, pattern, mode, fore, back);
    if (!thin.direct) {
        return 0;
    }
    if (thin.sets) {
        // What the painter holds back was drawn first.
        Flush();
    }
    std::size_t n = 0;
    for (; n < count; ++n) {
        const SLineSteps line(n == 0 ? from : to[n - 1], to[n]);
        if (!IsWalkedThin(line, SDimension32{1, 1})) {
            break;
        }
        if (thin.sets) {
            SetThinLine(line, visible, thin.color, thin.dx, thin.dy);
        }
    }
    return n;
}

void CQtDrawPort::Flush()
{
    if (!mPendingTexts.empty()) {
        DrawHeldTexts();
    }
    if (!mPendingStroke.isEmpty()) {
        const QPainterPath stroke = std::exchange(mPendingStroke, QPainterPath());
        if (mPainter->isActive() && ApplyFillState(mPendingState)) {
            ClipPainter(mPendingStrokeClip);
            mPainter->strokePath(stroke, StrokePen(mPendingStrokeStyle));
        }
    }
    if (mPending.empty()) {
        return;
    }
    if (mPainter->isActive()) {
        UnfocusPainter();
    }
    if (mPainter->isActive() && ApplyFillState(mPendingState)) {
        // In order, one after another: a rectangle inverted twice is inverted twice.
        mPainter->drawRects(mPending.data(), int(mPending.size()));
    }
    mPending.clear();
}

bool CQtDrawPort::ApplyFillState(const SFillState& state)
{
    if (mApplied && state == mAppliedState) {
        return mAppliedDraws;
    }
    mApplied = true;
    mAppliedState = state;
    const SPixelOp ops[2] = {UPenMode::PixelOp(state.mode, false, state.fore, state.back),
                             UPenMode::PixelOp(state.mode, true, state.fore, state.back)};
    auto colorOf = [](const SPixelOp& op) {
        switch (op.op) {
        case SPixelOp::EOp::Keep:
            return QColor(Qt::transparent);
        case SPixelOp::EOp::Invert:
            return QColor(Qt::white); // the difference with white inverts
        case SPixelOp::EOp::Set:
        case SPixelOp::EOp::Blend:
            break;
        }
        return ToQColor(op.color);
    };
    QBrush brush;
    if (state.pattern.IsUniform()) {
        const SPixelOp& op = ops[state.pattern.rows[0] != 0];
        if (op.op == SPixelOp::EOp::Keep) {
            mAppliedDraws = false;
            return false;
        }
        brush = QBrush(colorOf(op));
    } else {
        QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                tile.setPixelColor(x, y, colorOf(ops[state.pattern.Bit(x, y)]));
            }
        }
        brush = QBrush(tile);
    }
    const bool invert = ops[0].op == SPixelOp::EOp::Invert || ops[1].op == SPixelOp::EOp::Invert;
    mPainter->setCompositionMode(invert ? QPainter::CompositionMode_Difference : QPainter::CompositionMode_SourceOver);
    const RGBColor& w = state.op;
    mPainter->setOpacity(state.mode == EPenMode::Blend ? (double(w.red) + w.green + w.blue) / (3.0 * 65535.0) : 1.0);
    // The local coordinates' (0, 0) in the base frame the fills are drawn in.
    mPainter->setBrushOrigin(-state.patternOrigin.h, -state.patternOrigin.v);
    mPainter->setBrush(brush);
    mAppliedDraws = true;
    return true;
}

void CQtDrawPort::ResetFillState()
{
    if (!mApplied || !mPainter->isActive()) {
        return;
    }
    mPainter->setBrush(Qt::NoBrush);
    mPainter->setOpacity(1.0);
    mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    mApplied = false;
}

void CQtDrawPort::StdImage(const CDrawImage& image, const SRect32& box, double opacity, EImageScaling scaling)
{
    QPainter& painter = Painter();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaling == EImageScaling::Smooth);
    painter.setOpacity(opacity);
    painter.drawImage(QRect(box.left, box.top, box.Width(), box.Height()), UQtImage::View(image));
    painter.restore();
}

void CQtDrawPort::StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                          const RGBColor& color, EJustification justification, double angle,
                          const STextBoxLayout& layout)
{
    if (style.size <= 0.0 || GetVisibleRect().IsEmpty() || !mPainter->isActive()) {
        return;
    }
    if (mTextStyle != style) {
        mTextFont = CQtTextMeasurer::MakeFont(style, *mPainter->device());
        mTextStyle = style;
        // A glyph inks at most about a line's height beyond its line's box.
        mTextReach = QFontMetricsF(mTextFont, mPainter->device()).height();
    }
    if (angle == 0.0 && HoldText(layout, color)) {
        return;
    }
    Flush();
    ResetFillState();
    FocusPainter();
    mPainter->save();
    mPainter->setPen(ToQColor(color));
    mPainter->setFont(mTextFont);
    mPainter->translate(box.left, box.top);
    mPainter->rotate(angle); // clockwise on the screen, as the layout turns
    for (const STextLine& line : layout.lines) {
        const QString text = CQtTextMeasurer::ToQString(line.text);
        const QPointF baseline(line.left - box.left, line.baseline - box.top);
        const std::shared_ptr<SLaidOut> laidOut = IsPrinter(*mPainter) ? nullptr : LaidOut(text, mTextFont, *mPainter);
        if (laidOut) {
            const QPointF at(baseline.x(), baseline.y() - laidOut->layout.lineAt(0).ascent());
            if (!CQtGlyphCache::Draw(laidOut->layout, at, *mPainter)) {
                laidOut->layout.draw(mPainter, at);
            }
        } else {
            mPainter->drawText(baseline, text);
        }
    }
    mPainter->restore();
}

bool CQtDrawPort::HoldText(const STextBoxLayout& layout, const RGBColor& color)
{
    // Lines drawn with the text come from the painter's own text drawing.
    if (!IsPrinter(*mPainter) || mTextFont.underline() || mTextFont.overline() || mTextFont.strikeOut()) {
        return false;
    }
    std::vector<std::pair<std::shared_ptr<SLaidOut>, QPointF>> lines;
    lines.reserve(layout.lines.size());
    for (const STextLine& line : layout.lines) {
        std::shared_ptr<SLaidOut> laidOut = LaidOut(CQtTextMeasurer::ToQString(line.text), mTextFont, *mPainter);
        if (!laidOut) {
            return false;
        }
        const QPointF topLeft(line.left, line.baseline - laidOut->layout.lineAt(0).ascent());
        lines.emplace_back(std::move(laidOut), topLeft);
    }
    const SRect32 visible = GetVisibleRect();
    const SPoint32 origin = GetOrigin();
    const QRect clip = InBaseFrame(visible, origin);
    if (!mPending.empty() || !mPendingStroke.isEmpty() || (!mPendingTexts.empty() && clip != mPendingTextClip) ||
        mPendingGlyphs >= kMostPendingGlyphs) {
        Flush();
    }
    if (mPendingTexts.empty()) {
        // The places of the texts held are found by the cells of a grid a few lines of the
        // first text wide: a cell holds a few texts that do not overlap.
        mPendingTextCell = std::max(1.0, 4.0 * mTextReach);
    }
    mPendingTextClip = clip;
    const QColor qColor = ToQColor(color);
    const double reach = mTextReach;
    const auto cellsOf = [side = mPendingTextCell](const QRectF& r, auto visit) {
        const auto first = [side](double v) { return std::int64_t(std::floor(v / side)); };
        for (std::int64_t y = first(r.top()); y <= first(r.bottom()); ++y) {
            for (std::int64_t x = first(r.left()); x <= first(r.right()); ++x) {
                visit((std::uint64_t(std::uint32_t(y)) << 32) | std::uint32_t(x));
            }
        }
    };
    for (const auto& [laidOut, topLeft] : lines) {
        if (!laidOut->runs) {
            laidOut->runs = laidOut->layout.glyphRuns();
        }
        const QPointF at = topLeft - QPointF(origin.h, origin.v);
        const QTextLine line = laidOut->layout.lineAt(0);
        const QRectF ink =
            QRectF(at.x(), at.y(), line.naturalTextWidth(), line.height()).adjusted(-reach, -reach, reach, reach);
        // The text goes after every run holding a text of another colour that it meets (one
        // colour covers the same whichever goes first).
        std::size_t after = 0;
        cellsOf(ink, [&](std::uint64_t cell) {
            const auto found = mPendingTextCells.find(cell);
            if (found == mPendingTextCells.end()) {
                return;
            }
            for (const auto& [run, other] : found->second) {
                if (run >= after && mPendingTexts[run - 1].color != qColor && other.intersects(ink)) {
                    after = run;
                }
            }
        });
        std::size_t last = 0; // the last run holding the text (counted from 1)
        for (const QGlyphRun& glyphs : *laidOut->runs) {
            const QRawFont font = glyphs.rawFont();
            // The last run of the colour and font after those, or a new one.
            std::size_t run = mPendingTexts.size();
            while (run > after && !(mPendingTexts[run - 1].color == qColor && mPendingTexts[run - 1].font == font)) {
                --run;
            }
            if (run == after) {
                mPendingTexts.push_back(STextRun{qColor, font, {}, {}});
                run = mPendingTexts.size();
            }
            STextRun& joined = mPendingTexts[run - 1];
            const QList<quint32> indexes = glyphs.glyphIndexes();
            joined.glyphs.append(indexes);
            for (const QPointF& p : glyphs.positions()) {
                joined.positions.append(p + at);
            }
            mPendingGlyphs += std::size_t(indexes.size());
            last = std::max(last, run);
        }
        if (last > 0) {
            cellsOf(ink, [&](std::uint64_t cell) { mPendingTextCells[cell].emplace_back(last, ink); });
        }
    }
    return true;
}

void CQtDrawPort::DrawHeldTexts()
{
    std::vector<STextRun> runs = std::exchange(mPendingTexts, {});
    mPendingTextCells.clear();
    mPendingGlyphs = 0;
    if (!mPainter->isActive()) {
        return;
    }
    ResetFillState();
    ClipPainter(mPendingTextClip);
    for (const STextRun& run : runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        mPainter->setPen(run.color);
        mPainter->drawGlyphRun(QPointF(0.0, 0.0), glyphs);
    }
    // The port fills with no pen.
    mPainter->setPen(Qt::NoPen);
}
