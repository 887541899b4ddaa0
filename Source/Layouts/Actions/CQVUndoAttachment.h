#pragma once

#include "Source/Layouts/LayoutIds.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LUndoer.h"

#include <memory>

// The program's undoer: performs each posted action, keeps the last one for Undo, and keeps
// the document's modified flag (CEditData::edModified). It broadcasts msg_DocumentChanged
// (LayoutIds.h) when a performed change made the layout modified for the first time since it
// was opened or saved, and after every later one. The application attaches it to
// itself at start-up and listens to it.
class CQVUndoAttachment : public LUndoer, public LBroadcaster
{
public:
    CQVUndoAttachment() = default;

    // The one attachment, made on first use; null once the program's objects have ended
    // (StProgramObjects).
    static CQVUndoAttachment* Instance();
    // Deletes the attachment and the action it holds (program end, tests); the next
    // Instance() makes a new one.
    static void DeleteInstance();

    // Both false when no action is held.
    void GetUndoRedoState(bool& canUndo, bool& canRedo) const;
    // Undoes the held action when it is the one given and can be undone, leaving the undoer as
    // the Undo command does (a tool taking back the shape it began); whether it was undone.
    bool UndoHeldAction(const LAction* action);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    static std::unique_ptr<CQVUndoAttachment>& Slot();
    // A change was made: the document is modified, or the information window shows it anew.
    void AnnounceChange();
};
