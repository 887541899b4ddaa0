#pragma once

// A box of doubles, the form in which every bounding box is passed around.
// A box search starts inverted (top and left at the largest double, bottom and right at the
// lowest), so a search that found nothing yields a box callers treat as empty.
struct DRect
{
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
};
