#pragma once

#include <cstddef>

class QPainter;
class QPointF;
class QTextLayout;

// Draws laid-out texts into images with glyph bitmaps kept across paints. Qt renders a
// turned glyph again whenever more than a few angles are in use, and every text of a layout
// lies at an angle of its own, so a repaint of many texts spends most of its time in
// FreeType. The bitmaps kept are Qt's own, placed and blended by Qt's raster engine, so the
// pixels are those the painter draws. GUI thread only.
class CQtGlyphCache
{
public:
    // Draws layout at position through painter as layout.draw(&painter, position) does, pixel
    // for pixel; false when painter is not one this can draw for (nothing is then drawn).
    static bool Draw(const QTextLayout& layout, const QPointF& position, QPainter& painter);

    // The glyph bitmaps kept, and dropping them all (tests start from none).
    static std::size_t KeptGlyphs();
    static void Forget();
};
