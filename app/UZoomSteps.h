#pragma once

#include <array>
#include <optional>

// The worksheet's fixed zoom steps and the arithmetic of the zoom commands and the zoom
// popup. Factors are doubles (1.0 = 100 %), steps whole percents.
class UZoomSteps
{
public:
    static constexpr int kStepCount = 14;
    static constexpr std::array<int, kStepCount> kSteps{5, 10, 20, 25, 33, 50, 75, 100, 150, 200, 250, 300, 400, 500};
    // The largest factor a fit gives.
    static constexpr double kMaxFitFactor = 5.0;

    // Popup items: 1 to 14 the steps from 500 % down to 5 %, then the fits and the dialog.
    enum
    {
        kItemFitWidth = 16,
        kItemFitHeight = 17,
        kItemFitAll = 18,
        kItemDialog = 19
    };

    // The whole percent the popup shows; the epsilon keeps 0.29 from showing 28 %.
    static int Percent(double factor);
    // The index of the step nearest the factor; of two equally near the earlier.
    static int NearestIndex(double factor);
    static int PopupItemOfIndex(int index) { return kStepCount - index; }
    // The factor of zooming in or out from the factor; none at the end of the table.
    static std::optional<double> StepIn(double factor);
    static std::optional<double> StepOut(double factor);
    // The factor that shows a worksheet of width x height in the canvas frame (pixels):
    // the whole of it, its width or its height, never above 500 %. None for an empty sheet.
    static std::optional<double> FitAll(double frameWidth, double frameHeight, double width, double height);
    static std::optional<double> FitWidth(double frameWidth, double width);
    static std::optional<double> FitHeight(double frameHeight, double height);
};
