#pragma once

#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LDragAndDrop.h"
#include "ui/canvas/Browser/CCIGBrowserItem.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CCompositeItemGeometry;
class CCountedCIG;
class CDDItem;

// The list in which counted elements are shown, sorted and edited (part list, stock,
// connect-with-tracks and layout information dialogs): seven fixed columns, editable count
// and price cells, and elements dropped from the canvas, which it broadcasts with its value
// message.
//
// The rows are the caller's: a dialog that frees them first empties the browser
// (RemoveAllElements or AssignElements), so that the list never shows a freed row.
class CCIGBrowser : public LDataBrowser, public LDragAndDrop
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("CigB");

    static constexpr DataBrowserPropertyID kColumnProduct = MakeFourCharCode("prod");
    static constexpr DataBrowserPropertyID kColumnDescription = MakeFourCharCode("desc");
    static constexpr DataBrowserPropertyID kColumnManufacturer = MakeFourCharCode("manf");
    static constexpr DataBrowserPropertyID kColumnLibrary = MakeFourCharCode("rset");
    static constexpr DataBrowserPropertyID kColumnPrice = MakeFourCharCode("prce");
    static constexpr DataBrowserPropertyID kColumnCount = MakeFourCharCode("cnt ");
    static constexpr DataBrowserPropertyID kColumnAvailability = MakeFourCharCode("avai");
    // The column titles: items 1 to 7 of this string list, in the order of the columns.
    static constexpr std::int16_t kColumnTitlesList = 2114;

    static constexpr FlavorType kElementFlavor = MakeFourCharCode("RElm");

    CCIGBrowser(const SPaneInfo& paneInfo, MessageT valueMessage, LCommander* superCommander = nullptr);
    ~CCIGBrowser() override;

    // Lets window layouts make the browser ('CigB', with its value message); it is finished
    // (FinishCreateSelf) when made.
    static void RegisterClass();

    // The comparator, the seven columns and the looks.
    void FinishCreateSelf();

    static void GetAllColumnIDs(std::vector<DataBrowserPropertyID>& out);
    // Removes each of the seven columns that is not in the list (never adds one back).
    void ShowColumns(const std::vector<DataBrowserPropertyID>& columns);
    void SetColumnEditable(DataBrowserPropertyID column, bool editable);
    bool IsColumnEditable(DataBrowserPropertyID column) const { return mEditableColumns.count(column) != 0; }
    using LDataBrowser::SetColumnWidth;
    void AdjustColumnWidth(DataBrowserPropertyID column, std::int32_t delta);

    // Shows these rows (borrowed) in place of the ones before.
    void AssignElements(const std::vector<CCountedCIG*>& rows);
    void AddElement(CCountedCIG* row);
    // Takes every row out of the list, then frees the items.
    void RemoveAllElements();
    const std::vector<CCountedCIG*>& GetRows() const { return mRows; }
    const std::vector<std::unique_ptr<CCIGBrowserItem>>& GetBrowserItems() const { return mItems; }

    // The first item whose row is the same library piece as the element, or null.
    CCIGBrowserItem* FindItemForElement(const CCompositeItemGeometry* element) const;
    void SelectElement(const CCompositeItemGeometry* element);
    CCountedCIG* GetSelectedElement() const;
    CCountedCIG* GetSelectedRow() const;
    // Opens the selected row's cell in the column for editing; false when it cannot be.
    bool EditSelectedCell(DataBrowserPropertyID column);
    // Takes the selected row out of the list and out of GetRows(); the row itself stays the
    // caller's to free.
    void RemoveSelectedItem();

    // The pane rebuilt from the last accepted drop.
    CDDItem* GetDroppedElement() const { return mDroppedElement.get(); }

    bool ItemIsAcceptable(LDragTask& drag, ItemReference item) override;
    bool ReceiveDragItem(LDragTask& drag, DragAttributes attributes, ItemReference item,
                         const SRect32& localItemBounds) override;

private:
    std::vector<std::unique_ptr<CCIGBrowserItem>> mItems;
    std::vector<CCountedCIG*> mRows;
    std::set<DataBrowserPropertyID> mEditableColumns;
    std::unique_ptr<CDDItem> mDroppedElement;
};
