#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

// Cuts the area a closed outline fills into pieces of few points, for a tessellator whose time
// grows with the points times the size of the regions it splits off (GLU's relabels the whole
// rest of a region for each diagonal). Each cut runs through the middle of a piece, along its
// edges where they keep to one direction (so that it meets few of them), else across its
// longer side; what lay beyond the cut line is moved onto it, which changes the winding
// number of no point on the kept side, so a piece fills there exactly what the outline fills
// under any winding rule. Along a cut line a piece keeps only the stretches that matter, as
// closed contours that neither overlap nor cross there.
class UPolygonPieces
{
public:
    using Point = std::array<double, 2>;
    using Contour = std::vector<Point>;
    // Closed contours that together make a piece.
    using Piece = std::vector<Contour>;

    // Hands each piece of at most maxPoints points to take, in no particular order, until take
    // returns false. A piece that no cut makes smaller (its edges run across it side by side
    // in both directions) is handed on as it is, whatever its size.
    static void Cut(const Contour& outline, std::size_t maxPoints, const std::function<bool(const Piece&)>& take);

    // The part of the piece on one side of the line of the points p with p . normal == c (a
    // unit normal): below it (smaller) or above it. Empty when nothing of that side is filled.
    static Piece CutAt(const Piece& piece, const Point& normal, double c, bool below);

    static std::size_t PointCount(const Piece& piece);

private:
    // The normals of the cuts to try, best first: along the edges' main direction where they
    // keep to one, then across the longer side of the piece's box and across the other.
    static std::vector<Point> CutDirections(const Piece& piece);
};
