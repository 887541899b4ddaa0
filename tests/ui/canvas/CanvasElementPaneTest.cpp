// Clicks, drags and cursors over the element panes of the worksheet window: the canvas hands
// them to the panes, and the panes reach the canvas's drag, cursor and joint selection.
#include "ToolsFixture.h"
#include "support/WorksheetWindowFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CBundle/CQVBundle.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QImage>
#include <QPixmap>

#include <functional>
#include <string>

namespace
{
class CanvasElementPaneTest : public WorksheetWindowFixture
{
protected:
    // The selector and the locker are shared instances, so what an earlier test left in them is
    // cleared before the locker gets this test's application.
    void SetUp() override
    {
        WorksheetWindowFixture::SetUp();
        // The locker of a joint selection disables the palettes.
        mPalettes.Make(mApp.get(), true);
        CJointSelector::Instance().Clear();
        CQVAppLocker::Instance().Reset();
        CQVAppLocker::Instance().SetApplication(mApp.get());
    }

    // Lets go of joints, application and palettes first, while the base fixture they refer to
    // still stands.
    void TearDown() override
    {
        CJointSelector::Instance().Clear();
        CQVAppLocker::Instance().Reset();
        mPalettes.Clear();
        WorksheetWindowFixture::TearDown();
    }

    // All clicks go into one script at the same point, so they follow each other directly and
    // count up to a double or triple click.
    void Clicks(const SPoint32& at, int count, std::uint16_t modifiers = 0)
    {
        CEventScript script;
        for (int i = 0; i < count; ++i) {
            script.MouseDown(*mWindow, at, modifiers).MouseUp(*mWindow, at, modifiers);
        }
        Play(script);
    }

    SPoint32 CentreOf(const CDDItem* pane) const
    {
        CPoint centre;
        pane->GetCenter(centre, false);
        return PortOf(centre.x, centre.y);
    }

    // A point on the straight 3 mm inside its joint: its start (index 0) or its end (1).
    SPoint32 JointPoint(CDDItem* pane, std::size_t index) const
    {
        // Assumes a straight that runs along x: one from 100 to 200 gives 103 for index 0 and 197
        // for index 1.
        const CPoint at = JointsOf(pane)[index]->GetAbsolutePos();
        return PortOf(at.x + (index == 0 ? 3.0 : -3.0), at.y);
    }

    // Whether the cursor shown is the program's colour cursor of the number.
    static bool ShowsColorCursor(int id)
    {
        const std::filesystem::path path =
            CQVBundle::Instance()->GetURLForResource(std::to_string(id) + ".png", "Cursors");
        // Both images are brought to one format, since QImage's comparison also looks at the
        // format and not just at the pixels.
        const QImage expected = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
        const QImage shown =
            CQVMouseCursor::Instance().GetCurrent().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Two null images compare equal, so without the first test a missing file would match a
        // cursor that has no pixmap.
        return !expected.isNull() && shown == expected;
    }

    // The cursor the canvas shows for the tool (the element panes leave it to the canvas in
    // every tool but the arrow and joint selection): a shape, or the number of a colour cursor.
    static void ExpectCanvasCursor(tToolMode tool)
    {
        struct SToolCursor
        {
            tToolMode tool;
            Qt::CursorShape shape;
            // If not 0, this number decides and the shape is ignored.
            int colourCursor;
        };
        static constexpr SToolCursor kCursors[] = {
            {kToolSelect, Qt::ArrowCursor, 0},       {kToolTapeMeasure, Qt::CrossCursor, 0},
            {kToolHand, Qt::OpenHandCursor, 0},      {kToolInformation, Qt::ArrowCursor, 203},
            {kToolEyedropper, Qt::ArrowCursor, 224}, {kToolPaintBucket, Qt::CrossCursor, 0},
            {kToolText, Qt::IBeamCursor, 0},         {kToolRectangle, Qt::CrossCursor, 0},
            {kToolPolygon, Qt::CrossCursor, 0},      {kToolCircle, Qt::CrossCursor, 0},
            {kToolLine, Qt::CrossCursor, 0},         {kToolPlaceHeldElement, Qt::ArrowCursor, 0}};
        // A tool without an entry, such as the arrow, passes without a check.
        for (const SToolCursor& expected : kCursors) {
            if (expected.tool != tool) {
                continue;
            }
            if (expected.colourCursor != 0) {
                EXPECT_TRUE(ShowsColorCursor(expected.colourCursor));
            } else {
                EXPECT_EQ(CQVMouseCursor::Instance().GetCurrent().shape(), expected.shape);
            }
        }
    }

    CDDItem* Straight() const { return mElements[0]; }

    // A port point where the pane itself takes the mouse in the tools that hit elements (on
    // its outline for an unfilled shape); none: the frame's top-left, after a failure.
    SPoint32 HitPointOf(CDDItem* pane) const
    {
        CToolMode& tools = CToolMode::Instance();
        const tToolMode mode = tools.GetMode();
        // Many tools look through the panes, so the search needs one that hits them. The caller's
        // tool is put back on both ways out.
        tools.SetMode(kToolSelect);
        const SRect32 frame = pane->CalcPortFrameRect();
        for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
            for (std::int32_t h = frame.left; h < frame.right; ++h) {
                // Compares with the pane asked for, so a point where a neighbour lies on top is
                // passed over. The search goes row by row and returns the first match.
                if (mCanvas->FindSubPaneHitBy(h, v) == pane) {
                    tools.SetMode(mode);
                    return SPoint32{h, v};
                }
            }
        }
        tools.SetMode(mode);
        // Records the failure without leaving the function, which still has to return a point.
        ADD_FAILURE() << "no point of the pane takes the mouse";
        return SPoint32{frame.left, frame.top};
    }

    CPaletteStandIns mPalettes;
};

TEST_F(CanvasElementPaneTest, AShiftClickAddsAnElementToTheSelectionAndASecondOneTakesItOut)
{
    Clicks(CentreOf(mElements[2]), 1);
    // Forgets the last pane clicked, so that the next click counts as a first one and not as part
    // of a multiple click.
    LPane::SetLastPaneClicked(nullptr);
    Clicks(CentreOf(mElements[1]), 1, shiftKey);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, true, true}));
    LPane::SetLastPaneClicked(nullptr);
    // The same gesture as before on an element already selected, which now takes it out and leaves
    // the other.
    Clicks(CentreOf(mElements[2]), 1, shiftKey);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, true, false}));
    LPane::SetLastPaneClicked(nullptr);
    Clicks(CentreOf(mElements[2]), 1);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, false, true}));
}

TEST_F(CanvasElementPaneTest, ATripleClickSelectsTheConnectedRunAndCountsItInTheStatusBar)
{
    // Starts at x 200, where the first straight ends, so adding it joins the two.
    CDDItem* next = CDDItem::AddToWorksheet(
        std::make_unique<CDDItem>(nullptr, 200.0, 100.0, ElementBuilders::StraightElement(100.0).get()),
        CDDItem::kKeepOnTop, true, 1);
    // Cleared so that its selection below can only come from the triple click.
    next->Deselect(1);
    // Without this connection there would be no run to select.
    ASSERT_EQ(JointsOf(next)[0]->GetConnection(), JointsOf(Straight())[1]);
    CServiceRecorder::Instance().Clear();

    Clicks(CentreOf(Straight()), 3);

    EXPECT_EQ(SelectionOf({Straight(), mElements[1], mElements[2], next}),
              (std::vector<bool>{true, false, false, true}));
    std::string expected = CEnglishTexts::Text(300, 28);
    ASSERT_NE(expected.find("%d"), std::string::npos);
    // The status text carries a "%d", two characters long, for the number of elements; here 2, the
    // straight and the one joined to it.
    expected.replace(expected.find("%d"), 2, "2");
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().back().text, expected);
}

TEST_F(CanvasElementPaneTest, OverAFreeJointTheCanvasShowsTheAppendDirection)
{
    const EventRecord plain{};
    EventRecord shifted{};
    shifted.modifiers = shiftKey;
    // The start joint points at 0 degrees (sector 4), the end at 180 (sector 0); shift shows
    // the other way.
    mCanvas->AdjustMouse(JointPoint(Straight(), 0), plain);

    EXPECT_TRUE(ShowsColorCursor(207));
    mCanvas->AdjustMouse(JointPoint(Straight(), 1), plain);
    EXPECT_TRUE(ShowsColorCursor(205));
    mCanvas->AdjustMouse(JointPoint(Straight(), 1), shifted);
    EXPECT_TRUE(ShowsColorCursor(209));
    // The centre is 50 mm from either joint, so the append cursor gives way to the arrow.
    mCanvas->AdjustMouse(CentreOf(Straight()), plain);
    EXPECT_EQ(CQVMouseCursor::Instance().GetCurrent().shape(), Qt::ArrowCursor);
    CToolMode::Instance().SetMode(kToolJointSelection);
    mCanvas->AdjustMouse(JointPoint(Straight(), 1), plain);
    // At the same joint this mode shows its own cursor instead of the append direction.
    EXPECT_TRUE(ShowsColorCursor(213));
}

TEST_F(CanvasElementPaneTest, AJointClickedInJointSelectionGoesToTheSelectorAClickBesideCancels)
{
    CJointSelector::Instance().StartSelection(CJointSelector::kConnectByMoving, nullptr);
    CToolMode::Instance().EnterJointSelectionMode(225);
    // Makes the later check that the lock is gone meaningful.
    ASSERT_TRUE(CQVAppLocker::Instance().IsLocked());

    Clicks(JointPoint(Straight(), 1), 1);
    ASSERT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 1u);
    EXPECT_EQ(CJointSelector::Instance().GetJoint(0), JointsOf(Straight())[1]);

    // Enters the mode again, so that the next click is one in joint selection whatever the first
    // click left behind.
    CToolMode::Instance().EnterJointSelectionMode(-1);
    // Leaves the click beside the joints as the only source of the beep counted below.
    CServiceRecorder::Instance().Clear();
    Clicks(PortOf(600.0, 450.0), 1);
    // The cancel undoes the whole state: the selection mode, the joint already picked, the lock
    // and the tool.
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
    EXPECT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 0u);
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolArrow);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("sound").size(), 1u) << "the cancel's beep";
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
}

TEST_F(CanvasElementPaneTest, AnElementDraggedInTheWindowMovesAsOneUndoableAction)
{
    const auto before = LayoutBytes();
    const SPoint32 grip = CentreOf(mElements[2]);
    CEventScript script;
    // The first move goes 5 pixels and the second to the full 60 and 30, both measured from the
    // grip and not from each other.
    script.MouseDown(*mWindow, grip)
        .MouseMove(*mWindow, SPoint32{grip.h + 5, grip.v})
        .MouseMove(*mWindow, SPoint32{grip.h + 60, grip.v + 30})
        .MouseUp(*mWindow, SPoint32{grip.h + 60, grip.v + 30});
    Play(script);

    CPoint moved;
    mElements[2]->GetPosition(moved);
    // From (100, 300) by 60 and 30 to (160, 330), within the rounding to whole pixels.
    EXPECT_NEAR(moved.x, 160.0, 1.0);
    EXPECT_NEAR(moved.y, 330.0, 1.0);
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
    EXPECT_EQ(EData.edDragTask, nullptr);
    // A single undo has to take back both moves.
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
}
// One element of every kind the canvas shows, in a row below the fixture's three.
struct SElementKind
{
    const char* name;
    // Builds a new element at each call, so nothing is shared between users of the table.
    std::function<std::unique_ptr<CCompositeItemGeometry>()> make;
};

// Two straights of 120 that cross near their middles. The first has its middle at (60, 0); the
// second starts at (2, -15.5) and is turned by 15 degrees, so its middle is at 2 + 60 x cos 15 =
// 59.96 and -15.5 + 60 x sin 15 = 0.03.
std::unique_ptr<CCompositeItemGeometry> Crossing()
{
    auto crossing = ElementBuilders::Library("K15");
    ElementBuilders::Append(*crossing, ElementBuilders::Straight(0.0, 0.0, 120.0));
    ElementBuilders::Append(*crossing, ElementBuilders::Straight(2.0, -15.5, 120.0, 15.0));
    // The second straight starts at a negative y, so the parts are aligned to the left top once
    // both are in.
    crossing->AlignComponentsLeftTop(nullptr);
    return crossing;
}

const std::vector<SElementKind>& ElementKinds()
{
    using namespace ElementBuilders;
    // Built at the first call and kept. The factories run later, whenever a caller uses them.
    static const std::vector<SElementKind> kinds{
        {"straight", [] { return StraightElement(100.0); }},
        {"curve",
         [] {
             auto curve = Library("R1-30");
             Append(*curve, Curve(0.0, 0.0, 360.0, 30.0));
             curve->AlignComponentsLeftTop(nullptr);
             return curve;
         }},
        {"turnout", [] { return Turnout(); }},
        {"crossing", Crossing},
        {"flex track",
         [] {
             return Flex({{0, 0, 0}, {60, 20, 0}, {120, 0, 0}});
         }},
        {"text", [] { return Text("Station"); }},
        {"rectangle", [] { return Rectangle(60.0, 30.0); }},
        {"oval", [] { return Circle(25.0); }},
        {"polygon",
         [] {
             return Polygon({{0, 0, 0}, {60, 10, 0}, {30, 50, 0}});
         }},
        {"line",
         [] {
             return Polygon({{0, 0, 0}, {60, 30, 0}, {90, 0, 0}}, kPolySubTypeLine);
         }},
    };
    return kinds;
}

TEST_F(CanvasElementPaneTest, EveryToolHoversClicksDragsAndDoubleClicksOverEveryElementKindAndTheEmptyCanvas)
{
    std::vector<std::pair<std::string, CDDItem*>> panes;
    // The step of 90 is less than the length of the longer elements, so neighbours can overlap;
    // HitPointOf copes with that.
    double x = 60.0;
    for (const SElementKind& kind : ElementKinds()) {
        const auto element = kind.make();
        CDDItem* pane = Add(*element, x, 480.0);
        pane->Deselect(1);
        panes.emplace_back(kind.name, pane);
        x += 90.0;
    }
    // Stands for a point with no element under it.
    panes.emplace_back("empty canvas", nullptr);
    for (int mode = kToolArrow; mode <= kToolJointSelection; ++mode) {
        // This mode has no action and raises an alert, so it is left out.
        if (mode == kToolUnused) {
            continue;
        }
        const auto tool = static_cast<tToolMode>(mode);
        for (const auto& [name, pane] : panes) {
            const std::string where = name + " with tool " + std::to_string(tool);
            SCOPED_TRACE(where);
            // Set anew for each element, as a click may change the tool: cancelling a joint
            // selection goes back to the arrow.
            CToolMode::Instance().SetMode(tool);
            // Takes back what a drag with the hand scrolled, so the fixed point for the empty
            // canvas stays in view.
            mCanvas->ScrollImageTo(0, 0, false);
            // Searched in each round, since a drag with an earlier tool may have moved the pane.
            const SPoint32 at = pane != nullptr ? HitPointOf(pane) : PortOf(900.0, 60.0);

            CEventScript hover;
            // Comes from one pixel to the left, so that the last move really changes the position.
            hover.MouseMove(*mWindow, SPoint32{at.h - 1, at.v}).MouseMove(*mWindow, at);
            Play(hover);
            ExpectCanvasCursor(tool);

            LPane::SetLastPaneClicked(nullptr);
            Clicks(at, 1);
            CEventScript drag;
            drag.MouseDown(*mWindow, at)
                .MouseMove(*mWindow, SPoint32{at.h + 6, at.v + 2})
                .MouseMove(*mWindow, SPoint32{at.h + 20, at.v + 12})
                .MouseUp(*mWindow, SPoint32{at.h + 20, at.v + 12});
            Play(drag);
            // Keeps the two clicks that follow from counting on from the drag's press.
            LPane::SetLastPaneClicked(nullptr);
            Clicks(at, 2);
            // A shape begun on the empty canvas ends with the tool.
            CDDItem::sActiveItem = nullptr;
            // An ASSERT, as a drag left open would disturb the rounds that follow.
            ASSERT_EQ(EData.edDragTask, nullptr) << where;
        }
    }
}
} // namespace
