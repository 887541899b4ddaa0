/*
 * Adds an indeterminate flag to a ranged control.
 */
#include "platform/framework/LProgressBar.h"

LProgressBar::LProgressBar(const SPaneInfo& paneInfo, const SProgressBarInfo& info)
    : LControlPane(paneInfo, SControlInfo{msg_Nothing, info.value, info.minValue, info.maxValue}, info.impID),
      mIndeterminate(info.indeterminate)
{
}

void LProgressBar::SetIndeterminate(bool indeterminate)
{
    if (indeterminate == mIndeterminate) {
        return;
    }
    mIndeterminate = indeterminate;
    // The value itself is unchanged; this call makes the implementation take notice of the new
    // mode.
    GetControlImp().ValueChanged();
    Refresh();
}
