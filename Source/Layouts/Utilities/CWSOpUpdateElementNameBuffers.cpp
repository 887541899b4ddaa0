/*
 * Execute lets each captured pane renew its own name buffer in turn.
 */
#include "Source/Layouts/Utilities/CWSOpUpdateElementNameBuffers.h"

#include "Source/Layouts/CDDItem.h"

void CWSOpUpdateElementNameBuffers::Execute()
{
    for (CDDItem* item : mElements) {
        item->UpdateNameBuffer();
    }
}
