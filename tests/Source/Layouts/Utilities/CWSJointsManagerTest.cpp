/*
 * Checks the registry that connects joints lying close together and answers snap searches while an
 * element is dragged. Joints are placed by hand with a position, an angle and an owner, then
 * connected or searched. Two tests compare the indexed searches with plain loops over all joints,
 * which define the right answer. Connections use a tolerance in millimetres that depends on the
 * owner, while snap searches use a square in pixels and so depend on the worksheet's zoom. The
 * registry is shared and keeps pointers, so a test that starts over resets it before it drops its
 * joints.
 */
#include "Source/Layouts/Utilities/CWSJointsManager.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "support/ElementBuilders.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <string>

using namespace ElementBuilders;

namespace
{
// A joint in table form. The owner is an index into mOwners: 0 and 1 are tracks, 2 and 3 texts, 4
// the track with the huge gauge.
struct SJoint
{
    double x, y, z, angle;
    int owner;
};

// Joints placed by hand, owned by panes that are not on the worksheet: two of H0 track
// (tolerance 0.825 mm), two texts (no track: 0.5 mm), one track of a gauge so large (a
// damaged file) that its tolerance is infinite.
class CWSJointsManagerTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        Worksheet().SetZoomFactor(1.0);
        const auto track = StraightElement(100.0);
        const auto text = Text("A");
        for (int i = 0; i < 4; ++i) {
            mOwners.push_back(std::make_unique<CDDItem>(nullptr, 0.0, 0.0, i < 2 ? track.get() : text.get()));
        }
        auto wide = Library("Damaged");
        auto straight = std::make_unique<CStraightBIG>();
        // The gauge lies just below the largest double, about 1.8e308, so that calculations with
        // it can overflow.
        straight->SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 1.7e308, kTrackbed, true, true);
        Append(*wide, std::move(straight));
        mOwners.push_back(std::make_unique<CDDItem>(nullptr, 0.0, 0.0, wide.get()));
    }

    CJoint* Place(const SJoint& j)
    {
        // Position, angle and owner are filled in before the joint is registered, so the registry
        // never sees it half set.
        CJoint& joint = mJoints.emplace_back();
        joint.SetAbsolutePos({j.x, j.y, j.z});
        joint.SetAngle(j.angle);
        joint.SetOwner(mOwners[static_cast<std::size_t>(j.owner)].get());
        CWSJointsManager::Instance()->InsertJoint(&joint);
        return &joint;
    }

    static void SetPreference(const char* key, int value)
    {
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
    }

    // Fetches the instance on each call, so that no reference is kept across ResetForTesting.
    static CWSJointsManager& Registry() { return *CWSJointsManager::Instance(); }

    std::vector<std::unique_ptr<CDDItem>> mOwners;
    // A deque, because the registry keeps pointers to these joints and emplace_back on a deque
    // does not move the existing ones, as a vector's would.
    std::deque<CJoint> mJoints;
};

// Each case places its joints, connects them once and compares the pairs. A pair needs different
// owners, opposed directions and a distance within tolerance on each axis.
TEST_F(CWSJointsManagerTest, CloseFreeJointsConnectWithinTheirTolerance)
{
    const struct
    {
        const char* what;
        // The order here is the order of registration, while the connection goes by x. In the case
        // of three, x = 10.2, 10 and 10.1 are visited as joints 1, 2, 0: joint 1 takes joint 2,
        // and joint 0 is left over. Across the wrap, -170 - (180 + 10.005) = -360.005, which is
        // 0.005 from a full turn and so counts as opposed.
        std::vector<SJoint> joints;
        // Index pairs expected connected; every other joint stays open.
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {"opposed at one place", {{10, 10, 0, 0, 0}, {10, 10, 0, 180, 1}}, {{0, 1}}},
        {"same direction", {{10, 10, 0, 0, 0}, {10, 10, 0, 0, 1}}, {}},
        {"same element", {{10, 10, 0, 0, 0}, {10, 10, 0, 180, 0}}, {}},
        {"three: first by x takes the first fitting after it",
         {{10.2, 10, 0, 180, 2}, {10, 10, 0, 0, 0}, {10.1, 10, 0, 180, 1}},
         {{1, 2}}},
        {"H0, 0.8 mm apart in y", {{10, 10, 0, 0, 0}, {10, 10.8, 0, 180, 1}}, {{0, 1}}},
        {"H0, 0.9 mm apart in y", {{10, 10, 0, 0, 0}, {10, 10.9, 0, 180, 1}}, {}},
        {"H0, 0.9 mm apart in x", {{10, 10, 0, 0, 0}, {10.9, 10, 0, 180, 1}}, {}},
        {"H0, 0.9 mm apart in z", {{10, 10, 0, 0, 0}, {10, 10, 0.9, 180, 1}}, {}},
        {"no track, 0.45 mm", {{10, 10, 0, 0, 2}, {10, 10.45, 0, 180, 3}}, {{0, 1}}},
        {"no track, 0.6 mm", {{10, 10, 0, 0, 2}, {10, 10.6, 0, 180, 3}}, {}},
        {"tolerance of the one with the smaller x", {{10, 10, 0, 0, 0}, {10.7, 10, 0, 180, 2}}, {{0, 1}}},
        {"... not the other's", {{10, 10, 0, 0, 2}, {10.7, 10, 0, 180, 0}}, {}},
        {"opposed across the wrap", {{10, 10, 0, -170, 0}, {10, 10, 0, 10.005, 1}}, {{0, 1}}},
        {"a joint without a place", {{NAN, 10, 0, 0, 0}, {10, 10, 0, 180, 1}}, {}},
        {"an infinite tolerance reaches everything after it",
         {{-1e300, 10, 0, 0, 4}, {1e300, -1e300, 0, 180, 1}, {1e300, 1e300, 0, 180, 1}},
         {{0, 1}}},
    };
    for (const auto& c : cases) {
        // Before the clear below, because the registry still points at the joints of the previous
        // case.
        CWSJointsManager::ResetForTesting();
        mJoints.clear();
        std::vector<CJoint*> placed;
        for (const SJoint& j : c.joints) {
            placed.push_back(Place(j));
        }
        EXPECT_EQ(Registry().SnapCloseJoints(0, true), static_cast<int>(c.pairs.size())) << c.what;
        int connected = 0;
        for (auto [a, b] : c.pairs) {
            EXPECT_EQ(placed[static_cast<std::size_t>(a)]->GetConnection(), placed[static_cast<std::size_t>(b)])
                << c.what;
            // The registry counts joints, not pairs, so each connection adds two.
            connected += 2;
        }
        EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), connected) << c.what;
    }
}

// The indexed search against the plain sweep over the joints in x order, on many joints that
// share coordinates (rows of parallel track, piled ends).
TEST_F(CWSJointsManagerTest, IndexedSearchConnectsAsThePlainSweep)
{
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 12);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_int_distribution<int> owner(0, 3);
    std::vector<SJoint> joints;
    for (int i = 0; i < 3000; ++i) {
        // 13 x 13 places for 3000 joints, so about 18 share each one. The steps also separate the
        // tolerances: in x, 0.825 reaches two steps of 0.4 and 0.5 only one.
        joints.push_back({cell(random) * 0.4, cell(random) * 0.3, 0.0, 90.0 * quarter(random), owner(random)});
    }
    std::vector<CJoint*> placed;
    for (const SJoint& j : joints) {
        placed.push_back(Place(j));
    }
    const int made = Registry().SnapCloseJoints(0, true);

    // The reference: registration order kept for equal x, first fitting partner after each.
    std::vector<std::size_t> order(joints.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // A stable sort is needed, since equal x values are frequent here and decide who is connected
    // with whom.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return joints[a].x < joints[b].x; });
    // The partner's index, or -1 while the joint is free.
    std::vector<int> peer(joints.size(), -1);
    int expected = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const SJoint& a = joints[order[i]];
        // Already taken as the partner of an earlier joint.
        if (peer[order[i]] >= 0) {
            continue;
        }
        // The tolerance belongs to the joint that comes first in x, whatever its partner's owner
        // is.
        const double tolerance = a.owner < 2 ? 0.825 : 0.5;
        for (std::size_t k = i + 1; k < order.size(); ++k) {
            const SJoint& b = joints[order[k]];
            // The list is sorted by x, so no later joint can be in reach either.
            if (b.x - a.x > tolerance) {
                break;
            }
            // Zero when the two point against each other. A tiny deviation can also appear just
            // below 360, hence the second comparison with 360 - d.
            const double d = std::fabs(std::fmod(a.angle - (180.0 + b.angle), 360.0));
            if (peer[order[k]] < 0 && b.owner != a.owner && std::fabs(a.y - b.y) <= tolerance &&
                (d < 0.01 || 360.0 - d < 0.01)) {
                peer[order[i]] = static_cast<int>(order[k]);
                peer[order[k]] = static_cast<int>(order[i]);
                ++expected;
                break;
            }
        }
    }
    // Makes sure the random joints really produce connections; otherwise two empty results would
    // agree.
    ASSERT_GT(expected, 100);
    EXPECT_EQ(made, expected);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Both partners are entered in peer, so each connection is checked from either end.
        const CJoint* want = peer[i] < 0 ? nullptr : placed[static_cast<std::size_t>(peer[i])];
        ASSERT_EQ(placed[i]->GetConnection(), want) << "joint " << i;
    }
}

// Connects one pair with 2 further connections passed in. The loud mode adds them, sounds once and
// reports 1 + 2 = 3; the quiet mode returns 1 and leaves no entry.
TEST_F(CWSJointsManagerTest, OnlyALoudConnectionIsHeardAndCounted)
{
    for (bool quiet : {true, false}) {
        CWSJointsManager::ResetForTesting();
        mJoints.clear();
        CServiceRecorder::Instance().Clear();
        // Nothing to connect: nothing said, whatever the mode.
        EXPECT_EQ(Registry().SnapCloseJoints(2, quiet), 0);
        Place({10, 10, 0, 0, 0});
        Place({10, 10, 0, 180, 1});
        EXPECT_EQ(Registry().SnapCloseJoints(2, quiet), quiet ? 1 : 3);
        const auto sounds = CServiceRecorder::Instance().EntriesOf("sound");
        const auto status = CServiceRecorder::Instance().EntriesOf("status");
        if (quiet) {
            EXPECT_TRUE(sounds.empty());
            EXPECT_TRUE(status.empty());
        } else {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_EQ(sounds[0].text, "0");
            ASSERT_EQ(status.size(), 1u);
            EXPECT_EQ(status[0].text, "3 joints connected");
        }
        // The connections passed in are only added to the report; the registry counts its own two
        // joints.
        EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 2);
    }
}

// One connection is told in the singular.
TEST_F(CWSJointsManagerTest, TheCountOfConnectionsReadsInTheSingularForOne)
{
    const struct
    {
        // Added to the one connection made here, so 0 tests the singular and 1 the plural.
        int additional;
        const char* text;
    } cases[] = {{0, "1 joint connected"}, {1, "2 joints connected"}};
    for (const auto& c : cases) {
        CWSJointsManager::ResetForTesting();
        mJoints.clear();
        CServiceRecorder::Instance().Clear();
        Place({10, 10, 0, 0, 0});
        Place({10, 10, 0, 180, 1});
        EXPECT_EQ(Registry().SnapCloseJoints(c.additional, false), 1 + c.additional);
        const auto status = CServiceRecorder::Instance().EntriesOf("status");
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].text, c.text);
    }
}

// Sets the preferences, zoom and gauge and compares the radius in pixels, then checks the square
// that GetSnapArea makes of it.
TEST_F(CWSJointsManagerTest, SnapRadiusIsHalfTheSnapDiameterAtTheZoom)
{
    // The radius is gauge x factor / 100 / 2 x zoom: 16.5 x 2 / 2 x 2.0 = 33. At zoom 0.1 the
    // result would be 0.825, and the lower limit of 2.5 applies.
    const struct
    {
        int factor;
        double gauge;
        double zoom; // 0: no worksheet open
        int defaultZoom;
        double radius;
    } cases[] = {
        {100, 16.5, 1.0, 50, 8.25},  {100, 16.5, 0.1, 50, 2.5}, {200, 16.5, 2.0, 50, 33.0},
        {100, 16.5, 0.0, 50, 4.125}, {100, 9.0, 0.0, 200, 9.0}, {50, 45.0, 0.5, 50, 5.625},
    };
    for (const auto& c : cases) {
        SetPreference("QVSnapAreaFactor", c.factor);
        SetPreference("QVWSDefaultZoom", c.defaultZoom);
        if (c.zoom > 0.0) {
            EData.edWorksheet = std::make_unique<CWorksheet>();
            Worksheet().SetZoomFactor(c.zoom);
        } else {
            // Without a worksheet the default zoom, in percent, takes over: 8.25 x 50 / 100 =
            // 4.125.
            EData.edWorksheet.reset();
        }
        Registry().SetSnapRadius(c.gauge);
        EXPECT_DOUBLE_EQ(Registry().GetSnapRadius(), c.radius) << c.factor << " " << c.gauge << " " << c.zoom;
    }
    // The radius of 8.25 used below depends on a factor of 100.
    SetPreference("QVSnapAreaFactor", 100);
    SetPreference("QVWSDefaultZoom", 50);

    // The square around a point rounded to whole pixels, halves away from zero.
    EData.edWorksheet = std::make_unique<CWorksheet>();
    Worksheet().SetZoomFactor(1.0);
    Registry().SetSnapRadius(16.5);
    DRect area;
    // 10.5 becomes 11 and -10.5 becomes -11; each side is the radius of 8.25 plus one pixel away.
    Registry().GetSnapArea(area, {10.5, -10.5, 0});
    EXPECT_DOUBLE_EQ(area.left, 11 - 9.25);
    EXPECT_DOUBLE_EQ(area.right, 11 + 9.25);
    EXPECT_DOUBLE_EQ(area.top, -11 - 9.25);
    EXPECT_DOUBLE_EQ(area.bottom, -11 + 9.25);
    EXPECT_DOUBLE_EQ(area.right - area.left, 2 * (8.25 + 1));
}

// Query points are in pixels and joints in millimetres, so the positions are multiplied by the
// zoom of 2 before they are compared.
TEST_F(CWSJointsManagerTest, PointQueriesLookAtPixelsOfTheZoom)
{
    Worksheet().SetZoomFactor(2.0);
    Registry().SetSnapRadius(4.0);                // 4 pixels at zoom 2: the area reaches 5 pixels either way
    CJoint* edge = Place({52.5, 50, 0, 0, 0});    // pixel 105: on the border
    CJoint* near = Place({50.5, 50, 0, 180, 1});  // pixel 101
    CJoint* outside = Place({47.4, 50, 0, 0, 2}); // pixel 94.8
    CJoint* same = Place({49.5, 50, 0, 90, 3});   // pixel 99: as near as 101
    // Connected joints are still found by the point queries, unlike by the search for an unsnapped
    // joint.
    near->ConnectToJoint(same);

    std::vector<CJoint*> found;
    // 100.2 is rounded to 100, so the square runs from 95 to 105. The border counts, 94.8 is
    // outside, and the result keeps the order of registration.
    Registry().FindAllJointsCloseToPoint({100.2, 100, 0}, found);
    EXPECT_EQ(found, (std::vector<CJoint*>{edge, near, same}));
    // Pixels 101 and 99 are equally near; the joint registered first is returned.
    EXPECT_EQ(Registry().FindJointClosestToPoint({100, 100, 0}), near);
    EXPECT_EQ(Registry().FindJointClosestToPoint({300, 100, 0}), nullptr);
    (void)outside;

    // A point without a place is not near anything and harms nothing.
    found.clear();
    Registry().FindAllJointsCloseToPoint({NAN, 1e300, 0}, found);
    EXPECT_TRUE(found.empty());

    // Without a worksheet: a beep and nothing.
    EData.edWorksheet.reset();
    CServiceRecorder::Instance().Clear();
    found.clear();
    Registry().FindAllJointsCloseToPoint({100, 100, 0}, found);
    CJoint dragged;
    EXPECT_EQ(Registry().FindUnsnappedJointCloseToJoint(&dragged), -1);
    EXPECT_TRUE(found.empty());
    const auto beeps = CServiceRecorder::Instance().EntriesOf("sound");
    // One beep for each of the two searches made without a worksheet.
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_EQ(beeps[0].kind, "beep");
    EXPECT_EQ(beeps[0].text, "50");
}

// Tries single candidates around the limiting angle, then several joints together to see which of
// them wins.
TEST_F(CWSJointsManagerTest, DraggedJointSnapsToAFreeJointPointingAgainstIt)
{
    // The dragged joint points along 0 degrees; the default limit is 135 degrees.
    const struct
    {
        // What counts is the deviation from 180, the exactly opposed direction: 45 and 315 deviate
        // by 135 and still snap, 316 deviates by 136 and does not. -40 is the same as 320 and
        // deviates by 140.
        double candidate;
        bool snaps;
    } cases[] = {{180, true}, {315, true}, {45, true}, {316, false}, {0, false}, {40, false}, {-40, false}};
    CJoint dragged;
    dragged.SetAbsolutePos({100, 100, 0});
    for (const auto& c : cases) {
        CWSJointsManager::ResetForTesting();
        mJoints.clear();
        Place({101, 99, 0, c.candidate, 0});
        EXPECT_EQ(Registry().FindUnsnappedJointCloseToJoint(&dragged), c.snaps ? 0 : -1) << c.candidate;
    }

    // Of two in range the one registered last wins, not the nearest; connected joints and
    // joints outside the area do not count.
    CWSJointsManager::ResetForTesting();
    mJoints.clear();
    Place({100, 100, 0, 180, 0});
    Place({104, 100, 0, 180, 1});
    CJoint* connected = Place({100, 100, 0, 180, 2});
    Place({100, 100, 0, 0, 3})->ConnectToJoint(connected);
    Place({130, 100, 0, 180, 3});
    // Index 1 lies 4 mm away and still beats index 0 at the very spot. Indices 2 and 3 are
    // connected to each other, and index 4 is 30 mm off.
    EXPECT_EQ(Registry().FindUnsnappedJointCloseToJoint(&dragged), 1);
}

// The matching joint is registered last, at index 39999, which would not fit into a signed 16-bit
// number.
TEST_F(CWSJointsManagerTest, IndicesBeyond32767AreAnswered)
{
    constexpr int kCount = 40000;
    for (int i = 0; i < kCount - 1; ++i) {
        // These begin at x = 1000, far from the probe at 100, so only the last joint can match.
        Place({1000.0 + i, 50, 0, 180, 0});
    }
    Place({100, 100, 0, 180, 1});
    CJoint dragged;
    dragged.SetAbsolutePos({100, 100, 0});
    EXPECT_EQ(Registry().FindUnsnappedJointCloseToJoint(&dragged), kCount - 1);
}

// The snap searches of a registry large enough for its index against a pass over every
// joint, while joints move, leave, come and move back (an undo).
TEST_F(CWSJointsManagerTest, SnapSearchesFollowJointsThatMoveLeaveAndCome)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 400.0);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_int_distribution<int> owner(0, 3);
    // Values inside braces are evaluated from left to right, so the random sequence is drawn in a
    // fixed order.
    auto placeRandom = [&] {
        return Place({coordinate(random), coordinate(random), 0.0, 90.0 * quarter(random), owner(random)});
    };
    for (int i = 0; i < 3000; ++i) {
        placeRandom();
    }
    // The plain pass: every joint in the rounded point's square, the last free one pointing
    // against the probe; and every joint in it, in registration order.
    auto expectSameAnswers = [&](const char* when) {
        // The square has its size in pixels, so the zoom changes how many millimetres it covers
        // and how many joints a search must look at.
        for (double zoom : {1.0, 0.25, 3.0}) {
            Worksheet().SetZoomFactor(zoom);
            // Includes the extra pixel that GetSnapArea adds on each side.
            const double r = Registry().GetSnapRadius() + 1.0;
            for (int k = 0; k < 300; ++k) {
                CJoint probe;
                // Already whole pixels, so the plain pass needs no rounding of its own.
                probe.SetAbsolutePos({std::round(coordinate(random) * zoom), std::round(coordinate(random) * zoom), 0});
                probe.SetAngle(90.0 * quarter(random));
                const CPoint& p = probe.GetAbsolutePos();
                const auto& all = Registry().GetJoints();
                int snap = -1;
                std::vector<CJoint*> close;
                for (std::size_t i = 0; i < all.size(); ++i) {
                    const CPoint& at = all[i]->GetAbsolutePos();
                    if (std::fabs(at.x * zoom - p.x) <= r && std::fabs(at.y * zoom - p.y) <= r) {
                        close.push_back(all[i]);
                        if (all[i]->IsActive() && CWSJointsManager::IsRotationValidForSnap(&probe, all[i], 135)) {
                            // Overwritten by each later match, which leaves the highest index.
                            snap = static_cast<int>(i);
                        }
                    }
                }
                ASSERT_EQ(Registry().FindUnsnappedJointCloseToJoint(&probe), snap) << when << " zoom " << zoom;
                std::vector<CJoint*> found;
                Registry().FindAllJointsCloseToPoint(p, found);
                ASSERT_EQ(found, close) << when << " zoom " << zoom;
            }
        }
        // Back to the zoom set in SetUp before the joints are changed.
        Worksheet().SetZoomFactor(1.0);
    };
    expectSameAnswers("placed");

    // The positions of the first 3000 joints, for moving them back at the end.
    std::vector<CPoint> before;
    for (CJoint& joint : mJoints) {
        before.push_back(joint.GetAbsolutePos());
    }
    for (std::size_t i = 0; i < mJoints.size(); i += 3) {
        // Moved while registered and not inserted again; the searches have to notice the new place
        // by themselves.
        mJoints[i].SetAbsolutePos({coordinate(random), coordinate(random), 0.0});
    }
    expectSameAnswers("moved");

    // A result above 0 shows that joints were really taken out. The indices of those remaining
    // shift, so the answers change as well.
    EXPECT_GT(Registry().RemoveJointsForItem(mOwners[1].get()), 0);
    expectSameAnswers("removed");
    for (int i = 0; i < 500; ++i) {
        placeRandom();
    }
    expectSameAnswers("added");

    // Joints out of the registry move without it noticing; back in, they count where they are.
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Covers only the first 3000 joints. Those of owner 1 were taken out above and must be
        // inserted again, while joints of the same owner among the 500 added later are still
        // registered and are not touched.
        mJoints[i].SetAbsolutePos(before[i]);
        if (mJoints[i].GetOwner() == mOwners[1].get()) {
            EXPECT_FALSE(mJoints[i].IsRegistered());
            Registry().InsertJoint(&mJoints[i]);
        }
    }
    expectSameAnswers("moved back");
}

// Compares inserting with and without reconnection, then loading, then adding one element at the
// end of the row.
TEST_F(CWSJointsManagerTest, TouchingJointsConnectOnInsertAndOnLoad)
{
    // Three straights end to end and one apart.
    const auto piece = StraightElement(100.0);
    // Pieces of 100 touch at 100 and 200. The fourth, from 500 on, touches none.
    const double xs[] = {0.0, 100.0, 200.0, 500.0};
    const auto panes = [&] {
        std::vector<std::unique_ptr<CDDItem>> v;
        for (double x : xs) {
            v.push_back(std::make_unique<CDDItem>(nullptr, x, 100.0, piece.get()));
        }
        return v;
    };
    for (bool resnap : {false, true}) {
        // Takes the panes of the previous round away, so that the count is 8 and not 16.
        Worksheet().ClearItemVec();
        auto items = panes();
        Worksheet().InsertItemVec(items, resnap, false);
        EXPECT_EQ(Registry().GetNumberOfJoints(), 8);
        // Two points of contact with two joints each make four.
        EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), resnap ? 4 : 0);
    }

    CTempFolder folder;
    const auto file = folder.Path() / "row.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    // A new worksheet and an emptied registry, so that the joints and connections counted below
    // come from the load alone.
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWSJointsManager::ResetForTesting();
    ASSERT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kLoaded);
    EXPECT_EQ(Registry().GetNumberOfJoints(), 8);
    EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 4);

    // Added with reconnection: the joint is heard.
    CServiceRecorder::Instance().Clear();
    // The new piece begins at 300, where the third one ends, and stops at 400, short of the one at
    // 500. That makes one more connection, so 4 joints become 6.
    CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, 300.0, 100.0, piece.get()), CDDItem::kKeepOnTop, true,
                            1);
    EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 6);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("status").size(), 1u);
}
} // namespace
