#pragma once

#include "foundation/CRect/DRect.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/system/MacTypes.h"

#include <cstdint>

class LView;

// Paints what lies under the elements of a view showing the open worksheet: the background
// in the colour scheme's colour, the grid, the grey outside the worksheet and its edges.
// Image coordinates are the view's; drawing goes into the current port.
class CWSBackgroundPainter
{
public:
    // Edges of DrawWorksheetFrame.
    enum : SInt32
    {
        kLeftTopEdges = 1,
        kRightBottomEdges = 2
    };

    static constexpr RGBColor kOutsideGrey{0x8800, 0x8800, 0x8800};
    // Grid lines closer than this would only darken the background.
    static constexpr double kMinGridStep = 2.0;

    explicit CWSBackgroundPainter(LView* view) : mView(view) {}

    // The local rectangle in the outside grey; the pen is normal afterwards.
    void PaintOutside(const SRect32& localRect);
    // Background and, when the worksheet shows it, the grid over the image rectangle.
    void DrawBackground(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Grid lines every step pixels, none at 0 (the worksheet's edges lie there).
    // Corrected fault: a step that is not a finite number of at least 2 pixels drew lines
    // without end or one solid area; it draws no grid.
    void DrawGrid(const DRect& rect, double step);
    void DrawWorksheetFrame(SInt32 options, std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, std::int32_t imageWidth, std::int32_t imageHeight);

private:
    // The image point in the view's local coordinates.
    SPoint32 ImageToLocal(double h, double v) const;

    LView* mView;
};
