/*
 * Captures the selection once, at construction, so later selection changes do not alter what redo
 * and undo work on.
 */
#include "Source/Layouts/Actions/CIVAction.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CIVAction::CIVAction(CWorksheet* worksheet, std::int16_t description)
    : LAction(STRx_RedoEdit, str_RedoUndo, false), mWorksheet(worksheet)
{
    SetDescription(kActionTextList, description);
    // Without a worksheet mItems starts empty.
    if (worksheet) {
        UElementSelection::GetSelectedElements(worksheet->GetElements(), mItems);
    }
}
