#include "platform/framework/LAction.h"

#include "platform/framework/UIndString.h"

LAction::LAction(std::int16_t stringListID, std::int16_t stringIndex, bool alreadyDone)
    : mStringListID(stringListID), mStringIndex(stringIndex), mIsDone(alreadyDone)
{
}

void LAction::Redo()
{
    if (CanRedo()) {
        RedoSelf();
    }
    mIsDone = true;
}

void LAction::Undo()
{
    if (CanUndo()) {
        UndoSelf();
    }
    mIsDone = false;
}

void LAction::GetDescription(std::string& outRedoText, std::string& outUndoText) const
{
    outRedoText = UIndString::Get(mStringListID, mStringIndex);
    outUndoText = UIndString::Get(std::int16_t(mStringListID + 1), mStringIndex);
}

void LAction::SetDescription(std::int16_t stringListID, std::int16_t stringIndex)
{
    mStringListID = stringListID;
    mStringIndex = stringIndex;
}
