#pragma once

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LAction.h"

#include <cstdint>

// String list of the actions' redo texts; the undo texts are the same items of the next list.
inline constexpr std::int16_t kActionTextList = 1000;

// An undoable change of one element pane (borrowed).
class CItemAction : public LAction
{
public:
    CItemAction(CDDItem* item, std::int16_t description);

    CDDItem* GetItem() const { return mItem; }

protected:
    // The element's first component as the type the action edits; anything else can only
    // come from a damaged element and ends the program with the text.
    template <class Component> Component* FirstComponentAs(const char* function, const char* text) const
    {
        CCompositeItemGeometry* element = mItem->GetElement();
        auto* component = element ? dynamic_cast<Component*>(element->GetBIGAtIndex(0)) : nullptr;
        CErr::CheckNull(component, function, text);
        return component;
    }

    CDDItem* mItem;
};
