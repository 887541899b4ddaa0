#pragma once

#include "Source/Elements/Utilities/Prices.h"

#include <map>
#include <string>
#include <vector>

class CCountedCIG;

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
};
