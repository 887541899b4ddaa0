/*
 * Moves elements onto one layer and back again. The constructor stores each element's layer at the
 * element's own index, so undo can return elements that came from different layers.
 */
#include "Source/Layouts/Actions/CWA_ItemsToLayer.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"

CWA_ItemsToLayer::CWA_ItemsToLayer(CWorksheet* worksheet, CLayer* layer, const std::vector<CDDItem*>& items)
    : CWAction(worksheet, 53), mLayer(layer), mItems(items)
{
    for (const CDDItem* item : mItems) {
        mOldLayers.push_back(item->GetElement()->GetLayer());
    }
}

void CWA_ItemsToLayer::RedoSelf()
{
    for (CDDItem* item : mItems) {
        item->GetElement()->SetLayer(mLayer);
    }
}

void CWA_ItemsToLayer::UndoSelf()
{
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        mItems[i]->GetElement()->SetLayer(mOldLayers[i]);
    }
}
