/*
 * Declares the undoable renaming of a layer, in which redo and undo share Apply and differ only in
 * the name passed.
 */
#pragma once

#include "Source/Layouts/Actions/CWAction.h"

#include <string>

class CLayer;

// A layer's name (at most 64 characters).
class CWA_RenameLayer : public CWAction
{
public:
    CWA_RenameLayer(CWorksheet* worksheet, CLayer* layer, const std::string& name);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(const std::string& name);

    CLayer* mLayer;
    std::string mOldName;
    std::string mNewName;
};
