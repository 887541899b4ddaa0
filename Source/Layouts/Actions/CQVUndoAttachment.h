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

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    static std::unique_ptr<CQVUndoAttachment>& Slot();
};
