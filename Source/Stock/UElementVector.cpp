#include "Source/Stock/UElementVector.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "foundation/CErr/CErr.h"

#include <algorithm>
#include <cstdint>
#include <memory>

SInt32 UElementVector::GetSumOfAllElements(const std::vector<CCountedCIG*>& rows)
{
    std::int64_t sum = 0;
    for (const CCountedCIG* row : rows) {
        if (row) {
            sum += row->GetCount();
        }
    }
    return CCountedCIG::SaturatedCount(sum);
}

CCountedCIG* UElementVector::FindElement(const std::vector<CCountedCIG*>& rows, const std::string& productNr)
{
    for (CCountedCIG* row : rows) {
        if (row && row->GetName() == productNr) {
            return row;
        }
    }
    return nullptr;
}

void UElementVector::EraseAll(std::vector<CCountedCIG*>& rows)
{
    for (CCountedCIG* row : rows) {
        CErr::CheckNull(row, __PRETTY_FUNCTION__, "Bad CCountedCIG reference fetched");
        delete row;
    }
    rows.clear();
}

void UElementVector::ClearZeroCountElements(std::vector<CCountedCIG*>& rows)
{
    auto zero = std::stable_partition(rows.begin(), rows.end(),
                                      [](const CCountedCIG* row) { return !row || row->GetCount() != 0; });
    for (auto it = zero; it != rows.end(); ++it) {
        delete *it;
    }
    rows.erase(zero, rows.end());
}

void UElementVector::Copy(const std::vector<CCountedCIG*>& source, std::vector<CCountedCIG*>& destination)
{
    destination.reserve(destination.size() + source.size());
    for (const CCountedCIG* row : source) {
        if (row) {
            destination.push_back(std::make_unique<CCountedCIG>(row).release());
        }
    }
}
