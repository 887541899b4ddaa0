#pragma once

#include "platform/framework/LDragAndDrop.h"
#include "platform/framework/LTimerTask.h"

#include <cstdint>

class LPane;
class LWindow;

// A drop target that scrolls its view while a drag lingers in the 10-pixel strips along the
// view's edges: a timer scrolls by one scroll unit every 0.1 second until the image's edge
// shows. A drag scrolls only once it has been in the view away from the strips since it came
// in: crossing a strip on the way in (from a palette beside the view) leaves the view where
// the user aims.
class CAutoScrollingDragAndDrop : public LDragAndDrop, public LTimerTask
{
public:
    static constexpr std::int32_t kScrollStrip = 10;
    // 0.1 second in ticks of 1/60 second.
    static constexpr std::uint32_t kScrollIntervalTicks = 6;

    CAutoScrollingDragAndDrop(LWindow* window, LPane* pane);
    ~CAutoScrollingDragAndDrop() override;

    void HiliteDropArea(LDragTask& drag) override;
    void UnhiliteDropArea(LDragTask& drag) override;
    void EnterDropArea(LDragTask& drag, bool dragHasLeftSender) override;
    void LeaveDropArea(LDragTask& drag) override;
    void InsideDropArea(LDragTask& drag) override;

    // The scroll direction (-1, 0, +1 each) the drag's mouse asks for, pinned to what the
    // image can still scroll; true when either is non-zero.
    bool CheckAutoScroll(LDragTask& drag, std::int16_t& outDH, std::int16_t& outDV);
    void PinScrollDeltas(std::int16_t& ioDH, std::int16_t& ioDV);
    void AutoScroll();

    LDragTask* GetCurrentDrag() const { return mCurrentDrag; }

protected:
    void ExecuteTask() override;

private:
    // The strips the drag's mouse is in, before pinning; true when it is in any.
    bool EdgeDirections(LDragTask& drag, std::int16_t& outDH, std::int16_t& outDV) const;

    LDragTask* mCurrentDrag = nullptr;
    // Since it entered, the drag has been in the view away from the strips.
    bool mReachedInside = false;
};
