#include "platform/framework/LUndoer.h"

#include "platform/framework/LCommander.h"
#include "platform/framework/UIndString.h"

LUndoer::LUndoer() : LAttachment(msg_AnyMessage)
{
}

LUndoer::~LUndoer()
{
    if (mAction) {
        mAction->Finalize();
    }
}

void LUndoer::ExecuteSelf(MessageT message, void* ioParam)
{
    switch (message) {
    case msg_PostAction: {
        SetExecuteHost(false);
        auto* posted = static_cast<std::unique_ptr<LAction>*>(ioParam);
        PostAction(posted != nullptr ? std::move(*posted) : nullptr);
        break;
    }
    case msg_CommandStatus: {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        bool isUndo = status != nullptr && status->command == cmd_Undo;
        SetExecuteHost(!isUndo);
        if (isUndo) {
            FindUndoStatus(*status);
        }
        break;
    }
    case cmd_Undo:
        SetExecuteHost(false);
        ToggleAction();
        break;
    default:
        SetExecuteHost(true);
        break;
    }
}

void LUndoer::PostAction(std::unique_ptr<LAction> action)
{
    if (action && !action->IsPostable()) {
        action->Redo();
        action->Finalize();
        return;
    }
    std::unique_ptr<LAction> oldAction = std::move(mAction);
    mAction = std::move(action);
    if (oldAction) {
        oldAction->Finalize();
    }
    if (mAction) {
        mAction->Redo();
    }
    oldAction.reset();
    LCommander::SetUpdateCommandStatus(true);
}

void LUndoer::ToggleAction()
{
    if (!mAction) {
        return;
    }
    if (mAction->CanUndo()) {
        mAction->Undo();
    } else if (mAction->CanRedo()) {
        mAction->Redo();
    }
    // Undo and Redo swap places.
    LCommander::SetUpdateCommandStatus(true);
}

void LUndoer::FindUndoStatus(SCommandStatus& ioStatus)
{
    bool enabled = false;
    std::string name;
    if (mAction) {
        std::string redoText;
        std::string undoText;
        mAction->GetDescription(redoText, undoText);
        if (mAction->CanUndo()) {
            enabled = true;
            name = undoText;
        } else if (mAction->CanRedo()) {
            enabled = true;
            name = redoText;
        }
    }
    if (!enabled) {
        name = UIndString::Get(STRx_UndoEdit, str_CantRedoUndo);
    }
    if (ioStatus.enabled != nullptr) {
        *ioStatus.enabled = enabled;
    }
    if (ioStatus.name != nullptr) {
        *ioStatus.name = name;
    }
}
