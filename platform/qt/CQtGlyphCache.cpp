#include "platform/qt/CQtGlyphCache.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <QtGlobal>

// The glyphs' bitmaps, their places and the engine's blending are Qt's own; only where the
// bitmaps are kept is ours. That needs the raster engine's and the font engines' inner
// classes, whose shape is that of the Qt release built against.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define QV_KEEPS_GLYPHS 1
#include <QtGui/private/qfixed_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qpaintengine_raster_p.h>
#include <QtGui/private/qpainter_p.h>
#include <QtGui/private/qtextengine_p.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#ifdef QV_KEEPS_GLYPHS
namespace
{
// A full store forgets everything and starts again: a canvas's names at one zoom need far
// less, and a zoom changes every glyph's transform anyway.
constexpr std::size_t kMostKeptBytes = std::size_t(16) << 20;
constexpr std::size_t kMostKeptGlyphs = 65536;

// The glyphs of one font engine rendered for one transform without its shift (a font
// engine renders a glyph for these alone) into one kind of bitmap.
struct STransformKey
{
    const QFontEngine* engine;
    int format;
    double m11, m12, m21, m22;
    friend bool operator==(const STransformKey&, const STransformKey&) = default;
};

struct STransformKeyHash
{
    std::size_t operator()(const STransformKey& k) const noexcept
    {
        std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(k.engine)) ^ std::uint64_t(k.format);
        for (const double d : {k.m11, k.m12, k.m21, k.m22}) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 32;
        }
        return std::size_t(h);
    }
};

// A bitmap as the engine blends it, and where: from the pen position for a kept glyph, in
// the image for one about to be blended.
struct SGlyphBitmap
{
    const uchar* bits = nullptr; // none: the engine has no bitmap for the glyph (a space)
    int bytesPerLine = 0;
    int depth = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A glyph's bitmap as the font engine made it.
struct SKeptGlyph
{
    glyph_t glyph = 0;
    int subPixelX = 0;
    int subPixelY = 0;
    SGlyphBitmap bitmap; // its bits in the cache's store

    auto Order() const { return std::tuple(glyph, subPixelX, subPixelY); }
};

// Sorted by glyph: a text's glyphs are found close together.
struct SGlyphSet
{
    std::vector<SKeptGlyph> glyphs;
};

// The bitmaps, one after the other in blocks that never move: a first paint of many texts
// stores thousands, each a few hundred bytes.
class CBitmapStore
{
public:
    const uchar* Keep(const uchar* data, std::size_t size)
    {
        if (mBlocks.empty() || kBlockSize - mUsed < size) {
            mBlocks.push_back(std::make_unique_for_overwrite<uchar[]>(std::max(size, kBlockSize)));
            mUsed = 0;
        }
        uchar* kept = mBlocks.back().get() + mUsed;
        std::memcpy(kept, data, size);
        mUsed += size;
        return kept;
    }
    void Clear()
    {
        mBlocks.clear();
        mUsed = 0;
    }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    std::vector<std::unique_ptr<uchar[]>> mBlocks;
    std::size_t mUsed = 0; // of the last block
};

// Hands the text items a painter draws to the cache, to be drawn into target's pixels.
class CForwardEngine final : public QPaintEngine
{
public:
    CForwardEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

    QRasterPaintEngine* target = nullptr;
};

class CForwardDevice final : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &mEngine; }
    CForwardEngine& Engine() { return mEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96;
        }
    }

private:
    mutable CForwardEngine mEngine;
};

struct SCacheState
{
    SCacheState() : painter(&device) {}
    ~SCacheState() { Forget(); }

    void Forget()
    {
        sets.clear();
        store.Clear();
        glyphs = 0;
        bytes = 0;
        for (QFontEngine* engine : engines) {
            if (!engine->ref.deref()) {
                delete engine;
            }
        }
        engines.clear();
    }

    CForwardDevice device;
    QPainter painter; // on device, drawing each text's items through the cache
    std::unordered_map<STransformKey, SGlyphSet, STransformKeyHash> sets;
    CBitmapStore store;
    std::size_t glyphs = 0;
    std::size_t bytes = 0;
    // Each engine a kept glyph names, held so that no other engine takes its address.
    std::vector<QFontEngine*> engines;
};

// Made on first use and dropped with the application, before the fonts go.
std::unique_ptr<SCacheState>& CacheState()
{
    static std::unique_ptr<SCacheState> state;
    return state;
}

SCacheState& TheCacheState()
{
    std::unique_ptr<SCacheState>& state = CacheState();
    if (!state) {
        state = std::make_unique<SCacheState>();
        qAddPostRoutine([] { CacheState().reset(); });
    }
    return *state;
}

// The set of engine's glyphs for the transform, made when there is none.
SGlyphSet& GlyphSet(QFontEngine* engine, QFontEngine::GlyphFormat format, const QTransform& matrix)
{
    SCacheState& state = TheCacheState();
    if (state.bytes > kMostKeptBytes || state.glyphs >= kMostKeptGlyphs) {
        state.Forget();
    }
    const STransformKey key{engine, int(format), matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22()};
    const auto [set, made] = state.sets.try_emplace(key);
    if (made) {
        if (std::find(state.engines.begin(), state.engines.end(), engine) == state.engines.end()) {
            engine->ref.ref();
            state.engines.push_back(engine);
        }
        // A text's glyphs at one angle: most sets hold no more.
        set->second.glyphs.reserve(16);
        state.bytes += sizeof(STransformKey) + sizeof(SGlyphSet) + 16 * sizeof(SKeptGlyph);
    }
    return set->second;
}

// The glyph's bitmap from set, rendered by the engine when it is not there yet.
const SKeptGlyph& KeptGlyph(SGlyphSet& set, QFontEngine* engine, glyph_t glyph, const QFixedPoint& subPixel,
                            QFontEngine::GlyphFormat format, const QTransform& matrix)
{
    SKeptGlyph kept;
    kept.glyph = glyph;
    kept.subPixelX = subPixel.x.value();
    kept.subPixelY = subPixel.y.value();
    const auto at = std::lower_bound(set.glyphs.begin(), set.glyphs.end(), kept,
                                     [](const SKeptGlyph& a, const SKeptGlyph& b) { return a.Order() < b.Order(); });
    if (at != set.glyphs.end() && at->Order() == kept.Order()) {
        return *at;
    }
    SCacheState& state = TheCacheState();
    SGlyphBitmap& bitmap = kept.bitmap;
    if (const QFontEngine::Glyph* made = engine->glyphData(glyph, subPixel, format, matrix)) {
        switch (made->format) {
        case QFontEngine::Format_Mono:
            bitmap.depth = 1;
            bitmap.bytesPerLine = ((made->width + 31) & ~31) >> 3;
            break;
        case QFontEngine::Format_A8:
            bitmap.depth = 8;
            bitmap.bytesPerLine = (made->width + 3) & ~3;
            break;
        default: // Format_A32: colour glyphs never come here
            bitmap.depth = 32;
            bitmap.bytesPerLine = made->width * 4;
            break;
        }
        bitmap.x = made->x;
        bitmap.y = made->y;
        bitmap.width = made->width;
        bitmap.height = made->height;
        bitmap.bits = state.store.Keep(made->data, std::size_t(bitmap.bytesPerLine) * made->height);
    }
    state.bytes += sizeof(SKeptGlyph) + std::size_t(bitmap.bytesPerLine) * std::size_t(bitmap.height);
    ++state.glyphs;
    return *set.glyphs.insert(at, kept);
}

// Brings the engine's pen and state up to date as its own text drawing does first. Only
// solid opaque pens drawing over come here, for which the engine blends glyphs directly.
void BringUpToDate(QRasterPaintEngine& engine)
{
    QRasterPaintEngineState* s = engine.state();
    if (!qpen_fast_equals(s->lastPen, s->pen) || (s->pen.style() != Qt::NoPen && s->strokeFlags)) {
        engine.updatePen(s->pen);
    }
    if (s->dirty) {
        if (s->dirty & QPaintEngine::DirtyTransform) {
            engine.updateMatrix(s->matrix);
        }
        s->flags.fast_text = true;
        s->dirty = 0;
    }
}

// Asks for the image's pixels under the glyphs before any is blended. A text's glyphs cover
// rows far apart in a big image; fetched one row at a time as the blending reaches them,
// they cost about as much as all the rest of drawing the text.
void PrefetchPixels(const QImage& image, const QVarLengthArray<SGlyphBitmap, 32>& blits)
{
    const uchar* const bits = image.constBits(); // never a detaching copy of the painter's image
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (const SGlyphBitmap& b : blits) {
        const int left = std::max(b.x, 0);
        const int right = std::min(b.x + b.width, image.width()) - 1;
        const int top = std::max(b.y, 0);
        const int bottom = std::min(b.y + b.height, image.height()) - 1;
        if (left > right) {
            continue;
        }
        for (int y = top; y <= bottom; ++y) {
            const uchar* row = bits + y * bytesPerLine;
            __builtin_prefetch(row + left * 4, 1);
            __builtin_prefetch(row + right * 4, 1);
        }
    }
}

void CForwardEngine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    const auto& ti = static_cast<const QTextItemInt&>(item);
    QRasterPaintEngine& engine = *target;
    QFontEngine* fontEngine = ti.fontEngine;
    if (ti.glyphs.numGlyphs == 0) {
        return;
    }
    QRasterPaintEngineState* s = engine.state();
    QTransform matrix = s->matrix;
    if (!fontEngine->hasInternalCaching() || fontEngine->glyphFormat == QFontEngine::Format_ARGB ||
        !engine.shouldDrawCachedGlyphs(fontEngine, matrix)) {
        engine.drawTextItem(p, ti);
        return;
    }
    BringUpToDate(engine);
    matrix.translate(p.x(), p.y());
    QVarLengthArray<QFixedPoint> positions;
    QVarLengthArray<glyph_t> glyphs;
    fontEngine->getGlyphPositions(ti.glyphs, matrix, ti.flags, glyphs, positions);

    const bool verticalSubPixel = fontEngine->supportsVerticalSubPixelPositions() &&
                                  (s->renderHints & QPainter::VerticalSubpixelPositioning) != 0;
    const QFontEngine::GlyphFormat format =
        engine.painter()->device()->devType() == QInternal::Widget ? QFontEngine::Format_None : QFontEngine::Format_A8;
    const bool gamma = fontEngine->expectsGammaCorrectedBlending();
    SGlyphSet& set = GlyphSet(fontEngine, format, s->matrix);
    // The glyphs' bitmaps placed in the image.
    QVarLengthArray<SGlyphBitmap, 32> blits;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        QFixedPoint subPixel = fontEngine->subPixelPositionFor(positions[i]);
        if (!verticalSubPixel) {
            subPixel.y = 0;
        }
        SGlyphBitmap b = KeptGlyph(set, fontEngine, glyphs[i], subPixel, format, s->matrix).bitmap;
        if (!b.bits) {
            continue;
        }
        const QFixed y = verticalSubPixel ? qFloor(positions[i].y) : qRound(positions[i].y);
        b.x += qFloor(positions[i].x);
        b.y = qFloor(y) - b.y;
        blits.push_back(b);
    }
    PrefetchPixels(*static_cast<const QImage*>(engine.paintDevice()), blits);
    for (const SGlyphBitmap& b : blits) {
        engine.alphaPenBlt(b.bits, b.bytesPerLine, b.depth, b.x, b.y, b.width, b.height, gamma);
    }
}

// Whether the glyphs drawn by painter's engine go where this draws them: 32-bit pixels
// (never a one-bit surface) and a pen the engine blends glyphs with directly.
bool DrawsFor(QPainter& painter)
{
    const QCoreApplication* application = QCoreApplication::instance();
    QPaintEngine* engine = painter.paintEngine();
    if (!application || QThread::currentThread() != application->thread() || !engine ||
        engine->type() != QPaintEngine::Raster || !painter.isActive()) {
        return false;
    }
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) {
        return false;
    }
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QPen& pen = painter.pen();
    return pen.style() != Qt::NoPen && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.worldTransform().type() < QTransform::TxProject;
}
} // namespace

bool CQtGlyphCache::Draw(const QTextLayout& layout, const QPointF& position, QPainter& painter)
{
    // Lines drawn with the text come from the painter, which the forwarding one is not.
    const QFont font = layout.font();
    if (font.underline() || font.overline() || font.strikeOut() || !DrawsFor(painter)) {
        return false;
    }
    SCacheState& state = TheCacheState();
    state.device.Engine().target = static_cast<QRasterPaintEngine*>(painter.paintEngine());
    layout.draw(&state.painter, position);
    state.device.Engine().target = nullptr;
    return true;
}

std::size_t CQtGlyphCache::KeptGlyphs()
{
    const std::unique_ptr<SCacheState>& state = CacheState();
    return state ? state->glyphs : 0;
}

void CQtGlyphCache::Forget()
{
    if (const std::unique_ptr<SCacheState>& state = CacheState()) {
        state->Forget();
    }
}

#else

bool CQtGlyphCache::Draw(const QTextLayout&, const QPointF&, QPainter&)
{
    return false;
}

std::size_t CQtGlyphCache::KeptGlyphs()
{
    return 0;
}

void CQtGlyphCache::Forget()
{
}

#endif
