/*
 * Keeps a tree of rows with columns, sorting, selection and a cell edit, and keeps the window
 * system's widget in step with it. Program calls and the widget's own reports (the Imp... methods)
 * end in the same internal steps. A change to the rows is made between a Begin and an End call on
 * mImp, and the notices go out after that. A notice carries the serial its item got on entering,
 * and mLive is asked for that serial before delivery, because listeners may change the tree while
 * being told. Rows are held as plain pointers; mOwned keeps just the items that were handed over
 * as unique_ptr.
 */
#include "platform/framework/LDataBrowser.h"

#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowserImp.h"
#include "platform/framework/LWindow.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <utility>

namespace
{
LCommander* SuperOrDefault(LCommander* superCommander)
{
    return superCommander != nullptr ? superCommander : LCommander::GetDefaultCommander();
}

// Rows a page key moves the selection by.
constexpr std::int32_t kPageRows = 10;

// Walks depth first, a container ahead of its own rows. For a closed container A holding A1,
// followed by B, shownOnly gives A, B and otherwise A, A1, B. GetSelectedItems and MoveSelection
// take their idea of "first" from this order.
void AppendTree(const std::vector<LDataBrowserItem*>& rows, bool shownOnly, std::vector<LDataBrowserItem*>& out)
{
    for (LDataBrowserItem* row : rows) {
        out.push_back(row);
        if (row->IsContainer() && (row->IsOpen() || !shownOnly)) {
            AppendTree(row->GetSubItems(), shownOnly, out);
        }
    }
}
} // namespace

// ---------------------------------------------------------------------------------------

LDataBrowserItem::~LDataBrowserItem()
{
    // mBrowser is set from Attach until the removal is finished, so an item that was never added,
    // or whose browser went first, has nothing to undo.
    if (mBrowser != nullptr) {
        mBrowser->ForgetItem(this);
    }
}

std::int32_t LDataBrowserItem::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    // Refusing every property makes the callers use their fallbacks: empty text, no icon, and for
    // flags the defaults listed in AskItemFlag.
    return errDataBrowserPropertyNotSupported;
}

// ---------------------------------------------------------------------------------------

LDataBrowser::LDataBrowser(const SPaneInfo& paneInfo, const SDataBrowserInfo& info, LCommander* superCommander)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, 0, 0, 0}, info.impID),
      LCommander(SuperOrDefault(superCommander)), mColumns(info.columns), mSelectionFlags(info.selectionFlags),
      mHasHeader(info.hasHeader)
{
    // The cast gives null when the implementation id produced another kind of implementation. The
    // model still works then, which is why the uses of mImp below test it first.
    mImp = dynamic_cast<LDataBrowserImp*>(&GetControlImp());
    if (mImp != nullptr) {
        mImp->BrowserChanged(this);
    }
}

LDataBrowser::~LDataBrowser()
{
    *mAlive = false;
    // The edit is dropped without a word to the item, as its text has nowhere left to go.
    mEditItem = nullptr;
    if (!mTopItems.empty()) {
        if (mImp != nullptr) {
            mImp->BeginRemoveRows(nullptr, 0, std::int32_t(mTopItems.size()) - 1);
        }
        std::vector<LDataBrowserItem*> gone;
        for (LDataBrowserItem* item : mTopItems) {
            Detach(item, gone);
        }
        mTopItems.clear();
        if (mImp != nullptr) {
            mImp->EndRemoveRows();
        }
    }
    // Nobody is told while the browser goes: its listeners may be half gone too. Items
    // still being told of their removal leave as well.
    for (auto& [item, serial] : mLive) {
        // The items must be touched before mOwned frees some of them. With mBrowser null, the
        // destructors run by mOwned.clear() do not call back into ForgetItem, and items owned
        // elsewhere may outlive the browser.
        item->mBrowser = nullptr;
        item->mLeaving = false;
    }
    mLive.clear();
    mOwned.clear();
    if (mImp != nullptr) {
        mImp->BrowserChanged(nullptr);
    }
}

// --- Columns ------------------------------------------------------------------------------

const SDataBrowserColumn* LDataBrowser::FindColumn(DataBrowserPropertyID property) const
{
    // The result points into mColumns, so adding or removing a column makes it invalid; use it at
    // once and do not store it.
    auto found = std::find_if(mColumns.begin(), mColumns.end(),
                              [property](const SDataBrowserColumn& column) { return column.property == property; });
    return found != mColumns.end() ? &*found : nullptr;
}

void LDataBrowser::AddColumn(const SDataBrowserColumn& column)
{
    // The property is the key by which columns are found, so a second column with the same
    // property, or one with no property, is ignored.
    if (column.property == kDataBrowserItemNoProperty || HasColumn(column.property)) {
        return;
    }
    mColumns.push_back(column);
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

void LDataBrowser::RemoveColumn(DataBrowserPropertyID property)
{
    auto found = std::find_if(mColumns.begin(), mColumns.end(),
                              [property](const SDataBrowserColumn& column) { return column.property == property; });
    if (found == mColumns.end()) {
        return;
    }
    // An editor open in this column has to go while the column still exists. Passing nullptr
    // matches whatever item is being edited.
    if (IsEditing() && mEditProperty == property) {
        CancelEditIn(nullptr);
    }
    mColumns.erase(found);
    // Rows stay in their present order. From here Sorts answers false, so new rows go to the end
    // until another sort property is set.
    if (mSortProperty == property) {
        mSortProperty = kDataBrowserItemNoProperty;
    }
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

DataBrowserPropertyFlags LDataBrowser::GetPropertyFlags(DataBrowserPropertyID property) const
{
    // An unknown property reports the default flags and not zero, so a caller that needs a real
    // column has to ask HasColumn as well.
    const SDataBrowserColumn* column = FindColumn(property);
    return column != nullptr ? column->flags : kDataBrowserDefaultPropertyFlags;
}

void LDataBrowser::SetPropertyFlags(DataBrowserPropertyID property, DataBrowserPropertyFlags flags)
{
    if (auto* column = const_cast<SDataBrowserColumn*>(FindColumn(property))) {
        column->flags = flags;
        if (mImp != nullptr) {
            mImp->ColumnsChanged();
        }
    }
}

std::int32_t LDataBrowser::GetColumnWidth(DataBrowserPropertyID property) const
{
    const SDataBrowserColumn* column = FindColumn(property);
    return column != nullptr ? column->width : 0;
}

void LDataBrowser::SetColumnWidth(DataBrowserPropertyID property, std::int32_t width)
{
    if (auto* column = const_cast<SDataBrowserColumn*>(FindColumn(property))) {
        // Negative widths are stored as 0.
        column->width = std::max(width, 0);
        if (mImp != nullptr) {
            mImp->ColumnsChanged();
        }
    }
}

void LDataBrowser::SetColumnTitle(DataBrowserPropertyID property, const std::string& macRomanTitle)
{
    if (auto* column = const_cast<SDataBrowserColumn*>(FindColumn(property))) {
        column->title = macRomanTitle;
        if (mImp != nullptr) {
            mImp->ColumnsChanged();
        }
    }
}

void LDataBrowser::ImpColumnResized(DataBrowserPropertyID property, std::int32_t width)
{
    // The width comes from the widget itself, so it is stored without a ColumnsChanged call back
    // to it.
    if (auto* column = const_cast<SDataBrowserColumn*>(FindColumn(property))) {
        column->width = std::max(width, 0);
    }
}

// --- Looks --------------------------------------------------------------------------------

void LDataBrowser::SetTableViewHiliteStyle(std::uint32_t style)
{
    mHiliteStyle = style;
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

void LDataBrowser::ChangeAttributes(std::uint32_t set, std::uint32_t clear)
{
    // A bit named in both arguments ends up cleared: with attributes 0001, set 0110 and clear
    // 0010, the first step gives 0111 and the second 0101.
    mAttributes = (mAttributes | set) & ~clear;
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

// --- Sorting ------------------------------------------------------------------------------

void LDataBrowser::SetComparator(std::unique_ptr<LComparator> comparator)
{
    // Passing null turns sorting off: Sorts then fails, and the rows keep the order they have.
    mComparator = std::move(comparator);
    SortItems(nullptr, true);
}

void LDataBrowser::SetSortProperty(DataBrowserPropertyID property)
{
    if (property == mSortProperty) {
        return;
    }
    mSortProperty = property;
    SortItems(nullptr, true);
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

void LDataBrowser::SetSortOrder(DataBrowserSortOrder order)
{
    // Just the two real directions are accepted; any other value leaves the order as it was.
    if (order == mSortOrder || (order != kDataBrowserOrderIncreasing && order != kDataBrowserOrderDecreasing)) {
        return;
    }
    mSortOrder = order;
    SortItems(nullptr, true);
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

void LDataBrowser::ImpSortChosen(DataBrowserPropertyID property, DataBrowserSortOrder order)
{
    // HasColumn is tested too because GetPropertyFlags answers with default flags for a property
    // that has no column.
    if ((GetPropertyFlags(property) & kDataBrowserListViewSortableColumn) == 0 || !HasColumn(property)) {
        // The header shows what is true.
        if (mImp != nullptr) {
            mImp->ColumnsChanged();
        }
        return;
    }
    // Compared before the fields are overwritten. A repeated choice skips the sort, but the
    // implementation is still told.
    bool changed = property != mSortProperty || order != mSortOrder;
    mSortProperty = property;
    if (order == kDataBrowserOrderIncreasing || order == kDataBrowserOrderDecreasing) {
        mSortOrder = order;
    }
    if (changed) {
        SortItems(nullptr, true);
    }
    if (mImp != nullptr) {
        mImp->ColumnsChanged();
    }
}

// Decides for one level of the tree. The top level has no item to ask, so a comparator and a sort
// property are enough there; a container may also refuse, and one that does not answer is taken to
// agree.
bool LDataBrowser::Sorts(LDataBrowserItem* container)
{
    return mComparator != nullptr && mSortProperty != kDataBrowserItemNoProperty &&
           (container == nullptr || AskItemFlag(*container, kDataBrowserContainerIsSortableProperty));
}

void LDataBrowser::PrepareComparator()
{
    DataBrowserPropertyID property = mSortProperty;
    // Compare gets two items but no property, so the sort property is handed over here as the key.
    // This has to run ahead of any sort, search or order check that goes through Before.
    mComparator->CompareToKey(nullptr, 0, &property);
}

bool LDataBrowser::Before(const LDataBrowserItem* one, const LDataBrowserItem* two) const
{
    // The comparator orders ascending; descending is the ascending order read backwards.
    // Only a negative answer puts one row before another, so a comparator that only tells
    // equal from different keeps the rows in the order they came.
    if (mSortOrder == kDataBrowserOrderDecreasing) {
        // Take values 3 and 7: asking whether 7 comes before 3 calls Compare(3, 7), which is
        // negative, so 7 comes first. Swapping the arguments, where negating the result would not
        // do, keeps equal rows unordered both ways, as the standard algorithms require.
        return mComparator->Compare(two, one, 0, 0) < 0;
    }
    return mComparator->Compare(one, two, 0, 0) < 0;
}

// Finds where a new row belongs by binary search, which relies on the rows already being in sort
// order. An equal row goes after those present: 5 into 2, 5, 5, 8 gets index 3. Where the level
// does not sort, the place is the end.
std::size_t LDataBrowser::SortedPlace(LDataBrowserItem* container, LDataBrowserItem* item)
{
    std::vector<LDataBrowserItem*>& rows = RowsOf(container);
    if (!Sorts(container)) {
        return rows.size();
    }
    PrepareComparator();
    auto place =
        std::upper_bound(rows.begin(), rows.end(), item,
                         [this](const LDataBrowserItem* a, const LDataBrowserItem* b) { return Before(a, b); });
    return std::size_t(place - rows.begin());
}

// Reorders the pointers only and says nothing to the implementation, so call it through SortItems,
// which brackets it with BeginReorder and EndReorder.
void LDataBrowser::SortRows(LDataBrowserItem* container, bool recurse)
{
    std::vector<LDataBrowserItem*>& rows = RowsOf(container);
    if (Sorts(container) && rows.size() > 1) {
        PrepareComparator();
        // The stable sort leaves equal rows in their previous order, so sorting by one column and
        // then by another keeps the first order among ties.
        std::stable_sort(rows.begin(), rows.end(),
                         [this](const LDataBrowserItem* a, const LDataBrowserItem* b) { return Before(a, b); });
        // The stored row numbers no longer match; NumberRows works them out again when one is next
        // asked for.
        if (container != nullptr) {
            container->mRowsNumbered = false;
        } else {
            mTopRowsNumbered = false;
        }
    }
    // This happens even if the level itself was not sorted, since a container that refuses sorting
    // may hold others that accept it.
    if (recurse) {
        for (LDataBrowserItem* row : rows) {
            if (row->mIsContainer && !row->mSubItems.empty()) {
                SortRows(row, true);
            }
        }
    }
}

void LDataBrowser::SortItems(LDataBrowserItem* container, bool recurse)
{
    if (container != nullptr && !ContainsItem(container)) {
        return;
    }
    // One bracket covers the whole recursion, so the implementation sees a deep sort as a single
    // reorder.
    if (mImp != nullptr) {
        mImp->BeginReorder();
    }
    SortRows(container, recurse);
    if (mImp != nullptr) {
        mImp->EndReorder();
    }
}

// --- Rows ---------------------------------------------------------------------------------

std::vector<LDataBrowserItem*>& LDataBrowser::RowsOf(LDataBrowserItem* container)
{
    // nullptr stands for the top level throughout this class. The container is not checked here;
    // callers do that first, or come through GetItems.
    return container != nullptr ? container->mSubItems : mTopItems;
}

const std::vector<LDataBrowserItem*>& LDataBrowser::RowsOf(const LDataBrowserItem* container) const
{
    return container != nullptr ? container->mSubItems : mTopItems;
}

const std::vector<LDataBrowserItem*>& LDataBrowser::GetItems(LDataBrowserItem* container) const
{
    // A static empty list gives the returned reference something lasting to refer to when the
    // container is not in this browser.
    static const std::vector<LDataBrowserItem*> none;
    if (container != nullptr && !ContainsItem(container)) {
        return none;
    }
    return RowsOf(container);
}

// Gives the rows of one level their indexes, but only if a change has cleared the flag. Many
// GetRowOf calls after one change therefore cost a single pass. After row 1 of four is removed,
// the next question numbers the remaining rows 0, 1, 2.
void LDataBrowser::NumberRows(LDataBrowserItem* container) const
{
    bool& numbered = container != nullptr ? container->mRowsNumbered : mTopRowsNumbered;
    if (numbered) {
        return;
    }
    const std::vector<LDataBrowserItem*>& rows = RowsOf(static_cast<const LDataBrowserItem*>(container));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index]->mRow = std::int32_t(index);
    }
    numbered = true;
}

std::int32_t LDataBrowser::GetRowOf(const LDataBrowserItem* item) const
{
    // -1 stands for an item that is not in this browser.
    if (!ContainsItem(item)) {
        return -1;
    }
    NumberRows(item->mContainer);
    return item->mRow;
}

std::int32_t LDataBrowser::CountItems(LDataBrowserItem* container, bool recurse) const
{
    // The whole tree has a running total, kept by Attach and Detach, so no walk is needed. Rows
    // inside closed containers count too.
    if (container == nullptr && recurse) {
        return mItemCount;
    }
    const std::vector<LDataBrowserItem*>& rows = GetItems(container);
    std::int32_t count = std::int32_t(rows.size());
    if (recurse) {
        for (LDataBrowserItem* row : rows) {
            count += CountItems(row, true);
        }
    }
    return count;
}

std::vector<LDataBrowserItem*> LDataBrowser::GetShownItems() const
{
    std::vector<LDataBrowserItem*> shown;
    // The total is an upper bound, since rows in closed containers are left out of the result.
    shown.reserve(std::size_t(mItemCount));
    AppendTree(mTopItems, true, shown);
    return shown;
}

void LDataBrowser::Attach(LDataBrowserItem* item, LDataBrowserItem* container)
{
    item->mBrowser = this;
    item->mContainer = container;
    // A fresh serial for every stay in the browser: a notice made during an earlier stay no longer
    // matches, even if the same item, or a new one at the same address, has come in since.
    item->mSerial = mNextSerial++;
    item->mOpen = false;
    item->mSelected = false;
    item->mLeaving = false;
    item->mRowsNumbered = false;
    // The item is asked once, on entering, and the answer is kept. An item that becomes a
    // container later is not noticed through this flag.
    item->mIsContainer = AskItemFlag(*item, kDataBrowserItemIsContainerProperty);
    mLive[item] = item->mSerial;
    ++mItemCount;
}

// The common path of both AddItem forms. An item that is null or already in a browser is refused,
// as is an unknown container; a refused item that came with ownership is destroyed along with the
// parameter.
void LDataBrowser::Insert(LDataBrowserItem* item, LDataBrowserItem* container, std::unique_ptr<LDataBrowserItem> owned)
{
    if (item == nullptr || item->mBrowser != nullptr || (container != nullptr && !ContainsItem(container))) {
        return;
    }
    std::vector<LDataBrowserItem*>& rows = RowsOf(container);
    // The place is worked out before anything changes, because BeginInsertRows announces the row
    // index ahead of the insertion.
    std::size_t place = SortedPlace(container, item);
    if (mImp != nullptr) {
        mImp->BeginInsertRows(container, std::int32_t(place), std::int32_t(place));
    }
    rows.insert(rows.begin() + std::ptrdiff_t(place), item);
    Attach(item, container);
    bool& numbered = container != nullptr ? container->mRowsNumbered : mTopRowsNumbered;
    // Appending keeps valid numbers valid: with five numbered rows, place is 5 and the size is now
    // 6, so only the new row needs its number. An insertion further up shifts the rows after it,
    // and the level is numbered again later.
    if (place + 1 == rows.size() && numbered) {
        item->mRow = std::int32_t(place);
    } else {
        numbered = false;
    }
    if (owned) {
        mOwned.emplace(item, std::move(owned));
    }
    if (mImp != nullptr) {
        mImp->EndInsertRows();
    }
    // Told last, when the rows, the ownership and the implementation agree, since a listener may
    // add or remove rows in response. Nothing here touches the item afterwards.
    Notify({NoticeFor(item, kDataBrowserItemAdded)});
}

void LDataBrowser::AddItem(LDataBrowserItem* item, LDataBrowserItem* container)
{
    Insert(item, container, nullptr);
}

void LDataBrowser::AddItem(std::unique_ptr<LDataBrowserItem> item, LDataBrowserItem* container)
{
    // Read before the call: in one argument list with the move, the pointer might be taken after
    // the unique_ptr had been emptied.
    LDataBrowserItem* raw = item.get();
    Insert(raw, container, std::move(item));
}

// Appends the whole batch in one insertion and sorts once at the end, where adding one by one
// would search for a place and tell the implementation for each item.
void LDataBrowser::AddItems(const std::vector<LDataBrowserItem*>& items, LDataBrowserItem* container)
{
    if (container != nullptr && !ContainsItem(container)) {
        return;
    }
    std::vector<LDataBrowserItem*> fresh;
    fresh.reserve(items.size());
    std::unordered_set<const LDataBrowserItem*> seen;
    for (LDataBrowserItem* item : items) {
        // The set catches an item listed twice. The mBrowser test cannot do so here, because the
        // field is set later, by Attach.
        if (item != nullptr && item->mBrowser == nullptr && seen.insert(item).second) {
            fresh.push_back(item);
        }
    }
    if (fresh.empty()) {
        return;
    }
    std::vector<LDataBrowserItem*>& rows = RowsOf(container);
    auto first = std::int32_t(rows.size());
    if (mImp != nullptr) {
        // Both row numbers are inclusive: three rows present and two new ones give 3 and 4.
        mImp->BeginInsertRows(container, first, first + std::int32_t(fresh.size()) - 1);
    }
    rows.insert(rows.end(), fresh.begin(), fresh.end());
    std::int32_t row = first;
    for (LDataBrowserItem* item : fresh) {
        Attach(item, container);
        // The number matches the row's index, so the level's numbered flag can stay as it is.
        item->mRow = row++;
    }
    if (mImp != nullptr) {
        mImp->EndInsertRows();
    }
    // Sorted after EndInsertRows, so the implementation gets an insertion at the end followed by a
    // separate reorder, and the two brackets do not nest.
    if (Sorts(container)) {
        SortItems(container, false);
    }
    // The notices for the whole batch are made before the first one is sent, so Notify can pass
    // over items that a listener has already taken out again.
    std::vector<SNotice> notices;
    notices.reserve(fresh.size());
    for (LDataBrowserItem* item : fresh) {
        notices.push_back(NoticeFor(item, kDataBrowserItemAdded));
    }
    Notify(std::move(notices));
}

// Strips an item and everything below it of its state and collects them, inner rows first:
// container C with A and B gives A, B, C. The caller must take the item out of its parent's rows.
// mBrowser and the mLive entry remain, so the removal can still be told.
void LDataBrowser::Detach(LDataBrowserItem* item, std::vector<LDataBrowserItem*>& outGone)
{
    for (LDataBrowserItem* row : item->mSubItems) {
        Detach(row, outGone);
    }
    item->mSubItems.clear();
    // The list is now empty, so its numbering holds trivially.
    item->mRowsNumbered = true;
    item->mContainer = nullptr;
    item->mOpen = false;
    if (item->mSelected) {
        item->mSelected = false;
        --mSelectedCount;
    }
    // While this is set, requests such as RemoveItem or OpenContainer turn the item away although
    // mLive still lists it.
    item->mLeaving = true;
    --mItemCount;
    outGone.push_back(item);
}

// Ends the edit if it is in the given item or anywhere below it; nullptr means any edit. Unlike
// CloseEditSession, it does not hand the text to the item.
void LDataBrowser::CancelEditIn(const LDataBrowserItem* item)
{
    if (mEditItem == nullptr) {
        return;
    }
    bool inside = item == nullptr;
    // Climbs from the edited item through its containers, so removing an outer container also
    // finds an edit several levels further in.
    for (const LDataBrowserItem* at = mEditItem; at != nullptr && !inside; at = at->mContainer) {
        inside = at == item;
    }
    if (!inside) {
        return;
    }
    if (mImp != nullptr) {
        mImp->CloseEditor(false);
    }
    mEditItem = nullptr;
}

// Takes one item with its subtree out of the rows and returns what left, inner rows first. The
// returned items are still listed in mLive, so the caller has to finish the job, as FinishRemoval
// and ForgetItem do.
std::vector<LDataBrowserItem*> LDataBrowser::TakeOutRow(LDataBrowserItem* item)
{
    // This must come before Detach, which cuts the mContainer links that the search for the edited
    // item climbs.
    CancelEditIn(item);
    LDataBrowserItem* container = item->mContainer;
    // The index is needed both for the announcement and for the erase, and may cause a
    // renumbering, so it is fetched while the row is still in place.
    std::int32_t row = GetRowOf(item);
    if (mImp != nullptr) {
        mImp->BeginRemoveRows(container, row, row);
    }
    std::vector<LDataBrowserItem*>& rows = RowsOf(container);
    rows.erase(rows.begin() + row);
    (container != nullptr ? container->mRowsNumbered : mTopRowsNumbered) = false;
    std::vector<LDataBrowserItem*> gone;
    Detach(item, gone);
    if (mImp != nullptr) {
        mImp->EndRemoveRows();
    }
    return gone;
}

void LDataBrowser::RemoveItem(LDataBrowserItem* item)
{
    // The second test stops a listener that removes the item again while its removal is being
    // told.
    if (!ContainsItem(item) || item->mLeaving) {
        return;
    }
    std::vector<LDataBrowserItem*> gone = TakeOutRow(item);
    FinishRemoval(gone);
}

void LDataBrowser::RemoveAllItems(LDataBrowserItem* container)
{
    if (container != nullptr && !ContainsItem(container)) {
        return;
    }
    std::vector<LDataBrowserItem*>& rows = RowsOf(container);
    if (rows.empty()) {
        return;
    }
    // An edit in the container's own cell ends too, because the search starts at the edited item
    // itself.
    CancelEditIn(container);
    if (mImp != nullptr) {
        mImp->BeginRemoveRows(container, 0, std::int32_t(rows.size()) - 1);
    }
    std::vector<LDataBrowserItem*> taken;
    // After the swap the level is already empty, and the loop runs over a list that belongs to
    // this call.
    taken.swap(rows);
    (container != nullptr ? container->mRowsNumbered : mTopRowsNumbered) = true;
    std::vector<LDataBrowserItem*> gone;
    gone.reserve(taken.size());
    for (LDataBrowserItem* item : taken) {
        Detach(item, gone);
    }
    if (mImp != nullptr) {
        mImp->EndRemoveRows();
    }
    FinishRemoval(gone);
}

// Tells the removed items and their listeners, then releases the items. Until this is done they
// keep mBrowser, so a listener cannot add one again from inside its removal notice: Insert refuses
// it.
void LDataBrowser::FinishRemoval(const std::vector<LDataBrowserItem*>& gone)
{
    // The owned items live until every one has been told.
    std::vector<std::unique_ptr<LDataBrowserItem>> owned;
    for (LDataBrowserItem* item : gone) {
        auto found = mOwned.find(item);
        if (found != mOwned.end()) {
            owned.push_back(std::move(found->second));
            mOwned.erase(found);
        }
    }
    std::vector<SNotice> notices;
    notices.reserve(gone.size());
    for (LDataBrowserItem* item : gone) {
        notices.push_back(NoticeFor(item, kDataBrowserItemRemoved));
    }
    // The flag is shared and the destructor sets it to false. This copy outlives the browser, so
    // it can be read after the notices without touching a member.
    std::shared_ptr<bool> alive = mAlive;
    // Passed as a copy, since the same list is needed for the loop below.
    Notify(notices);
    if (!*alive) {
        return;
    }
    for (const SNotice& notice : notices) {
        // The lookup comes before the item is touched. An item destroyed by its owner during the
        // notices has erased its own entry in ForgetItem, so its pointer is not followed.
        auto found = mLive.find(notice.item);
        if (found != mLive.end() && found->second == notice.serial) {
            mLive.erase(found);
            // From here an item owned elsewhere may be added again, and the owned ones can be
            // destroyed at the end of this method without calling ForgetItem.
            notice.item->mBrowser = nullptr;
            notice.item->mLeaving = false;
        }
    }
}

void LDataBrowser::ForgetItem(LDataBrowserItem* item)
{
    // The item is being destroyed by its owner.
    if (item->mLeaving) {
        // Its row was already taken out; only the entry remains. Erasing it makes Notify and
        // FinishRemoval pass over the dying item.
        mLive.erase(item);
        return;
    }
    std::vector<LDataBrowserItem*> gone = TakeOutRow(item);
    // Nothing is told: the item is half destroyed. Its rows leave with it.
    std::vector<std::unique_ptr<LDataBrowserItem>> owned;
    for (LDataBrowserItem* left : gone) {
        mLive.erase(left);
        // Cleared before the owned rows are destroyed at the end of this method, so their
        // destructors do not come back in here.
        left->mBrowser = nullptr;
        left->mLeaving = false;
        auto found = mOwned.find(left);
        if (found != mOwned.end()) {
            owned.push_back(std::move(found->second));
            mOwned.erase(found);
        }
    }
}

// Call this after an item's data has changed: it puts the row back into sort order and has the
// implementation show it again. nullptr does the same for the whole tree.
void LDataBrowser::UpdateItem(LDataBrowserItem* item)
{
    if (item == nullptr) {
        if (mComparator != nullptr && mSortProperty != kDataBrowserItemNoProperty) {
            SortItems(nullptr, true);
        }
        if (mImp != nullptr) {
            mImp->ItemsChanged(nullptr);
        }
        return;
    }
    if (!ContainsItem(item) || item->mLeaving) {
        return;
    }
    LDataBrowserItem* container = item->mContainer;
    if (Sorts(container)) {
        const std::vector<LDataBrowserItem*>& rows = RowsOf(container);
        PrepareComparator();
        auto before = [this](const LDataBrowserItem* a, const LDataBrowserItem* b) { return Before(a, b); };
        // The level is sorted only if the change broke its order, which spares the widget a
        // needless reorder. If 2 in 1, 2, 3 becomes 9, the rows read 1, 9, 3 and are sorted; if it
        // becomes 2.5, they stay.
        if (!std::is_sorted(rows.begin(), rows.end(), before)) {
            SortItems(container, false);
        }
    }
    if (mImp != nullptr) {
        mImp->ItemsChanged(item);
    }
}

// --- Containers ---------------------------------------------------------------------------

void LDataBrowser::OpenContainer(LDataBrowserItem* container)
{
    // A container that is already open is passed over, so its listeners do not hear of a second
    // opening.
    if (!ContainsItem(container) || container->mLeaving || !container->mIsContainer || container->mOpen) {
        return;
    }
    container->mOpen = true;
    if (mImp != nullptr) {
        mImp->ContainerChanged(container);
    }
    Notify({NoticeFor(container, kDataBrowserContainerOpened)});
}

void LDataBrowser::CloseContainer(LDataBrowserItem* container)
{
    if (!ContainsItem(container) || container->mLeaving || !container->mOpen) {
        return;
    }
    std::shared_ptr<bool> alive = mAlive;
    std::uint64_t serial = container->mSerial;
    // Sent while the rows still show. A listener may remove the container, add it again or close
    // it itself, so the serial and mOpen are checked before the closing goes on.
    Notify({NoticeFor(container, kDataBrowserContainerClosing)});
    auto found = mLive.find(container);
    if (!*alive || found == mLive.end() || found->second != serial || !container->mOpen) {
        return;
    }
    container->mOpen = false;
    if (mImp != nullptr) {
        mImp->ContainerChanged(container);
    }
    Notify({NoticeFor(container, kDataBrowserContainerClosed)});
}

void LDataBrowser::ImpContainerToggled(LDataBrowserItem* container, bool open)
{
    if (open) {
        OpenContainer(container);
    } else {
        CloseContainer(container);
    }
}

// --- Selection ----------------------------------------------------------------------------

std::vector<LDataBrowserItem*> LDataBrowser::GetSelectedItems() const
{
    std::vector<LDataBrowserItem*> selected;
    // The running count spares a walk through the tree when nothing is selected.
    if (mSelectedCount == 0) {
        return selected;
    }
    std::vector<LDataBrowserItem*> all;
    // Rows in closed containers are included: closing a container does not deselect what it holds.
    AppendTree(mTopItems, false, all);
    for (LDataBrowserItem* item : all) {
        if (item->mSelected) {
            selected.push_back(item);
        }
    }
    return selected;
}

LDataBrowserItem* LDataBrowser::GetFirstSelectedItem() const
{
    std::vector<LDataBrowserItem*> selected = GetSelectedItems();
    return selected.empty() ? nullptr : selected.front();
}

// Switching to single selection keeps the first selected row in tree order. Other flags take
// effect at the next change.
void LDataBrowser::SetSelectionFlags(DataBrowserSelectionFlags flags)
{
    mSelectionFlags = flags;
    if ((flags & kDataBrowserSelectOnlyOne) != 0 && mSelectedCount > 1) {
        ChangeSelection({GetFirstSelectedItem()}, false);
    }
}

void LDataBrowser::SetSelectedItems(const std::vector<LDataBrowserItem*>& items, DataBrowserSetOption option)
{
    std::vector<LDataBrowserItem*> wanted;
    // Used by the remove and toggle cases to ask quickly whether a selected item was named.
    std::unordered_set<const LDataBrowserItem*> named(items.begin(), items.end());
    switch (option) {
    case kDataBrowserItemsAssign:
        wanted = items;
        break;
    case kDataBrowserItemsAdd:
        wanted = GetSelectedItems();
        wanted.insert(wanted.end(), items.begin(), items.end());
        break;
    case kDataBrowserItemsRemove:
        for (LDataBrowserItem* item : GetSelectedItems()) {
            if (named.count(item) == 0) {
                wanted.push_back(item);
            }
        }
        break;
    case kDataBrowserItemsToggle:
        // With A and B selected and B and C named, the first loop keeps A, the second adds C, and
        // B falls out.
        for (LDataBrowserItem* item : GetSelectedItems()) {
            if (named.count(item) == 0) {
                wanted.push_back(item);
            }
        }
        for (LDataBrowserItem* item : items) {
            if (item != nullptr && !item->mSelected) {
                wanted.push_back(item);
            }
        }
        break;
    default:
        return;
    }
    ChangeSelection(std::move(wanted), false);
}

void LDataBrowser::ImpSelectionChanged(const std::vector<LDataBrowserItem*>& selected)
{
    ChangeSelection(selected, true);
}

// Program, mouse and keyboard changes of the selection all end here. The list is the complete
// selection wanted, not a difference. It is filtered, cut down by the selection flags, compared
// with the present state, and only then told.
void LDataBrowser::ChangeSelection(std::vector<LDataBrowserItem*> wanted, bool byUser)
{
    // Only rows of this browser that may be selected, each once.
    std::vector<LDataBrowserItem*> kept;
    std::unordered_set<const LDataBrowserItem*> seen;
    for (LDataBrowserItem* item : wanted) {
        // The tests run left to right: the item's fields and its answer are reached only once
        // ContainsItem has accepted the pointer.
        if (ContainsItem(item) && !item->mLeaving && seen.insert(item).second &&
            AskItemFlag(*item, kDataBrowserItemIsSelectableProperty)) {
            kept.push_back(item);
        }
    }
    if ((mSelectionFlags & kDataBrowserSelectOnlyOne) != 0 && kept.size() > 1) {
        // The user's newest choice comes last; the program names its choice first.
        kept = {byUser ? kept.back() : kept.front()};
    }
    // The user may not clear the last selection under this flag, but the program may. The
    // implementation is told although nothing changed, so that it can show the kept selection
    // again.
    if (byUser && kept.empty() && mSelectedCount > 0 && (mSelectionFlags & kDataBrowserNeverEmptySelectionSet) != 0) {
        if (mImp != nullptr) {
            mImp->SelectionChanged();
        }
        return;
    }
    std::unordered_set<const LDataBrowserItem*> next(kept.begin(), kept.end());
    std::vector<LDataBrowserItem*> all;
    AppendTree(mTopItems, false, all);
    std::vector<SNotice> deselected;
    std::vector<SNotice> selected;
    // Only rows whose state flips get a notice. Going from A, B to B, C deselects A and selects C,
    // B hears nothing, and the count goes from 2 to 1 and back to 2.
    for (LDataBrowserItem* item : all) {
        bool now = next.count(item) != 0;
        if (now == item->mSelected) {
            continue;
        }
        item->mSelected = now;
        mSelectedCount += now ? 1 : -1;
        (now ? selected : deselected)
            .push_back(NoticeFor(item, now ? kDataBrowserItemSelected : kDataBrowserItemDeselected));
    }
    if (!byUser) {
        // A row the program selects shows: its containers open.
        for (const SNotice& notice : selected) {
            // One closed container anywhere above is enough, because RevealItem opens the whole
            // chain.
            for (LDataBrowserItem* at = notice.item->mContainer; at != nullptr; at = at->mContainer) {
                if (!at->mOpen) {
                    RevealItem(notice.item);
                    break;
                }
            }
        }
    }
    if (mImp != nullptr) {
        mImp->SelectionChanged();
    }
    // Deselections are told ahead of selections, each group in tree order. By now all marks are
    // set, so a listener that asks for the selection sees the final one.
    deselected.insert(deselected.end(), selected.begin(), selected.end());
    Notify(std::move(deselected));
}

void LDataBrowser::RevealItem(LDataBrowserItem* item)
{
    if (!ContainsItem(item) || item->mLeaving) {
        return;
    }
    std::vector<LDataBrowserItem*> containers;
    for (LDataBrowserItem* at = item->mContainer; at != nullptr; at = at->mContainer) {
        containers.push_back(at);
    }
    // The list was filled from the inside out and is read backwards: for an item in C, itself in
    // B, it holds C, B, and B opens first.
    for (auto at = containers.rbegin(); at != containers.rend(); ++at) {
        OpenContainer(*at);
    }
    // Asked again because opening a container runs listeners, which may have taken the item out.
    if (mImp != nullptr && ContainsItem(item)) {
        mImp->RevealItem(item);
    }
}

void LDataBrowser::ImpDoubleClicked(LDataBrowserItem* item)
{
    if (ContainsItem(item) && !item->mLeaving) {
        Notify({NoticeFor(item, kDataBrowserItemDoubleClicked)});
    }
}

void LDataBrowser::ImpCellClicked(LDataBrowserItem* item, DataBrowserPropertyID property)
{
    if (ContainsItem(item) && !item->mLeaving && HasColumn(property)) {
        CellClicked(*item, property);
    }
}

// --- Editing ------------------------------------------------------------------------------

bool LDataBrowser::IsCellEditable(LDataBrowserItem* item, DataBrowserPropertyID property)
{
    const SDataBrowserColumn* column = FindColumn(property);
    // The column and the item must both agree. An item that does not answer counts as active but
    // not as editable, so editing needs an explicit yes from it.
    return ContainsItem(item) && !item->mLeaving && column != nullptr &&
           (column->flags & kDataBrowserPropertyIsMutable) != 0 &&
           AskItemFlag(*item, kDataBrowserItemIsEditableProperty) &&
           AskItemFlag(*item, kDataBrowserItemIsActiveProperty);
}

bool LDataBrowser::OpenEditSession(LDataBrowserItem* item, DataBrowserPropertyID property)
{
    if (IsEditing() && mEditItem == item && mEditProperty == property) {
        return true;
    }
    // Tested before the current edit is closed, so a refused request leaves that edit running.
    if (!IsCellEditable(item, property)) {
        return false;
    }
    if (IsEditing()) {
        // The previous edit ends with its text handed to its item, not thrown away.
        CloseEditSession();
    }
    RevealItem(item);
    // This checks the cell once more, which matters because closing the old edit and opening
    // containers have run listeners in between.
    if (!ImpEditStarted(item, property)) {
        return false;
    }
    if (mImp != nullptr) {
        mImp->OpenEditor(item, property);
    }
    return true;
}

bool LDataBrowser::ImpEditStarted(LDataBrowserItem* item, DataBrowserPropertyID property)
{
    // A report for the cell already being edited changes nothing, so the edit is not announced
    // twice and mEditText is not overwritten.
    if (IsEditing() && mEditItem == item && mEditProperty == property) {
        return true;
    }
    if (!IsCellEditable(item, property)) {
        return false;
    }
    mEditItem = item;
    mEditProperty = property;
    // Starts with the cell's present text, so closing without any typing hands back the same
    // value.
    mEditText = GetCellText(*item, property);
    Notify({NoticeFor(item, kDataBrowserEditStarted)});
    return true;
}

void LDataBrowser::CloseEditSession()
{
    if (!IsEditing()) {
        return;
    }
    if (mImp != nullptr) {
        // The implementation may answer this by calling ImpEditEnded, which clears mEditItem; the
        // test below then finds no edit left to finish.
        mImp->CloseEditor(true);
    }
    // Without a window system's editor (or one that reported nothing) the text typed here.
    if (IsEditing()) {
        std::string text = mEditText;
        ImpEditEnded(mEditItem, mEditProperty, &text);
    }
}

void LDataBrowser::ImpEditEnded(LDataBrowserItem* item, DataBrowserPropertyID property, const std::string* macRomanText)
{
    // A late report, or one for another cell, is dropped.
    if (!IsEditing() || item != mEditItem || property != mEditProperty) {
        return;
    }
    // Cleared before the item is called, so a second report of the same ending returns at the test
    // above.
    mEditItem = nullptr;
    if (!ContainsItem(item) || item->mLeaving) {
        return;
    }
    std::uint64_t serial = item->mSerial;
    // A null text means the edit ended without a new value: the item is not asked to store
    // anything, but the cell is still updated and the end is still told.
    if (macRomanText != nullptr) {
        SDataBrowserItemData data;
        data.property = property;
        data.text = *macRomanText;
        // An item that refuses the value keeps its own; the cell shows it again.
        item->GetSetData(property, data, true);
    }
    // Storing the value ran the item's own code, which may have removed the item. The saved serial
    // also tells it from the same item added anew.
    auto found = mLive.find(item);
    if (found == mLive.end() || found->second != serial) {
        return;
    }
    // The new text may belong elsewhere in the sort order, so this can move the row.
    UpdateItem(item);
    Notify({SNotice{item, serial, kDataBrowserEditStopped}});
}

// --- Cells --------------------------------------------------------------------------------

std::string LDataBrowser::GetCellText(LDataBrowserItem& item, DataBrowserPropertyID property)
{
    SDataBrowserItemData data;
    data.property = property;
    // A refused property reads as empty text, so callers cannot tell it from a cell that is really
    // empty.
    return item.GetSetData(property, data, false) == kDataBrowserNoErr ? data.text : std::string();
}

bool LDataBrowser::GetCellBoolean(LDataBrowserItem& item, DataBrowserPropertyID property)
{
    SDataBrowserItemData data;
    data.property = property;
    return item.GetSetData(property, data, false) == kDataBrowserNoErr && data.boolean;
}

std::filesystem::path LDataBrowser::GetCellIcon(LDataBrowserItem& item, DataBrowserPropertyID property)
{
    SDataBrowserItemData data;
    data.property = property;
    return item.GetSetData(property, data, false) == kDataBrowserNoErr ? data.icon : std::filesystem::path();
}

bool LDataBrowser::AskItemFlag(LDataBrowserItem& item, DataBrowserPropertyID property)
{
    SDataBrowserItemData data;
    data.property = property;
    // An answer from the item wins, even a false one; the defaults below are for items that return
    // an error.
    if (item.GetSetData(property, data, false) == kDataBrowserNoErr) {
        return data.boolean;
    }
    // What an item that does not answer is taken to be.
    switch (property) {
    case kDataBrowserItemIsActiveProperty:
    case kDataBrowserItemIsSelectableProperty:
    case kDataBrowserContainerIsOpenableProperty:
    case kDataBrowserContainerIsClosableProperty:
    case kDataBrowserContainerIsSortableProperty:
        return true;
    // Being a container or being editable ends up here: an item has to claim these itself.
    default:
        return false;
    }
}

// --- Notifications ------------------------------------------------------------------------

void LDataBrowser::Notify(std::vector<SNotice> notices)
{
    std::shared_ptr<bool> alive = mAlive;
    for (const SNotice& notice : notices) {
        if (!*alive) {
            return;
        }
        // A listener of an earlier notice may have taken the item out, or destroyed it.
        auto found = mLive.find(notice.item);
        // A missing entry means the item has left; another serial means it left and came back.
        // Neither is told, but the remaining notices still go out.
        if (found == mLive.end() || found->second != notice.serial) {
            continue;
        }
        ItemNotification(*notice.item, notice.message);
    }
}

// The item hears the message first, then the browser's listeners. The pointer and the serial are
// saved beforehand because the item may take itself out, and then the listeners are not told.
void LDataBrowser::ItemNotification(LDataBrowserItem& item, DataBrowserItemNotification message)
{
    std::shared_ptr<bool> alive = mAlive;
    std::uint64_t serial = item.mSerial;
    LDataBrowserItem* raw = &item;
    item.ItemNotification(message);
    auto found = mLive.find(raw);
    if (*alive && found != mLive.end() && found->second == serial) {
        BroadcastMessage(MessageT(message), raw);
    }
}

// --- Commander ----------------------------------------------------------------------------

bool LDataBrowser::TakesTargetOnClick() const
{
    const LWindow* window = GetWindow();
    // A click in a floating window's list leaves the target where it is. Without a window the list
    // does take it.
    return window == nullptr || !window->IsFloating();
}

void LDataBrowser::ClickSelf(const SMouseDownEvent& mouseDown)
{
    if (!IsEnabled()) {
        return;
    }
    // The target changes before the click is passed on, so listeners already find this list as the
    // target when the selection changes.
    if (!IsTarget() && TakesTargetOnClick()) {
        LCommander::SwitchTarget(this);
    }
    LControlPane::ClickSelf(mouseDown);
}

void LDataBrowser::BeTarget()
{
    GetControlImp().FocusChanged(true);
}

void LDataBrowser::DontBeTarget()
{
    GetControlImp().FocusChanged(false);
}

bool LDataBrowser::ObeyCommand(CommandT command, void* ioParam)
{
    if (command == msg_TabSelect) {
        // The list accepts the target from the Tab key only while it is enabled and visible.
        return IsEnabled() && IsVisible();
    }
    return LCommander::ObeyCommand(command, ioParam);
}

bool LDataBrowser::HandleScrollWheel(const SPoint32& portPoint, std::int32_t dh, std::int32_t dv,
                                     const EventRecord& event)
{
    return mImp != nullptr && mImp->ScrollWheel(dh, dv);
}

// Steps count selectable rows in open containers, so others are jumped over. With toEnd only the
// sign of delta matters. The result is true even with no rows, which means the key is used up.
bool LDataBrowser::MoveSelection(std::int32_t delta, bool toEnd)
{
    std::vector<LDataBrowserItem*> rows;
    for (LDataBrowserItem* item : GetShownItems()) {
        if (AskItemFlag(*item, kDataBrowserItemIsSelectableProperty)) {
            rows.push_back(item);
        }
    }
    if (rows.empty()) {
        return true;
    }
    auto last = std::int32_t(rows.size()) - 1;
    std::int32_t current = -1;
    // Stops at the first selected row, so with several selected both directions start from the
    // topmost one.
    for (std::int32_t index = 0; index <= last && current < 0; ++index) {
        current = rows[std::size_t(index)]->mSelected ? index : -1;
    }
    std::int32_t next = 0;
    if (toEnd) {
        next = delta < 0 ? 0 : last;
    } else if (current < 0) {
        // With nothing selected, moving down starts at the first row and moving up at the last.
        next = delta < 0 ? last : 0;
    } else {
        // With 30 rows and row 25 selected, a page down asks for 35 and stops at 29.
        next = std::clamp(current + delta, 0, last);
    }
    LDataBrowserItem* item = rows[std::size_t(next)];
    // Counted as the user's choice, so ChangeSelection does not reveal the row; that is done
    // below, if listeners have left it in place.
    ChangeSelection({item}, true);
    if (ContainsItem(item) && mImp != nullptr) {
        mImp->RevealItem(item);
    }
    return true;
}

// Selects the next shown row whose first column begins with the typed character, upper or lower
// case.
bool LDataBrowser::TypeSelect(std::uint8_t character)
{
    if (mColumns.empty()) {
        return true;
    }
    std::vector<LDataBrowserItem*> rows = GetShownItems();
    if (rows.empty()) {
        return true;
    }
    std::size_t start = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index]->mSelected) {
            // Starting after the selected row makes repeated typing step through the matches: with
            // Ann, Bob, Amy and Ann selected, "a" passes Bob and takes Amy.
            start = index + 1;
            break;
        }
    }
    DataBrowserPropertyID property = mColumns.front().property;
    int wanted = std::tolower(character);
    for (std::size_t step = 0; step < rows.size(); ++step) {
        // The remainder wraps the search round to the top: if the last of 3 rows is selected,
        // start is 3 and the first row tried is 0. The selected row itself is tried last.
        LDataBrowserItem* item = rows[(start + step) % rows.size()];
        std::string text = GetCellText(*item, property);
        // The cast matters for Mac Roman letters above 127, which could be negative as plain char,
        // and std::tolower does not accept that.
        if (!text.empty() && std::tolower(std::uint8_t(text.front())) == wanted &&
            AskItemFlag(*item, kDataBrowserItemIsSelectableProperty)) {
            ChangeSelection({item}, true);
            if (ContainsItem(item) && mImp != nullptr) {
                mImp->RevealItem(item);
            }
            break;
        }
    }
    return true;
}

bool LDataBrowser::HandleKeyPress(const EventRecord& keyEvent)
{
    // Keys held with Command or Control are left to the commander chain, as they may be menu
    // commands.
    if ((keyEvent.modifiers & (cmdKey | controlKey)) == 0) {
        std::uint8_t character = CharCodeOf(keyEvent);
        switch (character) {
        case char_UpArrow:
            return MoveSelection(-1, false);
        case char_DownArrow:
            return MoveSelection(1, false);
        case char_PageUp:
            return MoveSelection(-kPageRows, false);
        case char_PageDown:
            return MoveSelection(kPageRows, false);
        case char_Home:
            return MoveSelection(-1, true);
        case char_End:
            return MoveSelection(1, true);
        case char_LeftArrow:
        case char_RightArrow:
            // Only the first selected row opens or closes. The key is used up even if that row is
            // not a container.
            if (LDataBrowserItem* item = GetFirstSelectedItem(); item != nullptr && item->mIsContainer) {
                character == char_RightArrow ? OpenContainer(item) : CloseContainer(item);
            }
            return true;
        default:
            // Space, forward delete, control characters and Option combinations do not select by
            // typing; they fall through to the commander chain.
            if (character > char_Space && character != char_FwdDelete && (keyEvent.modifiers & optionKey) == 0) {
                return TypeSelect(character);
            }
            break;
        }
    }
    return LCommander::HandleKeyPress(keyEvent);
}
