/*
 * Checks that texts drawn from the cache of rendered glyphs set the same pixels as QTextLayout
 * drawing itself. A fixed list of texts at many angles is drawn both ways, into images of several
 * formats and in a widget's repaint, and the results are compared whole. Drawing is done in two
 * rounds, so that glyphs already kept are used as well as new ones. Where the cache cannot match
 * the painter, its Draw must return false and leave the surface untouched, so that the caller can
 * let the layout draw.
 */
#include "platform/qt/CQtGlyphCache.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
struct STextCase
{
    QString text;
    QFont font;
    double angle;
    QPointF at;
};

// Lays the text out as a single line at (0, 0) for the given device. The line has to be created
// between beginLayout and endLayout, and the layout information is kept so that it can be used
// after that.
std::unique_ptr<QTextLayout> LaidOut(const STextCase& c, QPaintDevice* device)
{
    auto layout = std::make_unique<QTextLayout>(c.text, c.font, device);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine().setPosition({0.0, 0.0});
    layout->endLayout();
    return layout;
}

QFont Font(const char* family, int pixels, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Many more angles than Qt keeps rendered glyphs for, at fractional places, in several
// fonts, sizes and faces: every way the kept bitmaps could be placed or chosen wrongly.
std::vector<STextCase> ManyTexts()
{
    // The fixed seed gives the same list on each run, so a failing case number can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    std::uniform_real_distribution<double> place(-10.0, 150.0);
    const QString texts[] = {QStringLiteral("Platform 2"), QStringLiteral("WAVy fij"),
                             QString::fromUtf8("\xC3\x9C"
                                               "bersicht +12,5")};
    const QFont fonts[] = {Font("DejaVu Sans", 11, false, false), Font("DejaVu Sans", 7, false, false),
                           Font("DejaVu Serif", 16, true, false), Font("DejaVu Sans Mono", 13, false, true),
                           Font("DejaVu Sans", 40, false, false)};
    std::vector<STextCase> cases;
    for (int i = 0; i < 60; ++i) {
        // The first four cases take the right angles 0, 90, 180 and 270, which random values would
        // hardly hit; the rest are random.
        const double a = i < 4 ? 90.0 * i : angle(random);
        // With three texts and five fonts each of the 15 pairs occurs four times in 60 cases.
        // Places from -10 to 150 put some texts partly outside the 160 by 140 image.
        cases.push_back({texts[i % 3], fonts[i % 5], a, {place(random), place(random)}});
    }
    return cases;
}

// Draws every case into image, through the cache or as the layout draws itself.
void DrawAll(QImage& image, const std::vector<STextCase>& cases, bool cached, const QRegion& clip = {})
{
    QPainter painter(&image);
    // An empty region stands for no clip at all, not for one that hides everything.
    if (!clip.isEmpty()) {
        painter.setClipRegion(clip);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const STextCase& c = cases[i];
        const std::unique_ptr<QTextLayout> layout = LaidOut(c, &image);
        painter.save();
        painter.setPen(QColor::fromHsv(int(i * 37 % 360), 200, 120));
        painter.translate(c.at);
        painter.rotate(c.angle);
        // Raising the line by its ascent puts its baseline on the point it is turned about. The
        // horizontal part goes through 0, 0.25, 0.5 and 0.75, to cover fractions of a pixel.
        const QPointF at(0.25 * double(i % 4), -layout->lineAt(0).ascent());
        if (!cached || !CQtGlyphCache::Draw(*layout, at, painter)) {
            // Reached with cached set only if Draw refused. That has to fail here, since letting
            // the layout draw would hide the refusal behind correct pixels.
            ASSERT_FALSE(cached) << "case " << i;
            layout->draw(&painter, at);
        }
        painter.restore();
    }
}

// Draws the cases in its repaint: the painter of a widget asks the font engines for
// glyphs of the screen's kind, not an image's.
class CTextWidget : public QWidget
{
public:
    CTextWidget(const std::vector<STextCase>& cases, bool cached) : mCases(cases), mCached(cached) { resize(160, 140); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (std::size_t i = 0; i < mCases.size(); ++i) {
            const STextCase& c = mCases[i];
            const std::unique_ptr<QTextLayout> layout = LaidOut(c, this);
            painter.save();
            painter.translate(c.at);
            painter.rotate(c.angle);
            const QPointF at(0.0, -layout->lineAt(0).ascent());
            // Here a refusal is allowed and the layout draws the text, as a caller of the cache
            // would do.
            if (!mCached || !CQtGlyphCache::Draw(*layout, at, painter)) {
                layout->draw(&painter, at);
            }
            painter.restore();
        }
    }

private:
    // A reference, so the list must outlive the widget; the test keeps it in a local variable
    // while the widgets are temporaries.
    const std::vector<STextCase>& mCases;
    bool mCached;
};

QImage Filled(QImage::Format format, QColor color)
{
    QImage image(160, 140, format);
    image.fill(color);
    return image;
}
} // namespace

TEST(QtGlyphCache, TextsAtManyAnglesSetThePixelsTheLayoutSets)
{
    // Starts from an empty cache, whatever other tests in the same process have left in it.
    CQtGlyphCache::Forget();
    const std::vector<STextCase> cases = ManyTexts();
    struct SSurface
    {
        const char* name;
        QImage::Format format;
        QColor background;
        QRegion clip;
    };
    const SSurface surfaces[] = {
        {"opaque", QImage::Format_RGB32, Qt::white, {}},
        {"see-through", QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 0, 0), {}},
        {"half-covered", QImage::Format_ARGB32, QColor(200, 30, 30, 128), {}},
        {"clipped", QImage::Format_RGB32, Qt::white, QRegion(10, 5, 70, 60) + QRegion(60, 50, 90, 80)},
    };
    for (const SSurface& s : surfaces) {
        SCOPED_TRACE(s.name);
        QImage reference = Filled(s.format, s.background);
        DrawAll(reference, cases, false, s.clip);
        // The first time renders and keeps the glyphs, the second draws them from the cache.
        for (int round = 0; round < 2; ++round) {
            QImage drawn = Filled(s.format, s.background);
            DrawAll(drawn, cases, true, s.clip);
            EXPECT_EQ(drawn, reference) << "round " << round;
        }
    }
    // Shows that glyphs were really kept, so the second rounds had something to draw from.
    EXPECT_GT(CQtGlyphCache::KeptGlyphs(), 0u);
    CQtGlyphCache::Forget();
    EXPECT_EQ(CQtGlyphCache::KeptGlyphs(), 0u);
}

TEST(QtGlyphCache, AWidgetsRepaintSetsThePixelsTheLayoutSets)
{
    const std::vector<STextCase> cases = ManyTexts();
    const QImage reference = CTextWidget(cases, false).grab().toImage();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CTextWidget(cases, true).grab().toImage(), reference) << "round " << round;
    }
}

TEST(QtGlyphCache, LeavesToThePainterWhatItCannotDrawAlike)
{
    QImage image = Filled(QImage::Format_RGB32, Qt::white);
    const QImage blank = image;
    STextCase c{QStringLiteral("Goods shed"), Font("DejaVu Sans", 12, false, false), 30.0, {20, 20}};
    struct SRefusal
    {
        const char* name;
        // Changes either the painter or the font. It is called before the text is laid out,
        // because the font becomes part of the layout.
        void (*set)(QPainter&, QFont&);
    };
    const SRefusal refusals[] = {
        {"underlined", [](QPainter&, QFont& f) { f.setUnderline(true); }},
        {"no pen", [](QPainter& p, QFont&) { p.setPen(Qt::NoPen); }},
        {"see-through pen", [](QPainter& p, QFont&) { p.setPen(QColor(0, 0, 0, 100)); }},
        {"half opacity", [](QPainter& p, QFont&) { p.setOpacity(0.5); }},
        {"xor", [](QPainter& p, QFont&) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
    };
    for (const SRefusal& r : refusals) {
        SCOPED_TRACE(r.name);
        QPainter painter(&image);
        QFont font = c.font;
        r.set(painter, font);
        STextCase changed = c;
        changed.font = font;
        const std::unique_ptr<QTextLayout> layout = LaidOut(changed, &image);
        painter.rotate(c.angle);
        EXPECT_FALSE(CQtGlyphCache::Draw(*layout, c.at, painter));
        painter.end();
        // A refusal must come before anything is drawn: the caller then draws the text itself, and
        // glyphs already set would be drawn twice.
        EXPECT_EQ(image, blank);
    }
    // A one-bit image is one the engine draws glyphs into in its own way.
    QImage mono(40, 40, QImage::Format_Mono);
    mono.fill(0);
    QPainter painter(&mono);
    EXPECT_FALSE(CQtGlyphCache::Draw(*LaidOut(c, &mono), c.at, painter));
}
