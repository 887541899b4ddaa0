/*
 * Passes posted actions and undo commands to LUndoer and tells listeners when one of them really
 * changed the document. ExecuteSelf compares the held action before and after the base class runs,
 * while UndoHeldAction undoes directly; both end in AnnounceChange. That method chooses its
 * broadcast by the modified flag in EData.
 */
#include "Source/Layouts/Actions/CQVUndoAttachment.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Utilities/StProgramObjects.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/TNeverDestroyed.h"

std::unique_ptr<CQVUndoAttachment>& CQVUndoAttachment::Slot()
{
    static TNeverDestroyed<std::unique_ptr<CQVUndoAttachment>> instance;
    return *instance;
}

CQVUndoAttachment* CQVUndoAttachment::Instance()
{
    std::unique_ptr<CQVUndoAttachment>& instance = Slot();
    // Once the program objects have ended no new instance is made, so callers must accept null.
    if (!instance && !StProgramObjects::HaveEnded()) {
        instance = std::make_unique<CQVUndoAttachment>();
        CErr::CheckNull(instance.get(), __PRETTY_FUNCTION__, "Failed to construct CQVUndoAttachment singleton member");
    }
    return instance.get();
}

void CQVUndoAttachment::DeleteInstance()
{
    Slot().reset();
}

void CQVUndoAttachment::GetUndoRedoState(bool& canUndo, bool& canRedo) const
{
    const LAction* action = GetAction();
    canUndo = action != nullptr && action->CanUndo();
    canRedo = action != nullptr && action->CanRedo();
}

void CQVUndoAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    // Only a change really made marks the document: a post of no action, an Undo with
    // nothing held and the Redo command (which the undoer leaves alone) change nothing.
    bool performed = false;
    if (message == msg_PostAction) {
        const auto* posted = static_cast<std::unique_ptr<LAction>*>(ioParam);
        performed = posted != nullptr && *posted != nullptr;
    }
    const LAction* held = GetAction();
    const bool wasDone = held != nullptr && held->IsDone();

    LUndoer::ExecuteSelf(message, ioParam);

    if (message == cmd_Undo) {
        // The pointers are compared first, so held is not read if the undoer has replaced it. An
        // undo counts when the done state flips, say from true to false.
        performed = held != nullptr && held == GetAction() && held->IsDone() != wasDone;
    }
    if (performed) {
        AnnounceChange();
    }
}

bool CQVUndoAttachment::UndoHeldAction(const LAction* action)
{
    LAction* held = GetAction();
    // The given pointer is only compared, not dereferenced, so it may name an action that is no
    // longer held.
    if (held == nullptr || held != action || !held->CanUndo()) {
        return false;
    }
    held->Undo();
    LCommander::SetUpdateCommandStatus(true);
    AnnounceChange();
    return true;
}

void CQVUndoAttachment::AnnounceChange()
{
    // The change that finds the flag clear sets it and sends msg_DocumentChanged; while it stays
    // set, further changes send msg_UpdateInfoWindow.
    if (EData.edModified) {
        BroadcastMessage(msg_UpdateInfoWindow, nullptr);
    } else {
        EData.edModified = true;
        BroadcastMessage(msg_DocumentChanged, nullptr);
    }
}
