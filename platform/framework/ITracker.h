#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkTypes.h"

// A mouse gesture in progress: what the old platform did in a loop until the button came up
// (a control's hot spot, a marquee, a drag, a slider), driven by events instead. A pane
// starts one with LWindow::StartTracking at its mouse-down; from then on the window hands
// every mouse move and the release to it (the mouse is captured, so they come even from
// outside the window) until the release or a cancel ends it. Points are port coordinates
// of the window that tracks.
class ITracker
{
public:
    virtual ~ITracker() = default;

    // The mouse moved with the button down.
    virtual void TrackMove(const SPoint32& portPoint, const EventRecord& event) = 0;
    // The button came up: the gesture is over. The window has already forgotten the
    // tracker, which may delete itself here.
    virtual void TrackRelease(const SPoint32& portPoint, const EventRecord& event) = 0;
    // The gesture was broken off (Escape, the window closed or lost the mouse, another
    // tracker started): undo what it showed, take no action. The window has already
    // forgotten the tracker.
    virtual void TrackCancel() {}
};
