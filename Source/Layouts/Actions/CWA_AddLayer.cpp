/*
 * Adds a named layer and moves the given elements onto it. Undo sends each element back to the
 * layer recorded for it at construction, deletes the new layer and reactivates the earlier one.
 * Each redo makes a fresh layer, so mLayer holds a usable pointer only from a redo to the next
 * undo.
 */
#include "Source/Layouts/Actions/CWA_AddLayer.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"

CWA_AddLayer::CWA_AddLayer(CWorksheet* worksheet, const std::string& name, const std::vector<CDDItem*>& items)
    : CWAction(worksheet, 45), mName(name), mItems(items)
{
    for (const CDDItem* item : mItems) {
        mOldLayers.push_back(item->GetElement()->GetLayer());
    }
}

void CWA_AddLayer::RedoSelf()
{
    CLayerList* layers = UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__);
    // Read before AddLayer changes the active layer; -1 means none was active, and undo then
    // activates nothing.
    mOldActive = layers->GetActiveLayer() ? layers->GetIndexOfLayer(layers->GetActiveLayer()) : -1;
    mLayer = layers->AddLayer(mName.c_str());
    CErr::CheckNull(mLayer, __PRETTY_FUNCTION__, "CLayerList::AddLayer() failed to return new layer instance");
    ActionWindows::Get().RebuildLayerPalette(layers);
    for (CDDItem* item : mItems) {
        item->GetElement()->SetLayer(mLayer);
    }
}

void CWA_AddLayer::UndoSelf()
{
    CLayerList* layers = UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__);
    // The elements leave the layer before it is deleted, so none of them keeps a pointer to it.
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        mItems[i]->GetElement()->SetLayer(mOldLayers[i]);
    }
    layers->DeleteLayer(mLayer);
    mLayer = nullptr;
    // The layer that was active before becomes active again.
    if (mOldActive >= 0) {
        layers->SetActiveLayer(mOldActive);
    }
    ActionWindows::Get().RebuildLayerPalette(layers);
}
