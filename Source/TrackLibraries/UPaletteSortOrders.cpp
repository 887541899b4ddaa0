/*
 * Puts the pieces of a track library into one of several orders by rearranging pointers; the
 * pieces themselves stay where they are in memory. A sort by name or length pairs each pointer
 * with a ready-made key, sorts the pairs and writes the pointers back. The categorizing order
 * instead pulls out one make-up after another and appends what is left. The overload for owned
 * pieces has the pointer overload find the order, then moves the owners to match.
 */
#include "Source/TrackLibraries/UPaletteSortOrders.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UComponentCounts.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// The make-up of each group of SortAutoCategorize, in the order the groups are shown:
// straights, curves, buffers and ends, turnouts and crossings.
struct SCategory
{
    int straights;
    int curves;
    int joints;
};
// The rows are applied from the top, so their order here is the order shown: {1, 0, 2} puts pieces
// with one straight, no curve and two joints at the front.
constexpr SCategory kCategories[] = {
    {1, 0, 2}, {0, 1, 2}, {1, 0, 1}, {0, 1, 1}, {2, 0, 4}, {2, 2, 4},
    {0, 1, 3}, {0, 2, 3}, {0, 0, 3}, {0, 0, 4}, {0, 0, 0},
};

// Sorts by name keys worked out once, not at every comparison.
struct SKeyed
{
    std::u16string key;
    CCompositeItemGeometry* element;
};

// less must return false for two equal items, as std::sort requires a strict ordering.
template <typename Less> void SortByName(std::vector<CCompositeItemGeometry*>& elements, Less less)
{
    std::vector<SKeyed> keyed;
    keyed.reserve(elements.size());
    for (CCompositeItemGeometry* e : elements) {
        keyed.push_back({VKUStr::SortKey(e->GetName()), e});
    }
    std::sort(keyed.begin(), keyed.end(), less);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        elements[i] = keyed[i].element;
    }
}
} // namespace

void UPaletteSortOrders::SortElements(std::vector<CCompositeItemGeometry*>& elements, SInt32 mode)
{
    // The length of a product number is its length in bytes, as in the stored field.
    const auto bytes = [](const SKeyed& k) { return k.element->GetName().size(); };
    switch (mode) {
    case kRSPalSortShortestFirst:
        SortByName(elements, [&](const SKeyed& a, const SKeyed& b) {
            return bytes(a) != bytes(b) ? bytes(a) < bytes(b) : a.key < b.key;
        });
        break;
    case kRSPalSortLongestFirst:
        SortByName(elements, [&](const SKeyed& a, const SKeyed& b) {
            // Both comparisons are turned round, not negated, so equal items still give false.
            // Names of 3, 2 and 1 bytes come out in that order.
            return bytes(a) != bytes(b) ? bytes(a) > bytes(b) : b.key < a.key;
        });
        break;
    case kRSPalSortByName:
        SortByName(elements, [](const SKeyed& a, const SKeyed& b) { return a.key < b.key; });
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
    // Each element is counted once for all eleven extractions.
    std::vector<UComponentCounts::tCountedElement> input;
    input.reserve(elements.size());
    for (CCompositeItemGeometry* e : elements) {
        input.push_back(UComponentCounts::Count(e));
    }
    std::vector<UComponentCounts::tCountedElement> output;
    output.reserve(input.size());
    for (const SCategory& c : kCategories) {
        UComponentCounts::ExtractByComponentCounts(input, output, c.straights, c.curves, c.joints);
    }
    elements.clear();
    for (const auto& c : output) {
        elements.push_back(c.element);
    }
    // The rest, already in order of name.
    for (const auto& c : input) {
        elements.push_back(c.element);
    }
}

void UPaletteSortOrders::SortElements(std::vector<std::unique_ptr<CCompositeItemGeometry>>& elements, SInt32 mode)
{
    std::vector<CCompositeItemGeometry*> order;
    order.reserve(elements.size());
    std::unordered_map<const CCompositeItemGeometry*, std::size_t> place;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        order.push_back(elements[i].get());
        place.emplace(elements[i].get(), i);
    }
    SortElements(order, mode);
    std::vector<std::unique_ptr<CCompositeItemGeometry>> sorted;
    sorted.reserve(elements.size());
    for (const CCompositeItemGeometry* e : order) {
        // Moving empties the slot, so each pointer may occur only once in order. With pieces A, B
        // sorted to B, A, slot 1 is taken first, then slot 0.
        sorted.push_back(std::move(elements[place.at(e)]));
    }
    elements.swap(sorted);
}
