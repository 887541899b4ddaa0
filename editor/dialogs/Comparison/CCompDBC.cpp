/*
 * Fills a sortable list of three columns with row objects made from comparison records.
 * FinishCreateSelf sets up the comparator, columns and sorting and belongs before the first
 * AddComparisonResults. The base list works with plain pointers to the rows while mRows owns them,
 * so rows leave the list before they are destroyed.
 */
#include "editor/dialogs/Comparison/CCompDBC.h"

#include "editor/dialogs/Comparison/CCompDataItem.h"
#include "editor/dialogs/Comparison/CCompDataItemComparator.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/URegistrar.h"

namespace
{
constexpr DataBrowserPropertyFlags kColumnFlags =
    kDataBrowserListViewSelectionColumn | kDataBrowserListViewMovableColumn | kDataBrowserListViewSortableColumn;
} // namespace

CCompDBC::CCompDBC(const SPaneInfo& paneInfo, MessageT valueMessage, LCommander* superCommander)
    : LDataBrowser(paneInfo, {.valueMessage = valueMessage}, superCommander)
{
}

CCompDBC::~CCompDBC()
{
    // Done here because mRows is destroyed before the base class destructor runs; the list would
    // otherwise still hold pointers to deleted rows.
    RemoveAllRows();
}

void CCompDBC::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {{"message"}, {"traits", EAttributeType::TextTraitsRef}},
                                  [](const SResourceObject& object, const SCreateContext& context) {
                                      auto browser = std::make_unique<CCompDBC>(
                                          object.paneInfo, MessageT(object.Number("message")), context.superCommander);
                                      browser->SetTextTraitsID(std::int16_t(object.Number("traits")));
                                      // The constructor sets up no columns, so code that creates
                                      // the list without a layout has to make this call itself.
                                      browser->FinishCreateSelf();
                                      return std::unique_ptr<LPane>(std::move(browser));
                                  });
}

void CCompDBC::FinishCreateSelf()
{
    auto comparator = std::make_unique<CCompDataItemComparator>();
    CErr::CheckNull(comparator.get(), __PRETTY_FUNCTION__, "Failed to create a CCompDataItemComparator instance");
    SetComparator(std::move(comparator));
    struct SColumn
    {
        DataBrowserPropertyID property;
        DataBrowserPropertyType type;
        STextKey title;
        std::int32_t width;
    };
    const SColumn columns[] = {{CCompDataItem::kColumnIndex, kDataBrowserTextType, txt_IndexColumnTitle, 50},
                               {CCompDataItem::kColumnCurrent, kDataBrowserIconType, txt_CurrentColumnTitle, 200},
                               {CCompDataItem::kColumnCompared, kDataBrowserIconType, txt_ComparedColumnTitle, 200}};
    for (const SColumn& c : columns) {
        // A column that the layout already gave keeps its title and width; the flags below are set
        // for it as well.
        if (!HasColumn(c.property)) {
            SDataBrowserColumn column;
            column.property = c.property;
            column.type = c.type;
            column.width = c.width;
            column.title = VKUStr::GetCStrFromIndString(c.title);
            AddColumn(column);
        }
        SetPropertyFlags(c.property, kColumnFlags);
    }
    // The rows in the order of the records: the index column lists higher numbers first
    // when ascending.
    SetSortProperty(CCompDataItem::kColumnIndex);
    // Ascending by index would show 3, 2, 1, so decreasing gives 1, 2, 3.
    SetSortOrder(kDataBrowserOrderDecreasing);
    SetTableViewHiliteStyle(kDataBrowserTableViewFillHilite);
    ChangeAttributes(
        kDataBrowserAttributeListViewAlternatingRowColors | kDataBrowserAttributeListViewDrawColumnDividers, 0);
}

// Adds to the rows already there and numbers the new ones from 1 again; RemoveAllRows first gives
// a fresh list. The rows keep the pane pointers and detailLines, which must stay valid as long as
// the rows do.
void CCompDBC::AddComparisonResults(const std::vector<CCIGCompRes>& records, bool hideIdentical, LPane* resultsText,
                                    LPane* description, CCIGPane* currentPreview, CCIGPane* comparedPreview,
                                    std::int32_t* detailLines)
{
    std::vector<LDataBrowserItem*> added;
    added.reserve(records.size());
    mRows.reserve(mRows.size() + records.size());
    for (std::size_t p = 0; p < records.size(); ++p) {
        // Skipped records still use up their number: if records 1 and 3 of four are identical, the
        // rows shown are 2 and 4.
        if (hideIdentical && records[p].result == CCIGCompRes::kIdentical) {
            continue;
        }
        mRows.push_back(std::make_unique<CCompDataItem>(std::int32_t(p + 1), records[p], resultsText, description,
                                                        currentPreview, comparedPreview, detailLines));
        // The pointer stays good even if mRows moves its storage, since only the owning pointers
        // move and not the items.
        added.push_back(mRows.back().get());
    }
    // One step, then one sort: row by row the list would sort on every insertion.
    AddItems(added);
    SortItems();
}

void CCompDBC::RemoveAllRows()
{
    // The list lets go of the items first; clearing mRows before this would leave it with dangling
    // pointers.
    RemoveAllItems();
    mRows.clear();
}
