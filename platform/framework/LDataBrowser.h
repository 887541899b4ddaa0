#pragma once

#include "platform/framework/LCommander.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LDataBrowserItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class LComparator;
class LDataBrowserImp;

inline constexpr FourCharCode imp_DataBrowser = MakeFourCharCode("idbr");

// One column of the list: the property its cells show, their kind, the column's flags
// (editable, sortable, ...), its title (Mac Roman) and width.
struct SDataBrowserColumn
{
    DataBrowserPropertyID property = kDataBrowserItemNoProperty;
    DataBrowserPropertyType type = kDataBrowserTextType;
    DataBrowserPropertyFlags flags = kDataBrowserListViewDefaultColumnFlags;
    std::string title{};
    std::int32_t width = 100;
};

struct SDataBrowserInfo
{
    MessageT valueMessage = msg_Nothing;
    std::vector<SDataBrowserColumn> columns{};
    DataBrowserSelectionFlags selectionFlags = kDataBrowserSelectOnlyOne;
    bool hasHeader = true;
    FourCharCode impID = imp_DataBrowser;
};

// A list of rows in columns (the list view of a data browser): the rows are items
// (LDataBrowserItem) that answer for their cells; containers hold rows of their own while
// they are open. The rows show sorted by the comparator on the sort column, in the sort
// order, when the browser has a comparator and a sort column (ties keep the order in which
// the rows came); otherwise in the order they came.
//
// What happens to an item is told to the item (ItemNotification) and then broadcast as a
// message of that number (kDataBrowserItemSelected ...) with the item as the parameter:
// dialogs hear edits, selections and double-clicks that way. A selection change tells the
// deselected items first, then the selected ones, each once the selection is complete.
//
// The browser is a commander: a click makes it the target, and it takes the navigation
// keys (arrows, Home, End, page keys) and type-selection characters; others go on.
class LDataBrowser : public LControlPane, public LCommander
{
public:
    // What a list's frame and its vertical scroll bar take of its width: columns that share
    // the rest fit without a horizontal scroll bar.
    static constexpr std::int32_t kFrameAndScrollBarWidth = 20;

    LDataBrowser(const SPaneInfo& paneInfo, const SDataBrowserInfo& info, LCommander* superCommander = nullptr);
    ~LDataBrowser() override;

    // --- Columns
    void AddColumn(const SDataBrowserColumn& column);
    void RemoveColumn(DataBrowserPropertyID property);
    const std::vector<SDataBrowserColumn>& GetColumns() const { return mColumns; }
    bool HasColumn(DataBrowserPropertyID property) const { return FindColumn(property) != nullptr; }
    DataBrowserPropertyFlags GetPropertyFlags(DataBrowserPropertyID property) const;
    void SetPropertyFlags(DataBrowserPropertyID property, DataBrowserPropertyFlags flags);
    std::int32_t GetColumnWidth(DataBrowserPropertyID property) const;
    void SetColumnWidth(DataBrowserPropertyID property, std::int32_t width);
    void SetColumnTitle(DataBrowserPropertyID property, const std::string& macRomanTitle);

    // --- Looks
    void SetTableViewHiliteStyle(std::uint32_t style);
    std::uint32_t GetTableViewHiliteStyle() const { return mHiliteStyle; }
    void ChangeAttributes(std::uint32_t set, std::uint32_t clear);
    std::uint32_t GetAttributes() const { return mAttributes; }
    bool HasHeader() const { return mHasHeader; }

    // --- Sorting. The comparator is owned by the browser.
    void SetComparator(std::unique_ptr<LComparator> comparator);
    LComparator* GetComparator() const { return mComparator.get(); }
    void SetSortProperty(DataBrowserPropertyID property);
    DataBrowserPropertyID GetSortProperty() const { return mSortProperty; }
    void SetSortOrder(DataBrowserSortOrder order);
    DataBrowserSortOrder GetSortOrder() const { return mSortOrder; }
    // Sorts the rows of the container (null: the top) again, and with recurse those of its
    // open containers.
    void SortItems(LDataBrowserItem* container = nullptr, bool recurse = true);

    // --- Rows. A container must be an open container of this browser (null: the top).
    // Borrowed: the caller keeps the item alive (or destroys it, which takes it out).
    void AddItem(LDataBrowserItem* item, LDataBrowserItem* container = nullptr);
    // Owned: destroyed when it is removed, or with the browser.
    void AddItem(std::unique_ptr<LDataBrowserItem> item, LDataBrowserItem* container = nullptr);
    // Borrowed items, in one step.
    void AddItems(const std::vector<LDataBrowserItem*>& items, LDataBrowserItem* container = nullptr);
    // Takes the item out with its rows; owned ones are destroyed, each after its row is gone.
    void RemoveItem(LDataBrowserItem* item);
    void RemoveAllItems(LDataBrowserItem* container = nullptr);
    // The item's cells (null: every row's) changed; rows sorted by the changed data move.
    void UpdateItem(LDataBrowserItem* item);
    bool ContainsItem(const LDataBrowserItem* item) const { return item != nullptr && item->mBrowser == this; }
    // The rows of the container (null: the top), in the order they show.
    const std::vector<LDataBrowserItem*>& GetItems(LDataBrowserItem* container = nullptr) const;
    std::int32_t CountItems(LDataBrowserItem* container = nullptr, bool recurse = false) const;
    // Every row that shows, in order: the rows of open containers below their container.
    std::vector<LDataBrowserItem*> GetShownItems() const;
    // The row's place in its container.
    std::int32_t GetRowOf(const LDataBrowserItem* item) const;

    // --- Containers: opening tells the container (kDataBrowserContainerOpened), which adds its
    // rows; closing removes them.
    void OpenContainer(LDataBrowserItem* container);
    void CloseContainer(LDataBrowserItem* container);

    // --- Selection, in the order the rows show. Items that are not selectable are left out;
    // a browser that selects only one keeps the first.
    void SetSelectedItems(const std::vector<LDataBrowserItem*>& items,
                          DataBrowserSetOption option = kDataBrowserItemsAssign);
    void SelectItem(LDataBrowserItem* item) { SetSelectedItems({item}); }
    std::vector<LDataBrowserItem*> GetSelectedItems() const;
    LDataBrowserItem* GetFirstSelectedItem() const;
    std::int32_t CountSelectedItems() const { return mSelectedCount; }
    DataBrowserSelectionFlags GetSelectionFlags() const { return mSelectionFlags; }
    void SetSelectionFlags(DataBrowserSelectionFlags flags);
    void RevealItem(LDataBrowserItem* item);

    // --- Editing a cell (a column with kDataBrowserPropertyIsMutable, an item that answers
    // true to kDataBrowserItemIsEditableProperty).
    bool IsCellEditable(LDataBrowserItem* item, DataBrowserPropertyID property);
    // Opens an editor on the cell with its text; false when it cannot be edited.
    bool OpenEditSession(LDataBrowserItem* item, DataBrowserPropertyID property);
    // Closes the editor, handing its text to the item.
    void CloseEditSession();
    bool IsEditing() const { return mEditItem != nullptr; }
    LDataBrowserItem* GetEditItem() const { return mEditItem; }
    DataBrowserPropertyID GetEditProperty() const { return mEditProperty; }
    // The text of the open editor without a window system (typing headless).
    void SetEditText(const std::string& macRomanText) { mEditText = macRomanText; }
    const std::string& GetEditText() const { return mEditText; }

    // --- What the cells show: the item's answer for the property (empty when unsupported).
    std::string GetCellText(LDataBrowserItem& item, DataBrowserPropertyID property);
    bool GetCellBoolean(LDataBrowserItem& item, DataBrowserPropertyID property);
    std::filesystem::path GetCellIcon(LDataBrowserItem& item, DataBrowserPropertyID property);
    // An item property that is a yes or no, with the browser's default for items that do
    // not answer.
    bool AskItemFlag(LDataBrowserItem& item, DataBrowserPropertyID property);

    // --- Chain of command
    bool HandleKeyPress(const EventRecord& keyEvent) override;
    bool ObeyCommand(CommandT command, void* ioParam) override;
    // The wheel scrolls the list.
    bool HandleScrollWheel(const SPoint32& portPoint, std::int32_t dh, std::int32_t dv,
                           const EventRecord& event) override;

    // --- What the implementation reports: the user's doing. Each is an entry point of the
    // window system (the implementation runs it under UEntryGuard).

    // The user changed the selection to these items; a change that would empty a selection
    // that must never be empty is refused (the implementation is told the kept one).
    void ImpSelectionChanged(const std::vector<LDataBrowserItem*>& selected);
    void ImpDoubleClicked(LDataBrowserItem* item);
    // A click that went down and up on the same cell (after the row it chose was selected).
    void ImpCellClicked(LDataBrowserItem* item, DataBrowserPropertyID property);
    // An editor opened on the cell (false: it may not); an editor closed, with its text or,
    // cancelled, without.
    bool ImpEditStarted(LDataBrowserItem* item, DataBrowserPropertyID property);
    void ImpEditEnded(LDataBrowserItem* item, DataBrowserPropertyID property, const std::string* macRomanText);
    void ImpContainerToggled(LDataBrowserItem* container, bool open);
    void ImpSortChosen(DataBrowserPropertyID property, DataBrowserSortOrder order);
    void ImpColumnResized(DataBrowserPropertyID property, std::int32_t width);

    // False in a palette (a floating window): the document window, which carries the menu
    // bar, keeps the target and the keys; a click there only chooses a row.
    bool TakesTargetOnClick() const;

protected:
    // Tells the item, then the listeners (the message is the notification, the parameter
    // the item).
    virtual void ItemNotification(LDataBrowserItem& item, DataBrowserItemNotification message);
    // A cell was clicked: a list whose cells act on a click (a check mark, a flag) does it
    // here. Nothing by default.
    virtual void CellClicked(LDataBrowserItem&, DataBrowserPropertyID) {}

    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    void BeTarget() override;
    void DontBeTarget() override;

private:
    struct SNotice
    {
        LDataBrowserItem* item;
        std::uint64_t serial;
        DataBrowserItemNotification message;
    };

    const SDataBrowserColumn* FindColumn(DataBrowserPropertyID property) const;
    std::vector<LDataBrowserItem*>& RowsOf(LDataBrowserItem* container);
    const std::vector<LDataBrowserItem*>& RowsOf(const LDataBrowserItem* container) const;
    void NumberRows(LDataBrowserItem* container) const;
    bool Sorts(LDataBrowserItem* container);
    bool Before(const LDataBrowserItem* one, const LDataBrowserItem* two) const;
    void PrepareComparator();
    std::size_t SortedPlace(LDataBrowserItem* container, LDataBrowserItem* item);
    void Insert(LDataBrowserItem* item, LDataBrowserItem* container, std::unique_ptr<LDataBrowserItem> owned);
    void Attach(LDataBrowserItem* item, LDataBrowserItem* container);
    // Takes the item and its rows out of the tree; collects them, rows first.
    void Detach(LDataBrowserItem* item, std::vector<LDataBrowserItem*>& outGone);
    // Takes the row out of the list (its editor closed, the implementation told before and
    // after) with its rows; answers them, rows first.
    std::vector<LDataBrowserItem*> TakeOutRow(LDataBrowserItem* item);
    // Tells the items taken out, then destroys the owned ones among them.
    void FinishRemoval(const std::vector<LDataBrowserItem*>& gone);
    void CancelEditIn(const LDataBrowserItem* item);
    void ForgetItem(LDataBrowserItem* item);
    void SortRows(LDataBrowserItem* container, bool recurse);
    void ChangeSelection(std::vector<LDataBrowserItem*> wanted, bool byUser);
    void Notify(std::vector<SNotice> notices);
    SNotice NoticeFor(LDataBrowserItem* item, DataBrowserItemNotification message) const
    {
        return SNotice{item, item->mSerial, message};
    }
    bool MoveSelection(std::int32_t delta, bool toEnd);
    bool TypeSelect(std::uint8_t character);

    friend class LDataBrowserItem;

    std::vector<SDataBrowserColumn> mColumns;
    std::vector<LDataBrowserItem*> mTopItems;
    std::unordered_map<const LDataBrowserItem*, std::unique_ptr<LDataBrowserItem>> mOwned;
    std::unique_ptr<LComparator> mComparator;
    DataBrowserPropertyID mSortProperty = kDataBrowserItemNoProperty;
    DataBrowserSortOrder mSortOrder = kDataBrowserOrderIncreasing;
    DataBrowserSelectionFlags mSelectionFlags;
    std::uint32_t mHiliteStyle = kDataBrowserTableViewMinimalHilite;
    std::uint32_t mAttributes = 0;
    bool mHasHeader;
    std::int32_t mItemCount = 0;
    std::int32_t mSelectedCount = 0;
    std::uint64_t mNextSerial = 1;
    // Every item in the browser (and those being taken out, until they have heard of it),
    // with the serial of its stay: a notification goes only to an item still there.
    std::unordered_map<LDataBrowserItem*, std::uint64_t> mLive;
    // Whether the top rows' places are counted (see LDataBrowserItem::mRowsNumbered).
    mutable bool mTopRowsNumbered = true;
    LDataBrowserImp* mImp = nullptr;
    LDataBrowserItem* mEditItem = nullptr;
    DataBrowserPropertyID mEditProperty = kDataBrowserItemNoProperty;
    std::string mEditText;
    // Lives as long as the browser, so that a notification's listener may destroy it.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
