#include "app/Dialogs/UZoomDialogs.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Print/CPixelSizePane.h"
#include "platform/framework/LWindow.h"

#include <cmath>

int UZoomDialogs::PercentOfItem(std::int32_t item)
{
    return item >= 1 && item <= kPercentItems ? kZoomPercents[kPercentItems - item] : 0;
}

std::string UZoomDialogs::ZoomItemText(double zoom)
{
    // The small addition keeps a zoom of 0.29 (28.999... in binary) at 29 percent.
    return VKUStr::Format("%d %%", int(std::trunc(zoom * 100.0 + 1e-6)));
}

CPixelSizePane* UZoomDialogs::RequireSizePane(LView* dialog)
{
    auto* pane = dynamic_cast<CPixelSizePane*>(dialog->FindPaneByID(kSizePane));
    CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Failed to fetch kZF_PixelSz");
    return pane;
}

void UZoomDialogs::SizeWindow(LWindow& dialog, bool printSettings)
{
    // The layout keeps both sizes as the window's limits: the print settings' is the
    // largest, the image export's (without the print controls) the smallest.
    const SWindowInfo& info = dialog.GetInfo();
    const SDimension32 size = printSettings ? info.maximumSize : info.minimumSize;
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    const SRect32 bounds = dialog.GetGlobalBounds();
    dialog.DoSetBounds(SRect32{bounds.top, bounds.left, bounds.top + size.height, bounds.left + size.width});
}
