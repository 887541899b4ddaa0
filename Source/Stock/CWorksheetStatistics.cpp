#include "Source/Stock/CWorksheetStatistics.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"

#include <algorithm>

CWorksheetStatistics::CWorksheetStatistics(CWorksheet* worksheet) : mWorksheet(worksheet)
{
}

CWorksheetStatistics::~CWorksheetStatistics() = default;

bool CWorksheetStatistics::IsPartListElement(const CDDItem* pane)
{
    const CCompositeItemGeometry* e = pane ? pane->GetElement() : nullptr;
    return e && (!UElementInspector::IsGenericElement(e) || UElementInspector::IsGenericFlex(e));
}

void CWorksheetStatistics::ElementAdded(const CDDItem* pane)
{
    if (!IsPartListElement(pane)) {
        return;
    }
    const CCompositeItemGeometry* e = pane->GetElement();
    auto found = mByProductNumber.find(e->GetName());
    if (found != mByProductNumber.end()) {
        found->second->SetCount(found->second->GetCount() + 1);
        return;
    }
    mRows.push_back(std::make_unique<CCountedCIG>(e, 1));
    mByProductNumber.emplace(e->GetName(), mRows.back().get());
}

void CWorksheetStatistics::ElementRemoved(const CDDItem* pane)
{
    const CCompositeItemGeometry* e = pane ? pane->GetElement() : nullptr;
    if (!e) {
        return;
    }
    auto found = mByProductNumber.find(e->GetName());
    if (found == mByProductNumber.end()) {
        return;
    }
    CCountedCIG* row = found->second;
    row->SetCount(std::max(0, row->GetCount() - 1));
    if (row->GetCount() == 0) {
        mByProductNumber.erase(found);
        std::erase_if(mRows, [row](const auto& held) { return held.get() == row; });
    }
}

void CWorksheetStatistics::Refresh(const std::vector<CDDItem*>& panes)
{
    mRows.clear();
    mByProductNumber.clear();
    for (const CDDItem* pane : panes) {
        ElementAdded(pane);
    }
    std::sort(mRows.begin(), mRows.end(), [](const auto& a, const auto& b) { return a->GetName() < b->GetName(); });
}

void CWorksheetStatistics::GetLibraryElementUsageStatistics(std::vector<CCountedCIG*>& out, bool deepCopy) const
{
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

SInt32 CWorksheetStatistics::GetItemUsage(const std::string&, const std::string& productNumber) const
{
    auto found = mByProductNumber.find(productNumber);
    return found == mByProductNumber.end() ? 0 : found->second->GetCount();
}
