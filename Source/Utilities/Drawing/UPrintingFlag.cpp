/*
 * Holds one process-wide flag that is false until SetPrinting changes it.
 */
#include "Source/Utilities/Drawing/UPrintingFlag.h"

namespace
{
bool sPrinting = false;
} // namespace

bool UPrintingFlag::IsPrinting()
{
    return sPrinting;
}

void UPrintingFlag::SetPrinting(bool printing)
{
    sPrinting = printing;
}
