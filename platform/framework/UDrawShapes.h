#pragma once

#include "platform/framework/DrawTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A contour that is an oval as UDrawShapes makes it: the rectangle it is inscribed in, the
// points at its top and at its bottom (from the top its points run down one way round and up
// the other), and whether it runs the other way round, as a hole does.
struct SOvalContour
{
    SRect32 rect;
    std::size_t top = 0;
    std::size_t bottom = 0;
    bool hole = false;
};

// The area a drawing call covers, as closed contours in local coordinates. A pixel is
// covered when its centre lies inside. Contours that add area run one way (positive
// signed area), holes the other; unions overlap and count once.
struct SCoverage
{
    std::vector<std::vector<SPointD>> contours;
    // Polygons painted by the old ports filled by parity; everything else by winding.
    bool evenOdd = false;
    // Every contour is a rectangle on the pixel grid ((l, t), (r, t), (r, b), (l, b)).
    bool rects = false;
    // No two contours overlap (with rects: each pixel is covered by one rectangle at most).
    bool disjoint = false;
    // Where every contour is an oval, what each is: the scan converter need not look for
    // their tops and bottoms, and may take one side's pixels from the other's. Else empty.
    std::vector<SOvalContour> ovals;

    bool IsEmpty() const { return contours.empty(); }
};

// The sines and cosines ovals and arcs are sampled at, for each start, sweep and number of
// segments met lately: a port drawing many ovals of a few sizes computes them once, and
// whoever makes a port for every paint may keep them across paints. The points made from
// them are the ones made without them, bit for bit.
struct SArcSamples
{
    struct SEntry
    {
        double start = 0.0;
        double sweep = 0.0;
        int segments = 0;
        std::vector<SPointD> sinCos; // x the sine, y the cosine of each sample's angle
    };
    std::vector<SEntry> entries;
    // When entries is full, the one replaced by the next new one (the oldest).
    std::size_t oldest = 0;
    // For each number of segments, the entry (plus one; 0 where none) of its whole turn from
    // the top: ovals, the most common, are found without a search.
    std::vector<std::uint32_t> wholeTurns;
    // The segments of a whole turn for each larger side of an oval's rectangle met so far
    // (0 where none was).
    std::vector<int> segmentsForSide;
};

// What the old ports covered for each primitive, so every port covers the same pixels:
// the pen hangs right of and below the line it follows, a framed shape lies wholly inside
// its rectangle, and a pen of width or height 0 covers nothing.
class UDrawShapes
{
public:
    // A line drawn with a pen of that size: the pen's rectangle at every pixel of the line,
    // both ends included. With limit, parts that cannot reach it may be left out.
    static SCoverage Line(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32* limit = nullptr);
    // The same line's pixels within limit, appended to out as rectangles no two of which
    // overlap, one run of rows (or columns) each. The work grows with the rows of limit the
    // line and its pen cross, never with the pen's size or the line's length beyond limit.
    static void LineRects(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32& limit,
                          std::vector<SRect32>& out);

    // The pixels of a rectangle for verb (painted: the rectangle; framed: its bands) within
    // limit, appended to out as rectangles no two of which overlap; false for the other
    // shapes, whose area Shape gives.
    static bool RectPixels(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32& limit,
                           std::vector<SRect32>& out);

    // The area of a shape for verb (a frame is the band the pen covers inside the shape).
    // With samples, the sines and cosines are looked up there (and kept there when new).
    static SCoverage Shape(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32* limit = nullptr,
                           SArcSamples* samples = nullptr);

    // The same area in out, whose lists are reused where they can be (ovals).
    static void ShapeInto(EShapeVerb verb, const SShape& shape, SDimension32 pen, const SRect32* limit,
                          SArcSamples* samples, SCoverage& out);

    // A single contour made to run the adding way.
    static void MakePositive(std::vector<SPointD>& contour);
};
