/*
 * Stores the pane and picks the action's text from the shared list.
 */
#include "Source/Layouts/Actions/CItemAction.h"

CItemAction::CItemAction(CDDItem* item, std::int16_t description)
    : LAction(STRx_RedoEdit, str_RedoUndo, false), mItem(item)
{
    SetDescription(kActionTextList, description);
}
