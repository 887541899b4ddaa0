#include "Source/Stock/UElementStatistics.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/UElementVector.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace
{
// Counts the element into the row of the same key, or appends a new row of count 1.
template <typename SameKey>
void CountInto(std::vector<CCountedCIG*>& rows, const CCompositeItemGeometry* e, SameKey same)
{
    auto row = std::find_if(rows.begin(), rows.end(), [&](const CCountedCIG* r) { return same(r, e); });
    if (row != rows.end()) {
        (*row)->AddToCount(1);
    } else {
        rows.push_back(std::make_unique<CCountedCIG>(e, 1).release());
    }
}
} // namespace

bool CCompCountedCIG_CompProdNr::operator()(const CCountedCIG* a, const CCountedCIG* b) const
{
    return VKUStr::CompareStrings(MacRoman::ToUtf8(a->GetName()), MacRoman::ToUtf8(b->GetName())) < 0;
}

bool CCountedCIGProdNrLessThan::operator()(const CCountedCIG* a, const CCountedCIG* b) const
{
    return a->GetName() < b->GetName();
}

bool UElementStatistics::ElementIsDisplayedInPartlist(const CCompositeItemGeometry* e)
{
    return UElementInspector::IsPartListElement(e);
}

void UElementStatistics::GetLibraryElementUsageStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                                          std::vector<CCountedCIG*>& rows)
{
    rows.clear();
    for (const CCompositeItemGeometry* e : elements) {
        if (ElementIsDisplayedInPartlist(e)) {
            CountInto(rows, e, [](const CCountedCIG* r, const CCompositeItemGeometry* x) {
                return r->GetName() == x->GetName();
            });
        }
    }
    std::sort(rows.begin(), rows.end(), CCompCountedCIG_CompProdNr());
}

void UElementStatistics::GetRailsetUsageStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                                   std::vector<CCountedCIG*>& rows)
{
    rows.clear();
    for (const CCompositeItemGeometry* e : elements) {
        if (e && !UElementInspector::IsGenericElement(e)) {
            CountInto(rows, e, [](const CCountedCIG* r, const CCompositeItemGeometry* x) {
                return r->GetRailsetName() == x->GetRailsetName();
            });
        }
    }
}

void UElementStatistics::GetItemTypeStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                               tWSStatRec& statistics)
{
    statistics.fill(0);
    for (const CCompositeItemGeometry* e : elements) {
        if (!e) {
            continue;
        }
        if (!UElementInspector::IsGenericElement(e)) {
            ++statistics[UElementInspector::IsTrackElement(e) ? kStatCatalogueTracks : kStatCatalogueOthers];
        } else if (UElementInspector::IsFlexElement(e)) {
            ++statistics[kStatGenericFlex];
        } else if (UElementInspector::IsTextElement(e)) {
            ++statistics[kStatGenericTexts];
        } else {
            ++statistics[kStatGenericOthers];
        }
    }
}

void UElementStatistics::GetModelScaleTrackStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                                      std::map<int, int>& scales)
{
    for (const CCompositeItemGeometry* e : elements) {
        if (UElementInspector::IsTrackElement(e)) {
            ++scales[e->GetModelScale()];
        }
    }
}

void UElementStatistics::GetRequiredElementStatistics(std::vector<CCountedCIG*>& rows, const CStock* stock)
{
    for (CCountedCIG* row : rows) {
        CErr::CheckNull(row, __PRETTY_FUNCTION__, "Failed to fetch CCountedCIG reference");
        const CCountedCIG* owned = stock ? stock->FindElement(row->GetRailsetName(), row->GetName()) : nullptr;
        if (owned) {
            row->SetCount(CCountedCIG::SaturatedCount(
                std::max<std::int64_t>(0, std::int64_t(row->GetCount()) - owned->GetCount())));
        }
    }
    UElementVector::ClearZeroCountElements(rows);
}

void UElementStatistics::GetRemainingStockStatistics(const std::vector<CCountedCIG*>& used,
                                                     std::vector<CCountedCIG*>& stock)
{
    // Of several used rows with one product number the first counts.
    std::set<const CCountedCIG*, CCountedCIGProdNrLessThan> usedByProductNr;
    for (const CCountedCIG* row : used) {
        if (row) {
            usedByProductNr.insert(row);
        }
    }
    std::vector<CCountedCIG*> remaining;
    remaining.reserve(stock.size());
    for (const CCountedCIG* row : stock) {
        CErr::CheckNull(row, __PRETTY_FUNCTION__, "Failed to fetch CCountedCIG reference");
        auto left = std::make_unique<CCountedCIG>(row);
        auto usedRow = usedByProductNr.find(row);
        if (usedRow != usedByProductNr.end()) {
            const std::int64_t count = std::int64_t(row->GetCount()) - (*usedRow)->GetCount();
            left->SetCount(count < 1 ? 0 : CCountedCIG::SaturatedCount(count));
        }
        remaining.push_back(left.release());
    }
    UElementVector::ClearZeroCountElements(remaining);
    stock = std::move(remaining);
}
