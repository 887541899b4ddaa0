#pragma once

// Points, sizes and rectangles of the drawing helpers: x to the right, y downwards, in the
// units of whatever is drawn or measured.
struct CGPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct CGSize
{
    double width = 0.0;
    double height = 0.0;
};

struct CGRect
{
    CGPoint origin;
    CGSize size;
};
