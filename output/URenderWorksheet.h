#pragma once

#include <QImage>

#include <optional>

class LGWorld;

// The whole open worksheet drawn by its own canvas into an offscreen image: for the image
// export and for the preview picture saved with a layout.
class URenderWorksheet
{
public:
    // Sizes at or above this many pixels are refused.
    static constexpr int kMaxPixels = 32768;

    // Lends the editing state's canvas to an offscreen host view at the zoom (pixels per
    // millimetre), draws the worksheet from its top-left corner into the world, then puts the
    // canvas back where it was, at the worksheet's own zoom and scroll position. False when
    // the size at that zoom is refused or there is no canvas. No worksheet is fatal.
    static bool RenderWorksheetInGWorld(LGWorld& world, double zoom);

    // The picture of width x height pixels of the worksheet at the zoom, drawn factor times
    // as large and scaled down (smoother lines); the selection is left as it was. Nothing
    // when the picture could not be made.
    static std::optional<QImage> RenderWorksheetToPicture(int width, int height, double zoom, int factor);
};
