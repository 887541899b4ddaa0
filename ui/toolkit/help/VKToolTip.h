#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPeriodical.h"
#include "platform/system/services/IToolTip.h"

#include <cstdint>
#include <memory>
#include <string>

class CQtToolTip;

// The help tag shown beside the mouse during drags and while hovering: one at a time, gone
// after its display time or when hidden, never shown while a modal window is up (and hidden
// when one comes up). The
// program sets the display time to 90 ticks and the offsets to 5 and 20 at start-up.
//
// It is also the model's tool-tip service (GetToolTipService), which gives points of the
// worksheet window's port.
class VKToolTip : public LPeriodical
{
public:
    static constexpr std::int32_t kDefaultDisplayTicks = 60;
    static constexpr std::size_t kMaxTextLength = 255;

    static VKToolTip& Instance();

    // Where the tag's top-left corner stands from the point given to ShowTag.
    void SetOffsets(std::int16_t horizontal, std::int16_t vertical);
    std::int16_t GetHorizontalOffset() const { return mOffsetH; }
    std::int16_t GetVerticalOffset() const { return mOffsetV; }
    // How long a tag stays, in ticks.
    void SetDisplayTime(std::int32_t ticks) { mDisplayTicks = ticks; }
    std::int32_t GetDisplayTime() const { return mDisplayTicks; }

    // Shows the text (UTF-8, or else Mac Roman; at most 255 characters) at the global point
    // plus the offsets, and starts the display time again. Nothing while a modal window is up.
    void ShowTag(std::int32_t h, std::int32_t v, const std::string& text);
    // Hides the tag at once.
    void HideTag();
    bool IsTagShown() const;
    // The text of the last tag (UTF-8).
    const std::string& GetText() const { return mText; }
    // The tag's window, for tests; null before the first tag.
    const CQtToolTip* GetTagWindow() const { return mTag.get(); }

    void SpendTime(const EventRecord& event) override;

    IToolTip& GetToolTipService();

    // Hides the tag and goes back to the settings it had when made (tests start afresh).
    void Reset();

private:
    VKToolTip();
    ~VKToolTip() override;
    template <class T> friend class TNeverDestroyed;
    // A modal window (one of ours, an alert, a file dialog) is in front.
    static bool IsModalWindowUp();

    class CService;

    std::int16_t mOffsetH = 0;
    std::int16_t mOffsetV = 0;
    std::int32_t mElapsed = -1; // ticks the tag has been up; -1 just after it was shown
    std::uint32_t mLastTick = 0;
    std::int32_t mDisplayTicks = kDefaultDisplayTicks;
    std::string mText = "-";
    std::unique_ptr<CQtToolTip> mTag;
    std::unique_ptr<CService> mService;
};
