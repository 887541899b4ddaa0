#pragma once

#include "foundation/CRect/DRect.h"

class CTextBIG;

// The box a text component's text takes.
class UTextComponentBoundsCalculator
{
public:
    // The text measured in the component's font at its size (the system font of that size
    // when the machine lacks the font), as the box from 0, 0 to its width and height, turned
    // by angle (degrees) and moved back to 0, 0.
    static void CalcBounds(const CTextBIG& text, DRect& bounds, double angle);
};
