#include "Source/Stock/CWorksheetStatistics.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/UElementVector.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
class CWorksheetStatisticsTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        CWorksheetStatistics::SetUsageChangedHandler([this] { ++mRefreshes; });
    }
    void TearDown() override
    {
        CWorksheetStatistics::SetUsageChangedHandler(nullptr);
        WorksheetFixture::TearDown();
    }

    static CDDItem* AddPiece(const std::string& name, const std::string& library, double y)
    {
        auto e = StraightElement(188.0, name);
        e->SetRailsetName(library);
        return Add(*e, 100.0, y);
    }

    int mRefreshes = 0;
};

TEST_F(CWorksheetStatisticsTest, UsageMarksFollowOnlyPartListChanges)
{
    CWorksheetStatistics& stats = *Worksheet().GetStatistics();
    Add(*Rectangle(10, 10), 500, 500);
    EXPECT_EQ(mRefreshes, 0) << "a shape is no part";
    CDDItem* piece = AddPiece("G1", "Lib", 100);
    EXPECT_EQ(mRefreshes, 1);
    EXPECT_EQ(stats.GetItemUsage("", "G1"), 1);

    // Removing an element without a row still refreshes; the last piece of a number drops it.
    const auto circle = Circle(5.0);
    CDDItem stranger(nullptr, 0, 0, circle.get());
    stats.ElementRemoved(&stranger);
    EXPECT_EQ(mRefreshes, 2);
    stats.ElementRemoved(piece);
    EXPECT_EQ(mRefreshes, 3);
    EXPECT_EQ(stats.GetItemUsage("", "G1"), 0);
}

TEST_F(CWorksheetStatisticsTest, WorksheetWideCounts)
{
    AddPiece("G1", "Lib A", 100);
    AddPiece("G2", "Lib B", 300);
    AddPiece("G1", "Lib A", 500);
    Add(*Flex({{0, 0, 0}, {100, 0, 0}}), 100, 700);
    Add(*Text("Label"), 100, 900);
    Add(*Circle(10.0), 500, 100);
    CWorksheetStatistics& stats = *Worksheet().GetStatistics();

    tWSStatRec kinds{};
    stats.GetElementStatistics(kinds);
    EXPECT_EQ(kinds, (tWSStatRec{3, 0, 1, 1, 1}));

    std::vector<CCountedCIG*> libraries;
    stats.GetRailsetStatistics(libraries);
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_EQ(libraries[0]->GetRailsetName(), "Lib A");
    EXPECT_EQ(libraries[0]->GetCount(), 2);
    EXPECT_EQ(libraries[1]->GetCount(), 1);
    UElementVector::EraseAll(libraries);

    // Mode 1 (the default): each element's longest track.
    EXPECT_NEAR(stats.GetOverallTrackLength(), 3 * 188.0 + 100.0, 0.5);

    std::vector<CCountedCIG*> rows;
    stats.GetLibraryElementUsageStatistics(rows, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(UElementVector::FindElement(rows, "G1")->GetCount(), 2);
    EXPECT_EQ(UElementVector::FindElement(rows, "G2")->GetCount(), 1);
    EXPECT_EQ(UElementVector::FindElement(rows, "-")->GetCount(), 1) << "the flex track, unnamed";
}
} // namespace
