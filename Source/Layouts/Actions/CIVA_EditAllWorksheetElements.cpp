/*
 * Switches the worksheet between two whole layouts, the one after an edit and the one before it.
 * The action owns both sides for its whole life and passes them on by const reference, so either
 * can be restored repeatedly.
 */
#include "Source/Layouts/Actions/CIVA_EditAllWorksheetElements.h"

#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/CWorksheet.h"

namespace
{
// The function name given here is the destructor's, so a null entry is reported under the caller
// and not under this helper.
void CheckEntries(const std::vector<std::unique_ptr<CDDItem>>& items, const char* text)
{
    for (const auto& item : items) {
        CErr::CheckNull(item.get(), "virtual CIVA_EditAllWorksheetElements::~CIVA_EditAllWorksheetElements()", text);
    }
}
} // namespace

CIVA_EditAllWorksheetElements::CIVA_EditAllWorksheetElements(CWorksheet* worksheet,
                                                             std::vector<std::unique_ptr<CDDItem>> itemsBefore,
                                                             std::vector<int> groupsBefore,
                                                             std::vector<std::unique_ptr<CDDItem>> itemsAfter,
                                                             std::vector<int> groupsAfter)
    : CIVAction(worksheet, 27), mItemsBefore(std::move(itemsBefore)), mGroupsBefore(std::move(groupsBefore)),
      mItemsAfter(std::move(itemsAfter)), mGroupsAfter(std::move(groupsAfter))
{
    // The edit concerns the whole worksheet, and each restore brings in fresh copies, so pointers
    // to single elements would not stay valid.
    mItems.clear();
}

CIVA_EditAllWorksheetElements::~CIVA_EditAllWorksheetElements()
{
    // Members are destroyed only after this body has run, so the entries can still be checked
    // here.
    CheckEntries(mItemsBefore, "Bad CDDItem reference fetched from preWSItemVec");
    CheckEntries(mItemsAfter, "Bad CDDItem reference fetched from postWSItemVec");
}

void CIVA_EditAllWorksheetElements::RedoSelf()
{
    Restore(mItemsAfter, mGroupsAfter);
}

void CIVA_EditAllWorksheetElements::UndoSelf()
{
    Restore(mItemsBefore, mGroupsBefore);
}

void CIVA_EditAllWorksheetElements::Restore(const std::vector<std::unique_ptr<CDDItem>>& items,
                                            const std::vector<int>& groups)
{
    // The element list alone decides: a side without elements clears the groups too, whatever its
    // group list holds.
    if (items.empty()) {
        // A side without elements is an empty layout, not a failed backup: the worksheet is
        // emptied (it used to keep what it had, so undoing an edit of an empty layout left
        // the edit in place).
        mWorksheet->ClearItemVec();
        mWorksheet->ClearGroupVec();
    } else {
        mWorksheet->RestoreGroupAndItemVec(items, groups);
    }
    ActionWindows::Get().RescaleHeightProfile();
    ActionWindows::Get().RefreshCanvas();
}
