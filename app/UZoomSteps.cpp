#include "app/UZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace
{
// Products like 0.29 * 100 come out just below the whole percent they stand for.
constexpr double kPercentEpsilon = 1e-6;

double Percent100(double factor)
{
    return 100.0 * factor;
}
} // namespace

int UZoomSteps::Percent(double factor)
{
    return static_cast<int>(std::floor(Percent100(factor) + kPercentEpsilon));
}

int UZoomSteps::NearestIndex(double factor)
{
    const double percent = Percent100(factor);
    double best = 1000.0;
    int index = 0;
    for (int i = 0; i < kStepCount; ++i) {
        const double distance = std::fabs(percent - kSteps[i]);
        if (best > distance) {
            best = std::floor(distance);
            index = i;
        }
    }
    return index;
}

std::optional<double> UZoomSteps::StepIn(double factor)
{
    const double percent = Percent100(factor) + kPercentEpsilon;
    int index = 0;
    for (int i = 0; i < kStepCount; ++i) {
        if (kSteps[i] <= percent) {
            index = i;
        }
    }
    if (index == kStepCount - 1) {
        return std::nullopt;
    }
    return kSteps[index + 1] / 100.0;
}

std::optional<double> UZoomSteps::StepOut(double factor)
{
    const double percent = Percent100(factor) - kPercentEpsilon;
    std::optional<double> below;
    for (int step : kSteps) {
        if (step < percent) {
            below = step / 100.0;
        }
    }
    return below;
}

std::optional<double> UZoomSteps::FitAll(double frameWidth, double frameHeight, double width, double height)
{
    if (width <= 0.0 || height <= 0.0) {
        return std::nullopt;
    }
    double factor = frameWidth / width;
    if (factor * height > frameHeight) {
        factor = frameHeight / height;
    }
    return std::min(kMaxFitFactor, factor);
}

std::optional<double> UZoomSteps::FitWidth(double frameWidth, double width)
{
    if (width <= 0.0) {
        return std::nullopt;
    }
    return std::min(kMaxFitFactor, frameWidth / width);
}

std::optional<double> UZoomSteps::FitHeight(double frameHeight, double height)
{
    if (height <= 0.0) {
        return std::nullopt;
    }
    return std::min(kMaxFitFactor, frameHeight / height);
}
