/*
 * Execute repositions each pane captured at construction, one after the other.
 */
#include "Source/Layouts/Utilities/CWSOpAdaptElementsToZoomLevel.h"

#include "Source/Layouts/CDDItem.h"

void CWSOpAdaptElementsToZoomLevel::Execute()
{
    for (CDDItem* item : mElements) {
        item->PlaceAtPixelPosition();
    }
}
