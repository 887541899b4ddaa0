#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <memory>

// A new element added to the worksheet on top. The action owns the pane while it is not
// in the worksheet (before the first perform and after Undo) and deletes it then.
class CIA_InsertItem : public CItemAction
{
public:
    CIA_InsertItem(std::unique_ptr<CDDItem> item, bool reconnect, bool paste);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::unique_ptr<CDDItem> mOwned;
    bool mReconnect;
};
