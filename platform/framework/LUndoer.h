#pragma once

#include "platform/framework/LAction.h"
#include "platform/framework/LAttachment.h"

#include <memory>

// An attachment (usually of the application) that keeps the one last action for Undo.
// It takes three messages from its host: a posted action (performed at once; the action
// held before is finalized and deleted), the Undo command (toggles the held action: undo
// when done, redo when undone) and the command status of Undo (enabled with the action's
// undo or redo text, else disabled with "Can't Undo"). All other messages go on to the host.
class LUndoer : public LAttachment
{
public:
    LUndoer();
    ~LUndoer() override;

    // The held action, or null.
    LAction* GetAction() const { return mAction.get(); }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

    virtual void PostAction(std::unique_ptr<LAction> action);
    virtual void ToggleAction();
    virtual void FindUndoStatus(SCommandStatus& ioStatus);

private:
    std::unique_ptr<LAction> mAction;
};
