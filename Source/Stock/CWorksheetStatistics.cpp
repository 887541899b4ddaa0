/*
 * Counts the pieces used on a worksheet in rows that mRows owns and mByProductNumber finds by
 * name. The map holds plain pointers to those rows, so both containers must change together.
 * Adding, removing and rebuilding do so and then call one handler that all worksheets share. The
 * library, kind and length figures bypass the rows and are worked out from the worksheet's
 * elements at each call.
 */
#include "Source/Stock/CWorksheetStatistics.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/Program.h"

#include <algorithm>

namespace
{
CWorksheetStatistics::tUsageChangedHandler& UsageChangedHandler()
{
    // Being local to the function, the handler is constructed on first use, so it can be set at
    // any point of program start.
    static TNeverDestroyed<CWorksheetStatistics::tUsageChangedHandler> handler;
    return *handler;
}
} // namespace

void CWorksheetStatistics::SetUsageChangedHandler(tUsageChangedHandler handler)
{
    UsageChangedHandler() = std::move(handler);
}

void CWorksheetStatistics::NotifyUsageChanged()
{
    // An empty std::function tests false; calling it would throw.
    if (const tUsageChangedHandler& handler = UsageChangedHandler()) {
        handler();
    }
}

CWorksheetStatistics::CWorksheetStatistics(CWorksheet* worksheet) : mWorksheet(worksheet)
{
}

CWorksheetStatistics::~CWorksheetStatistics() = default;

bool CWorksheetStatistics::IsPartListElement(const CDDItem* pane)
{
    return pane && UElementInspector::IsPartListElement(pane->GetElement());
}

void CWorksheetStatistics::ElementAdded(const CDDItem* pane)
{
    if (!IsPartListElement(pane)) {
        return;
    }
    AddRow(pane);
    NotifyUsageChanged();
}

// The caller must have checked the pane with IsPartListElement, as the element is used here
// without a null test. The name alone is the key: pieces of the same number from two libraries
// would share the row made from the first.
void CWorksheetStatistics::AddRow(const CDDItem* pane)
{
    const CCompositeItemGeometry* e = pane->GetElement();
    auto found = mByProductNumber.find(e->GetName());
    if (found != mByProductNumber.end()) {
        found->second->SetCount(found->second->GetCount() + 1);
        return;
    }
    mRows.push_back(std::make_unique<CCountedCIG>(e, 1));
    // The pointer stays good when mRows grows, because only the unique_ptrs move, not the rows.
    mByProductNumber.emplace(e->GetName(), mRows.back().get());
}

void CWorksheetStatistics::ElementRemoved(const CDDItem* pane)
{
    // No part-list test is needed here: an element without a row is simply not found, and a null
    // pane is treated the same way. The handler is told even then.
    const CCompositeItemGeometry* e = pane ? pane->GetElement() : nullptr;
    auto found = e ? mByProductNumber.find(e->GetName()) : mByProductNumber.end();
    if (found == mByProductNumber.end()) {
        NotifyUsageChanged();
        return;
    }
    CCountedCIG* row = found->second;
    row->SetCount(std::max(0, row->GetCount() - 1));
    // A count of 2 drops to 1 and the row stays; a count of 1 drops to 0 and the row goes. The map
    // entry is erased first, so it never points to a deleted row.
    if (row->GetCount() == 0) {
        mByProductNumber.erase(found);
        std::erase_if(mRows, [row](const auto& held) { return held.get() == row; });
    }
    NotifyUsageChanged();
}

void CWorksheetStatistics::Refresh(const std::vector<CDDItem*>& panes)
{
    mRows.clear();
    mByProductNumber.clear();
    for (const CDDItem* pane : panes) {
        if (IsPartListElement(pane)) {
            AddRow(pane);
        }
    }
    // Sorting moves the owners, not the rows, so the map needs no rebuilding. The order lasts
    // until ElementAdded appends a row for a new product number.
    std::stable_sort(mRows.begin(), mRows.end(),
                     [](const auto& a, const auto& b) { return CCompCountedCIG_CompProdNr()(a.get(), b.get()); });
    NotifyUsageChanged();
}

void CWorksheetStatistics::GetLibraryElementUsageStatistics(std::vector<CCountedCIG*>& out, bool deepCopy) const
{
    // With deepCopy the vector must hold only rows the caller owns. Rows borrowed through an
    // earlier call without it still belong to mRows and must be cleared out first.
    if (deepCopy) {
        for (CCountedCIG* row : out) {
            delete row;
        }
    }
    out.clear();
    for (const auto& row : mRows) {
        out.push_back(deepCopy ? new CCountedCIG(row.get()) : row.get());
    }
}

// The library name plays no part in the result, since rows are kept by product number alone.
SInt32 CWorksheetStatistics::GetItemUsage(const std::string&, const std::string& productNumber) const
{
    auto found = mByProductNumber.find(productNumber);
    return found == mByProductNumber.end() ? 0 : found->second->GetCount();
}

void CWorksheetStatistics::GetRailsetStatistics(std::vector<CCountedCIG*>& out) const
{
    std::vector<CCompositeItemGeometry*> elements;
    UItemVecOperations::GetGeometryVector(mWorksheet->GetElements(), elements);
    UElementStatistics::GetRailsetUsageStatistics(elements, out);
}

void CWorksheetStatistics::GetElementStatistics(tWSStatRec& out) const
{
    std::vector<CCompositeItemGeometry*> elements;
    UItemVecOperations::GetGeometryVector(mWorksheet->GetElements(), elements);
    UElementStatistics::GetItemTypeStatistics(elements, out);
}

double CWorksheetStatistics::GetOverallTrackLength() const
{
    // Mode 1 applies unless the preference supplies another value.
    int mode = 1;
    VKUPrefsValue::ReadValue("QVRailLengthMode", Program::Identity().identifier, mode);
    return UItemVecOperations::GetElementVectorRailLength(mWorksheet->GetElements(), mode);
}
