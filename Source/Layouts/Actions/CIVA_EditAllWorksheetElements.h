#pragma once

#include "Source/Layouts/Actions/CIVAction.h"

#include <memory>

// A whole-layout edit: the elements and groups before and after, as private inert copies
// (CWorksheet::BackupGroupAndItemVec). Each direction gives the worksheet fresh copies of
// one side.
class CIVA_EditAllWorksheetElements : public CIVAction
{
public:
    CIVA_EditAllWorksheetElements(CWorksheet* worksheet, std::vector<std::unique_ptr<CDDItem>> itemsBefore,
                                  std::vector<int> groupsBefore, std::vector<std::unique_ptr<CDDItem>> itemsAfter,
                                  std::vector<int> groupsAfter);
    ~CIVA_EditAllWorksheetElements() override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Restore(const std::vector<std::unique_ptr<CDDItem>>& items, const std::vector<int>& groups);

    std::vector<std::unique_ptr<CDDItem>> mItemsBefore;
    std::vector<int> mGroupsBefore;
    std::vector<std::unique_ptr<CDDItem>> mItemsAfter;
    std::vector<int> mGroupsAfter;
};
