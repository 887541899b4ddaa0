/*
 * Carries prices and currency between part list rows and the elements placed on a worksheet,
 * matching them by name. Rows come either from the caller or from the worksheet's statistics, and
 * values are written from the rows to the elements. Backing up and restoring form a pair around a
 * map owned by the caller; no state is kept here.
 */
#include "Source/Elements/Utilities/UPriceManager.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Stock/CWorksheetStatistics.h"

#include <unordered_map>

void UPriceManager::SetCurrency(const std::vector<CCountedCIG*>& rows, tCurrencyCode currency)
{
    for (CCountedCIG* row : rows) {
        if (row) {
            row->SetCurrency(currency);
        }
    }
}

// The first row that counts as a part list element decides; later rows with another currency are
// not noticed.
tCurrencyCode UPriceManager::GetCurrency(const std::vector<CCountedCIG*>& rows)
{
    for (const CCountedCIG* row : rows) {
        if (UElementInspector::IsPartListElement(row)) {
            return row->GetCurrency();
        }
    }
    return kDefaultCurrency;
}

// Only the price is cleared; the currency of the row stays.
void UPriceManager::VoidWSElementPrices(const std::vector<CCountedCIG*>& rows)
{
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it) {
            (*it)->SetPrice(0);
        }
    }
}

void UPriceManager::BackupPrices(const std::vector<CCountedCIG*>& rows, std::map<std::string, SInt32>& prices)
{
    prices.clear();
    for (const CCountedCIG* row : rows) {
        if (row) {
            // Rows sharing a name share one entry, and the last one's price overwrites the earlier
            // ones.
            prices[row->GetName()] = row->GetPrice();
        }
    }
}

void UPriceManager::RestorePrices(const std::vector<CCountedCIG*>& rows, const std::map<std::string, SInt32>& prices)
{
    for (CCountedCIG* row : rows) {
        if (!row) {
            continue;
        }
        const auto found = prices.find(row->GetName());
        // A row whose name is not in the backup keeps its present price.
        if (found != prices.end()) {
            row->SetPrice(found->second);
        }
    }
}

bool UPriceManager::IsPriceRelevant(const CCompositeItemGeometry* e)
{
    return UElementInspector::IsPartListElement(e);
}

void UPriceManager::EnsureWSPriceConsistency(CWorksheet* worksheet, const std::vector<CCountedCIG*>& rows)
{
    // The first row must exist because its currency is applied to every matched element below.
    if (!worksheet || rows.empty() || !rows.front()) {
        return;
    }
    // The first row of each product number, looked up once per element.
    std::unordered_map<std::string, const CCountedCIG*> byProductNumber;
    for (const CCountedCIG* row : rows) {
        if (row) {
            // emplace leaves an existing key alone, so of two rows with the same name priced 500
            // and 700, the 500 is used.
            byProductNumber.emplace(row->GetName(), row);
        }
    }
    const tCurrencyCode currency = rows.front()->GetCurrency();
    for (CDDItem* pane : worksheet->GetElements()) {
        CCompositeItemGeometry* e = pane->GetElement();
        if (!IsPriceRelevant(e)) {
            continue;
        }
        const auto found = byProductNumber.find(e->GetName());
        // Elements without a matching row keep both their price and their currency.
        if (found != byProductNumber.end()) {
            e->SetPrice(found->second->GetPrice());
            e->SetCurrency(currency);
        }
    }
}

void UPriceManager::EnsureWSPriceConsistency(CWorksheet* worksheet)
{
    if (!worksheet) {
        return;
    }
    std::vector<CCountedCIG*> rows;
    worksheet->GetStatistics()->GetLibraryElementUsageStatistics(rows, false);
    EnsureWSPriceConsistency(worksheet, rows);
}

void UPriceManager::UpdateElementPriceToMatchLayoutPricing(CWorksheet* worksheet, CDDItem* pane)
{
    CCompositeItemGeometry* e = pane ? pane->GetElement() : nullptr;
    if (!worksheet || !IsPriceRelevant(e)) {
        return;
    }
    std::vector<CCountedCIG*> rows;
    worksheet->GetStatistics()->GetLibraryElementUsageStatistics(rows, false);
    if (rows.empty()) {
        return;
    }
    for (const CCountedCIG* row : rows) {
        // Stops at the first match, the same choice among duplicates as in
        // EnsureWSPriceConsistency.
        if (row && row->GetName() == e->GetName()) {
            e->SetPrice(row->GetPrice());
            break;
        }
    }
    // Set even when no row matched, so the element takes on the layout's currency while keeping
    // its own price.
    e->SetCurrency(GetCurrency(rows));
}
