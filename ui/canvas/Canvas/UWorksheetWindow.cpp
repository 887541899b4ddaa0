/*
 * Builds the worksheet window from its layout and links its panes, which it finds by id or by
 * type. RegisterClasses belongs before Make, so that the layout's pane classes are known when the
 * window is built. Make passes the new window through FinishCreate, where a pane that is absent or
 * of another type is skipped.
 */
#include "ui/canvas/Canvas/UWorksheetWindow.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

void UWorksheetWindow::RegisterClasses()
{
    CBackgroundView::RegisterClass();
    COverlayPane::RegisterClass();
    CRulerPane::RegisterClass();
    CHeightProfilePane::RegisterClass();
}

std::unique_ptr<LWindow> UWorksheetWindow::Make(LCommander* superCommander)
{
    std::unique_ptr<LWindow> window = LWindow::MakeWindow(CQVWindows::kWorksheetWindow, superCommander);
    if (window) {
        FinishCreate(*window);
    }
    return window;
}

CBackgroundView* UWorksheetWindow::GetCanvas(LWindow& window)
{
    // Null both when no pane has the id and when the pane is of another class.
    return dynamic_cast<CBackgroundView*>(window.FindPaneByID(CBackgroundView::kPaneID));
}

void UWorksheetWindow::FinishCreate(LWindow& window)
{
    CBackgroundView* canvas = GetCanvas(window);
    for (PaneIDT id : {kHorizontalRulerPane, kVerticalRulerPane}) {
        if (auto* ruler = dynamic_cast<CRulerPane*>(window.FindPaneByID(id))) {
            ruler->FinishCreate();
        }
    }
    if (canvas) {
        for (LPane* pane : canvas->GetSubPanes()) {
            if (auto* overlay = dynamic_cast<COverlayPane*>(pane)) {
                overlay->FinishCreate();
            }
        }
    }
    if (auto* profile = dynamic_cast<CHeightProfilePane*>(window.FindPaneByID(kHeightProfilePane))) {
        profile->AttachWorksheetView(CBackgroundView::kPaneID);
    }
    CCursorPosDisplay::Instance().Initialize(&window);
    // The steps above also work without a canvas; those below all need one.
    if (!canvas) {
        return;
    }
    EData.edCanvas = canvas;
    canvas->InstallAppender();
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        const double zoom = worksheet->GetZoomFactor();
        // The casts drop the fraction: a width of 1001 at zoom 0.5 gives 500.
        canvas->ResizeImageTo(static_cast<std::int32_t>(worksheet->Settings().width * zoom),
                              static_cast<std::int32_t>(worksheet->Settings().height * zoom), false);
    }
    // Comes after the resize, so that the scroll bars are adjusted to the new size.
    if (auto* scroller = dynamic_cast<LScrollerView*>(canvas->GetSuperView())) {
        scroller->AdjustScrollBars();
    }
}
