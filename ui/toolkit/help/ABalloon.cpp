/*
 * Shows a text beside the mouse once it has rested over the host pane. A cursor adjustment message
 * starts idling; from then on SpendTime polls the mouse, shows the tag when the rest is long
 * enough and stops idling once the mouse is off the pane. Both paths share the rest point and its
 * start time.
 */
#include "ui/toolkit/help/ABalloon.h"

#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LPane.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UTickCount.h"
#include "ui/toolkit/help/VKToolTip.h"

#include <utility>

ABalloon::ABalloon(std::string text) : LAttachment(msg_AdjustCursor, true), mText(std::move(text))
{
}

void ABalloon::ExecuteSelf(MessageT message, void* ioParam)
{
    if (message != msg_AdjustCursor || ioParam == nullptr || mText.empty()) {
        return;
    }
    const auto& event = *static_cast<const EventRecord*>(ioParam);
    // A repeated message from an unmoved mouse must not restart the clock, or the rest time might
    // not be reached.
    if (!IsIdling() || event.where != mRestPoint) {
        mRestPoint = event.where;
        mRestStart = UTickCount::Now();
    }
    StartIdling();
}

void ABalloon::SpendTime(const EventRecord&)
{
    SPoint32 mouse = WindowSystem::Get().GetGlobalMouse();
    if (!IsOverHost(mouse)) {
        Disarm();
        return;
    }
    if (mouse != mRestPoint) {
        // A new rest shows the tag again.
        mRestPoint = mouse;
        mRestStart = UTickCount::Now();
        mShown = false;
        return;
    }
    // A rest begun at tick 100 shows the tag at the first call from tick 130 on; mShown keeps
    // later calls from showing it again.
    if (!mShown && UTickCount::Now() - mRestStart >= kRestTicks) {
        VKToolTip::Instance().ShowTag(mouse.h, mouse.v, mText);
        mShown = true;
    }
}

LPane* ABalloon::GetHostPane() const
{
    return dynamic_cast<LPane*>(GetOwnerHost());
}

bool ABalloon::IsOverHost(const SPoint32& globalPoint) const
{
    LPane* pane = GetHostPane();
    LWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
    if (window == nullptr || !pane->IsVisible()) {
        return false;
    }
    SRect32 content = window->GetGlobalBounds();
    // Contains gets the point relative to the window's content: mouse 300, 200 with content at
    // 250, 150 becomes 50, 50.
    return pane->Contains(globalPoint.h - content.left, globalPoint.v - content.top);
}

void ABalloon::Disarm()
{
    StopIdling();
    // Reads and clears the flag in one step, so the shared tool tip is hidden only when this
    // balloon showed it.
    if (std::exchange(mShown, false)) {
        VKToolTip::Instance().HideTag();
    }
}
