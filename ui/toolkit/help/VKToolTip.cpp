/*
 * Shows one help tag at a time and takes it away after its display time. ShowTag makes the text
 * UTF-8, creates the tag window on first use, marks the clock as not started and turns on the
 * periodical calls. SpendTime then counts ticks from event to event until HideTag ends both the
 * tag and the calls. CService turns points of a window into the global points ShowTag needs.
 */
#include "ui/toolkit/help/VKToolTip.h"

#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtToolTip.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Utf8.h"
#include "ui/toolkit/resources/CQVWindows.h"

// The model's tool tips: points of the worksheet window's port (or of the front window's,
// while there is no worksheet window), texts in UTF-8.
class VKToolTip::CService : public IToolTip
{
public:
    explicit CService(VKToolTip& tip) : mTip(tip) {}

    void ShowTag(std::int32_t h, std::int32_t v, const std::string& text) override
    {
        LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
        if (window == nullptr) {
            window = UDesktop::FetchTopRegular();
        }
        if (window == nullptr) {
            return;
        }
        // With the content's corner at 100, 50, the point 20, 30 becomes 120, 80; ShowTag then
        // adds the offsets.
        SRect32 content = window->GetGlobalBounds();
        mTip.ShowTag(content.left + h, content.top + v, text);
    }

private:
    VKToolTip& mTip;
};

VKToolTip::VKToolTip() : mService(std::make_unique<CService>(*this))
{
}

VKToolTip::~VKToolTip() = default;

VKToolTip& VKToolTip::Instance()
{
    static TNeverDestroyed<VKToolTip> tip;
    return *tip;
}

void VKToolTip::SetOffsets(std::int16_t horizontal, std::int16_t vertical)
{
    mOffsetH = horizontal;
    mOffsetV = vertical;
}

void VKToolTip::ShowTag(std::int32_t h, std::int32_t v, const std::string& text)
{
    // A tag already up is left alone here; the next SpendTime hides it.
    if (IsModalWindowUp()) {
        return;
    }
    // Texts of the model are Mac Roman; a text that is valid UTF-8 is taken as such.
    std::string utf8 = Utf8::IsValid(text) ? std::string(Utf8::FirstCharacters(text, kMaxTextLength))
                                           : MacRoman::ToUtf8(text.substr(0, kMaxTextLength));
    if (utf8.empty()) {
        utf8 = " ";
    }
    mText = utf8;
    if (!mTag) {
        mTag = std::make_unique<CQtToolTip>();
    }
    mTag->Show(SPoint32{h + mOffsetH, v + mOffsetV}, mText);
    // No event is at hand to read the time from, so -1 tells SpendTime to start counting at its
    // next event.
    mElapsed = -1;
    StartRepeating();
}

void VKToolTip::HideTag()
{
    if (mTag) {
        mTag->Hide();
    }
    StopRepeating();
}

bool VKToolTip::IsTagShown() const
{
    return mTag && mTag->IsShown();
}

bool VKToolTip::IsModalWindowUp()
{
    LWindow* front = UDesktop::FetchTopRegular();
    return (front != nullptr && front->GetKind() == EWindowKind::Modal) || CQtToolTip::IsModalWindowUp();
}

void VKToolTip::SpendTime(const EventRecord& event)
{
    if (IsModalWindowUp()) {
        HideTag();
        return;
    }
    if (mElapsed < 0) {
        mElapsed = 0;
        mLastTick = event.when;
    }
    // With 60 display ticks, events at 1000, 1030 and 1060 give 0, 30 and 60, and the last one
    // hides the tag.
    mElapsed += std::int32_t(event.when - mLastTick);
    mLastTick = event.when;
    if (mElapsed >= mDisplayTicks) {
        HideTag();
    }
}

IToolTip& VKToolTip::GetToolTipService()
{
    return *mService;
}

void VKToolTip::Reset()
{
    HideTag();
    // mService stays, so references from GetToolTipService still hold.
    mTag.reset();
    mOffsetH = 0;
    mOffsetV = 0;
    mElapsed = -1;
    mLastTick = 0;
    mDisplayTicks = kDefaultDisplayTicks;
    mText = "-";
}
