#include "Source/Elements/Utilities/UPriceManager.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"

void UPriceManager::SetCurrency(const std::vector<CCountedCIG*>& rows, tCurrencyCode currency)
{
    for (CCountedCIG* row : rows) {
        if (row) {
            row->SetCurrency(currency);
        }
    }
}

tCurrencyCode UPriceManager::GetCurrency(const std::vector<CCountedCIG*>& rows)
{
    for (const CCountedCIG* row : rows) {
        if (row && (!UElementInspector::IsGenericElement(row) || UElementInspector::IsFlexElement(row))) {
            return row->GetCurrency();
        }
    }
    return kDefaultCurrency;
}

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
        if (found != prices.end()) {
            row->SetPrice(found->second);
        }
    }
}
