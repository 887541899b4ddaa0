#include "platform/framework/LMarqueeReceiver.h"

#include "platform/framework/LView.h"

namespace
{
// The outline's rectangle grown by the pen of the frame, so that it is redrawn whole.
void RefreshOutline(LView& view, const SRect32& marquee)
{
    if (marquee.right < marquee.left || marquee.bottom < marquee.top) {
        return;
    }
    view.RefreshRect(SRect32{marquee.top - 1, marquee.left - 1, marquee.bottom + 1, marquee.right + 1});
}
} // namespace

void LMarqueeReceiver::ShowMarquee(const LMarqueeTask& task, const SRect32& oldMarquee, const SRect32& newMarquee)
{
    if (LView* view = GetTargetView()) {
        RefreshOutline(*view, oldMarquee);
        RefreshOutline(*view, newMarquee);
    }
}
