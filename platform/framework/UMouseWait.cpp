#include "platform/framework/UMouseWait.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StLifeWatch.h"

#include <cstdlib>

namespace
{
class CMoveWatcher : public ITracker
{
public:
    CMoveWatcher(LWindow& window, const SPoint32& start, std::int32_t slop)
        : mWindow(window), mStart(start), mSlop(slop)
    {
    }

    void TrackMove(const SPoint32& portPoint, const EventRecord&) override
    {
        if (std::abs(portPoint.h - mStart.h) >= mSlop || std::abs(portPoint.v - mStart.v) >= mSlop) {
            mMoved = true;
            mDone = true;
        }
    }
    void TrackRelease(const SPoint32& portPoint, const EventRecord& event) override
    {
        // After the move the release belongs to what the caller goes on with.
        if (mMoved) {
            mWindow.KeepRelease(event, portPoint);
        }
        mDone = true;
    }
    void TrackCancel() override { mDone = true; }

    bool Moved() const { return mMoved; }
    bool Done() const { return mDone; }

private:
    LWindow& mWindow;
    SPoint32 mStart;
    std::int32_t mSlop;
    bool mMoved = false;
    bool mDone = false;
};
} // namespace

bool UMouseWait::WaitMouseMoved(LWindow* window, const SPoint32& portPoint, std::int32_t slop)
{
    if (window == nullptr) {
        return false;
    }
    CMoveWatcher watcher(*window, portPoint, slop);
    StLifeWatch windowLives(*window);
    window->StartTracking(&watcher);
    EventLoop::Get().RunModal([&watcher] { return watcher.Done(); });
    if (!windowLives.Lives()) {
        // The window went while the loop ran (its tracking with it): nothing moves it now.
        return false;
    }
    if (window->GetTracker() == &watcher) {
        window->StopTracking(&watcher);
    }
    return watcher.Moved();
}
