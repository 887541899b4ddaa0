#include "editor/app/App_QVE.h"

#include "editor/model/CGlobalEdData.h"
#include "platform/framework/LWindow.h"

// What the documents and commands ask of the main window's panes. The element list, the
// component list, the element view and the field displays fill these in; until they are
// there, the editing state alone is kept up to date.

void App_QVE::SetActiveElement(CCompositeItemGeometry* element)
{
    CGlobalEdData::gdActiveCIG = element;
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdSelectedPoint = 0;
    UpdateAllDisplays();
}

void App_QVE::RebuildElementList()
{
}

void App_QVE::UpdateAllDisplays()
{
    RedrawViews();
}

void App_QVE::ComputeListZoom()
{
    if (CGlobalEdData::gdListZoom <= 0) {
        CGlobalEdData::gdListZoom = 1;
    }
}

void App_QVE::EnableLibraryPanes(bool /*enable*/)
{
}

void App_QVE::RedrawViews()
{
    if (mMainWindow != nullptr) {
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

void App_QVE::SelectPolyPoint(int /*step*/)
{
}

void App_QVE::ZoomIn()
{
}

void App_QVE::ZoomOut()
{
}
