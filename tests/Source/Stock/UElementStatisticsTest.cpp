#include "Source/Stock/UElementStatistics.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/UElementVector.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <utility>

using namespace ElementBuilders;

namespace
{
// Elements of a worksheet, and the new rows computed from them (freed at the end).
struct SSheet
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> owned;
    std::vector<CCompositeItemGeometry*> elements;
    std::vector<CCountedCIG*> rows;

    ~SSheet() { UElementVector::EraseAll(rows); }

    CCompositeItemGeometry* Add(std::unique_ptr<CCompositeItemGeometry> e)
    {
        owned.push_back(std::move(e));
        elements.push_back(owned.back().get());
        return elements.back();
    }
    CCompositeItemGeometry* Piece(const std::string& name, const std::string& library, SInt32 scale = 16)
    {
        auto e = StraightElement(188, name);
        e->SetRailsetName(library);
        e->SetModelScale(scale);
        return Add(std::move(e));
    }
};

// (product number, library, count) of each row, in order.
using tRowList = std::vector<std::tuple<std::string, std::string, SInt32>>;
tRowList List(const std::vector<CCountedCIG*>& rows)
{
    tRowList list;
    for (const CCountedCIG* row : rows) {
        list.emplace_back(row->GetName(), row->GetRailsetName(), row->GetCount());
    }
    return list;
}

std::unique_ptr<CCountedCIG> Row(const std::string& name, const std::string& library, SInt32 count)
{
    auto e = StraightElement(188, name);
    e->SetRailsetName(library);
    return std::make_unique<CCountedCIG>(e.get(), count);
}
} // namespace

TEST(UElementStatistics, UsageRowsPerProductNumberSortedByName)
{
    SSheet sheet;
    sheet.Piece("G231", "Lib A");
    sheet.Add(Flex({{0, 0, 0}, {100, 0, 0}}))->SetName("Flex");
    sheet.Add(Rectangle(10, 10));
    sheet.Add(Text("Station"));
    sheet.Piece("g1", "Lib A");
    sheet.Piece("G231", "Lib B"); // same product number, another library: shares the row
    sheet.Piece("G231", "Lib A");
    sheet.rows.push_back(Row("stale", "X", 9).release()); // cleared, not deleted, by the call
    CCountedCIG* stale = sheet.rows.front();

    UElementStatistics::GetLibraryElementUsageStatistics(sheet.elements, sheet.rows);
    EXPECT_EQ(List(sheet.rows), (tRowList{{"Flex", "-", 1}, {"G231", "Lib A", 3}, {"g1", "Lib A", 1}}));
    delete stale;

    // The rows are deep copies.
    EXPECT_NE(sheet.rows[1]->GetBIGAtIndex(0), sheet.elements[0]->GetBIGAtIndex(0));
    EXPECT_EQ(UElementVector::GetSumOfAllElements(sheet.rows), 5);
    EXPECT_EQ(UElementVector::FindElement(sheet.rows, "g1"), sheet.rows[2]);
    EXPECT_EQ(UElementVector::FindElement(sheet.rows, "G1"), nullptr);

    std::vector<CCountedCIG*> libraries;
    UElementStatistics::GetRailsetUsageStatistics(sheet.elements, libraries);
    EXPECT_EQ(List(libraries), (tRowList{{"G231", "Lib A", 3}, {"G231", "Lib B", 1}}));
    UElementVector::EraseAll(libraries);
    EXPECT_TRUE(libraries.empty());
}

TEST(UElementStatistics, ItemTypesAndTrackScales)
{
    SSheet sheet;
    sheet.Piece("G1", "Lib", 16);
    sheet.Piece("G2", "Lib", 12);
    sheet.Piece("G3", "Lib", 16);
    auto sign = Rectangle(5, 5);
    sign->SetRailsetName("Lib"); // a catalogue piece without track
    sheet.Add(std::move(sign));
    sheet.Add(Flex({{0, 0, 0}, {100, 0, 0}}));
    sheet.Add(Text("Station"));
    sheet.Add(Circle(5));
    sheet.Add(Rectangle(10, 10));
    sheet.Add(std::make_unique<CCompositeItemGeometry>());

    tWSStatRec statistics;
    statistics.fill(99);
    UElementStatistics::GetItemTypeStatistics(sheet.elements, statistics);
    EXPECT_EQ(statistics, (tWSStatRec{3, 1, 1, 3, 1}));

    std::map<int, int> scales{{12, 5}};
    UElementStatistics::GetModelScaleTrackStatistics(sheet.elements, scales);
    // The generic flex track is track too; the map is added to, not cleared.
    EXPECT_EQ(scales, (std::map<int, int>{{12, 6}, {16, 2 + 1}}));
}

TEST(UElementStatistics, PartListElements)
{
    const std::pair<std::unique_ptr<CCompositeItemGeometry>, bool> cases[] = {
        {StraightElement(188), true},
        {Flex({{0, 0, 0}, {100, 0, 0}}), true},
        {Rectangle(10, 10), false},
        {Text("x"), false},
        {nullptr, false},
    };
    for (const auto& [element, shown] : cases) {
        EXPECT_EQ(UElementStatistics::ElementIsDisplayedInPartlist(element.get()), shown);
    }
}

TEST(UElementStatistics, RequiredAndRemainingAgainstTheStock)
{
    CStock stock;
    for (auto [name, library, count] : tRowList{{"G1", "Lib A", 5}, {"G2", "Lib A", 2}, {"G3", "Lib B", 4}}) {
        auto row = Row(name, library, count);
        stock.AddElement(row);
    }
    struct Case
    {
        const char* name;
        tRowList used;
        tRowList required;  // what the stock lacks
        tRowList remaining; // what the stock keeps
    };
    const Case cases[] = {
        {"nothing used", {}, {}, {{"G1", "Lib A", 5}, {"G2", "Lib A", 2}, {"G3", "Lib B", 4}}},
        {"less than the stock", {{"G1", "Lib A", 3}}, {}, {{"G1", "Lib A", 2}, {"G2", "Lib A", 2}, {"G3", "Lib B", 4}}},
        {"more than the stock", {{"G2", "Lib A", 7}}, {{"G2", "Lib A", 5}}, {{"G1", "Lib A", 5}, {"G3", "Lib B", 4}}},
        {"exactly the stock", {{"G3", "Lib B", 4}}, {}, {{"G1", "Lib A", 5}, {"G2", "Lib A", 2}}},
        {"not in the stock",
         {{"G9", "Lib A", 2}},
         {{"G9", "Lib A", 2}},
         {{"G1", "Lib A", 5}, {"G2", "Lib A", 2}, {"G3", "Lib B", 4}}},
        // The stock is matched by library piece; the remaining stock by product number alone.
        {"other library",
         {{"G1", "Lib B", 4}},
         {{"G1", "Lib B", 4}},
         {{"G1", "Lib A", 1}, {"G2", "Lib A", 2}, {"G3", "Lib B", 4}}},
        {"first of one product number counts",
         {{"G3", "Lib B", 1}, {"G3", "Lib B", 3}},
         {},
         {{"G1", "Lib A", 5}, {"G2", "Lib A", 2}, {"G3", "Lib B", 3}}},
    };
    for (const Case& c : cases) {
        std::vector<CCountedCIG*> used;
        for (auto [name, library, count] : c.used) {
            used.push_back(Row(name, library, count).release());
        }
        std::vector<CCountedCIG*> remaining;
        stock.GetElements(remaining);
        UElementStatistics::GetRemainingStockStatistics(used, remaining);
        EXPECT_EQ(List(remaining), c.remaining) << c.name;
        UElementVector::EraseAll(remaining);

        UElementStatistics::GetRequiredElementStatistics(used, &stock);
        EXPECT_EQ(List(used), c.required) << c.name;
        UElementVector::EraseAll(used);
    }
    // The stock's own rows were never touched.
    EXPECT_EQ(stock.GetSumOfAllElements(), 11);
}

TEST(UElementVector, ClearZeroCountsAndCopy)
{
    std::vector<CCountedCIG*> rows;
    for (auto [name, library, count] : tRowList{{"A", "L", 0}, {"B", "L", -1}, {"C", "L", 2}, {"D", "L", 0}}) {
        rows.push_back(Row(name, library, count).release());
    }
    UElementVector::ClearZeroCountElements(rows);
    EXPECT_EQ(List(rows), (tRowList{{"B", "L", -1}, {"C", "L", 2}}));

    std::vector<CCountedCIG*> copies{Row("Z", "L", 1).release()};
    UElementVector::Copy(rows, copies);
    EXPECT_EQ(List(copies), (tRowList{{"Z", "L", 1}, {"B", "L", -1}, {"C", "L", 2}}));
    EXPECT_NE(copies[1], rows[0]);
    UElementVector::EraseAll(rows);
    UElementVector::EraseAll(copies);
}
