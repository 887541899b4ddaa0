#include "Source/TrackLibraries/UPaletteSortOrders.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UComponentCounts.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>

namespace
{
int CompareNames(const CCompositeItemGeometry* a, const CCompositeItemGeometry* b)
{
    return VKUStr::CompareStrings(a->GetName(), b->GetName());
}

// The make-up of each group of SortAutoCategorize, in the order the groups are shown:
// straights, curves, buffers and ends, turnouts and crossings.
struct SCategory
{
    int straights;
    int curves;
    int joints;
};
constexpr SCategory kCategories[] = {
    {1, 0, 2}, {0, 1, 2}, {1, 0, 1}, {0, 1, 1}, {2, 0, 4}, {2, 2, 4},
    {0, 1, 3}, {0, 2, 3}, {0, 0, 3}, {0, 0, 4}, {0, 0, 0},
};
} // namespace

void UPaletteSortOrders::SortElements(std::vector<CCompositeItemGeometry*>& elements, SInt32 mode)
{
    switch (mode) {
    case kRSPalSortShortestFirst:
        std::sort(elements.begin(), elements.end(),
                  [](const CCompositeItemGeometry* a, const CCompositeItemGeometry* b) {
                      const std::size_t la = a->GetName().size();
                      const std::size_t lb = b->GetName().size();
                      return la != lb ? la < lb : CompareNames(a, b) < 0;
                  });
        break;
    case kRSPalSortLongestFirst:
        std::sort(elements.begin(), elements.end(),
                  [](const CCompositeItemGeometry* a, const CCompositeItemGeometry* b) {
                      const std::size_t la = a->GetName().size();
                      const std::size_t lb = b->GetName().size();
                      return la != lb ? la > lb : CompareNames(a, b) > 0;
                  });
        break;
    case kRSPalSortByName:
        std::sort(
            elements.begin(), elements.end(),
            [](const CCompositeItemGeometry* a, const CCompositeItemGeometry* b) { return CompareNames(a, b) < 0; });
        break;
    case kRSPalSortAutoCategorize:
        SortAutoCategorize(elements);
        break;
    default:
        break;
    }
}

void UPaletteSortOrders::SortAutoCategorize(std::vector<CCompositeItemGeometry*>& elements)
{
    std::vector<CCompositeItemGeometry*> output;
    output.reserve(elements.size());
    for (const SCategory& c : kCategories) {
        UComponentCounts::ExtractByComponentCounts(elements, output, c.straights, c.curves, c.joints);
    }
    // The rest, already in order of name.
    output.insert(output.end(), elements.begin(), elements.end());
    elements.swap(output);
}
