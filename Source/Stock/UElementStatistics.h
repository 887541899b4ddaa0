#pragma once

#include "platform/system/MacTypes.h"

#include <array>
#include <map>
#include <vector>

class CCompositeItemGeometry;
class CCountedCIG;
class CStock;

// How many elements of each kind a set holds, in this order.
enum
{
    kStatCatalogueTracks = 0, // catalogue pieces with a track component
    kStatCatalogueOthers,     // catalogue pieces without one
    kStatGenericFlex,         // generic elements whose component 0 is a flexible track
    kStatGenericOthers,       // other generic elements
    kStatGenericTexts,        // generic texts
    kStatCount
};
using tWSStatRec = std::array<SInt32, kStatCount>;

// Rows ordered by product number as the user reads them (VKUStr::CompareStrings).
struct CCompCountedCIG_CompProdNr
{
    bool operator()(const CCountedCIG* a, const CCountedCIG* b) const;
};

// Rows ordered by product number byte for byte.
struct CCountedCIGProdNrLessThan
{
    bool operator()(const CCountedCIG* a, const CCountedCIG* b) const;
};

// Turns element vectors into rows and compares rows with the stock. A catalogue piece is an
// element of a track library (its library name has two or more characters); every other
// element is generic. The out vectors of rows are cleared first without deleting what they
// held, and receive new rows that the caller owns.
class UElementStatistics
{
public:
    // A catalogue piece, or a generic flexible track.
    static bool ElementIsDisplayedInPartlist(const CCompositeItemGeometry* e);
    // One row per product number of the part-list elements, counted, sorted by product
    // number; pieces of different libraries with one product number share the row of the
    // first of them.
    static void GetLibraryElementUsageStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                                 std::vector<CCountedCIG*>& rows);
    // One row per library of the catalogue pieces, first seen first, counting its pieces;
    // each row is a copy of the first piece of its library.
    static void GetRailsetUsageStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                          std::vector<CCountedCIG*>& rows);
    // Every element counted into exactly one of the five counters.
    static void GetItemTypeStatistics(const std::vector<CCompositeItemGeometry*>& elements, tWSStatRec& statistics);
    // The elements with a track component, counted by model scale into the map (not cleared).
    static void GetModelScaleTrackStatistics(const std::vector<CCompositeItemGeometry*>& elements,
                                             std::map<int, int>& scales);
    // What the stock lacks for the rows: each count is lowered by the stock's count of the same
    // library piece (not below 0), then the rows of count 0 are deleted. A null row is fatal.
    static void GetRequiredElementStatistics(std::vector<CCountedCIG*>& rows, const CStock* stock);
    // What remains of the stock rows after the used rows, matched by product number alone: the
    // stock rows (shared, not deleted) are replaced by new rows of the remaining counts, without
    // those that nothing remains of. A null stock row is fatal.
    static void GetRemainingStockStatistics(const std::vector<CCountedCIG*>& used, std::vector<CCountedCIG*>& stock);
};
