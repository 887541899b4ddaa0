#pragma once

#include "platform/framework/LMarqueeReceiver.h"
#include "platform/framework/LMarqueeTask.h"
#include "platform/framework/LView.h"

#include <optional>
#include <vector>

// A view with three small "elements" that a marquee selects while it is drawn, as the
// canvas does: without shift the marquee's elements replace the selection, with shift they
// join it.
class CSelectingView : public LView, public LMarqueeReceiver
{
public:
    explicit CSelectingView(const SPaneInfo& info) : LView(info, SViewInfo{{info.width, info.height}}) {}

    struct SUpdate
    {
        SRect32 oldMarquee;
        SRect32 newMarquee;
        friend bool operator==(const SUpdate&, const SUpdate&) = default;
    };
    std::vector<SUpdate> updates;
    std::vector<SRect32> elements{{10, 10, 20, 20}, {10, 60, 20, 70}, {80, 10, 90, 20}};
    std::vector<bool> selected = std::vector<bool>(3, false);
    std::optional<bool> result;
    int cancelled = 0;

    LView* GetTargetView() const override { return const_cast<CSelectingView*>(this); }
    bool CheckSelectionChanged(const LMarqueeTask&, const SRect32& oldMarquee, const SRect32& newMarquee) override
    {
        return !(oldMarquee == newMarquee);
    }
    void UpdateSelection(const LMarqueeTask& task, const SRect32& oldMarquee, const SRect32& newMarquee) override
    {
        updates.push_back({oldMarquee, newMarquee});
        bool replace = (task.GetEventModifiers() & shiftKey) == 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const SRect32& e = elements[i];
            bool inside = e.left >= newMarquee.left && e.right <= newMarquee.right && e.top >= newMarquee.top &&
                          e.bottom <= newMarquee.bottom;
            selected[i] = replace ? inside : (selected[i] || inside);
        }
    }
    void MarqueeCancelled(const LMarqueeTask&) override { ++cancelled; }

protected:
    void ClickSelf(const SMouseDownEvent& mouseDown) override
    {
        LMarqueeTask task(*this, mouseDown);
        result = task.DoMarquee();
    }
};
