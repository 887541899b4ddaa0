#include "editor/app/App_QVE.h"

#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "platform/framework/LWindow.h"

// The main window as a window: its zoom between the user's bounds and the standard state.

namespace
{
// The standard state leaves this much of the screen free around the window.
constexpr std::int32_t kStandardStateMargin = 4;
} // namespace

bool App_QVE::MainWindowShown() const
{
    return mMainWindow != nullptr && mMainWindow->IsShown();
}

void App_QVE::ZoomMainWindow()
{
    if (mMainWindow == nullptr) {
        return;
    }
    if (mUnzoomedBounds) {
        mMainWindow->DoSetBounds(*mUnzoomedBounds);
        mUnzoomedBounds.reset();
        return;
    }
    SRect32 screen;
    VKUWindowPositioning::GetBoundsForCurrentDevice(screen);
    if (screen.bottom - screen.top <= 2 * kStandardStateMargin ||
        screen.right - screen.left <= 2 * kStandardStateMargin) {
        return;
    }
    mUnzoomedBounds = mMainWindow->GetGlobalBounds();
    mMainWindow->DoSetBounds(SRect32{screen.top + kStandardStateMargin, screen.left + kStandardStateMargin,
                                     screen.bottom - kStandardStateMargin, screen.right - kStandardStateMargin});
}
