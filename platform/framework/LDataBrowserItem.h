#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class LDataBrowser;

using DataBrowserPropertyID = std::uint32_t;
using DataBrowserPropertyType = FourCharCode;
using DataBrowserPropertyFlags = std::uint32_t;
using DataBrowserItemNotification = std::uint32_t;
using DataBrowserSortOrder = std::uint16_t;
using DataBrowserSelectionFlags = std::uint32_t;
using DataBrowserSetOption = std::uint32_t;

// The browser's own properties of an item; a column's property is its four-character id.
enum : DataBrowserPropertyID
{
    kDataBrowserItemNoProperty = 0,
    kDataBrowserItemIsActiveProperty = 1,
    kDataBrowserItemIsSelectableProperty = 2,
    kDataBrowserItemIsEditableProperty = 3,
    kDataBrowserItemIsContainerProperty = 4,
    kDataBrowserContainerIsOpenableProperty = 5,
    kDataBrowserContainerIsClosableProperty = 6,
    kDataBrowserContainerIsSortableProperty = 7,
    kDataBrowserItemSelfIdentityProperty = 8,
    kDataBrowserContainerAliasIDProperty = 9,
    kDataBrowserColumnViewPreviewProperty = 10,
    kDataBrowserItemParentContainerProperty = 11
};

// What happened to an item: its notification, and the message the browser broadcasts.
enum : DataBrowserItemNotification
{
    kDataBrowserItemAdded = 1,
    kDataBrowserItemRemoved = 2,
    kDataBrowserEditStarted = 3,
    kDataBrowserEditStopped = 4,
    kDataBrowserItemSelected = 5,
    kDataBrowserItemDeselected = 6,
    kDataBrowserItemDoubleClicked = 7,
    kDataBrowserContainerOpened = 8,
    kDataBrowserContainerClosing = 9,
    kDataBrowserContainerClosed = 10,
    kDataBrowserContainerSorting = 11,
    kDataBrowserContainerSorted = 12
};

// Answers of GetSetData.
inline constexpr std::int32_t kDataBrowserNoErr = 0;
inline constexpr std::int32_t errDataBrowserPropertyNotSupported = -4979;

// Kinds of cell: text, a check box, or a picture (an icon or none).
inline constexpr DataBrowserPropertyType kDataBrowserTextType = MakeFourCharCode("text");
inline constexpr DataBrowserPropertyType kDataBrowserCheckboxType = MakeFourCharCode("chbx");
inline constexpr DataBrowserPropertyType kDataBrowserIconType = MakeFourCharCode("icnr");

// Column flags: the cells may be edited; the list view's selection, movable and sortable
// columns.
inline constexpr DataBrowserPropertyFlags kDataBrowserDefaultPropertyFlags = 0;
inline constexpr DataBrowserPropertyFlags kDataBrowserPropertyIsMutable = 1u << 0;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewSelectionColumn = 1u << 16;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewMovableColumn = 1u << 17;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewSortableColumn = 1u << 18;
inline constexpr DataBrowserPropertyFlags kDataBrowserListViewDefaultColumnFlags =
    kDataBrowserListViewMovableColumn | kDataBrowserListViewSortableColumn;

inline constexpr DataBrowserSortOrder kDataBrowserOrderUndefined = 0;
inline constexpr DataBrowserSortOrder kDataBrowserOrderIncreasing = 1;
inline constexpr DataBrowserSortOrder kDataBrowserOrderDecreasing = 2;

// Selection: at most one row; the user can never empty it.
inline constexpr DataBrowserSelectionFlags kDataBrowserSelectOnlyOne = 1u << 1;
inline constexpr DataBrowserSelectionFlags kDataBrowserNeverEmptySelectionSet = 1u << 6;

// How SetSelectedItems combines the items with the selection.
inline constexpr DataBrowserSetOption kDataBrowserItemsAdd = 0;
inline constexpr DataBrowserSetOption kDataBrowserItemsAssign = 1;
inline constexpr DataBrowserSetOption kDataBrowserItemsToggle = 2;
inline constexpr DataBrowserSetOption kDataBrowserItemsRemove = 3;

// Looks of the list: the highlight of a selected row, and the list's attributes.
inline constexpr std::uint32_t kDataBrowserTableViewMinimalHilite = 0;
inline constexpr std::uint32_t kDataBrowserTableViewFillHilite = 1;
inline constexpr std::uint32_t kDataBrowserAttributeListViewAlternatingRowColors = 1u << 1;
inline constexpr std::uint32_t kDataBrowserAttributeListViewDrawColumnDividers = 1u << 2;

// One question of the browser to an item, or one value it hands it: the property and the
// value, text in Mac Roman; an icon cell's picture as the image file it is read from (empty:
// no picture).
struct SDataBrowserItemData
{
    DataBrowserPropertyID property = kDataBrowserItemNoProperty;
    std::string text{};
    bool boolean = false;
    std::int32_t value = 0;
    std::filesystem::path icon{};
};

// One row of a data browser (LDataBrowser): it answers the browser's questions about its
// cells and properties (GetSetData) and hears what happens to it (ItemNotification). A
// container's rows are its sub-items, there while it is open.
//
// An item is in at most one browser. The browser owns the items it adopted and borrows the
// others; an item destroyed by its owner leaves its browser first, so no row outlives its
// item.
class LDataBrowserItem
{
public:
    LDataBrowserItem() = default;
    virtual ~LDataBrowserItem();
    LDataBrowserItem& operator=(const LDataBrowserItem&) = delete;

    // The browser's question (setValue false: fill data) or a value it hands over (true:
    // take data, an edit of the user). Answers kDataBrowserNoErr, or
    // errDataBrowserPropertyNotSupported; the default supports nothing.
    virtual std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue);
    // Something happened to the item (kDataBrowserItemAdded ...); the browser passes it on
    // to its listeners afterwards. Default: nothing.
    virtual void ItemNotification(DataBrowserItemNotification message) {}

    LDataBrowser* GetOwnerBrowser() const { return mBrowser; }
    // The container the item is shown in; null at the top.
    LDataBrowserItem* GetContainer() const { return mContainer; }
    // The rows shown in this container, in their order.
    const std::vector<LDataBrowserItem*>& GetSubItems() const { return mSubItems; }
    bool IsContainer() const { return mIsContainer; }
    bool IsOpen() const { return mOpen; }
    bool IsSelected() const { return mSelected; }

protected:
    // A copy is an item of its own: in no browser.
    LDataBrowserItem(const LDataBrowserItem&) {}

private:
    friend class LDataBrowser;

    LDataBrowser* mBrowser = nullptr;
    LDataBrowserItem* mContainer = nullptr;
    std::vector<LDataBrowserItem*> mSubItems;
    // The place in the container's rows, valid while the container's rows are numbered;
    // whether this container's rows are.
    mutable std::int32_t mRow = 0;
    mutable bool mRowsNumbered = true;
    // Tells the notifications meant for one stay of the item in a browser from a later one.
    std::uint64_t mSerial = 0;
    bool mIsContainer = false;
    bool mOpen = false;
    bool mSelected = false;
    // Taken out of the browser, and not yet told.
    bool mLeaving = false;
};
