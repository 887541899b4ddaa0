/*
 * Scrolls a view while a drag rests near its edge. InsideDropArea works out the strip the mouse is
 * in, takes the first step and starts the timer, whose ticks repeat AutoScroll with the remembered
 * drag. Leaving the area stops the timer and forgets the drag, so that no later tick uses a stale
 * pointer.
 */
#include "ui/canvas/Canvas/CAutoScrollingDragAndDrop.h"

#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"

#include <algorithm>

namespace
{
// Pixels the image moves at each step of the timer, either way.
constexpr std::int32_t kScrollUnit = 16;
} // namespace

CAutoScrollingDragAndDrop::CAutoScrollingDragAndDrop(LWindow*, LPane* pane)
    : LDragAndDrop(pane), LTimerTask(kScrollIntervalTicks, true)
{
}

CAutoScrollingDragAndDrop::~CAutoScrollingDragAndDrop()
{
    Stop();
}

// The guards here and in UnhiliteDropArea make repeated calls harmless, so AutoScroll can take the
// highlight off and put it back without doubling it.
void CAutoScrollingDragAndDrop::HiliteDropArea(LDragTask& drag)
{
    if (!IsHilited()) {
        LDragAndDrop::HiliteDropArea(drag);
    }
}

void CAutoScrollingDragAndDrop::UnhiliteDropArea(LDragTask& drag)
{
    if (IsHilited()) {
        LDragAndDrop::UnhiliteDropArea(drag);
    }
}

void CAutoScrollingDragAndDrop::EnterDropArea(LDragTask& drag, bool dragHasLeftSender)
{
    mReachedInside = false;
    if (dragHasLeftSender) {
        HiliteDropArea(drag);
    }
}

void CAutoScrollingDragAndDrop::LeaveDropArea(LDragTask& drag)
{
    UnhiliteDropArea(drag);
    Stop();
    mCurrentDrag = nullptr;
    mReachedInside = false;
}

void CAutoScrollingDragAndDrop::InsideDropArea(LDragTask& drag)
{
    LDragAndDrop::InsideDropArea(drag);
    std::int16_t dh = 0;
    std::int16_t dv = 0;
    // The unpinned directions count here: a drag in a strip whose side has no room left to scroll
    // is still not away from the edges.
    if (!EdgeDirections(drag, dh, dv)) {
        mReachedInside = true;
    }
    if (mReachedInside && CheckAutoScroll(drag, dh, dv)) {
        mCurrentDrag = &drag;
        if (!IsRunning()) {
            // The first step at once, then one every interval.
            AutoScroll();
            Start();
        }
    } else {
        Stop();
    }
}

bool CAutoScrollingDragAndDrop::CheckAutoScroll(LDragTask& drag, std::int16_t& outDH, std::int16_t& outDV)
{
    EdgeDirections(drag, outDH, outDV);
    PinScrollDeltas(outDH, outDV);
    return outDH != 0 || outDV != 0;
}

bool CAutoScrollingDragAndDrop::EdgeDirections(LDragTask& drag, std::int16_t& outDH, std::int16_t& outDV) const
{
    outDH = 0;
    outDV = 0;
    const LPane* pane = GetDropPane();
    const LWindow* window = pane ? pane->GetWindow() : nullptr;
    if (!window) {
        return false;
    }
    const SRect32 bounds = window->GetGlobalBounds();
    // The drag reports global coordinates while the frame is in port ones, so the window's origin
    // is subtracted: mouse 350 in a window at 100 becomes 250.
    SPoint32 mouse{drag.GetMouse().h - bounds.left, drag.GetMouse().v - bounds.top};
    const SRect32 frame = pane->CalcPortFrameRect();
    if (mouse.h >= frame.left && mouse.h < frame.left + kScrollStrip) {
        outDH = -1;
    }
    // Tested after the left strip, so in a pane narrower than two strips the right one wins where
    // they overlap.
    if (mouse.h < frame.right && mouse.h >= frame.right - kScrollStrip) {
        outDH = 1;
    }
    if (mouse.v >= frame.top && mouse.v < frame.top + kScrollStrip) {
        outDV = -1;
    }
    if (mouse.v < frame.bottom && mouse.v >= frame.bottom - kScrollStrip) {
        outDV = 1;
    }
    return outDH != 0 || outDV != 0;
}

void CAutoScrollingDragAndDrop::PinScrollDeltas(std::int16_t& ioDH, std::int16_t& ioDV)
{
    const auto* view = dynamic_cast<const LView*>(GetDropPane());
    if (!view) {
        ioDH = 0;
        ioDV = 0;
        return;
    }
    const SPoint32 scroll = view->GetScrollPosition();
    const SDimension32 image = view->GetImageSize();
    const SDimension32 frame = view->GetFrameSize();
    // Directions are -1, 0 or 1, so pinning keeps or clears them: with 5 pixels of room +1 stays,
    // with 0 it becomes 0. An image smaller than its frame gives negative room, which counts as 0.
    auto pin = [](std::int16_t& delta, std::int32_t position, std::int32_t room) {
        // room: how far the image can still scroll forward; position: how far back.
        if (delta < 0) {
            delta = static_cast<std::int16_t>(-std::min<std::int32_t>(-delta, std::max<std::int32_t>(position, 0)));
        } else if (delta > 0) {
            delta = static_cast<std::int16_t>(std::min<std::int32_t>(delta, std::max<std::int32_t>(room, 0)));
        }
    };
    pin(ioDH, scroll.h, image.width - frame.width - scroll.h);
    pin(ioDV, scroll.v, image.height - frame.height - scroll.v);
}

void CAutoScrollingDragAndDrop::AutoScroll()
{
    std::int16_t dh = 0;
    std::int16_t dv = 0;
    auto* view = dynamic_cast<LView*>(GetDropPane());
    // The directions are worked out afresh at each tick, as the last step may have used up the
    // room.
    if (!mCurrentDrag || !view || !CheckAutoScroll(*mCurrentDrag, dh, dv)) {
        return;
    }
    const bool hilited = IsHilited();
    // The highlight comes off before the image moves and returns afterwards, so that it is not
    // scrolled along with the content.
    UnhiliteDropArea(*mCurrentDrag);
    view->ScrollPinnedImageBy(dh * kScrollUnit, dv * kScrollUnit, true);
    if (hilited) {
        HiliteDropArea(*mCurrentDrag);
    }
}

void CAutoScrollingDragAndDrop::ExecuteTask()
{
    AutoScroll();
}
