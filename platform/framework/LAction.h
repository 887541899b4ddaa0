#pragma once

#include "platform/framework/FrameworkMessages.h"

#include <cstdint>
#include <string>

// An undoable change. Redo performs it (RedoSelf) and marks it done; Undo takes it back
// (UndoSelf) and marks it undone. Its menu texts are item index of string list id (redo)
// and of list id + 1 (undo).
class LAction
{
public:
    explicit LAction(std::int16_t stringListID = STRx_RedoEdit, std::int16_t stringIndex = str_RedoUndo,
                     bool alreadyDone = false);
    virtual ~LAction() = default;
    LAction(const LAction&) = delete;
    LAction& operator=(const LAction&) = delete;

    // Called when the undoer lets go of the action (a newer one arrived).
    virtual void Finalize() {}

    // Without rollback: the done flag flips even when the change itself failed.
    virtual void Redo();
    virtual void Undo();

    // An action that is not postable is performed once and never kept for undo.
    virtual bool IsPostable() const { return true; }
    virtual bool CanRedo() const { return !mIsDone; }
    virtual bool CanUndo() const { return mIsDone; }
    bool IsDone() const { return mIsDone; }

    virtual void GetDescription(std::string& outRedoText, std::string& outUndoText) const;
    std::int16_t GetStringListID() const { return mStringListID; }
    std::int16_t GetStringIndex() const { return mStringIndex; }

protected:
    void SetDescription(std::int16_t stringListID, std::int16_t stringIndex);

    virtual void RedoSelf() = 0;
    virtual void UndoSelf() = 0;

private:
    std::int16_t mStringListID;
    std::int16_t mStringIndex;
    bool mIsDone;
};
