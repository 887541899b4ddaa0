/*
 * Moves a layer to a new index and back to the one it had when the action was made. With a layer
 * at index 0 and newIndex 2, redo moves it to 2 and undo to 0.
 */
#include "Source/Layouts/Actions/CWA_ReorderLayer.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/Actions/UActionSteps.h"

CWA_ReorderLayer::CWA_ReorderLayer(CWorksheet* worksheet, CLayer* layer, int newIndex)
    : CWAction(worksheet, 48), mLayer(layer),
      mOldIndex(UActionSteps::LayerList(worksheet, __PRETTY_FUNCTION__)->GetIndexOfLayer(layer)), mNewIndex(newIndex)
{
}

void CWA_ReorderLayer::RedoSelf()
{
    MoveTo(mNewIndex);
}

void CWA_ReorderLayer::UndoSelf()
{
    MoveTo(mOldIndex);
}

void CWA_ReorderLayer::MoveTo(int index)
{
    CLayerList* layers = UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__);
    layers->MoveLayerToIndex(mLayer, index);
    ActionWindows::Get().RebuildLayerPalette(layers);
}
