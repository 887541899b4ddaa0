#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LPeriodical.h"

#include <cstdint>
#include <string>

class LPane;

// The help balloon of a pane: once the mouse has rested over the pane for a moment, its
// text shows as a help tag beside the mouse (VKToolTip); leaving the pane hides the tag it
// showed. The mouse moving over the pane (the cursor adjustment) arms it.
class ABalloon : public LAttachment, public LPeriodical
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("ABal");
    // How long the mouse rests before the tag shows.
    static constexpr std::uint32_t kRestTicks = 30;

    explicit ABalloon(std::string text); // Mac Roman

    const std::string& GetText() const { return mText; }

    void SpendTime(const EventRecord& event) override;

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    LPane* GetHostPane() const;
    bool IsOverHost(const SPoint32& globalPoint) const;
    void Disarm();

    std::string mText;
    SPoint32 mRestPoint{};
    std::uint32_t mRestStart = 0;
    bool mShown = false;
};
