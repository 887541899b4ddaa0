#pragma once

// The cheapest way Qt draws a layout's rails, the baseline the canvas's drawing is measured
// against: every element's rails as plain QPainter polylines (1 pixel, not antialiased) into
// an image of the drawn area's size.
#include "bench/BenchSupport.h"

#include "tests/support/ElementBuilders.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QSize>

#include <cmath>
#include <functional>
#include <vector>

namespace BenchSupport
{
// An element's tracks from its origin, as ElementBuilders aligns them: a straight of length
// and, when arcDegrees is not 0, a curve of radius over arcDegrees from the same end.
struct SRailPiece
{
    double length = 0;
    double radius = 0;
    double arcDegrees = 0;
};

// Elements laid out in rows: element i of piece(i) at (10 + pitchX * column, 10 + pitchY * row).
struct SRailGrid
{
    int count = 0;
    int columns = 0;
    double pitchX = 0;
    double pitchY = 0;
    std::function<SRailPiece(int)> piece;
};

// The rails of every element as polylines at the zoom, with the worksheet's origin at origin:
// two per straight, two of 16 segments per curve, as the element draws its rails.
inline std::vector<QPolygonF> RailPolylines(const SRailGrid& grid, QPointF origin, double zoom)
{
    using ElementBuilders::kGauge;
    std::vector<QPolygonF> lines;
    for (int i = 0; i < grid.count; ++i) {
        const SRailPiece piece = grid.piece(i);
        const double arc = piece.arcDegrees * M_PI / 180.0;
        const double x = 10.0 + grid.pitchX * (i % grid.columns);
        const double y = 10.0 + grid.pitchY * (i / grid.columns);
        for (double side : {-kGauge / 2, kGauge / 2}) {
            QPolygonF straight;
            straight << QPointF(origin.x() + x * zoom, origin.y() + (y + side + kGauge) * zoom)
                     << QPointF(origin.x() + (x + piece.length) * zoom, origin.y() + (y + side + kGauge) * zoom);
            lines.push_back(straight);
            if (piece.arcDegrees == 0) {
                continue;
            }
            QPolygonF curve;
            for (int k = 0; k <= 16; ++k) {
                const double a = arc * k / 16.0;
                const double r = piece.radius + side;
                curve << QPointF(origin.x() + (x + r * std::sin(a)) * zoom,
                                 origin.y() + (y + kGauge + piece.radius - r * std::cos(a)) * zoom);
            }
            lines.push_back(curve);
        }
    }
    return lines;
}

// The best of rounds drawings of the lines on a white image of size; seconds.
inline double PolylineBaseline(const std::vector<QPolygonF>& lines, QSize size, int rounds)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    return Best(rounds, [&](int) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        for (const QPolygonF& line : lines) {
            painter.drawPolyline(line);
        }
    });
}
} // namespace BenchSupport
