#pragma once

#include "Source/Elements/Utilities/Prices.h"

#include <map>
#include <string>
#include <vector>

class CCompositeItemGeometry;
class CCountedCIG;
class CDDItem;
class CWorksheet;

// Keeps prices consistent over rows of counted elements (a worksheet's usage list, a part
// list): one currency for all, one price per product number (the element's name, compared
// byte for byte). Null rows are passed over.
class UPriceManager
{
public:
    static void SetCurrency(const std::vector<CCountedCIG*>& rows, tCurrencyCode currency);
    // The currency of the first catalogue piece or flexible track; the default currency
    // when there is none.
    static tCurrencyCode GetCurrency(const std::vector<CCountedCIG*>& rows);
    // Every price 0.
    static void VoidWSElementPrices(const std::vector<CCountedCIG*>& rows);
    // The map becomes every row's price under its product number.
    static void BackupPrices(const std::vector<CCountedCIG*>& rows, std::map<std::string, SInt32>& prices);
    // Rows whose product number is in the map get that price back; the others keep theirs.
    static void RestorePrices(const std::vector<CCountedCIG*>& rows, const std::map<std::string, SInt32>& prices);

    // Catalogue pieces and generic flex tracks take part in pricing; other elements never.
    static bool IsPriceRelevant(const CCompositeItemGeometry* e);
    // Every price-relevant element of the worksheet whose product number has a row takes
    // that row's price and the currency of the first row; the others keep theirs.
    static void EnsureWSPriceConsistency(CWorksheet* worksheet, const std::vector<CCountedCIG*>& rows);
    // The same with the worksheet's own usage list (after the part list changed prices).
    static void EnsureWSPriceConsistency(CWorksheet* worksheet);
    // An element about to join the worksheet takes the price of its product number's row
    // (when there is one) and the list's currency; nothing while the list is empty.
    static void UpdateElementPriceToMatchLayoutPricing(CWorksheet* worksheet, CDDItem* pane);
};
