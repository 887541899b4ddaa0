#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <memory>

class IDrawPort;
class LMarqueeReceiver;
class LWindow;

// The rubber band of a selection: from the mouse-down point to the mouse, in the receiver's
// target view. DoMarquee runs it as a modal loop of the event loop: the target view's window
// tracks the mouse; at each change of the rectangle the receiver is shown it and, when the
// selection changes, updates the selection. The release ends it; Escape (or a loop that ends
// without a release) breaks it off.
class LMarqueeTask
{
public:
    LMarqueeTask(LMarqueeReceiver& receiver, const SMouseDownEvent& mouseDown);
    virtual ~LMarqueeTask();
    LMarqueeTask(const LMarqueeTask&) = delete;
    LMarqueeTask& operator=(const LMarqueeTask&) = delete;

    // True when the button came up; false when the marquee was broken off.
    virtual bool DoMarquee();

    // The rectangle now (its last one once the task is over), local to the target view.
    SRect32 GetMarqueeRect() const { return mMarquee; }
    bool IsRunning() const { return mRunning; }
    // The modifier keys at the mouse-down (shift adds to the selection).
    std::uint16_t GetEventModifiers() const { return mMouseDown.macEvent.modifiers; }
    const SMouseDownEvent& GetMouseDown() const { return mMouseDown; }
    LMarqueeReceiver& GetReceiver() const { return mReceiver; }

    // Draws a marquee's outline, a one-pixel frame in grey, into the port (local rectangle).
    static void DrawMarquee(IDrawPort& port, const SRect32& marquee);

protected:
    // The rectangle with the two points as corners.
    virtual SRect32 MakeMarqueeRect(const SPoint32& anchor, const SPoint32& mouse) const;

private:
    class CTracker;
    void MoveTo(const SPoint32& portPoint);
    void End(bool completed);

    LMarqueeReceiver& mReceiver;
    SMouseDownEvent mMouseDown;
    SPoint32 mAnchor;
    SRect32 mMarquee;
    std::unique_ptr<CTracker> mTracker;
    LWindow* mWindow = nullptr;
    bool mRunning = false;
    bool mCompleted = false;
};
