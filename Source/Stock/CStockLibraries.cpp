#include "Source/Stock/CStockLibraries.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

// Placeholder until the track libraries are in: no library is listed.
class CRailSet
{
};

CStockLibraries::CStockLibraries() = default;
CStockLibraries::~CStockLibraries() = default;

bool CStockLibraries::IsListed(const std::string&) const
{
    return false;
}

const CCompositeItemGeometry* CStockLibraries::FindElement(const std::string&, const std::string&, int& loadResult)
{
    loadResult = kNotListed;
    return nullptr;
}

bool CStockLibraries::FindLibraryForElement(const std::string&, const std::string&, std::string&)
{
    return false;
}
