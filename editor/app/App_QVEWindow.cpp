#include "editor/app/App_QVE.h"

#include "platform/framework/LWindow.h"

// The main window as a window: its zoom between the user's bounds and the standard state.

bool App_QVE::MainWindowShown() const
{
    return mMainWindow != nullptr && mMainWindow->IsShown();
}

void App_QVE::ZoomMainWindow()
{
    if (mMainWindow != nullptr) {
        mMainWindow->Zoom();
    }
}
