#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <string>

// A rectangle's size (x the width, y the height) and element name.
class CIA_RectItemModified : public CItemAction
{
public:
    CIA_RectItemModified(CDDItem* item, const CPoint& oldSize, const std::string& oldName, const CPoint& newSize,
                         const std::string& newName);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(const CPoint& size, const std::string& name, const char* function);

    CPoint mOldSize;
    std::string mOldName;
    CPoint mNewSize;
    std::string mNewName;
};
