#include "ui/canvas/Browser/CCIGBrowser.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Browser/CCIGBrowserItemComparator.h"

#include <algorithm>

namespace
{
constexpr DataBrowserPropertyID kAllColumns[] = {CCIGBrowser::kColumnProduct,      CCIGBrowser::kColumnDescription,
                                                 CCIGBrowser::kColumnManufacturer, CCIGBrowser::kColumnLibrary,
                                                 CCIGBrowser::kColumnPrice,        CCIGBrowser::kColumnCount,
                                                 CCIGBrowser::kColumnAvailability};

constexpr DataBrowserPropertyFlags kColumnFlags =
    kDataBrowserListViewSelectionColumn | kDataBrowserListViewMovableColumn | kDataBrowserListViewSortableColumn;
} // namespace

CCIGBrowser::CCIGBrowser(const SPaneInfo& paneInfo, MessageT valueMessage, LCommander* superCommander)
    : LDataBrowser(paneInfo, {.valueMessage = valueMessage}, superCommander), LDragAndDrop(this)
{
}

CCIGBrowser::~CCIGBrowser()
{
    RemoveAllElements();
}

void CCIGBrowser::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {{"message"}},
                                  [](const SResourceObject& object, const SCreateContext& context) {
                                      auto browser = std::make_unique<CCIGBrowser>(
                                          object.paneInfo, MessageT(object.Number("message")), context.superCommander);
                                      browser->FinishCreateSelf();
                                      return std::unique_ptr<LPane>(std::move(browser));
                                  });
}

void CCIGBrowser::FinishCreateSelf()
{
    auto comparator = std::make_unique<CCIGBrowserItemComparator>();
    CErr::CheckNull(comparator.get(), __PRETTY_FUNCTION__, "Failed to create a CCIGBrowserItemComparator instance");
    SetComparator(std::move(comparator));
    int titleItem = 1;
    for (DataBrowserPropertyID id : kAllColumns) {
        if (!HasColumn(id)) {
            SDataBrowserColumn column;
            column.property = id;
            column.type = kDataBrowserTextType;
            column.title = VKUStr::GetCStrFromIndString(STextKey{kColumnTitlesList, std::int16_t(titleItem)});
            AddColumn(column);
        }
        SetPropertyFlags(id, kColumnFlags);
        ++titleItem;
    }
    SetTableViewHiliteStyle(kDataBrowserTableViewFillHilite);
    ChangeAttributes(
        kDataBrowserAttributeListViewAlternatingRowColors | kDataBrowserAttributeListViewDrawColumnDividers, 0);
}

void CCIGBrowser::GetAllColumnIDs(std::vector<DataBrowserPropertyID>& out)
{
    out.assign(std::begin(kAllColumns), std::end(kAllColumns));
}

void CCIGBrowser::ShowColumns(const std::vector<DataBrowserPropertyID>& columns)
{
    for (DataBrowserPropertyID id : kAllColumns) {
        if (std::find(columns.begin(), columns.end(), id) == columns.end() && HasColumn(id)) {
            RemoveColumn(id);
        }
    }
}

void CCIGBrowser::SetColumnEditable(DataBrowserPropertyID column, bool editable)
{
    DataBrowserPropertyFlags flags = GetPropertyFlags(column);
    if (editable) {
        mEditableColumns.insert(column);
        flags |= kDataBrowserPropertyIsMutable;
    } else {
        mEditableColumns.erase(column);
        flags &= ~kDataBrowserPropertyIsMutable;
    }
    if (HasColumn(column)) {
        SetPropertyFlags(column, flags);
    }
}

void CCIGBrowser::AdjustColumnWidth(DataBrowserPropertyID column, std::int32_t delta)
{
    SetColumnWidth(column, GetColumnWidth(column) + delta);
}

void CCIGBrowser::AssignElements(const std::vector<CCountedCIG*>& rows)
{
    RemoveAllElements();
    mRows = rows;
    std::int32_t index = 1;
    for (CCountedCIG* row : mRows) {
        auto item = std::make_unique<CCIGBrowserItem>(row, index++);
        CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Failed to create browser item");
        mItems.push_back(std::move(item));
    }
    std::vector<LDataBrowserItem*> shown;
    shown.reserve(mItems.size());
    for (const auto& item : mItems) {
        shown.push_back(item.get());
    }
    AddItems(shown);
}

void CCIGBrowser::AddElement(CCountedCIG* row)
{
    auto item = std::make_unique<CCIGBrowserItem>(row, std::int32_t(mItems.size()));
    CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Failed to create browser item");
    CCIGBrowserItem* added = item.get();
    mItems.push_back(std::move(item));
    mRows.push_back(row);
    AddItem(added);
}

void CCIGBrowser::RemoveAllElements()
{
    // The list lets go of every row before an item is freed, so that the view never asks a
    // freed item (or its freed element) for a cell.
    RemoveAllItems();
    mItems.clear();
    mRows.clear();
}

CCIGBrowserItem* CCIGBrowser::FindItemForElement(const CCompositeItemGeometry* element) const
{
    if (element == nullptr) {
        return nullptr;
    }
    for (const auto& item : mItems) {
        if (item->GetRow() != nullptr && item->GetRow()->IsSameLibraryItem(element)) {
            return item.get();
        }
    }
    return nullptr;
}

void CCIGBrowser::SelectElement(const CCompositeItemGeometry* element)
{
    if (CCIGBrowserItem* item = FindItemForElement(element)) {
        SelectItem(item);
    }
}

CCountedCIG* CCIGBrowser::GetSelectedRow() const
{
    const auto* item = dynamic_cast<const CCIGBrowserItem*>(GetFirstSelectedItem());
    return item != nullptr ? item->GetRow() : nullptr;
}

CCountedCIG* CCIGBrowser::GetSelectedElement() const
{
    return GetSelectedRow();
}

bool CCIGBrowser::EditSelectedCell(DataBrowserPropertyID column)
{
    LDataBrowserItem* item = GetFirstSelectedItem();
    return item != nullptr && OpenEditSession(item, column);
}

void CCIGBrowser::RemoveSelectedItem()
{
    LDataBrowserItem* selected = GetFirstSelectedItem();
    if (selected == nullptr) {
        return;
    }
    // The view lets go of the row first; then neither the items nor the rows keep it, so the
    // caller may free it.
    RemoveItem(selected);
    auto it =
        std::find_if(mItems.begin(), mItems.end(), [selected](const auto& item) { return item.get() == selected; });
    if (it == mItems.end()) {
        return;
    }
    auto row = std::find(mRows.begin(), mRows.end(), (*it)->GetRow());
    if (row != mRows.end()) {
        mRows.erase(row);
    }
    mItems.erase(it);
}

bool CCIGBrowser::ItemIsAcceptable(LDragTask& drag, ItemReference item)
{
    return drag.ItemHasFlavor(item, kElementFlavor);
}

bool CCIGBrowser::ReceiveDragItem(LDragTask& drag, DragAttributes, ItemReference item, const SRect32&)
{
    std::size_t size = 0;
    std::int16_t error = drag.GetFlavorDataSize(item, kElementFlavor, size);
    if (error != kDragNoErr || size == 0) {
        VKUAlerts::ShowInternalError(
            UDisplayFormat::Format("GetFlavorDataSize() failed with error code %d.", int(error)));
        return false;
    }
    std::vector<std::uint8_t> data;
    error = drag.GetFlavorData(item, kElementFlavor, data);
    if (error != kDragNoErr) {
        VKUAlerts::ShowInternalError(UDisplayFormat::Format("GetFlavorData() reported error code %d.", int(error)));
        return false;
    }
    // The bytes are read within what was really fetched: drag data may come damaged.
    std::vector<std::unique_ptr<CDDItem>> panes;
    if (!UItemVecOperations::ItemVectorFromRawMem(panes, data.data(), data.size())) {
        return false;
    }
    mDroppedElement = panes.empty() ? nullptr : std::move(panes.front());
    if (panes.size() != 1) {
        VKUAlerts::ShowInternalError(UDisplayFormat::Format(
            "After UItemVecOperations::ItemVectorFromRawMem() dragItemVec.size() has wrong size %d.",
            int(panes.size())));
        return false;
    }
    BroadcastMessage(GetValueMessage(), mDroppedElement.get());
    return true;
}
