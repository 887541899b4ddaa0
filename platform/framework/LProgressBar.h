#pragma once

#include "platform/framework/LControlPane.h"

struct SProgressBarInfo
{
    std::int32_t value = 0;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 100;
    bool indeterminate = false;
    FourCharCode impID = imp_ProgressBar;
};

// A progress bar ('pbar'): value within the range, or indeterminate (a moving pattern).
class LProgressBar : public LControlPane
{
public:
    LProgressBar(const SPaneInfo& paneInfo, const SProgressBarInfo& info);

    void SetIndeterminate(bool indeterminate);
    bool IsIndeterminate() const { return mIndeterminate; }
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override { return 0; }

private:
    bool mIndeterminate;
};
