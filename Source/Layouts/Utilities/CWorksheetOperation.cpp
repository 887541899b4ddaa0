/*
 * Checks the worksheet pointer before copying its element list; panes the worksheet gains later
 * are not in that copy.
 */
#include "Source/Layouts/Utilities/CWorksheetOperation.h"

#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"

CWorksheetOperation::CWorksheetOperation(CWorksheet* worksheet) : mWorksheet(worksheet)
{
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "Bad CWorksheet reference");
    mElements = worksheet->GetElements();
}

CWorksheetOperation::~CWorksheetOperation() = default;
