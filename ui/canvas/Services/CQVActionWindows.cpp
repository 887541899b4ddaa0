/*
 * Passes requests from layout actions on to the windows they concern. Each target is looked up
 * again on each call and none is kept here, so a canvas, worksheet window or profile pane that
 * does not exist simply turns the call into nothing.
 */
#include "ui/canvas/Services/CQVActionWindows.h"

#include "Source/Layouts/CEditData.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Painters/CDisplayOptionsManager.h"
#include "ui/toolkit/resources/CQVWindows.h"

void CQVActionWindows::RefreshCanvas()
{
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Refresh();
    }
}

void CQVActionWindows::RescaleHeightProfile()
{
    LWindow* worksheet = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    auto* profile =
        worksheet != nullptr ? dynamic_cast<CHeightProfilePane*>(worksheet->FindPaneByID(kHeightProfilePane)) : nullptr;
    // The dynamic_cast also gives null for a pane of another class, so this one test covers the
    // missing window, the missing pane and the wrong type.
    if (profile != nullptr) {
        profile->SetZAxisZoomFactor();
    }
}

void CQVActionWindows::RebuildLayerPalette(CLayerList* layers)
{
    // Without its window there is no palette to show the layers in.
    if (CLayerPalette::HasInstance() || CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette) != nullptr) {
        CLayerPalette::Instance().RebuildFromLayerList(layers);
    }
}

void CQVActionWindows::ReloadRailsetPalette()
{
}

void CQVActionWindows::SetDisplayTrackStyle(int trackStyle)
{
    CDisplayOptionsManager::Instance()->SetTrackStyle(trackStyle);
}
