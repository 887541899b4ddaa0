#include "editor/app/App_QVE.h"

#include "editor/model/CGlobalEdData.h"
#include "editor/windows/CKBEMainWindow.h"
#include "platform/framework/LWindow.h"

// What the documents and commands ask of the main window's panes: the window's controller
// (CKBEMainWindow) does it once the window is made.

void App_QVE::SetActiveElement(CCompositeItemGeometry* element)
{
    if (mPanes) {
        mPanes->SetActiveElement(element);
        return;
    }
    CGlobalEdData::gdActiveCIG = element;
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdSelectedPoint = 0;
}

void App_QVE::RebuildElementList()
{
    if (mPanes) {
        mPanes->RebuildElementList();
    }
}

void App_QVE::UpdateAllDisplays()
{
    if (mPanes) {
        mPanes->UpdateAllDisplays();
    }
}

void App_QVE::ComputeListZoom()
{
    if (mPanes) {
        mPanes->ComputeListZoom();
    } else if (CGlobalEdData::gdListZoom <= 0) {
        CGlobalEdData::gdListZoom = 1;
    }
}

void App_QVE::EnableLibraryPanes(bool enable)
{
    if (mPanes) {
        mPanes->EnableLibraryPanes(enable);
    }
}

void App_QVE::RedrawViews()
{
    if (mPanes) {
        mPanes->RefreshViews();
    } else if (mMainWindow != nullptr) {
        mMainWindow->Refresh();
    }
}

void App_QVE::FocusPane(std::int32_t paneID)
{
    LPane* pane = mMainWindow != nullptr ? mMainWindow->FindPaneByID(paneID) : nullptr;
    if (auto* commander = dynamic_cast<LCommander*>(pane)) {
        LCommander::SwitchTarget(commander);
    }
}

void App_QVE::SelectPolyPoint(int step)
{
    if (mPanes) {
        mPanes->SelectPolyPoint(CGlobalEdData::gdSelectedPoint + step);
    }
}

void App_QVE::ZoomIn()
{
    if (mPanes) {
        mPanes->ZoomIn();
    }
}

void App_QVE::ZoomOut()
{
    if (mPanes) {
        mPanes->ZoomOut();
    }
}
