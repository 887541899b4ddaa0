#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

#include <memory>

class CGroup;

// New elements (with the groups built over them) added to the worksheet's active layer.
// The action owns panes and groups while they are not in the worksheet (before the first
// perform and after Undo) and deletes them then.
class CIVA_InsertItemVec : public CIVAction
{
public:
    CIVA_InsertItemVec(CWorksheet* worksheet, std::vector<std::unique_ptr<CDDItem>> items,
                       std::vector<std::unique_ptr<CGroup>> groups, bool snap, std::int16_t description);
    // Groups go before panes.
    ~CIVA_InsertItemVec() override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::vector<std::unique_ptr<CDDItem>> mOwnedItems;
    std::vector<std::unique_ptr<CGroup>> mOwnedGroups;
    std::vector<CGroup*> mGroups;
    bool mSnap;
};
