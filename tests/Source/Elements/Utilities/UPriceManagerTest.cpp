/*
 * Checks the price functions on plain lists of rows, without a worksheet. SRows builds the rows
 * from elements and keeps them alive, while the functions under test see only raw pointers. Prices
 * are saved by element name, so a backup can be put back onto rows that carry the same names.
 */
#include "Source/Elements/Utilities/UPriceManager.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
struct SRows
{
    // Owns the rows that the raw pointers refer to. Growth moves the unique_ptrs but not the rows,
    // so the pointers stay valid.
    std::vector<std::unique_ptr<CCountedCIG>> owned;
    std::vector<CCountedCIG*> rows;

    void Add(std::unique_ptr<CCompositeItemGeometry> e, SInt32 price, SInt32 currency)
    {
        // Set before the row is made, because the row copies the element and e is destroyed when
        // Add returns.
        e->SetPrice(price);
        e->SetCurrency(currency);
        owned.push_back(std::make_unique<CCountedCIG>(e.get(), 1));
        rows.push_back(owned.back().get());
    }
};
} // namespace

TEST(UPriceManager, CurrencyOfTheFirstPricedRow)
{
    SRows rows;
    EXPECT_EQ(UPriceManager::GetCurrency(rows.rows), 129);
    rows.Add(Rectangle(10, 10), 0, 131);
    rows.Add(Circle(5), 0, 132);
    // Only generic shapes: the default.
    EXPECT_EQ(UPriceManager::GetCurrency(rows.rows), 129);
    rows.Add(Flex({{0, 0, 0}, {100, 0, 0}}), 500, 133);
    rows.Add(StraightElement(188), 350, 134);
    // The rectangle and circle are passed over, so 133 wins as the earlier of the two track rows.
    EXPECT_EQ(UPriceManager::GetCurrency(rows.rows), 133);

    UPriceManager::SetCurrency(rows.rows, 130);
    for (CCountedCIG* row : rows.rows) {
        EXPECT_EQ(row->GetCurrency(), 130);
    }
}

TEST(UPriceManager, BackupRestoreAndVoidPrices)
{
    SRows rows;
    rows.Add(StraightElement(188, "G1"), 350, 129);
    rows.Add(Turnout("W15"), 2450, 129);
    std::map<std::string, SInt32> backup{{"stale", 1}};
    UPriceManager::BackupPrices(rows.rows, backup);
    // The stale entry is gone, so a backup replaces the old contents of the map.
    EXPECT_EQ(backup, (std::map<std::string, SInt32>{{"G1", 350}, {"W15", 2450}}));

    UPriceManager::VoidWSElementPrices(rows.rows);
    EXPECT_EQ(rows.rows[0]->GetPrice(), 0);
    EXPECT_EQ(rows.rows[1]->GetPrice(), 0);
    rows.Add(StraightElement(94, "G1/2"), 200, 129);
    UPriceManager::RestorePrices(rows.rows, backup);
    EXPECT_EQ(rows.rows[0]->GetPrice(), 350);
    EXPECT_EQ(rows.rows[1]->GetPrice(), 2450);
    // G1/2 joined after the backup and has no entry there, so its price is left alone.
    EXPECT_EQ(rows.rows[2]->GetPrice(), 200);

    // A row is a deep copy with a count.
    CCountedCIG copy(rows.rows[1]);
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetNumberOfBIGs(), 2);
    EXPECT_NE(copy.GetBIGAtIndex(0), rows.rows[1]->GetBIGAtIndex(0));
}
