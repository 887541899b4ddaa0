/*
 * Checks the counts, radius lists and labelled maps that are read out of a rail set. The fixture
 * fills one library with a straight, three curves, a turnout, a flex track and a text before each
 * test, and some results are compared with elements by their index in it. The result containers
 * are passed in and filled by the queries.
 */
#include "Source/TrackLibraries/URailsetQueries.h"

#include "LibraryTestSupport.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "foundation/UUnits/UUnits.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
class URailsetQueriesTest : public testing::Test
{
protected:
    // The order matters: the tests look up index 1 for R1 and index 5 for the flex track, so a new
    // element belongs at the end, and a new track also changes the counts.
    void SetUp() override
    {
        Add(StraightElement(188.0, "G1"));
        Add(CurvePiece("R1", 360.0, 30.0));
        Add(CurvePiece("R1b", 360.0005, 15.0));
        Add(CurvePiece("R2", 437.5, 30.0));
        Add(Turnout("W1"));
        Add(Flex({{0, 0, 0}, {80, 40, 0}, {160, -20, 0}}));
        Add(Text("Sign"));
    }

    static std::unique_ptr<CCompositeItemGeometry> CurvePiece(const char* name, double radius, double arc)
    {
        auto e = Library(name);
        e->SetManufacturer("Maker");
        Append(*e, Curve(0, 0, radius, arc));
        e->AlignComponentsLeftTop(nullptr);
        return e;
    }
    void Add(std::unique_ptr<CCompositeItemGeometry> e) { mLibrary.GetElements().push_back(std::move(e)); }

    CEnglishTexts mTexts;
    CRailSet mLibrary{"Lib.rset"};
};
} // namespace

TEST_F(URailsetQueriesTest, CountsTrackPieces)
{
    // The flex track is a track too; the turnout has two tracks.
    EXPECT_EQ(URailsetQueries::GetNumberOfTrackElements(mLibrary), 6);
    EXPECT_EQ(URailsetQueries::GetNumberOfSingleTrackElements(mLibrary), 5);
}

TEST_F(URailsetQueriesTest, ListsEachRadiusOnceAndAppends)
{
    // 437.5 is already listed, so R2 adds nothing; R1 adds 360.0, and R1b at 360.0005 counts as
    // the same radius.
    std::vector<double> radii{437.5};
    std::vector<std::string> labels{"given"};
    URailsetQueries::GetRadii(mLibrary, UUnits::kMillimetre, radii, labels);
    EXPECT_EQ(radii, (std::vector<double>{437.5, 360.0}));
    EXPECT_EQ(labels, (std::vector<std::string>{"given", "Lib.rset,  1:  360.0 mm"}));
    EXPECT_TRUE(URailsetQueries::VectorContainsRadius(360.0009, radii));
    EXPECT_FALSE(URailsetQueries::VectorContainsRadius(360.002, radii));
}

TEST_F(URailsetQueriesTest, LabelsCurvedAndFlexTracks)
{
    std::map<std::string, CCompositeItemGeometry*> curves;
    URailsetQueries::GetCurvedTracks(mLibrary, UUnits::kCentimetre, curves);
    // Unlike in the radius list, the near-equal R1b has its own entry; the turnout is left out.
    // Below, 437.5 mm is 43.75 cm and is shown as 43.8.
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves.at("Maker R1 (R 36.0 cm, 30.0)"), mLibrary.GetElements()[1].get());
    EXPECT_EQ(curves.count("Maker R2 (R 43.8 cm, 30.0)"), 1u);

    std::map<std::string, CCompositeItemGeometry*> flex;
    URailsetQueries::GetFlexTracks(mLibrary, UUnits::kMillimetre, flex);
    ASSERT_EQ(flex.size(), 1u);
    EXPECT_EQ(flex.begin()->second, mLibrary.GetElements()[5].get());
}
