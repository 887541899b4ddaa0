/*
 * Deletes a layer with its elements and keeps those elements in mRemoved for undo. The constructor
 * collects them; redo takes them out of the worksheet before asking the list to delete the layer.
 * Undo makes the layer anew if it was really deleted, assigns it to the elements and then returns
 * them.
 */
#include "Source/Layouts/Actions/CWA_DeleteLayer.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"

CWA_DeleteLayer::CWA_DeleteLayer(CWorksheet* worksheet, CLayer* layer)
    : CWAction(worksheet, 47), mLayer(layer), mName(layer->GetName())
{
    UItemVecOperations::GetAllElementsForLayer(worksheet->GetElements(), layer, mItems);
}

void CWA_DeleteLayer::RedoSelf()
{
    CLayerList* layers = UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__);
    // Taken while the layer is still in the list; undo moves the new layer to this index.
    mIndex = layers->GetIndexOfLayer(mLayer);
    mRemoved.Remove(mWorksheet, mItems);
    // The only layer stays (the list refuses it): its elements go all the same.
    mLayerDeleted = layers->DeleteLayer(mLayer);
    ActionWindows::Get().RebuildLayerPalette(layers);
    // The active item may be a pane that has just left the worksheet.
    CDDItem::sActiveItem = nullptr;
    ActionWindows::Get().RescaleHeightProfile();
    ActionWindows::Get().RefreshCanvas();
}

void CWA_DeleteLayer::UndoSelf()
{
    CLayerList* layers = UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__);
    if (mLayerDeleted) {
        // The deleted layer's pointer is dead, so mLayer takes the new one, which the next redo
        // will delete.
        mLayer = layers->AddLayer(mName.c_str());
        CErr::CheckNull(mLayer, __PRETTY_FUNCTION__, "CLayerList::AddLayer() failed to return new layer instance");
        layers->MoveLayerToIndex(mLayer, mIndex);
        mLayerDeleted = false;
    }
    ActionWindows::Get().RebuildLayerPalette(layers);
    for (CDDItem* item : mItems) {
        item->GetElement()->SetLayer(mLayer);
    }
    mRemoved.Restore(mWorksheet);
    CDDItem::sActiveItem = nullptr;
    ActionWindows::Get().RefreshCanvas();
}
