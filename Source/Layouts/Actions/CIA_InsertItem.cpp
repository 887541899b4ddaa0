#include "Source/Layouts/Actions/CIA_InsertItem.h"

CIA_InsertItem::CIA_InsertItem(std::unique_ptr<CDDItem> item, bool reconnect, bool paste)
    : CItemAction(item.get(), paste ? 8 : 6), mOwned(std::move(item)), mReconnect(reconnect)
{
}

void CIA_InsertItem::RedoSelf()
{
    if (mOwned) {
        // Without an open worksheet the pane is deleted: nothing is left to undo.
        mItem = CDDItem::AddToWorksheet(std::move(mOwned), CDDItem::kKeepOnTop, mReconnect, 1);
    }
}

void CIA_InsertItem::UndoSelf()
{
    if (!mItem) {
        return;
    }
    // No tool may go on shaping the element once it has left.
    CDDItem::sActiveItem = nullptr;
    mOwned = mItem->RemoveFromWorksheet(2);
}
