#pragma once

#include "platform/framework/FrameworkTypes.h"

class LMarqueeTask;
class LView;

// What a marquee (LMarqueeTask) selects in: a view, whose local coordinates the marquee's
// rectangles are in, told at each change of the rectangle.
class LMarqueeReceiver
{
public:
    virtual ~LMarqueeReceiver() = default;

    // The view the marquee is drawn over; the rectangles are in its local coordinates.
    virtual LView* GetTargetView() const = 0;
    // Whether going from the old rectangle to the new one changes the selection; when it
    // does, UpdateSelection follows.
    virtual bool CheckSelectionChanged(const LMarqueeTask& task, const SRect32& oldMarquee,
                                       const SRect32& newMarquee) = 0;
    virtual void UpdateSelection(const LMarqueeTask& task, const SRect32& oldMarquee, const SRect32& newMarquee) = 0;
    // The user broke the marquee off (Escape); the rectangle was last updated before.
    virtual void MarqueeCancelled(const LMarqueeTask& task) {}
    // The rectangle the user sees moved (an empty new one: it is gone). Default: the
    // target view redraws where the old and the new outline lie, so that whatever draws
    // the marquee (an overlay asking LMarqueeTask::GetMarqueeRect) shows the new one.
    virtual void ShowMarquee(const LMarqueeTask& task, const SRect32& oldMarquee, const SRect32& newMarquee);
};
