// Moves, turns and joint snapping of element panes on a canvas.
#include "Source/Layouts/CDDItem.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UPolyItem.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/LListener.h"
#include "support/ElementBuilders.h"
#include "support/PointCompare.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ElementBuilders;

namespace
{
// Puts the units at 1, millimetres, before each test, because the read-outs and the flex track
// names are compared as text.
class CDDItemMovesTest : public CanvasWorksheetFixture
{
protected:
    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        SetPreference("QVUnits", 1);
    }
    void TearDown() override
    {
        // Preferences are written under the program's identifier and not held by the fixture, so
        // both keys the tests change are put back here.
        SetPreference("QVUnits", UUnits::GetSystemDefaultUnit());
        SetPreference("QVElmPosDisplayMode", 1);
        CanvasWorksheetFixture::TearDown();
    }

    static void SetPreference(const char* key, int value)
    {
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
    }

    static CPoint Position(const CDDItem* pane) { return pane->GetElement()->GetPosition(); }

    static CPoint Centre(const CDDItem* pane)
    {
        CPoint c;
        pane->GetCenter(c, false);
        return c;
    }

    // Everything the element is: its raw block.
    static std::vector<std::uint8_t> Bytes(const CDDItem* pane)
    {
        // GetParameterAsRaw writes into the caller's buffer, so the buffer must have its full size
        // beforehand.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(pane->GetElement()->GetParameterRawSize()));
        pane->GetElement()->GetParameterAsRaw(bytes.data());
        return bytes;
    }

    // The read-outs of moves and turns reach the recorder as tooltips. They pile up until it is
    // cleared, so a test that counts them clears it first or makes no earlier ones.
    static std::vector<CServiceRecorder::Entry> Tags() { return CServiceRecorder::Instance().EntriesOf("tooltip"); }

    static CWSJointsManager& Registry() { return *CWSJointsManager::Instance(); }
};

TEST_F(CDDItemMovesTest, AnglesAreNormalisedFully)
{
    const struct
    {
        // Stored angles lie above -180 and up to 180 inclusive, so -180 becomes 180. More than one
        // full turn is taken off where needed: 900 - 720 = 180, and -700 + 720 = 20.
        double angle, stored;
    } cases[] = {{190, -170}, {540, 180}, {-90, -90}, {-180, 180}, {900, 180}, {-700, 20}, {370.5, 10.5}, {45, 45}};
    CDDItem* pane = Add(*Rectangle(100.0, 20.0), 1000.0, 1000.0);
    for (const auto& c : cases) {
        EXPECT_TRUE(pane->RotateTo(c.angle, true, 2)) << c.angle;
        EXPECT_DOUBLE_EQ(pane->GetElement()->GetAngle(), c.stored) << c.angle;
    }
    // A relative turn is normalised as well: 170 + 20 = 190 is stored as -170.
    pane->RotateTo(170, true, 1);
    pane->RotateBy(20, true, 1);
    EXPECT_DOUBLE_EQ(pane->GetElement()->GetAngle(), -170);
}

TEST_F(CDDItemMovesTest, TurningKeepsTheBoxCentre)
{
    CDDItem* pane = Add(*Rectangle(100.0, 20.0), 1000.0, 1000.0);
    const CPoint centre = Centre(pane);
    ASSERT_TRUE(pane->RotateTo(90, false, 2));
    ExpectPointNear(Centre(pane), centre, 1e-9, "centre");
    // The centre is (1050, 1010). Turned by 90 degrees the box is 20 wide and 100 high, so its
    // corner moves to (1050 - 10, 1010 - 50) = (1040, 960). The frame adds 10 pixels on each side,
    // which gives the corner (1030, 950) and the size 40 x 120 below.
    ExpectPointNear(Position(pane), {1040.0, 960.0, 0.0}, 1e-9, "origin");
    EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{1030, 950}));
    EXPECT_EQ(pane->GetFrameSize(), (SDimension32{40, 120}));
    const auto tags = Tags();
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].text, "90.0 \u00B0");

    // About a pivot: the centre turns about it, the element turns with it.
    CPoint pivot(1000.0, 1000.0, 0.0);
    CPoint expected = Centre(pane);
    // The expected centre is worked out on a plain point, apart from the pane's own code. The
    // element's angle must grow by the same 30 degrees, from 90 to 120.
    expected.Rotate(pivot, 30.0);
    ASSERT_TRUE(pane->RotateAround(30.0, pivot, true, 2));
    ExpectPointNear(Centre(pane), expected, 1e-9, "turned about the pivot");
    EXPECT_DOUBLE_EQ(pane->GetElement()->GetAngle(), 120.0);
}

TEST_F(CDDItemMovesTest, ConfinedMovesStayOnTheWorksheet)
{
    // The worksheet is 3000 x 2000; the element's box 100 x 20.
    const struct
    {
        double x, y;
        // Mode 2 confines the move to the worksheet, mode 1 does not. The limits belong to the
        // sheet: x = 2900 puts the right side at exactly 3000 and is accepted, 2900.1 is refused.
        // The last case brings the element back after mode 1 has left it at (-50, 2500).
        int mode;
        bool moves;
    } cases[] = {{0, 0, 2, true},          {-0.1, 0, 2, false},  {2900, 1980, 2, true}, {2900.1, 1980, 2, false},
                 {2900, 1980.1, 2, false}, {-50, 2500, 1, true}, {10, 10, 2, true}};
    CDDItem* pane = Add(*Rectangle(100.0, 20.0), 500.0, 500.0);
    for (const auto& c : cases) {
        const CPoint before = Position(pane);
        EXPECT_EQ(pane->MoveTo(c.x, c.y, true, c.mode), c.moves) << c.x << " " << c.y;
        const CPoint after = c.moves ? CPoint(c.x, c.y, 0.0) : before;
        EXPECT_EQ(Position(pane).x, after.x);
        EXPECT_EQ(Position(pane).y, after.y);
        SPoint32 origin;
        pane->GetPixelPosition(origin);
        // Checked after refused moves as well: the frame must stay 10 pixels left of and above the
        // element's pixel position in either case.
        EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{origin.h - 10, origin.v - 10}));
    }

    // In pixels of the zoom; z is left alone.
    Worksheet().SetZoomFactor(2.0);
    pane->SetZPosition(7.0);
    // At zoom 2 pixel (400, 300) is position (200, 150). The next move of (10, -20) pixels adds
    // (5, -10), and MoveBy adds (1.5, 0.5) in worksheet units whatever the zoom, giving (206.5,
    // 140.5).
    ASSERT_TRUE(pane->MoveToPixel(400, 300, true, 2));
    ExpectPointNear(Position(pane), {200.0, 150.0, 0.0}, 1e-9, "pixel move");
    ASSERT_TRUE(pane->MoveByPixels(10, -20, true, 2));
    ASSERT_TRUE(pane->MoveBy(1.5, 0.5, true, 2));
    ExpectPointNear(Position(pane), {206.5, 140.5, 0.0}, 1e-9, "relative moves");
    EXPECT_EQ(Position(pane).z, 7.0);

    // Pixels mean nothing without a worksheet.
    EData.edWorksheet.reset();
    // The pane used so far was added to the worksheet just reset, so from here on only this loose
    // one is touched.
    CDDItem loose(nullptr, 10.0, 10.0, Rectangle(100.0, 20.0).get());
    EXPECT_FALSE(loose.MoveToPixel(40, 40, true, 1));
    EXPECT_FALSE(loose.MoveByPixels(4, 4, true, 1));
    EXPECT_EQ(loose.GetElement()->GetPosition().x, 10.0);
}

TEST_F(CDDItemMovesTest, MoveReadOutShowsOriginOrCentreInTheUnit)
{
    CDDItem* pane = Add(*Rectangle(100.0, 20.0), 500.0, 500.0);
    const struct
    {
        // Display mode 1 shows the origin, (100, 50), and mode 2 the centre of the 100 x 20 box,
        // (150, 60). Unit 2 gives the same lengths in centimetres. A null text stands for a quiet
        // move, which must show no read-out.
        int unit, displayMode;
        bool quiet;
        const char* text;
    } cases[] = {
        {1, 1, true, nullptr},
        {1, 1, false, "100.0 mm / 50.0 mm"},
        {1, 2, false, "150.0 mm / 60.0 mm"},
        {2, 1, false, "10.0 cm / 5.0 cm"},
    };
    for (const auto& c : cases) {
        SetPreference("QVUnits", c.unit);
        SetPreference("QVElmPosDisplayMode", c.displayMode);
        CServiceRecorder::Instance().Clear();
        ASSERT_TRUE(pane->MoveTo(100.0, 50.0, c.quiet, 2));
        const auto tags = Tags();
        ASSERT_EQ(tags.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(tags[0].text, c.text);
            // At the element's centre on the canvas: the frame's corner plus half the box.
            EXPECT_EQ(tags[0].title, "140 50");
        }
    }
}

// The fault mended: a refused turn used to drop the element's connections and leave it
// turned back only approximately; probing a turn changed the element as well.
TEST_F(CDDItemMovesTest, RefusedOrProbedTurnsChangeNothing)
{
    const auto piece = StraightElement(100.0);
    CDDItem* edge = Add(*piece, 0.0, 0.0);
    CDDItem* next = Add(*piece, 100.0, 0.0);
    CDDItem* middle = Add(*piece, 1000.0, 1000.0);
    CDDItem* after = Add(*piece, 1100.0, 1000.0);
    // Two pairs are joined, edge with next and middle with after. Each connection counts as two
    // snapped joints, hence the 4 of the 8 joints expected below.
    ASSERT_EQ(Registry().SnapCloseJoints(0, true), 2);
    for (CDDItem* pane : {edge, middle}) {
        const auto bytes = Bytes(pane);
        const CPoint at = Position(pane);
        // A turn by 90 degrees keeps the box centre, so the 100 long piece would reach above the
        // top of the worksheet from y = 0. At y = 1000 there is room.
        const bool fits = pane == middle;
        EXPECT_EQ(pane->CanRotateTo(90.0), fits);
        // Holds for the middle piece too: CanRotateTo says yes but does not turn it.
        EXPECT_EQ(Bytes(pane), bytes);
        EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 4);
        if (!fits) {
            CServiceRecorder::Instance().Clear();
            EXPECT_FALSE(pane->RotateTo(90.0, false, 2));
            EXPECT_FALSE(pane->RotateAround(90.0, {0.0, 0.0, 0.0}, false, 2));
            // The turns were asked for with the read-out on, yet a refused turn must show none.
            EXPECT_TRUE(Tags().empty());
            EXPECT_EQ(Bytes(pane), bytes);
            EXPECT_EQ(Position(pane).x, at.x);
            EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 4);
            EXPECT_EQ(Registry().GetNumberOfJoints(), 8);
        }
    }
    // The counts alone would not notice joints that had been connected to other partners, so the
    // partners themselves are compared.
    EXPECT_EQ(JointsOf(edge)[1]->GetConnection(), JointsOf(next)[0]);
    EXPECT_EQ(JointsOf(middle)[1]->GetConnection(), JointsOf(after)[0]);
    // Free turns are made, out of the worksheet too, and leave the connections.
    EXPECT_TRUE(edge->RotateTo(90.0, true, 1));
    EXPECT_EQ(edge->GetElement()->GetAngle(), 90.0);
    // The turn frees the joint of the edge piece and its partner, so the count falls from 4 to 2.
    // The joints stay registered, and the total is still 8.
    EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 2);
    EXPECT_EQ(Registry().GetNumberOfJoints(), 8);
}

TEST_F(CDDItemMovesTest, SnapTurnsMovesConnectsAndLevels)
{
    const auto piece = StraightElement(100.0);
    const struct
    {
        const char* what;
        double angle;    // of the snapping element before
        double height;   // of the target element
        // Joint 0 of the piece faces away from its joint 1, so two pieces joined end to end oppose
        // each other at equal angles. The target lies at 0, so 30 must become 0, while 0.0005 is
        // close enough to be left as it is.
        double turnedTo; // the snapping element's angle after
        // A height difference of 5 is taken over from the target and costs the element its grade.
        // One of 0.05 is ignored: the element stays at 0 and stays graded.
        double z;        // its height after
        bool keepsGrade;
    } cases[] = {
        {"turned to oppose", 30.0, 0.0, 0.0, 0.0, true},
        {"opposed within 0.001: not turned", 0.0005, 0.0, 0.0005, 0.0, true},
        {"5 mm higher: level at the target's height", 0.0, 5.0, 0.0, 5.0, false},
        {"0.05 mm higher: height and grade kept", 0.0, 0.05, 0.0, 0.0, true},
    };
    for (const auto& c : cases) {
        // Takes away the panes of the case before, so pointers to panes and joints have to be
        // fetched anew in each round.
        Worksheet().ClearItemVec();
        // Built by hand so that its height is set before it joins the worksheet. AddToWorksheet
        // takes over the pane, and the pointer it returns is the one to use afterwards.
        auto target = std::make_unique<CDDItem>(nullptr, 500.0, 500.0, piece.get());
        target->SetZPosition(c.height);
        CDDItem* fixed = CDDItem::AddToWorksheet(std::move(target), CDDItem::kKeepOnTop, false, 1);
        CDDItem* pane = Add(*piece, 1500.0, 800.0);
        // Gives the piece a grade to lose. Without it the check of keepsGrade would have nothing
        // to tell apart.
        pane->GetElement()->SetGrade(CGradeVector({0, 0, 0}, {100, 0, 0}, 1.0));
        pane->RotateTo(c.angle, true, 1);
        CJoint* aim = JointsOf(fixed)[1];

        ASSERT_TRUE(pane->SnapToJoint(aim, 0, 0)) << c.what;
        CJoint* own = JointsOf(pane)[0];
        EXPECT_EQ(own->GetConnection(), aim) << c.what;
        EXPECT_NEAR(own->GetAbsolutePos().x, aim->GetAbsolutePos().x, 1e-9) << c.what;
        EXPECT_NEAR(own->GetAbsolutePos().y, aim->GetAbsolutePos().y, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(pane->GetElement()->GetAngle(), c.turnedTo) << c.what;
        EXPECT_DOUBLE_EQ(Position(pane).z, c.z) << c.what;
        EXPECT_EQ(pane->GetElement()->GetGrade().IsGraded(), c.keepsGrade) << c.what;
    }

    // Among the free joints: with joint 0 taken, free index 0 is joint 1.
    CDDItem* third = Add(*piece, 1500.0, 1500.0);
    // A joint of no pane, used only to occupy joint 0 of the third piece.
    CJoint elsewhere;
    JointsOf(third)[0]->ConnectToJoint(&elsewhere);
    CJoint* free = JointsOf(Worksheet().GetElements()[0])[0];
    ASSERT_TRUE(third->SnapToJoint(free, 0, 1));
    EXPECT_EQ(JointsOf(third)[1]->GetConnection(), free);

    // Not a joint of the element.
    CServiceRecorder::Instance().Clear();
    // The second argument has to be a joint of the pane that snaps. One from another pane gives
    // false and a single alert.
    EXPECT_FALSE(third->SnapToJointOf(free, JointsOf(Worksheet().GetElements()[1])[1]));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Could not connect elements - not a joint from this element.");
}

// The fault mended: a snap refused at the worksheet's edge used to leave the element turned
// and disconnected.
TEST_F(CDDItemMovesTest, RefusedSnapLeavesTheElementAsItWas)
{
    const auto piece = StraightElement(100.0);
    CDDItem* wall = Add(*piece, 0.0, 500.0);
    CDDItem* pane = Add(*piece, 1000.0, 1000.0);
    CDDItem* neighbour = Add(*piece, 1100.0, 1000.0);
    // Only pane and neighbour touch. The wall stays unconnected, so the 2 snapped joints counted
    // below belong to that one pair.
    ASSERT_EQ(Registry().SnapCloseJoints(0, true), 1);
    const auto bytes = Bytes(pane);
    // Joint 1 onto the wall's joint 0 would put the element left of the worksheet.
    EXPECT_FALSE(pane->SnapToJointOf(JointsOf(wall)[0], JointsOf(pane)[1]));
    EXPECT_EQ(Bytes(pane), bytes);
    // The bytes are the element's, so the connection is checked apart from them.
    EXPECT_EQ(JointsOf(pane)[1]->GetConnection(), JointsOf(neighbour)[0]);
    EXPECT_EQ(Registry().GetNumberOfSnappedJoints(), 2);
    // Turned first (joint 0 onto it): the element lies to the left too.
    pane->RotateTo(30.0, true, 1);
    // The turn to 30 degrees has broken the connection to the neighbour. Zero new connections
    // shows that no joints lie close enough to be joined again, so the next snap starts from a
    // turned, unconnected pane.
    ASSERT_EQ(Registry().SnapCloseJoints(0, true), 0);
    const auto turned = Bytes(pane);
    // To oppose the wall's joint 0 the pane would have to turn from 30 to 180 degrees before the
    // move is found not to fit. The bytes must then show 30 again exactly, not a value turned back
    // by calculation.
    EXPECT_FALSE(pane->SnapToJoint(JointsOf(wall)[0], 0, 0));
    EXPECT_EQ(Bytes(pane), turned);
}

TEST_F(CDDItemMovesTest, ReplacedFlexPointsKeepTheConnection)
{
    const auto piece = StraightElement(100.0);
    CDDItem* straight = Add(*piece, 500.0, 500.0);
    CDDItem* flex = Add(*Flex({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}), 1000.0, 1000.0);
    ASSERT_TRUE(flex->SnapToJointOf(JointsOf(straight)[1], JointsOf(flex)[0]));

    struct SListener : LListener
    {
        void ListenToMessage(MessageT message, void* param) override
        {
            // The parameter is read as a pane for this message only. Any other message is passed
            // over without touching its parameter.
            if (message == 100004) {
                panes.push_back(static_cast<CDDItem*>(param));
            }
        }
        std::vector<CDDItem*> panes;
    } listener;
    CDDItem::sBroadcaster.AddListener(&listener);
    // The listener is on just for this call, so the single pane expected below is announced by the
    // replacement and not by the snap before it. The 250.0 goes into the name and the description.
    flex->ReplaceFlexPoints({{0, 0, 0}, {150, 40, 0}, {300, 120, 0}, {400, 120, 0}}, 250.0);
    CDDItem::sBroadcaster.RemoveListener(&listener);

    EXPECT_EQ(listener.panes, std::vector<CDDItem*>{flex});
    // Fetched after the replacement, and used again at the end to show that the refused calls
    // leave this connection alone.
    CJoint* end = JointsOf(flex)[0];
    EXPECT_EQ(end->GetConnection(), JointsOf(straight)[1]);
    // Being connected is not enough, as the ends must also coincide. The new points leave the
    // start towards (150, 40) instead of straight along x, so the track has to be fitted to the
    // joint again.
    EXPECT_LT(end->DistanceToJoint(JointsOf(straight)[1]), 1e-6);
    EXPECT_EQ(flex->GetElement()->GetName(), "Flex Track, max. 250.0 mm");
    EXPECT_EQ(flex->GetElement()->GetDescription(), "Flex track, max. length 250.0 mm");
    EXPECT_EQ(flex->GetNameBuffer(), "Flex Track, max. 250.0 mm");

    // Refused, changing nothing: not a flex track, too few control points.
    CServiceRecorder::Instance().Clear();
    const auto bytes = Bytes(flex);
    straight->ReplaceFlexPoints({{0, 0, 0}, {10, 0, 0}}, 0.0);
    // One point is below the minimum of two. The alerts come in the order of the calls, first for
    // the straight piece and then for this one.
    flex->ReplaceFlexPoints({{0, 0, 0}}, 0.0);
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[0].text, "Current element is not a flex track?");
    EXPECT_EQ(Alerts()[1].text, "A flex track takes 2 to 5 control points.");
    EXPECT_EQ(Bytes(flex), bytes);
    EXPECT_EQ(end->GetConnection(), JointsOf(straight)[1]);
}

// Point edits reach the real pane through the default point-edit canvas: the anchor stays
// where it was on the worksheet.
TEST_F(CDDItemMovesTest, PointEditsMoveThePaneOfTheWorksheet)
{
    CDDItem* pane = Add(*Polygon({{0, 0, 0}, {40, 0, 0}, {50, 30, 0}, {10, 40, 0}}), 200.0, 200.0);
    auto* polygon = dynamic_cast<CPolyBIG*>(pane->GetElement()->GetBIGAtIndex(0));
    // The index is taken anew at each call: 3 before the deletion and 2 after it, which is the
    // same corner (10, 40) both times. Adding the pane's position makes it a place on the
    // worksheet.
    const auto lastPoint = [&] {
        CPoint p;
        polygon->GetScaledRotatedPoint(p, polygon->GetNumberOfPoints() - 1, 1.0, 0.0);
        return p + Position(pane);
    };
    const CPoint anchor = lastPoint();
    // Without point 0 at (0, 0) the remaining points start at x = 10, so the box begins further
    // right. The pane has to move along for the last point to stay put, which is why x may no
    // longer be 200 below.
    ASSERT_TRUE(UPolyItem::DeletePolyPoint(pane, pane->GetElement(), polygon, 0));
    ExpectPointNear(lastPoint(), anchor, 1e-9, "anchor");
    EXPECT_NE(Position(pane).x, 200.0);
    SPoint32 origin;
    pane->GetPixelPosition(origin);
    EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{origin.h - 10, origin.v - 10}));
}

// The frame a pane takes is the one its element is said to take at the zoom (which the
// printed and exported names are centred in), at fractional positions and zooms.
TEST_F(CDDItemMovesTest, APaneTakesTheFrameItsElementHasAtTheZoom)
{
    CDDItem* panes[] = {Add(*Turnout(), 123.4, 56.7), Add(*Rectangle(100.3, 20.6), 500.55, 300.45),
                        Add(*Circle(12.25), 77.7, 901.1)};
    for (const double zoom : {0.37, 1.0, 2.5}) {
        Worksheet().SetZoomFactor(zoom);
        for (CDDItem* pane : panes) {
            pane->PlaceAtPixelPosition();
            // Worked out from the element and the zoom alone, while the pane has just placed
            // itself. The whole pixels must match exactly, so rounding the position or the size
            // differently in one of the two would show at these fractional values.
            const SRect32 frame = CDDItem::FrameAtZoom(*pane->GetElement(), zoom);
            EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{frame.left, frame.top})) << zoom;
            EXPECT_EQ(pane->GetFrameSize().width, frame.Width()) << zoom;
            EXPECT_EQ(pane->GetFrameSize().height, frame.Height()) << zoom;
        }
    }
}
} // namespace
