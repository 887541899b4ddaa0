#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class LWindow;

// The user of a test: a queue of steps that event loops play one per turn (see IEventLoop).
// The steps made here go through the class library's entry points directly (as the host
// would call them), so they work headless; the Qt window system's script (CQtEventScript)
// adds steps that send real Qt events to the widgets.
//
// A step that throws is reported like any event handler's exception, and the script goes
// on. Clicks are a mouse-down and, as a separate step, a mouse-up, so a modal loop started
// by the down (a pop-up, a drag) plays the up itself.
class CEventScript
{
public:
    using TStep = std::function<void()>;

    CEventScript() = default;
    virtual ~CEventScript() = default;
    CEventScript(const CEventScript&) = delete;
    CEventScript& operator=(const CEventScript&) = delete;

    // Any action, as one step.
    CEventScript& Then(TStep step);
    // Moves the test clock (UTickCount) on.
    CEventScript& AdvanceTicks(std::uint32_t ticks);

    // Headless input through the window's entry points. Points are the window's port
    // coordinates; a pane is clicked at the centre of its revealed frame.
    CEventScript& MouseDown(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers = 0);
    CEventScript& MouseMove(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers = 0);
    CEventScript& MouseUp(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers = 0);
    CEventScript& Click(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers = 0);
    CEventScript& ClickPane(LWindow& window, PaneIDT paneID, std::uint16_t modifiers = 0);
    CEventScript& Key(LWindow& window, std::uint8_t keyCode, std::uint8_t charCode, std::uint16_t modifiers = 0);
    // Each character of the Mac Roman text as a key press.
    CEventScript& Type(LWindow& window, const std::string& macRomanText);
    CEventScript& Wheel(LWindow& window, const SPoint32& portPoint, std::int32_t dh, std::int32_t dv);

    // Plays the next step; false when none was left.
    bool PlayNext();
    bool IsEmpty() const { return mSteps.empty(); }
    std::size_t CountSteps() const { return mSteps.size(); }
    void Clear() { mSteps.clear(); }

    // The port point at the centre of a pane's revealed frame (throws LException when the
    // window has no such visible pane).
    static SPoint32 PanePoint(LWindow& window, PaneIDT paneID);
    // An event stamped with the clock now, the window's global mouse position for the port
    // point, and the modifiers.
    static EventRecord MakeMouseEvent(LWindow& window, std::uint16_t what, const SPoint32& portPoint,
                                      std::uint16_t modifiers);

private:
    std::deque<TStep> mSteps;
};
