#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>

class LWindow;

// The old platform's wait-for-mouse-movement test, driven by the window's events: whether a
// click becomes a drag.
class UMouseWait
{
public:
    // Runs the event loop until the mouse moves slop pixels or more from the click (port
    // point) in either direction (true) or the button comes up (false). False without a window.
    static bool WaitMouseMoved(LWindow* window, const SPoint32& portPoint, std::int32_t slop);
};
