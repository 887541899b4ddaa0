/*
 * Turns the window's mouse tracking into a rectangle in the target view's local coordinates and
 * reports its changes to the receiver. DoMarquee raises mRunning, starts tracking and blocks in a
 * modal loop until End lowers the flag again. Meanwhile the tracker's callbacks pass mouse points
 * to MoveTo and the outcome to End, both of which do nothing while mRunning is false.
 */
#include "platform/framework/LMarqueeTask.h"

#include "platform/framework/DrawTypes.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LMarqueeReceiver.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"

#include <algorithm>
#include <utility>

class LMarqueeTask::CTracker : public ITracker
{
public:
    explicit CTracker(LMarqueeTask& task) : mTask(task) {}

    void TrackMove(const SPoint32& portPoint, const EventRecord&) override { mTask.MoveTo(portPoint); }
    void TrackRelease(const SPoint32& portPoint, const EventRecord&) override
    {
        // Cleared first, so that neither DoMarquee nor the destructor stops a tracking that is
        // already over. The last move must come before End, because MoveTo ignores points once
        // mRunning is false.
        mTask.mWindow = nullptr;
        mTask.MoveTo(portPoint);
        mTask.End(true);
    }
    void TrackCancel() override
    {
        mTask.mWindow = nullptr;
        mTask.End(false);
    }

private:
    LMarqueeTask& mTask;
};

LMarqueeTask::LMarqueeTask(LMarqueeReceiver& receiver, const SMouseDownEvent& mouseDown)
    : mReceiver(receiver), mMouseDown(mouseDown), mTracker(std::make_unique<CTracker>(*this))
{
    mAnchor = mouseDown.wherePort;
    if (LView* view = receiver.GetTargetView()) {
        view->PortToLocalPoint(mAnchor);
    }
    // Starts as an empty rectangle at the anchor, so a release at the same local point counts as
    // no change.
    mMarquee = MakeMarqueeRect(mAnchor, mAnchor);
}

LMarqueeTask::~LMarqueeTask()
{
    // Reached with a window when the task goes away during tracking; mTracker is destroyed after
    // this body, so the pointer is still valid here.
    if (mWindow != nullptr) {
        mWindow->StopTracking(mTracker.get());
    }
}

bool LMarqueeTask::DoMarquee()
{
    LView* view = mReceiver.GetTargetView();
    mWindow = view != nullptr ? view->GetWindow() : nullptr;
    if (mWindow == nullptr || mRunning) {
        mWindow = nullptr;
        return false;
    }
    mRunning = true;
    mCompleted = false;
    mWindow->StartTracking(mTracker.get());
    mWindow->DeliverKeptRelease();
    bool done = EventLoop::Get().RunModal([this] { return !mRunning; });
    if (!done) {
        // The loop ended without a release: as if broken off.
        if (mWindow != nullptr) {
            // mWindow is emptied before the call. Should StopTracking call TrackCancel, the End
            // below finds mRunning false and returns.
            std::exchange(mWindow, nullptr)->StopTracking(mTracker.get());
        }
        End(false);
    }
    return mCompleted;
}

SRect32 LMarqueeTask::MakeMarqueeRect(const SPoint32& anchor, const SPoint32& mouse) const
{
    // Sorts the corners, so dragging up or left works too: anchor v 50, h 80 and mouse v 20, h 100
    // give 20, 80, 50, 100.
    return SRect32{std::min(anchor.v, mouse.v), std::min(anchor.h, mouse.h), std::max(anchor.v, mouse.v),
                   std::max(anchor.h, mouse.h)};
}

void LMarqueeTask::MoveTo(const SPoint32& portPoint)
{
    LView* view = mReceiver.GetTargetView();
    if (!mRunning || view == nullptr) {
        return;
    }
    SPoint32 local = portPoint;
    view->PortToLocalPoint(local);
    SRect32 marquee = MakeMarqueeRect(mAnchor, local);
    if (marquee == mMarquee) {
        return;
    }
    // Stored before the receiver is called, so GetMarqueeRect already answers the new rectangle
    // inside its callbacks.
    SRect32 old = std::exchange(mMarquee, marquee);
    mReceiver.ShowMarquee(*this, old, marquee);
    if (mReceiver.CheckSelectionChanged(*this, old, marquee)) {
        mReceiver.UpdateSelection(*this, old, marquee);
    }
}

void LMarqueeTask::End(bool completed)
{
    if (!mRunning) {
        return;
    }
    mRunning = false;
    mCompleted = completed;
    // The empty rectangle is passed as the new one, while mMarquee keeps its value for later
    // callers.
    mReceiver.ShowMarquee(*this, mMarquee, SRect32{});
    if (!completed) {
        mReceiver.MarqueeCancelled(*this);
    }
}

void LMarqueeTask::DrawMarquee(IDrawPort& port, const SRect32& marquee)
{
    if (marquee.IsEmpty()) {
        return;
    }
    SColorPenState saved = port.GetColorPenState();
    port.PenNormal();
    port.PenPat(SPattern::Gray());
    port.FrameRect(marquee);
    port.SetColorPenState(saved);
}
