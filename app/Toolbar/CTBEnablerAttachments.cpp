/*
 * Keeps toolbar buttons enabled or disabled in step with the program whenever the command-status
 * message arrives. The command attachment copies the state from the status record, while the undo,
 * line-width and colour ones ignore the record and work out the state from the undo attachment,
 * the selection or the open worksheet. Each of these fetches its button through GetButton first,
 * because the button may have gone with its segment.
 */
#include "app/Toolbar/CTBEnablerAttachments.h"

#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "app/Toolbar/CToolbarCmdControl.h"
#include "app/Toolbar/CToolbarSegment.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LControl.h"
#include "platform/system/services/ISoundPlayer.h"

#include <vector>

namespace
{
constexpr std::int32_t kBeepTicks = 1;

bool DrawingAShape()
{
    return CDDItem::sActiveItem != nullptr;
}
} // namespace

CTBControlEnablerAttachment::CTBControlEnablerAttachment(LControl* button)
    : LAttachment(kMsgToolbarCommandStatus, true), mButton(button)
{
    // The token is taken from the button's superview here and never again, so the button must
    // already sit in its segment when the attachment is made.
    if (auto* segment = button != nullptr ? dynamic_cast<CToolbarSegment*>(button->GetSuperView()) : nullptr) {
        mButtonAlive = segment->GetLifeToken();
        mTracked = true;
    }
}

LControl* CTBControlEnablerAttachment::GetButton() const
{
    // A button outside a segment (tests) lives as long as its caller says.
    if (mTracked && mButtonAlive.expired()) {
        // An empty token also reads as expired; mTracked is what tells a button that never had a
        // segment from one whose segment is gone.
        return nullptr;
    }
    return mButton;
}

void CTBControlEnablerAttachment::ExecuteSelf(MessageT, void*)
{
    SoundPlayer::Get().SysBeep(kBeepTicks);
}

void CTBControlEnablerAttachment::SetButtonEnabled(LControl& button, bool enabled)
{
    if (enabled) {
        button.Enable();
    } else {
        button.Disable();
    }
    button.Refresh();
}

void CTBCmdCtrlEnablerAttachment::ExecuteSelf(MessageT, void* ioParam)
{
    LControl* button = GetButton();
    auto* status = static_cast<SCommandStatus*>(ioParam);
    if (button == nullptr || status == nullptr || status->enabled == nullptr || !button->IsVisible() ||
        !button->IsActive()) {
        return;
    }
    auto* commandButton = dynamic_cast<CToolbarCmdControl*>(button);
    if (commandButton == nullptr) {
        VKUAlerts::ShowInternalError("Cast to CToolbarCmdControl failed");
        return;
    }
    // The message comes for one command after another, so a status meant for another button is
    // passed over.
    if (commandButton->GetCommand() != status->command) {
        return;
    }
    // The button's own flag: a segment being hidden must not read as a change.
    if (*status->enabled != button->IsEnabled()) {
        // Reached only on a change, which spares the button a redraw on every status message.
        SetButtonEnabled(*button, *status->enabled);
    }
}

CTBUndoCtrlEnablerAttachment::CTBUndoCtrlEnablerAttachment(LControl* button, bool redo)
    : CTBControlEnablerAttachment(button), mRedo(redo)
{
}

void CTBUndoCtrlEnablerAttachment::ExecuteSelf(MessageT, void*)
{
    LControl* button = GetButton();
    if (button == nullptr) {
        return;
    }
    // Both stay false when there is no undo attachment, which disables the undo and the redo
    // button alike.
    bool canUndo = false;
    bool canRedo = false;
    if (CQVUndoAttachment* undoer = CQVUndoAttachment::Instance()) {
        undoer->GetUndoRedoState(canUndo, canRedo);
    }
    SetButtonEnabled(*button, mRedo ? canRedo : canUndo);
}

void CTBLWCtrlEnablerAttachment::ExecuteSelf(MessageT, void*)
{
    LControl* button = GetButton();
    if (button == nullptr) {
        return;
    }
    std::vector<CDDItem*> selected;
    if (CWorksheet* worksheet = EData.edWorksheet.get()) {
        UElementSelection::GetSelectedElements(worksheet->GetElements(), selected);
    }
    // An empty selection decides at once, so the button is enabled even while a shape is being
    // drawn. Without a worksheet the list stays empty and the result is the same.
    SetButtonEnabled(*button,
                     selected.empty() || (UItemVecOperations::IsAdjustableLineWidth(selected) && !DrawingAShape()));
}

void CTBColorCtrlEnablerAttachment::ExecuteSelf(MessageT, void*)
{
    if (LControl* button = GetButton()) {
        SetButtonEnabled(*button, EData.edWorksheet != nullptr && !DrawingAShape());
    }
}
