/*
 * Steps shared by actions: redrawing a resized element, renewing name buffers, and fetching a
 * layer list under a null check.
 */
#include "Source/Layouts/Actions/UActionSteps.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSOpUpdateElementNameBuffers.h"
#include "foundation/CErr/CErr.h"

void UActionSteps::RedrawResized(CDDItem* item)
{
    // This Refresh covers the old frame; the last one covers the new frame and name.
    item->Refresh();
    item->ResizeFrameToGeometry();
    item->UpdateNameBuffer();
    item->Refresh();
}

void UActionSteps::UpdateNameBuffers(CWorksheet* worksheet)
{
    CWSOpUpdateElementNameBuffers(worksheet).Execute();
}

CLayerList* UActionSteps::LayerList(CWorksheet* worksheet, const char* function)
{
    CLayerList* layers = worksheet ? worksheet->GetLayerList() : nullptr;
    CErr::CheckNull(layers, function, "Can't get layer list reference");
    return layers;
}
