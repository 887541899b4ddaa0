// The solutions of a few searches as they were found before the search was made faster: the
// pieces of each chain in the order found, with their places and angles, and what the search
// counted on its way. A change to how the search works must find exactly these.
#include "tests/Source/Layouts/ConnectWithTracks/ConnectWithTracksFixture.h"

#include <gtest/gtest.h>

namespace
{
// One expected piece of a chain. The fields are filled by position from the brace lists in the
// tests, and x, y, z and angle share one type, so reordering them would still compile and silently
// shift every recorded figure.
struct SRecordedPiece
{
    const char* name;
    double x;
    double y;
    double z;
    double angle;
};
using SChain = std::vector<SRecordedPiece>;

// Placements tried, solutions, and the three kinds of rejection.
struct SRecordedCounts
{
    // The order of these five counts is part of the format: both the recorded lists and the list
    // built from the search's statistics fill them by position. As all are ints, swapping two here
    // would compile and compare the wrong figures.
    int placements;
    int solutions;
    int notCloser;
    int direction;
    int behind;
    // Compares all five counts member by member, so a single EXPECT_EQ covers them and a change in
    // any one count fails it.
    bool operator==(const SRecordedCounts&) const = default;
};

// Well below any difference a changed piece, side or placement could make.
constexpr double kSame = 1e-9;
} // namespace

// Adds to the fixture a fixed set of pieces, a way to turn the start straight, and the comparison
// of a whole search with recorded figures. A test first fills the library, then turns the start,
// then places the target and only then calls ExpectRecorded, because the recorded places all
// follow from where A ends up.
class CConnectWithTracksRecorded : public ConnectWithTracksFixture
{
protected:
    // Forty pieces: straights of 20 lengths and curves of 20 radii and arcs, in turn.
    void AddFortyPieces()
    {
        // Straights and curves alternate, so in a library that was empty before, S<i> stands at
        // index 2i and R<i> at 2i + 1. Lengths run from 40 to 363 and radii from 300 to 775. The
        // remainder is taken before the multiplication, so arcs repeat as 7.5, 15, 22.5, 30: R6
        // has radius 450 and arc 7.5 + 2 * 7.5 = 22.5. Changing any of these numbers invalidates
        // the recorded chains and counts.
        for (int i = 0; i < 20; ++i) {
            AddStraight(40.0 + 17.0 * i, "S" + std::to_string(i));
            AddCurve(300.0 + 25.0 * i, 7.5 + i % 4 * 7.5, "R" + std::to_string(i));
        }
    }

    // Turns the start straight about its origin and takes A anew.
    void TurnStart(double angle)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with an unturned start and fail again on the recorded places.
        ASSERT_TRUE(mStart->MoveTo(1400.0, 900.0, true, 1));
        mStart->RotateTo(angle, true, 1);
        // Must follow the move and the turn, since the joint is chosen from the straight as it
        // lies now. The target has to be placed after this, or the gap would not start at the new
        // A.
        mJointA = RightJoint(mStart);
    }

    // Runs one search with at most maxPieces pieces per chain and compares its solutions, in the
    // order found, and then its counts. The checks that guard an index are fatal and the others
    // are not, so one run reports every piece that has moved. A fatal failure ends this call only;
    // a test that calls it twice still runs the second comparison.
    void ExpectRecorded(int maxPieces, const std::vector<SChain>& chains, const SRecordedCounts& counts)
    {
        CConnectWithTracks search(Params(maxPieces));
        ASSERT_EQ(search.ConnectTracks(), kConnectRailsOK);
        // Fatal because the loop below asks for a solution at each recorded index; with fewer
        // solutions it would read past the last one.
        ASSERT_EQ(search.GetNumberOfSolutions(), static_cast<int>(chains.size()));
        // The start straight carries A, so its fill colour is the one expected on each piece of
        // each chain.
        const RGBColor& colour = mStart->GetElement()->GetFillColor();
        for (std::size_t i = 0; i < chains.size(); ++i) {
            SCOPED_TRACE("solution " + std::to_string(i + 1));
            const CConnectTrackSolution* solution = search.GetSolution(static_cast<int>(i));
            // Solutions are fetched by an index from 0 but numbered from 1, so the one at index 0
            // must call itself number 1.
            EXPECT_EQ(solution->GetNumber(), static_cast<int>(i + 1));
            // Fatal for the same reason as the solution count: the inner loop indexes the panes by
            // the recorded length of the chain.
            ASSERT_EQ(solution->GetPanes().size(), chains[i].size());
            for (std::size_t k = 0; k < chains[i].size(); ++k) {
                const SRecordedPiece& expected = chains[i][k];
                const CCompositeItemGeometry* e = solution->GetPanes()[k]->GetElement();
                SCOPED_TRACE(expected.name);
                EXPECT_EQ(e->GetName(), expected.name);
                EXPECT_NEAR(e->GetPosition().x, expected.x, kSame);
                EXPECT_NEAR(e->GetPosition().y, expected.y, kSame);
                EXPECT_NEAR(e->GetPosition().z, expected.z, kSame);
                // Angles are compared as plain numbers, without reducing whole turns. A piece
                // reported at -186.6 instead of the recorded 173.4 lies the same way but fails, so
                // the range in which the search reports angles is fixed as well.
                EXPECT_NEAR(e->GetAngle(), expected.angle, kSame);
                // Every piece takes A's colour.
                EXPECT_EQ(e->GetFillColor().red, colour.red);
                EXPECT_EQ(e->GetFillColor().green, colour.green);
                EXPECT_EQ(e->GetFillColor().blue, colour.blue);
            }
        }
        // The counts show changes the chains cannot: a search that tries more placements or
        // rejects for another reason may still end with the same solutions.
        const tCWTStatistics& s = search.GetStatistics();
        // The extra parentheses keep the macro from splitting the brace list at its commas. The
        // order of the values has to match the fields of SRecordedCounts.
        EXPECT_EQ((SRecordedCounts{s[CConnectWithTracks::kPlacementsTried], s[CConnectWithTracks::kSolutionsFound],
                           s[CConnectWithTracks::kRejectedNotCloser], s[CConnectWithTracks::kRejectedDirection],
                           s[CConnectWithTracks::kRejectedBehind]}),
                  counts);
    }
};

// Two searches share one library and one turned start. The second block removes the target the
// first one placed, so the blocks cannot be swapped or run alone without changing that line.
TEST_F(CConnectWithTracksRecorded, FortyPiecesInATurnedLayout)
{
    AddFortyPieces();
    const auto& e = mLibrary->GetElements();
    // Index 16 is 2 * 8, the straight of 40 + 8 * 17 = 176. Likewise 9 is R4 (radius 400, arc 7.5)
    // and 13 is R6 (radius 450, arc 22.5).
    const CCompositeItemGeometry* s8 = e[16].get();
    const CCompositeItemGeometry* r4 = e[9].get();
    const CCompositeItemGeometry* r6 = e[13].get();
    TurnStart(23.4);
    {
        SCOPED_TRACE("two straights and a curve");
        // The second value of each pair chooses the side by which the piece is laid. With 0 the
        // curve keeps the chain's angle of 23.4, as the recorded R4 shows.
        PlaceTargetAfterLaid({{s8, 0}, {s8, 0}, {r4, 0}});
        // The two straights must fill 176 + 176 = 352. Since S<i> and S<j> together measure 80 +
        // 17 * (i + j), that needs i + j = 16, which gives the 17 pairs from S16 with S0 to S0
        // with S16, the longest first piece leading. The sums are rounded differently on the way,
        // so R4's x differs in its last digits from chain to chain; kSame absorbs this.
        ExpectRecorded(3,
                       {
                           {{"S16", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S0", 1778.1149057818004, 1063.6249309415296, 0, 23.399999999999977},
                            {"R4", 1814.8250908091597, 1079.5108465669209, 0, 23.399999999999977}},
                           {{"S15", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S1", 1762.5130771451725, 1056.8734168007384, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669209, 0, 23.399999999999977}},
                           {{"S14", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S2", 1746.911248508545, 1050.121902659947, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S13", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S3", 1731.3094198719173, 1043.3703885191558, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669209, 0, 23.399999999999977}},
                           {{"S12", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S4", 1715.7075912352896, 1036.6188743783646, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669209, 0, 23.399999999999977}},
                           {{"S11", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S5", 1700.1057625986618, 1029.8673602375732, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S10", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S6", 1684.5039339620341, 1023.1158460967819, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S9", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S7", 1668.9021053254064, 1016.3643319559907, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669209, 0, 23.399999999999977}},
                           {{"S8", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S8", 1653.3002766887787, 1009.6128178151993, 0, 23.399999999999977},
                            {"R4", 1814.8250908091593, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S7", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S9", 1637.6984480521512, 1002.8613036744081, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S6", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S10", 1622.0966194155235, 996.10978953361689, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669209, 0, 23.399999999999977}},
                           {{"S5", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S11", 1606.4947907788958, 989.35827539282559, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S4", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S12", 1590.8929621422681, 982.60676125203429, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S3", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S13", 1575.2911335056403, 975.85524711124299, 0, 23.399999999999977},
                            {"R4", 1814.8250908091595, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S2", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S14", 1559.6893048690126, 969.1037329704518, 0, 23.399999999999977},
                            {"R4", 1814.8250908091593, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S1", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S15", 1544.0874762323851, 962.3522188296605, 0, 23.399999999999977},
                            {"R4", 1814.8250908091597, 1079.5108465669207, 0, 23.399999999999977}},
                           {{"S0", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"S16", 1528.4856475957574, 955.6007046888692, 0, 23.399999999999977},
                            {"R4", 1814.8250908091597, 1079.5108465669207, 0, 23.399999999999977}},
                       },
                       {36360, 17, 223, 850, 182});
    }
    {
        SCOPED_TRACE("a straight and two curves turning the other way");
        // Takes the first block's target off the worksheet and destroys it, so that only the new
        // target is present for the second search.
        mTarget->RemoveFromWorksheet(2).reset();
        // Side 1 lays both curves backwards, so the track turns by -7.5 and then by -22.5 degrees
        // instead of the other way.
        PlaceTargetAfterLaid({{s8, 0}, {r4, 1}, {r6, 1}});
        // A curve laid backwards is recorded half a turn from the heading at its far end. After R4
        // the heading is 23.4 - 7.5 = 15.9, recorded as -164.1; after R6 it is -6.6, which gives
        // -186.6 and, brought back into range, 173.4. Filling the 176 with two straights would
        // take four pieces, one more than allowed here.
        ExpectRecorded(3,
                       {
                           {{"S8", 1491.7754625683981, 939.71478906347807, 0, 23.399999999999977},
                            {"R4", 1653.3002766887787, 1009.6128178151992, 0, -164.10000000000002},
                            {"R6", 1704.6083585527667, 1026.4817110775148, 0, 173.39999999999998}},
                       },
                       {52500, 1, 399, 745, 382});
    }
}

// Covers what the forty pieces leave out: a negative start angle, a height other than 0, a colour
// of its own, and a chain that both begins and ends with a backward curve.
TEST_F(CConnectWithTracksRecorded, CurvesLaidBackwardsInATurnedAndRaisedLayout)
{
    const auto* s188 = AddStraight(188.0, "G188");
    AddStraight(94.0, "G94");
    const auto* r15 = AddCurve(437.5, 15.0, "R15");
    const auto* r30 = AddCurve(360.0, 30.0, "R30");
    // The three channels differ from each other, so a swapped or dropped channel shows up in the
    // colour checks.
    mStart->GetElement()->SetFillColor({0x1234, 0x5678, 0x9ABC});
    TurnStart(-131.7);
    mStart->SetZPosition(12.5);
    // Brings the joints in line with the new height before the target is placed. A is not taken
    // again afterwards, so mJointA must still point to the same joint after this call.
    mStart->GetElement()->DefineAllJoints();
    PlaceTargetAfterLaid({{r15, 1}, {s188, 0}, {r30, 1}});
    // R15 at -146.7 leaves the chain heading 33.3, the angle of the straights; R30 turns it by
    // another 30 to 3.3, recorded as -176.7. The limit of four admits the second chain, in which
    // two G94 replace the G188 (94 + 94 = 188) and R30 ends up in the same place. The height of
    // 12.5 carries through to every piece.
    ExpectRecorded(4,
                   {
                       {{"R15", 1466.5230354654359, 974.66381822853918, 12.5, -146.69999999999999},
                        {"G188", 1556.2404108518519, 1046.476738055095, 12.5, 33.300000000000011},
                        {"R30", 1713.3721947890867, 1149.6930278387438, 12.5, -176.69999999999999}},
                       {{"R15", 1466.5230354654359, 974.66381822853918, 12.5, -146.69999999999999},
                        {"G94", 1556.2404108518519, 1046.476738055095, 12.5, 33.300000000000011},
                        {"G94", 1634.8063028204695, 1098.0848829469194, 12.5, 33.300000000000011},
                        {"R30", 1713.372194789087, 1149.6930278387438, 12.5, -176.69999999999999}},
                   },
                   {366, 2, 7, 43, 15});
}
