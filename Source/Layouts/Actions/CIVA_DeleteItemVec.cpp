/*
 * Takes the given elements out of the worksheet into a holder on redo and puts them back from it
 * on undo.
 */
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"

#include "Source/Layouts/Actions/IActionWindows.h"

CIVA_DeleteItemVec::CIVA_DeleteItemVec(CWorksheet* worksheet, const std::vector<CDDItem*>& items)
    : CIVAction(worksheet, 4)
{
    mItems = items;
}

void CIVA_DeleteItemVec::RedoSelf()
{
    mRemoved.Remove(mWorksheet, mItems);
    // Cleared so that it can't go on pointing at an element that has left the worksheet.
    CDDItem::sActiveItem = nullptr;
    ActionWindows::Get().RescaleHeightProfile();
    ActionWindows::Get().RefreshCanvas();
}

void CIVA_DeleteItemVec::UndoSelf()
{
    mRemoved.Restore(mWorksheet);
    CDDItem::sActiveItem = nullptr;
    ActionWindows::Get().RefreshCanvas();
}
