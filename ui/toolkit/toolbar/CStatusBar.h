#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "platform/framework/LPeriodical.h"
#include "platform/system/services/IStatusText.h"
#include "ui/toolkit/toolbar/CGradientView.h"

#include <memory>
#include <string>

class LWindow;

// The one line of status text in the toolbar window (shown by its gradient view, pane 3100):
// a text goes away ten seconds (600 ticks) after it was shown, unless a text is remembered,
// which then comes back whenever the line is empty and never goes away.
//
// It is also the model's status-text service (GetStatusTextService).
class CStatusBar : public LPeriodical
{
public:
    static constexpr PaneIDT kStatusViewID = CGradientView::kStatusPaneID;
    static constexpr std::uint32_t kClearTicks = 600;
    static constexpr std::size_t kMaxTextLength = 255;

    static CStatusBar& Instance();

    // Binds the status line to the toolbar window's view 3100; a window without it ends the
    // program. Before this, nothing is shown.
    void Initialize(LWindow* toolbarWindow);

    // Formats (Mac Roman; cut to 511 bytes) and shows the text; an empty text brings the
    // remembered one back.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The format is a text of the language resources; the formatted text is shown as it is.
    void PrintStr(STextKey format, ...);
    // The same by the item of the program's list, for callers not yet naming their texts.
    void PrintStr(int item, ...);
    // Shows the text as it is (Mac Roman).
    void ShowText(const std::string& text);
    // The text shown now (Mac Roman); empty before Initialize.
    std::string GetText() const;

    // The text shown now becomes the remembered one (nothing before Initialize).
    void RememberCurrentText();
    void ForgetRememberedText() { mRemembered = false; }

    void SpendTime(const EventRecord& event) override;

    IStatusText& GetStatusTextService();

    // Unbinds the window and forgets every text (the end of the program; tests start afresh).
    void Reset();

private:
    CStatusBar();
    ~CStatusBar() override;
    template <class T> friend class TNeverDestroyed;

    class CService;

    void SetViewText(const std::string& text);

    LPane* mView = nullptr;
    bool mRemembered = false;
    std::string mRememberedText;
    double mTimeStamp = -1.0; // ticks; -1 until the first idle turn after a text was shown
    std::unique_ptr<CService> mService;
};
