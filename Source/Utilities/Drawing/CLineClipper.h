#pragma once

class CPoint;
class CRect;

// Cuts one segment against a rectangle (Cohen-Sutherland, in doubles), so that lines whose
// ends lie far outside the visible area are still drawn where they cross it.
class CLineClipper
{
public:
    // False when the segment lies wholly outside; otherwise true with p1 and p2 replaced by
    // the visible part. Points on an edge count as inside. The z of a replaced point is 0.
    static bool ClipLine(CPoint& p1, CPoint& p2, const CRect& clip);
};
