#include "ui/toolkit/dialogs/CProgressController.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/CQtWindowHost.h"

#include <QWidget>

namespace
{
// Qt's progress bar repaints itself at once for each value that shows a change; while this
// lives the window's widgets only mark what they need, and the window paints when its
// controller says.
class StPaintsHeldBack
{
public:
    explicit StPaintsHeldBack(LWindow& window)
    {
        if (auto* host = dynamic_cast<CQtWindowHost*>(&window.GetHost())) {
            mWidget = host->GetWidget();
            mWidget->setUpdatesEnabled(false);
        }
    }
    ~StPaintsHeldBack()
    {
        if (mWidget != nullptr) {
            mWidget->setUpdatesEnabled(true);
        }
    }
    StPaintsHeldBack(const StPaintsHeldBack&) = delete;
    StPaintsHeldBack& operator=(const StPaintsHeldBack&) = delete;

private:
    QWidget* mWidget = nullptr;
};
} // namespace

CProgressController::CProgressController(LCommander* superCommander, const std::int32_t* current,
                                         const std::int32_t* maximum, STextKey title, std::int32_t delayMilliseconds,
                                         CSimpleTimer::TClock clock)
    : mWindow(LWindow::MakeWindow(kWindowID, superCommander)), mDelay(delayMilliseconds), mCurrent(current),
      mMaximum(maximum)
{
    CErr::CheckNull(mWindow.get(), "CProgressController::CProgressController", "Failed to create kDlog_Progress");
    mWindow->SetDescriptor(VKUStr::GetCStrFromIndString(title));
    auto* bar = dynamic_cast<LControl*>(mWindow->FindPaneByID(kProgressBarID));
    CErr::CheckNull(bar, "CProgressController::CProgressController", "Failed to find the progress bar");
    bar->SetMaxValue(*mMaximum);
    if (mDelay == 0) {
        ShowAndDraw();
    }
    mStopwatch = std::make_unique<CSimpleTimer>(std::move(clock));
}

CProgressController::~CProgressController() = default;

void CProgressController::Update(std::optional<STextKey> text)
{
    if (!mWindow->IsShown()) {
        if (mStopwatch->GetElapsedMilliseconds() > double(mDelay)) {
            ShowAndDraw();
        }
        return;
    }
    if (text) {
        if (LPane* pane = mWindow->FindPaneByID(kStatusTextID)) {
            pane->SetDescriptor(VKUStr::GetCStrFromIndString(*text));
        }
    }
    if (auto* bar = dynamic_cast<LControl*>(mWindow->FindPaneByID(kProgressBarID))) {
        StPaintsHeldBack heldBack(*mWindow);
        bar->SetValue(*mCurrent);
    }
    Draw();
}

void CProgressController::ShowAndDraw()
{
    mWindow->Show();
    Draw();
}

void CProgressController::Draw()
{
    mWindow->Refresh();
    // What changes between two paints is painted with the next one.
    const std::uint32_t now = TickCount();
    if (mPainted && now - mLastPaintTicks < kTicksBetweenPaints) {
        return;
    }
    mWindow->UpdatePort();
    mLastPaintTicks = now;
    mPainted = true;
}
