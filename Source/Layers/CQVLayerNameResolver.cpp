/*
 * Looks a layer name up in whichever worksheet is open at the time of the call, so nothing is
 * remembered between calls.
 */
#include "Source/Layers/CQVLayerNameResolver.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"

CLayer* CQVLayerNameResolver::GetLayer(const char* name)
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return nullptr;
    }
    const CLayerList* layers = worksheet->GetLayerList();
    // Having no worksheet is an ordinary null result, but a missing list is an error.
    CErr::CheckNull(layers, __PRETTY_FUNCTION__, "Failed to retrieve layer list from worksheet");
    return layers->GetLayerByName(name);
}
