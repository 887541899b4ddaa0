/*
 * Checks how a polygon's points are edited: deleting one, inserting one beside a neighbour and
 * putting one back at given coordinates. Edit turns a table entry into one UPolyItem call, and
 * OnWorksheet turns the polygon's own points into worksheet places, so comparing these before and
 * after an edit shows what moved. A CFakePointEditCanvas is built for the element ahead of the
 * edit and records the redraw work, while refusals are read from the alerts in CServiceRecorder.
 * That recorder is one shared instance, so the fixture clears it before each test.
 */
#include "Source/Elements/Utilities/UPolyItem.h"

#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"
#include "support/FakePointEditCanvas.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <utility>

using namespace ElementBuilders;

namespace
{
// Only the first point touches the left edge. Without it the smallest x is 10 instead of 0, so
// deleting it forces the element to be aligned anew.
const std::vector<CPoint> kQuad = {{0, 0, 0}, {40, 0, 0}, {50, 30, 0}, {10, 40, 0}};

enum class EEdit
{
    Delete,
    InsertBefore,
    InsertAfter,
    InsertAt
};

// The point matters to InsertAt alone; the other edits work from the index. The result is that of
// the UPolyItem call, false for a refused edit.
bool Edit(EEdit edit, CCompositeItemGeometry& e, int index, const CPoint& point = {})
{
    auto* polygon = dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(0));
    switch (edit) {
    case EEdit::Delete:
        return UPolyItem::DeletePolyPoint(nullptr, &e, polygon, index);
    case EEdit::InsertBefore:
        // The last argument picks the side: 1 inserts before the point at index, 0 after it.
        return UPolyItem::InsertPolyPoint(nullptr, &e, polygon, index, 1);
    case EEdit::InsertAfter:
        return UPolyItem::InsertPolyPoint(nullptr, &e, polygon, index, 0);
    case EEdit::InsertAt:
        return UPolyItem::InsertPolyPointAt(nullptr, &e, polygon, point, index);
    }
    // Reached only for a value outside the enum, since each enumerator returns in the switch.
    return false;
}

CPolyBIG* PolygonOf(CCompositeItemGeometry& e)
{
    return dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(0));
}

// Where the points lie on the worksheet, as the canvas shows them.
std::vector<CPoint> OnWorksheet(CCompositeItemGeometry& e)
{
    CPolyBIG* polygon = PolygonOf(e);
    std::vector<CPoint> out;
    for (int i = 0; i < polygon->GetNumberOfPoints(); ++i) {
        CPoint p;
        // The point is turned by the element's angle first and moved to its position afterwards.
        // At scale 1.0 no zoom enters, so places from before and after an edit compare directly.
        polygon->GetScaledRotatedPoint(p, i, 1.0, e.GetAngle());
        out.push_back(p + e.GetPosition());
    }
    return out;
}

// A position away from the origin lets the tests see whether an edit that shifts the element's own
// origin also corrects its position.
std::unique_ptr<CCompositeItemGeometry> Placed(std::unique_ptr<CCompositeItemGeometry> e, double angle)
{
    e->SetPosition({100, 200, 0});
    e->SetAngle(angle);
    return e;
}

class UPolyItemTest : public testing::Test
{
protected:
    void SetUp() override { CServiceRecorder::Instance().Clear(); }
};
} // namespace

// Unturned, the surviving points must all stay. Turned, the table lists only the anchor: point 0,
// or the last point when the edit is at the front. Deleting point 0 of four therefore checks old
// point 3, which is index 2 afterwards.
TEST_F(UPolyItemTest, EditsKeepTheAnchorWhereItWasOnTheWorksheet)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        bool flex;
        double angle;
        EEdit edit;
        int index;
        CPoint inserted;
        int count;
        // Points (index before the edit, index after it) that keep their place.
        std::vector<std::pair<int, int>> stay;
    };
    const Case cases[] = {
        {"delete the first point", kQuad, false, 0, EEdit::Delete, 0, {}, 3, {{1, 0}, {2, 1}, {3, 2}}},
        {"delete the first point, turned", kQuad, false, 30, EEdit::Delete, 0, {}, 3, {{3, 2}}},
        {"delete an inner point, turned", kQuad, false, 30, EEdit::Delete, 2, {}, 3, {{0, 0}}},
        {"delete the last point, turned", kQuad, false, 30, EEdit::Delete, 3, {}, 3, {{0, 0}}},
        {"insert before the first point",
         kQuad,
         false,
         0,
         EEdit::InsertBefore,
         0,
         {},
         5,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"insert before the first point, turned", kQuad, false, 30, EEdit::InsertBefore, 0, {}, 5, {{3, 4}}},
        {"insert after the last point, turned", kQuad, false, 30, EEdit::InsertAfter, 3, {}, 5, {{0, 0}}},
        {"insert left of all points",
         kQuad,
         false,
         0,
         EEdit::InsertAt,
         1,
         {-30, -20, 0},
         5,
         {{0, 0}, {1, 2}, {2, 3}, {3, 4}}},
        {"append, turned", kQuad, false, 75, EEdit::InsertAt, 4, {-30, 60, 0}, 5, {{0, 0}}},
        {"delete a flex track's control point, turned", kQuad, true, 45, EEdit::Delete, 1, {}, 3, {{0, 0}}},
        {"insert a flex track's control point, turned",
         {{0, 0, 0}, {60, 10, 0}, {120, 0, 0}},
         true,
         -20,
         EEdit::InsertBefore,
         2,
         {},
         4,
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        auto e = Placed(c.flex ? Flex(c.points) : Polygon(c.points), c.angle);
        CFakePointEditCanvas canvas(e.get());
        const std::vector<CPoint> before = OnWorksheet(*e);
        ASSERT_TRUE(Edit(c.edit, *e, c.index, c.inserted)) << c.name;
        // Stops on a wrong count, because the indexes in stay could otherwise reach past the end
        // of the points read after the edit.
        ASSERT_EQ(PolygonOf(*e)->GetNumberOfPoints(), c.count) << c.name;
        const std::vector<CPoint> after = OnWorksheet(*e);
        for (const auto& [was, is] : c.stay) {
            ExpectPointNear(after[is], before[was], 1e-9, std::string(c.name) + ", point " + std::to_string(was));
        }
        // The element is aligned to its top-left again.
        DRect box;
        e->CalcBoundingBox(box, 1.0);
        // With a point put in at (-30, -20) the box would begin there if the alignment were left
        // out.
        EXPECT_NEAR(box.left, 0.0, 1e-9) << c.name;
        EXPECT_NEAR(box.top, 0.0, 1e-9) << c.name;
    }
}

TEST_F(UPolyItemTest, PuttingADeletedPointBackRestoresEveryPoint)
{
    // Each position is tried. After index 3 is deleted three points remain, so putting the point
    // back at index 3 is an append.
    for (int index = 0; index < 4; ++index) {
        auto e = Placed(Polygon(kQuad), 30);
        CFakePointEditCanvas canvas(e.get());
        const std::vector<CPoint> before = OnWorksheet(*e);
        // The undo of a deletion saves the point as the polygon holds it.
        const CPoint saved = *PolygonOf(*e)->GetPoint(index);
        ASSERT_TRUE(Edit(EEdit::Delete, *e, index));
        // The saved coordinates must still fit after the deletion, although losing point 0 moves
        // the leftmost x from 0 to 10 and realigns the element.
        ASSERT_TRUE(Edit(EEdit::InsertAt, *e, index, saved));
        const std::vector<CPoint> after = OnWorksheet(*e);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            ExpectPointNear(after[i], before[i], 1e-9,
                            "index " + std::to_string(index) + ", point " + std::to_string(i));
        }
    }
}

// Putting a point back accepts an index up to the number of points, so 4 appends to the quad and 5
// is out of range. The other edits need an existing point, 0 to 3. The flex cases use valid
// indexes, so only the limit on control points stops them.
TEST_F(UPolyItemTest, RefusedEditsChangeNothing)
{
    const std::vector<CPoint> two = {{0, 0, 0}, {100, 0, 0}};
    const std::vector<CPoint> five = {{0, 0, 0}, {30, 10, 0}, {60, 15, 0}, {90, 10, 0}, {120, 0, 0}};
    struct Case
    {
        const char* name;
        std::unique_ptr<CCompositeItemGeometry> element;
        EEdit edit;
        int index;
        const char* alert;
    };
    Case cases[] = {
        {"no points", Polygon({}), EEdit::Delete, 0, "Polygon is empty ?"},
        {"delete below the first point", Polygon(kQuad), EEdit::Delete, -1, "Range error for polygon point"},
        {"delete past the last point", Polygon(kQuad), EEdit::Delete, 4, "Range error for polygon point"},
        {"insert past the last point", Polygon(kQuad), EEdit::InsertBefore, 4, "Range error for polygon point"},
        {"put back beyond the end", Polygon(kQuad), EEdit::InsertAt, 5, "Range error for polygon point"},
        {"a flex track of 2 loses one", Flex(two), EEdit::Delete, 0, "A flex track keeps 2 to 5 control points."},
        {"a flex track of 5 gains one", Flex(five), EEdit::InsertAfter, 2, "A flex track keeps 2 to 5 control points."},
        {"a flex track of 5 gets one back", Flex(five), EEdit::InsertAt, 5,
         "A flex track keeps 2 to 5 control points."},
    };
    for (Case& c : cases) {
        // Cleared for each case as well, because each one expects exactly one alert.
        CServiceRecorder::Instance().Clear();
        CFakePointEditCanvas canvas(c.element.get());
        const std::vector<CPoint> points = PolygonOf(*c.element)->GetPoints();
        EXPECT_FALSE(Edit(c.edit, *c.element, c.index, {7, 7, 0})) << c.name;
        EXPECT_EQ(PolygonOf(*c.element)->GetPoints().size(), points.size()) << c.name;
        // A refusal has to come before the first canvas call, so that nothing is redrawn, moved or
        // resized for an edit that did not happen.
        EXPECT_TRUE(canvas.calls.empty()) << c.name;
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), 1u) << c.name;
        EXPECT_EQ(alerts[0].text, c.alert) << c.name;
    }
}

// The deletion succeeds and leaves 0 points, yet it raises one alert, as no point is left to hold
// the element in place. The canvas work that follows other deletions is left out.
TEST_F(UPolyItemTest, TheOnlyPointCanBeDeletedButLeavesNoAnchor)
{
    auto e = Polygon({{5, 5, 0}});
    CFakePointEditCanvas canvas(e.get());
    EXPECT_TRUE(Edit(EEdit::Delete, *e, 0));
    EXPECT_EQ(PolygonOf(*e)->GetNumberOfPoints(), 0);
    EXPECT_TRUE(canvas.calls.empty());
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Polygon is empty ?");
}

TEST_F(UPolyItemTest, FitsThePaneAndReconnectsOnlyAFlexTrack)
{
    auto polygon = Placed(Polygon(kQuad), 0);
    CFakePointEditCanvas canvas(polygon.get());
    canvas.zoom = 2.5;
    // The new point stretches the box to left -10, top -20, right 50 and bottom 40. Times 2.5 that
    // is -25, -50, 125 and 100, which the expected frame lists as top, left, bottom, right.
    ASSERT_TRUE(Edit(EEdit::InsertAt, *polygon, 0, {-10, -20, 0}));
    // The frame is the box as it was before the alignment, at the canvas's zoom.
    EXPECT_EQ(canvas.frame, (SRect32{-50, -25, 100, 125}));
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"refresh", "move", "move", "resize", "refresh"}));

    auto flex = Flex({{0, 0, 0}, {100, 100, 0}, {200, 0, 0}});
    // The same fake now serves the flex track. Its calls are cleared so that the list holds only
    // those of the second edit.
    canvas.element = flex.get();
    canvas.calls.clear();
    ASSERT_TRUE(Edit(EEdit::Delete, *flex, 1));
    // Guards the end() - 2 below. Disconnecting must come before snapping, as the last two steps;
    // the calls ahead of them are not compared.
    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(canvas.calls.end() - 2, canvas.calls.end()),
              (std::vector<std::string>{"disconnect", "snap"}));
    // The track measures the curve it has now: a straight of 200.
    EXPECT_NEAR(PolygonOf(*flex)->GetTrackLength(), 200.0, 1e-9);
}

// The minimum of three holds for the plain polygon only. A polygon of the line subtype passes with
// two points, and elements of other kinds pass too.
TEST_F(UPolyItemTest, ANewPolygonNeedsThreePoints)
{
    const std::vector<CPoint> two = {{0, 0, 0}, {10, 0, 0}};
    struct Case
    {
        const char* name;
        std::unique_ptr<CCompositeItemGeometry> element;
        bool sane;
    };
    Case cases[] = {
        {"polygon of 2", Polygon(two), false},
        {"polygon of 3", Polygon({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}}), true},
        {"line of 2", Polygon(two, kPolySubTypeLine), true},
        {"text", Text("Station"), true},
        {"empty element", Generic("Nothing"), true},
    };
    for (Case& c : cases) {
        EXPECT_EQ(UPolyItem::NewPolySanityCheck(c.element.get()), c.sane) << c.name;
    }
}
