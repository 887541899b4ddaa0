/*
 * Looks a layer name up in the worksheet's layer list, answering null when the worksheet has no
 * list.
 */
#include "importer/model/CQVLayerNameResolver/CQVLayerNameResolver.h"

#include "Source/Layers/CLayerList.h"
#include "importer/model/CWorksheet/CWorksheet.h"

namespace Importer
{
CLayer* CQVLayerNameResolver::GetLayer(const char* name)
{
    const CLayerList* layers = mWorksheet.GetLayerList();
    return layers ? layers->GetLayerByName(name) : nullptr;
}
} // namespace Importer
