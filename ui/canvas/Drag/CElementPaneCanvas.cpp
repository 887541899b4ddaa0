#include "ui/canvas/Drag/CElementPaneCanvas.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Drag/CQVDragTask.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/toolkit/CQVMouseCursor.h"

CElementPaneCanvas::CElementPaneCanvas(CBackgroundView* canvas) : mCanvas(canvas)
{
}

CElementPaneCanvas::~CElementPaneCanvas()
{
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
    return std::make_unique<CQVDragTask>(mouseDown, panes, mCanvas, EData.edWorksheet.get());
}

std::unique_ptr<LDragTask> CElementPaneCanvas::MakeCopyDragTask(const EventRecord& mouseDown, CDDItem* pane)
{
    // Without the worksheet the pane's groups stay where they are.
    return std::make_unique<CQVDragTask>(mouseDown, std::vector<CDDItem*>{pane}, mCanvas, nullptr);
}

void CElementPaneCanvas::SelectJoint(CJoint* joint)
{
    CJointSelector::Instance().SelectJoint(joint);
}

void CElementPaneCanvas::AdjustCursor(const SPoint32& portPoint, const EventRecord& event)
{
    // Not AdjustMouse: that looks for the subpane under the mouse, which is the pane asking.
    mCanvas->AdjustMouseSelf(portPoint, event);
}

void CElementPaneCanvas::MouseWithin(const SPoint32& portPoint, const EventRecord& event)
{
    mCanvas->MouseWithin(portPoint, event);
}

void CElementPaneCanvas::SetColorCursor(std::int16_t id)
{
    CQVMouseCursor::Instance().SetColorCursor(id);
}

void CElementPaneCanvas::SetThemeCursor(std::int32_t id)
{
    CQVMouseCursor::Instance().SetThemeCursor(id);
}
