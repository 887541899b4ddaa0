/*
 * Formats status messages, shows them in a pane of the toolbar window and clears them once they
 * have aged. The print calls and the model's service end in ShowText, which writes the pane and
 * starts idling; SpendTime then does the ageing. Initialize must bind the pane first, since texts
 * are dropped while mView is null.
 */
#include "ui/toolkit/toolbar/CStatusBar.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"

#include <cstdarg>

namespace
{
constexpr std::size_t kMaxFormatted = 511;

std::string Cut(std::string text, std::size_t maxLength)
{
    if (text.size() > maxLength) {
        text.resize(maxLength);
    }
    return text;
}
} // namespace

// The model's status texts (UTF-8), never taken as formats.
class CStatusBar::CService : public IStatusText
{
public:
    explicit CService(CStatusBar& bar) : mBar(bar) {}
    void Print(const std::string& text) override { mBar.ShowText(MacRoman::FromUtf8(text)); }

private:
    CStatusBar& mBar;
};

CStatusBar::CStatusBar() : mService(std::make_unique<CService>(*this))
{
}

// Defaulted here because the header only declares CService, and unique_ptr needs the whole type to
// delete it.
CStatusBar::~CStatusBar() = default;

CStatusBar& CStatusBar::Instance()
{
    static TNeverDestroyed<CStatusBar> bar;
    return *bar;
}

void CStatusBar::Initialize(LWindow* toolbarWindow)
{
    mView = toolbarWindow != nullptr ? toolbarWindow->FindPaneByID(kStatusViewID) : nullptr;
    CErr::CheckNull(mView, __PRETTY_FUNCTION__, "Failed to fetch reference to kTBGradientVw");
}

void CStatusBar::Print(const char* format, ...)
{
    std::string text;
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        text = UDisplayFormat::FormatV(format, args);
        va_end(args);
    }
    ShowText(Cut(text, kMaxFormatted));
}

void CStatusBar::PrintStr(STextKey format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = UDisplayFormat::FormatV(VKUStr::GetCStrFromIndString(format).c_str(), args);
    va_end(args);
    ShowText(Cut(text, kMaxFormatted));
}

// The parameter is an int because va_start may not name a parameter that default promotion would
// change, such as a 16-bit one.
void CStatusBar::PrintStr(int item, ...)
{
    va_list args;
    va_start(args, item);
    std::string text =
        UDisplayFormat::FormatV(VKUStr::GetCStrFromIndString(ProgramText(std::int16_t(item))).c_str(), args);
    va_end(args);
    ShowText(Cut(text, kMaxFormatted));
}

void CStatusBar::ShowText(const std::string& text)
{
    if (mView == nullptr) {
        return;
    }
    SetViewText(text.empty() && mRemembered ? mRememberedText : text);
    // Restarts the age, so a new text gets its full time even if the one before was about to go.
    mTimeStamp = -1.0;
    StartIdling();
}

std::string CStatusBar::GetText() const
{
    return mView != nullptr ? mView->GetDescriptor() : std::string();
}

void CStatusBar::RememberCurrentText()
{
    if (mView == nullptr) {
        return;
    }
    mRememberedText = Cut(mView->GetDescriptor(), kMaxTextLength);
    mRemembered = true;
}

// The first idle turn after a text only stamps it. With a stamp of 1000 the text still stands at
// 1600 and goes at 1601. While a text is remembered, idling continues, so that a line emptied by
// other means is filled again.
void CStatusBar::SpendTime(const EventRecord& event)
{
    if (mView == nullptr) {
        return;
    }
    if (mTimeStamp < 0.0) {
        mTimeStamp = double(event.when);
    }
    if (mRemembered) {
        if (mView->GetDescriptor().empty()) {
            SetViewText(mRememberedText);
        }
        return;
    }
    if (double(event.when) - mTimeStamp > double(kClearTicks)) {
        SetViewText(std::string());
        StopIdling();
    }
}

IStatusText& CStatusBar::GetStatusTextService()
{
    return *mService;
}

// mService is kept, so references handed out by GetStatusTextService stay valid.
void CStatusBar::Reset()
{
    StopIdling();
    mView = nullptr;
    mRemembered = false;
    mRememberedText.clear();
    mTimeStamp = -1.0;
}

// Callers must have checked mView. A formatted text of 400 bytes passes the cut at 511 and is
// shortened to 255 here.
void CStatusBar::SetViewText(const std::string& text)
{
    mView->SetDescriptor(Cut(text, kMaxTextLength));
    mView->Refresh();
}
