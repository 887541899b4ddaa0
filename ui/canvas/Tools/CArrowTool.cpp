/*
 * Turns a click into a new worksheet item made from the palette piece in EData. ClickCanvasInPlace
 * puts it where the mouse went down, while ClickElement appends it at a joint or, failing that,
 * treats the click as a selection. AdjustElementCursor puts the same CanAppendAtJoint question as
 * the click, so the cursor announces what a click there would do.
 */
#include "ui/canvas/Tools/CArrowTool.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/ICanvasAppender.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "ui/canvas/Canvas/CBackgroundView.h"

#include <cmath>
#include <cstdlib>

void CArrowTool::ClickCanvasInPlace(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    if (EData.edPaletteItem && CBackgroundView::ActiveLayerIsUsable()) {
        canvas.CreateNewItem(mouseDown.wherePort, EData.edPaletteItem->GetElement());
    }
}

void CArrowTool::ClickElement(CBackgroundView&, CDDItem& pane, const SMouseDownEvent& mouseDown)
{
    const EventRecord& event = mouseDown.macEvent;
    std::int32_t index = -1;
    CJoint* joint = pane.FindJointAtPoint(mouseDown.wherePort, index, true);
    if (joint && pane.CanAppendAtJoint(joint, event)) {
        // Shift reverses the direction that the joint's continuation flag gives; AppendItem takes
        // it as 1 or 0.
        bool direction = !joint->GetContinuationFlag();
        if (event.modifiers & shiftKey) {
            direction = !direction;
        }
        CanvasAppender::Get().AppendItem(joint, direction ? 1 : 0, EData.edPaletteItem, nullptr);
    } else {
        pane.HandleClickSelect(mouseDown, true);
    }
}

void CArrowTool::AdjustElementCursor(CBackgroundView&, CDDItem& pane, const SPoint32& portPoint,
                                     const EventRecord& event) const
{
    std::int32_t index = -1;
    const CJoint* joint = pane.FindJointAtPoint(portPoint, index, false);
    if (!pane.CanAppendAtJoint(joint, event)) {
        SetThemeCursor(kThemeArrow);
        return;
    }
    // The direction the piece would be appended in, in eight sectors of 45 degrees.
    const int sector = std::abs(static_cast<int>(std::trunc(joint->GetAngle() + 180.0)) % 360) / 45;
    // Opposite sectors do not share an entry: angle 0 gives 180, sector 4, cursor 207, while angle
    // 100 gives 280, sector 6, cursor 208.
    static constexpr std::int16_t kSectorCursor[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    std::int16_t cursor = static_cast<std::int16_t>(kFirstDirectionCursor + kSectorCursor[sector]);
    // The shifted set follows the four plain cursors, so 208 becomes 212.
    if (event.modifiers & shiftKey) {
        cursor = static_cast<std::int16_t>(cursor + 4);
    }
    SetColorCursor(cursor);
}
