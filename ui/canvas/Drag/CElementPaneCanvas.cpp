/*
 * Connects the mouse handling of element panes to one canvas. Once installed through
 * ElementPaneCanvas, its methods turn a mouse-down on panes into a drag task, or pass the event to
 * whichever tool is current at that moment. The tool is looked up anew on each call and may be
 * absent, so every path also has an answer without one.
 */
#include "ui/canvas/Drag/CElementPaneCanvas.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Drag/CQVDragTask.h"
#include "ui/canvas/Tools/CCanvasTool.h"
#include "ui/canvas/Tools/CToolMode.h"

CElementPaneCanvas::CElementPaneCanvas(CBackgroundView* canvas) : mCanvas(canvas)
{
}

CElementPaneCanvas::~CElementPaneCanvas()
{
    // Another instance may have been installed since; only the one still registered may clear the
    // slot, or it would unhook its successor.
    if (&ElementPaneCanvas::Get() == this) {
        ElementPaneCanvas::Install(nullptr);
    }
}

void CElementPaneCanvas::Install()
{
    ElementPaneCanvas::Install(this);
}

std::unique_ptr<LDragTask> CElementPaneCanvas::MakeDragTask(const EventRecord& mouseDown,
                                                            const std::vector<CDDItem*>& panes)
{
    // Handing over the worksheet is what makes the task take the panes' groups out of it.
    return std::make_unique<CQVDragTask>(mouseDown, panes, mCanvas, EData.edWorksheet.get());
}

std::unique_ptr<LDragTask> CElementPaneCanvas::MakeCopyDragTask(const EventRecord& mouseDown, CDDItem* pane)
{
    // Without the worksheet the pane's groups stay where they are.
    return std::make_unique<CQVDragTask>(mouseDown, std::vector<CDDItem*>{pane}, mCanvas, nullptr);
}

bool CElementPaneCanvas::ToolClicksElements() const
{
    const CCanvasTool* tool = CToolMode::Instance().GetCurrentTool();
    // Without a current tool the answer is no.
    return tool && tool->ClicksElements();
}

bool CElementPaneCanvas::ToolSeesThroughElements() const
{
    const CCanvasTool* tool = CToolMode::Instance().GetCurrentTool();
    return tool && tool->SeesThroughElements();
}

void CElementPaneCanvas::ClickElement(CDDItem& pane, const SMouseDownEvent& mouseDown)
{
    if (CCanvasTool* tool = CToolMode::Instance().GetCurrentTool()) {
        tool->ClickElement(*mCanvas, pane, mouseDown);
    }
}

void CElementPaneCanvas::AdjustElementCursor(CDDItem& pane, const SPoint32& portPoint, const EventRecord& event)
{
    if (const CCanvasTool* tool = CToolMode::Instance().GetCurrentTool()) {
        tool->AdjustElementCursor(*mCanvas, pane, portPoint, event);
    } else {
        mCanvas->AdjustMouseSelf(portPoint, event);
    }
}

void CElementPaneCanvas::ElementMouseWithin(CDDItem& pane, const SPoint32& portPoint, const EventRecord& event)
{
    if (CCanvasTool* tool = CToolMode::Instance().GetCurrentTool()) {
        tool->ElementMouseWithin(pane);
    }
    // The canvas gets the event even when a tool has already handled the hover.
    mCanvas->MouseWithin(portPoint, event);
}
