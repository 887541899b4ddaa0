/*
 * Exercises joining two joints by a new flex track, first the curve alone and then the whole join
 * on a worksheet. End makes joints with exact angles and places for ComputeNewConnectingFlextrack,
 * which returns a curve or gives the reason in its result argument. ConnectJointsWithFlextrack
 * also tests the pair, asks the chooser, and adds and connects the piece. An answer therefore has
 * to be queued in the service recorder, or a CScriptedChooser be alive, before a join that gets as
 * far as asking. Libraries come from a temporary folder, filled by the tests that need them.
 */
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"

#include "FlexJoinFixture.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/Elements/Algorithms/IFlexTrackChooser.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace ElementBuilders;

namespace
{
// Answers the chooser with a fixed item (or Cancel) and keeps what it was shown.
class CScriptedChooser : public IFlexTrackChooser
{
public:
    // Installed for as long as the object lives, so it has to be created before the join and
    // outlast it.
    explicit CScriptedChooser(std::optional<int> answer) : mAnswer(answer) { FlexTrackChooser::Install(this); }
    // Puts back nullptr and not the chooser installed before, so two of these cannot be nested. It
    // is also why copying is ruled out: the end of a copy would remove the original.
    ~CScriptedChooser() override { FlexTrackChooser::Install(nullptr); }
    CScriptedChooser(const CScriptedChooser&) = delete;
    CScriptedChooser& operator=(const CScriptedChooser&) = delete;

    std::optional<int> ChooseFlexTrack(const std::string& shownCaption, const std::vector<SFlexTrackChoice>& shown,
                                       int shownPreselected) override
    {
        caption = shownCaption;
        items = shown;
        preselected = shownPreselected;
        return mAnswer;
    }

    std::string caption;
    std::vector<SFlexTrackChoice> items;
    // Stays at -1 until the chooser is asked, which keeps "not asked" apart from item 0, the
    // generic flex track.
    int preselected = -1;

private:
    std::optional<int> mAnswer;
};

// Joints placed by hand (angle, position), each owned by a pane of a straight, so that the
// geometry can be given exactly.
struct SEnd
{
    // In degrees, with y growing downwards: 180 leads towards +x, 0 towards -x, 90 up and 270
    // down. An end of 180 at (600, 500) and one of 90 at (800, 700) thus have lines that meet at
    // (800, 500).
    double angle;
    CPoint at;
};

class UConnectWithFlextrackTest : public FlexJoinFixture
{
protected:
    void SetUp() override
    {
        FlexJoinFixture::SetUp();
        // The variable is set before the folder instance is reset, so that an instance created
        // after this point finds the temporary folder.
        mBundleDir = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.Path().c_str());
        std::filesystem::create_directories(mBundle.Path() / "Railsets");
        CRailsetFolder::ResetInstance();
    }
    void TearDown() override
    {
        // The variable goes first and the instance after it; in the other order, an instance
        // created in between could still refer to the temporary folder of this test.
        mBundleDir.reset();
        CRailsetFolder::ResetInstance();
        FlexJoinFixture::TearDown();
    }

    CJoint& End(const SEnd& e)
    {
        auto joint = std::make_unique<CJoint>();
        joint->SetAngle(e.angle);
        joint->SetAbsolutePos(e.at);
        // Joints made here share one owner, so they agree in scale, gauge and trackbed width
        // unless a test sets another owner. The owner's own list of joints does not contain them.
        joint->SetOwner(&mOwner);
        mJoints.push_back(std::move(joint));
        // The reference stays valid when more ends are made, because the vector holds pointers and
        // the joints themselves do not move as it grows.
        return *mJoints.back();
    }

    // A library of the scale in the bundle's libraries folder holding the pieces.
    void MakeLibrary(const std::string& name, std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces,
                     tModelScale scale = kModelScaleH0)
    {
        const std::filesystem::path folder = mBundle.Path() / "Railsets";
        std::filesystem::create_directories(folder);
        // The library lives only until the end of this function; what the tests see later is the
        // saved file. The pieces are moved into it and are not available to the caller afterwards.
        CRailSet library(folder / name);
        library.SetModelScale(scale);
        for (auto& piece : pieces) {
            library.GetElements().push_back(std::move(piece));
        }
        ASSERT_TRUE(library.Save());
    }

    // A library flex track of the gauge and maximum length.
    static std::unique_ptr<CCompositeItemGeometry> LibraryFlex(const std::string& name, double gauge, double maxLength)
    {
        auto e = Library(name);
        e->SetDescription(name + " flex");
        auto f = std::make_unique<CFlexTrackBIG>();
        // The 200 mm between the two points is just the length in the library. A join has to
        // replace it with the computed curve, while the maximum length decides whether the piece
        // is offered.
        f->SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {200, 0, 0}, maxLength, gauge, kTrackbed, true, true);
        Append(*e, std::move(f));
        e->AlignComponentsLeftTop(nullptr);
        return e;
    }

    // The element the join added: the last one of the worksheet.
    CDDItem* Added() { return Worksheet().GetElements().back(); }

    // Both ends of the added flex track lie on a and b and are connected to them.
    void ExpectJoined(CJoint* a, CJoint* b, const std::string& what)
    {
        // Two straights and the new track make three, so a test using this helper has to start
        // from exactly two elements. A failed assertion here leaves the helper but not the test
        // that called it.
        ASSERT_EQ(Worksheet().GetElements().size(), 3u) << what;
        const std::vector<CJoint*> ends = JointsOf(Added());
        ASSERT_EQ(ends.size(), 2u) << what;
        // The order matters: the track runs from a to b, so its joint 0 belongs to a and its joint
        // 1 to b.
        ExpectAt(ends[0], a->GetAbsolutePos(), what + ": end 0");
        ExpectAt(ends[1], b->GetAbsolutePos(), what + ": end 1");
        EXPECT_EQ(ends[0]->GetConnection(), a) << what;
        EXPECT_EQ(ends[1]->GetConnection(), b) << what;
    }

    // Declared ahead of mOwner, which is bound to the pane it holds, and ahead of mJoints, so the
    // joints are destroyed before their owner.
    std::unique_ptr<CDDItem> mOwnerPane = std::make_unique<CDDItem>(StraightElement(100.0));
    CDDItem& mOwner = *mOwnerPane;
    std::vector<std::unique_ptr<CJoint>> mJoints;
    CTempFolder mBundle;
    // Held by pointer so that TearDown can end the setting while the fixture still exists. It is
    // declared after mBundle and so would also be destroyed before the folder.
    std::unique_ptr<CScopedEnv> mBundleDir;
};

} // namespace

TEST_F(UConnectWithFlextrackTest, TheCurveLeavesAAndArrivesAtBInTheirDirections)
{
    struct Case
    {
        const char* name;
        SEnd a;
        SEnd b;
        // Two ends in one line give four points, the inner ones 30 percent of the distance from
        // each end: 0.3 * 300 = 90 makes 690 and 810. A corner gives three, the middle one where
        // the two lines meet.
        std::vector<CPoint> points;
        double maxLength;
    };
    const Case cases[] = {
        {"in one line, 300 apart",
         {180, {600, 500, 0}},
         {0, {900, 500, 0}},
         {{600, 500, 0}, {690, 500, 0}, {810, 500, 0}, {900, 500, 0}},
         330},
        {"a right-angle corner",
         {180, {600, 500, 0}},
         {90, {800, 700, 0}},
         {{600, 500, 0}, {800, 500, 0}, {800, 700, 0}},
         // The quadratic curve through the corner: 324.6 mm.
         350},
        {"a right-angle corner, angles a turn apart",
         {-180, {600, 500, 0}},
         {450, {800, 700, 0}},
         {{600, 500, 0}, {800, 500, 0}, {800, 700, 0}},
         350},
    };
    for (const Case& c : cases) {
        CJoint& a = End(c.a);
        CJoint& b = End(c.b);
        // Set to a failure so that the check for kConnectRailsOK proves the call has written its
        // result.
        tConnectRailsRes result = kConnectRailsNoCurve;
        const auto f = UConnectWithFlextrack::ComputeNewConnectingFlextrack(&a, &b, result);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(result, kConnectRailsOK) << c.name;
        const std::vector<CPoint>& p = f->GetPoints();
        ASSERT_EQ(p.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].x, c.points[i].x, 1e-9) << c.name << ", point " << i;
            EXPECT_NEAR(p[i].y, c.points[i].y, 1e-9) << c.name << ", point " << i;
        }
        EXPECT_NEAR(f->GetMaxLength(), c.maxLength, 1e-9) << c.name;
        EXPECT_EQ(f->GetGauge(), kGauge) << c.name;
        EXPECT_EQ(f->GetTrackbedWidth(), kTrackbed) << c.name;
    }
    // Before the final adjustment: 1.25 times the distance in whole hundreds of millimetres.
    tConnectRailsRes result = kConnectRailsNoCurve;
    const auto rough = UConnectWithFlextrack::ConnectParallelRailsWithFlexElement(
        &End({180, {600, 500, 0}}), &End({0, {900, 500, 0}}), kGauge, kTrackbed, 1, result);
    ASSERT_TRUE(rough);
    // The distance of 300 gives 1.25 * 300 = 375, of which the whole hundreds are 300. The
    // finished track in the first case above has 330 instead.
    EXPECT_EQ(rough->GetMaxLength(), 300.0);
}

TEST_F(UConnectWithFlextrackTest, NearlyParallelEndsAreJoinedByAnSWhicheverSideTheyLeanTo)
{
    // The old test kept the sign of the difference: 175 made 355 degrees and a meeting point
    // that does not exist, while 185 made 5.
    struct Case
    {
        const char* name;
        SEnd a;
        SEnd b;
    };
    // Measured from exactly opposite, 175 and 185 both lean by 5 degrees, and -14 against 180
    // leans by 14. These count as parallel and give four points, unlike the right-angle corner
    // with its three.
    const Case cases[] = {
        {"facing, 175", {0, {600, 500, 0}}, {175, {300, 500, 0}}},
        {"facing, 185", {0, {600, 500, 0}}, {185, {300, 500, 0}}},
        {"side by side, 40 mm apart", {180, {600, 500, 0}}, {0, {900, 540, 0}}},
        {"side by side and leaning, 14 degrees", {180, {600, 500, 0}}, {-14, {900, 540, 0}}},
    };
    for (const Case& c : cases) {
        CJoint& a = End(c.a);
        CJoint& b = End(c.b);
        tConnectRailsRes result = kConnectRailsNoCurve;
        const auto f = UConnectWithFlextrack::ComputeNewConnectingFlextrack(&a, &b, result);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(result, kConnectRailsOK) << c.name;
        const std::vector<CPoint>& p = f->GetPoints();
        ASSERT_EQ(p.size(), 4u) << c.name;
        EXPECT_TRUE(UPointVec::HasNoSharpBends(p)) << c.name;
        // A curve cannot be shorter than the straight distance between its ends, and a length that
        // is not finite would betray a meeting point calculated from almost parallel lines.
        EXPECT_TRUE(std::isfinite(f->GetTrackLength()) && f->GetTrackLength() >= a.DistanceToJoint(&b)) << c.name;
        // The legs at the ends lie along the joints' directions.
        f->DefineJoints(CPoint::ZeroPos, 0.0, CGradeVector(), 1);
        EXPECT_TRUE(f->GetJoint(0)->AppropriateAngleForConnection(&a)) << c.name;
        EXPECT_TRUE(f->GetJoint(1)->AppropriateAngleForConnection(&b)) << c.name;
    }
    // No entry of any kind may be recorded, so an alert raised on the way to a good curve would
    // fail the test too.
    EXPECT_EQ(CServiceRecorder::Instance().Entries().size(), 0u);
}

TEST_F(UConnectWithFlextrackTest, EndsThatNoSingleCurveJoinsAreRefused)
{
    struct Case
    {
        const char* name;
        SEnd a;
        SEnd b;
        tConnectRailsRes result;
    };
    // With a leading right from (600, 500), a curve needs the meeting point ahead of both ends and
    // off both of them. At (400, 500) it is behind a; for b leading down from (800, 700), the
    // point (800, 500) is behind b; and with b at (800, 500) it is b itself. Ends in one line
    // facing each other succeed at 300 mm but fail at 3 mm.
    const Case cases[] = {
        {"the lines meet behind a", {180, {600, 500, 0}}, {90, {400, 700, 0}}, kConnectRailsNoCurve},
        {"the lines meet behind b", {180, {600, 500, 0}}, {270, {800, 700, 0}}, kConnectRailsNoCurve},
        {"parallel, leading the same way", {180, {600, 500, 0}}, {180, {600, 700, 0}}, kConnectRailsNoCurve},
        {"one line, leading the same way", {180, {600, 500, 0}}, {180, {900, 500, 0}}, kConnectRailsNoCurve},
        {"on each other", {180, {600, 500, 0}}, {0, {600, 500, 0}}, kConnectRailsNoCurve},
        {"on each other, at right angles", {180, {600, 500, 0}}, {90, {600, 500, 0}}, kConnectRailsNoCurve},
        {"b on a's line", {180, {600, 500, 0}}, {90, {800, 500, 0}}, kConnectRailsNoCurve},
        {"leading away from each other", {0, {600, 500, 0}}, {180, {900, 500, 0}}, kConnectRailsTooSharp},
        {"3 mm apart", {180, {600, 500, 0}}, {0, {603, 500, 0}}, kConnectRailsParallelFailed},
    };
    for (const Case& c : cases) {
        CJoint& a = End(c.a);
        CJoint& b = End(c.b);
        // Starts as success, so a refusal that forgot to write its reason would be noticed.
        tConnectRailsRes result = kConnectRailsOK;
        EXPECT_FALSE(UConnectWithFlextrack::ComputeNewConnectingFlextrack(&a, &b, result)) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(UConnectWithFlextrackTest, AnElementWithoutTrackHasNothingToJoinWith)
{
    CDDItem circle(Circle(10.0));
    CJoint& a = End({180, {600, 500, 0}});
    CJoint& b = End({0, {900, 500, 0}});
    // The angles and places are those of a pair that can be joined, 300 mm apart in one line, so
    // the owner of b is the sole cause of the refusal.
    b.SetOwner(&circle);
    tConnectRailsRes result = kConnectRailsOK;
    EXPECT_FALSE(UConnectWithFlextrack::ComputeNewConnectingFlextrack(&a, &b, result));
    EXPECT_EQ(result, kConnectRailsNothingToConnect);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text,
              "ComputeNewConnectingFlextrack() couldn't find a track component in the destination element ?!");
}

TEST_F(UConnectWithFlextrackTest, AGenericFlexTrackJoinsTheEndsOnTheWorksheet)
{
    struct Case
    {
        const char* name;
        double bAngle;
        CPoint bAt;
        const char* flexName;
        const char* caption;
    };
    const Case cases[] = {
        {"in one line, 300 apart",
         0,
         {900, 500, 0},
         "Flex Track, max. 330.0 mm",
         "Flex tracks in H0  (1:87) at least 300.0 mm long:"},
        {"a right-angle corner", 90, {800, 700, 0}, "Flex Track, max. 350.0 mm", nullptr},
        {"nearly parallel, 40 mm aside", 0, {900, 540, 0}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each case needs an empty worksheet, because ExpectJoined counts three elements. The
        // joints manager is reset with it, and a and b are made anew below.
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CWSJointsManager::ResetForTesting();
        CJoint* a = Joint(Straight(0, 1, {600, 500, 0}), 1);
        CJoint* b = Joint(Straight(c.bAngle, 0, c.bAt), 0);
        // The headless chooser takes the preselected item, the generic flex track, on a yes.
        CServiceRecorder::Instance().QueueAnswer(true);
        EXPECT_EQ(UConnectWithFlextrack::ConnectJointsWithFlextrack(a, b, nullptr), kConnectRailsOK) << c.name;
        ExpectJoined(a, b, c.name);
        const CCompositeItemGeometry* e = Added()->GetElement();
        EXPECT_TRUE(UElementInspector::IsGenericFlex(e)) << c.name;
        // A null name or caption in the table means that the text is not checked for that case.
        if (c.flexName) {
            EXPECT_EQ(e->GetName(), c.flexName) << c.name;
        }
        EXPECT_FALSE(e->GetGrade().IsGraded()) << c.name;
        EXPECT_EQ(e->GetModelScale(), kModelScaleH0) << c.name;
        // The recorder is not cleared between the cases, so the entries add up and the last one
        // belongs to the current case.
        const auto asked = CServiceRecorder::Instance().EntriesOf("flexchooser");
        ASSERT_FALSE(asked.empty());
        // No library offers a flex track: the generic item alone.
        EXPECT_EQ(asked.back().text, "Generic flex track\n") << c.name;
        if (c.caption) {
            EXPECT_EQ(asked.back().title, c.caption);
        }
    }
}

TEST_F(UConnectWithFlextrackTest, TheFlexTrackClimbsFromAToB)
{
    CJoint* a = Joint(Straight(0, 1, {600, 500, 0}), 1);
    CDDItem* high = Straight(0, 0, {900, 500, 0});
    high->SetZPosition(12.0);
    // The joints have to be defined again after the pane is raised; the assertion below makes sure
    // that b really lies at 12 before the join is tried.
    high->GetElement()->DefineAllJoints();
    CJoint* b = Joint(high, 0);
    ASSERT_EQ(b->GetAbsolutePos().z, 12.0);
    CServiceRecorder::Instance().QueueAnswer(true);

    // TestJointPair answers kConnectRailsHeightsDiffer for joints at different heights. For a join
    // by flex track this is no refusal: the new piece takes up the 12 mm as its grade.
    EXPECT_EQ(UConnectWithFlextrack::ConnectJointsWithFlextrack(a, b, nullptr), kConnectRailsOK);
    ExpectJoined(a, b, "climbing");
    const CCompositeItemGeometry* e = Added()->GetElement();
    EXPECT_TRUE(e->GetGrade().IsGraded());
    EXPECT_NEAR(e->GetGrade().GetHeightDiff(), 12.0, 1e-9);
    EXPECT_NEAR(JointsOf(Added())[0]->GetAbsolutePos().z, 0.0, 0.01);
    EXPECT_NEAR(JointsOf(Added())[1]->GetAbsolutePos().z, 12.0, 0.01);
}

TEST_F(UConnectWithFlextrackTest, RefusedOrCancelledJoinsLeaveTheLayoutAsItWas)
{
    CDDItem* left = Straight(0, 1, {600, 500, 0});
    CDDItem* right = Straight(0, 0, {900, 500, 0});
    CDDItem* away = Straight(0, 0, {600, 800, 0});
    CDDItem nScale(StraightElement(100.0));
    nScale.GetElement()->SetModelScale(kModelScaleN);
    CJoint* a = Joint(left, 1);
    CJoint* b = Joint(right, 0);
    CJoint peer;
    // Lies where b lies and points the same way, as does the joint of the other scale below, so
    // each differs from the good end in one respect only.
    CJoint* busy = &End({0, {900, 500, 0}});
    busy->ConnectToJoint(&peer);
    CJoint& otherScale = End({0, {900, 500, 0}});
    otherScale.SetOwner(&nScale);

    struct Case
    {
        const char* name;
        CJoint* b;
        bool answer;
        tConnectRailsRes result;
        bool asked;
    };
    const Case cases[] = {
        {"cancelled", b, false, kConnectRailsNothingToConnect, true},
        {"the same joint", a, true, kConnectRailsNoCurve, false},
        {"a connected joint", busy, true, kConnectRailsAlreadyConnected, false},
        {"leading the same way", Joint(away, 1), true, kConnectRailsBadAngle, false},
        {"another scale", &otherScale, true, kConnectRailsScalesDiffer, false},
    };
    for (const Case& c : cases) {
        // Clearing first makes the count of chooser entries below that of this case alone.
        CServiceRecorder::Instance().Clear();
        CServiceRecorder::Instance().QueueAnswer(c.answer);
        EXPECT_EQ(UConnectWithFlextrack::ConnectJointsWithFlextrack(a, c.b, nullptr), c.result) << c.name;
        EXPECT_EQ(Worksheet().GetElements().size(), 3u) << c.name;
        EXPECT_EQ(a->GetConnection(), nullptr) << c.name;
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("flexchooser").size(), c.asked ? 1u : 0u) << c.name;
        // A join refused before the question leaves its queued answer unused; it is taken out here
        // so that it cannot answer a later question.
        CServiceRecorder::Instance().TakeAnswer();
    }
}

TEST_F(UConnectWithFlextrackTest, TheUserChoosesAmongTheLibrariesFlexTracksOfTheScaleAndGauge)
{
    {
        // Of these four, FLEX-A alone fits: FLEX-SHORT reaches 250 mm where 300 are needed, G1 is
        // a straight, and FLEX-N has a gauge of 9.
        std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
        pieces.push_back(LibraryFlex("FLEX-A", kGauge, 1000));
        pieces.push_back(LibraryFlex("FLEX-SHORT", kGauge, 250));
        pieces.push_back(StraightElement(100.0, "G1"));
        pieces.push_back(LibraryFlex("FLEX-N", 9.0, 1000));
        MakeLibrary("H0 Flex.rset", std::move(pieces));
    }
    {
        std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
        pieces.push_back(LibraryFlex("FLEX-C", kGauge, 1000));
        // Gauge and length would fit, but the library is of scale N, so neither the piece nor a
        // separator for its library may show up in the list.
        MakeLibrary("N.rset", std::move(pieces), kModelScaleN);
    }
    {
        std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
        pieces.push_back(LibraryFlex("FLEX-B1", kGauge, 900));
        // The gauge differs by 0.005 and still has to count as equal.
        pieces.push_back(LibraryFlex("FLEX-B2", kGauge + 0.005, 900));
        MakeLibrary("Other.rset", std::move(pieces));
    }
    const CRailSet current(mBundle.Path() / "Railsets" / "Other.rset");
    CJoint* a = Joint(Straight(0, 1, {600, 500, 0}), 1);
    CJoint* b = Joint(Straight(0, 0, {900, 500, 0}), 0);

    // The second piece of the current library, listed from the last to the first.
    CScriptedChooser chooser(5);
    EXPECT_EQ(UConnectWithFlextrack::ConnectJointsWithFlextrack(a, b, &current), kConnectRailsOK);
    std::vector<std::string> texts;
    for (const SFlexTrackChoice& item : chooser.items) {
        texts.push_back(item.separator ? "-" : item.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Generic flex track", "-", "H0 Flex.rset :  FLEX-A", "-",
                                               "Other.rset :  FLEX-B2", "Other.rset :  FLEX-B1"}));
    // Item 4 is the first one listed from the current library. The answer 5 differs from it, so
    // the join has to follow the choice and not the preselection.
    EXPECT_EQ(chooser.preselected, 4);
    EXPECT_EQ(chooser.items[5].description, "FLEX-B1 from Other.rset: FLEX-B1 flex");
    EXPECT_EQ(chooser.items[0].description, "");
    EXPECT_EQ(chooser.caption, "Flex tracks in H0  (1:87) at least 300.0 mm long:");

    ExpectJoined(a, b, "a library piece");
    const CCompositeItemGeometry* e = Added()->GetElement();
    EXPECT_EQ(e->GetName(), "FLEX-B1");
    EXPECT_EQ(e->GetRailsetName(), "Other.rset");
    const auto* f = dynamic_cast<const CFlexTrackBIG*>(e->GetFirstTrackBIG());
    ASSERT_TRUE(f);
    // The maximum length stays that of the library piece, while the points and the length of 300
    // come from the computed curve in place of the 200 mm it was saved with.
    EXPECT_EQ(f->GetMaxLength(), 900.0);
    EXPECT_EQ(f->GetNumberOfPoints(), 4);
    EXPECT_NEAR(f->GetTrackLength(), 300.0, 1e-6);
}

TEST_F(UConnectWithFlextrackTest, ASeparatorChosenGivesTheGenericFlexTrack)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(LibraryFlex("FLEX-A", kGauge, 1000));
    MakeLibrary("H0 Flex.rset", std::move(pieces));
    CJoint* a = Joint(Straight(0, 1, {600, 500, 0}), 1);
    CJoint* b = Joint(Straight(90, 0, {800, 700, 0}), 0);
    // The list is the generic track, a separator and FLEX-A, so 1 names the separator. With no
    // current library passed, the generic track at 0 is preselected.
    CScriptedChooser chooser(1);
    EXPECT_EQ(UConnectWithFlextrack::ConnectJointsWithFlextrack(a, b, nullptr), kConnectRailsOK);
    EXPECT_EQ(chooser.preselected, 0);
    ExpectJoined(a, b, "a separator");
    EXPECT_TRUE(UElementInspector::IsGenericFlex(Added()->GetElement()));
}
