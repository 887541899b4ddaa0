/*
 * Stores the worksheet and picks the description from the action text list.
 */
#include "Source/Layouts/Actions/CWAction.h"

CWAction::CWAction(CWorksheet* worksheet, std::int16_t description)
    : LAction(STRx_RedoEdit, str_RedoUndo, false), mWorksheet(worksheet)
{
    SetDescription(kActionTextList, description);
}
