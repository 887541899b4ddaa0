#pragma once

#include "platform/system/MacTypes.h"

#include <memory>
#include <vector>

class CCompositeItemGeometry;

// The orders in which the railset palette shows a library's pieces and the library editor
// sorts its elements (preference QVRSPalSortMode).
enum tRSPalSortMode : SInt32
{
    kRSPalSortFileOrder = 0,
    // Product numbers with fewer characters first, equal lengths by name.
    kRSPalSortShortestFirst = 1,
    // More characters first, equal lengths by name, descending.
    kRSPalSortLongestFirst = 2,
    kRSPalSortByName = 3,
    // Grouped by make-up (SortAutoCategorize).
    kRSPalSortAutoCategorize = 4
};

// Reorders a library's elements in place. Names (product numbers) compare as
// VKUStr::CompareStrings does; the orders by name are not stable, so elements of equal
// names end up in no particular order.
class UPaletteSortOrders
{
public:
    // By the mode; file order and unknown modes leave the vector as it is.
    static void SortElements(std::vector<CCompositeItemGeometry*>& elements, SInt32 mode);
    // Straights, curves, then the joint pieces (turnouts, crossings, ...) in a fixed order
    // of make-up, each group longest track first; what fits no group follows by name.
    static void SortAutoCategorize(std::vector<CCompositeItemGeometry*>& elements);
    // The same for the elements a library owns.
    static void SortElements(std::vector<std::unique_ptr<CCompositeItemGeometry>>& elements, SInt32 mode);
};
