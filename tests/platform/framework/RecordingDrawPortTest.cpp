/*
 * Tests a draw port that keeps a list of drawing calls instead of setting pixels. Lines, shapes
 * and text each become a record holding their arguments together with the pen, origin and clip in
 * force at that moment, so later changes do not touch earlier records. The tests read these
 * records back, turn lines into a polygon, and replay one port's list into another. Scope objects
 * that put back pen state and the current port are checked as well.
 */
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/StColorPenState.h"

#include <gtest/gtest.h>

namespace
{
const RGBColor kRed{0xFFFF, 0, 0};
const RGBColor kGrey{0x8800, 0x8800, 0x8800};
} // namespace

TEST(RecordingDrawPort, LinesCarryThePenStateOfTheirCall)
{
    CRecordingDrawPort port;
    port.MoveTo(1, 2);
    port.LineTo(10, 2);
    port.PenSize(3, 2);
    port.PenMode(EPenMode::Xor);
    port.RGBForeColor(kRed);
    // Line and Move are relative to the pen: from (10, 2) this line ends at (10, 7), and the move
    // then takes the pen to (14, 11). Moves leave no record, hence two records in all.
    port.Line(0, 5);
    port.Move(4, 4);

    const auto& r = port.Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].from, (SPoint32{1, 2}));
    EXPECT_EQ(r[0].to, (SPoint32{10, 2}));
    EXPECT_EQ(r[0].state.size, (SDimension32{1, 1}));
    EXPECT_EQ(r[0].state.mode, EPenMode::Copy);
    EXPECT_EQ(r[1].from, (SPoint32{10, 2}));
    EXPECT_EQ(r[1].to, (SPoint32{10, 7}));
    EXPECT_EQ(r[1].state.size, (SDimension32{3, 2}));
    EXPECT_EQ(r[1].state.mode, EPenMode::Xor);
    EXPECT_EQ(r[1].state.fore, kRed);
    EXPECT_EQ(port.GetPenLocation(), (SPoint32{14, 11}));
}

TEST(RecordingDrawPort, AnOpenPolygonRecordsItsLinesInsteadOfDrawingThem)
{
    CRecordingDrawPort port;
    port.OpenPoly();
    port.MoveTo(0, 0);
    port.LineTo(10, 0);
    port.LineTo(10, 10);
    port.MoveTo(0, 10); // a move inside a polygon still joins it up
    port.LineTo(0, 0);
    port.PaintRect({0, 0, 5, 5}); // shapes draw nothing while recording, as the old ports
    SPolygon32 poly = port.ClosePoly();
    // Nothing was drawn between opening and closing; the calls above survive only as the points of
    // the polygon.
    EXPECT_TRUE(port.Records().empty());
    EXPECT_EQ(poly.points, (std::vector<SPoint32>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));

    port.PenPat(SPattern::Gray());
    port.PaintPoly(poly);
    // Fill brings its own pattern, which is recorded apart from the pen's, so the gray pen pattern
    // set before does not affect it.
    port.FillPoly(poly, SPattern::LightGray());
    ASSERT_EQ(port.Records().size(), 2u);
    const SDrawRecord& paint = port.Records()[0];
    EXPECT_EQ(paint.kind, SDrawRecord::EKind::Shape);
    EXPECT_EQ(paint.verb, EShapeVerb::Paint);
    EXPECT_EQ(paint.shape.kind, EShapeKind::Poly);
    EXPECT_EQ(paint.shape.polygon, poly);
    EXPECT_EQ(paint.state.pattern, SPattern::Gray());
    EXPECT_EQ(port.Records()[1].verb, EShapeVerb::Fill);
    EXPECT_EQ(port.Records()[1].fillPattern, SPattern::LightGray());
}

TEST(RecordingDrawPort, ShapesKeepTheirArgumentsOriginAndClip)
{
    CRecordingDrawPort port;
    port.SetOrigin(100, 200);
    // The rectangle is top, left, bottom, right in local coordinates, so its corner is the origin
    // set above: horizontal 100, vertical 200.
    port.SetClipRect({200, 100, 250, 180});
    port.FrameRoundRect({1, 2, 3, 4}, {6, 8});
    port.PaintArc({10, 20, 30, 40}, 45, 90);
    port.InvertOval({5, 5, 9, 9});

    const auto& r = port.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].shape.kind, EShapeKind::RoundRect);
    EXPECT_EQ(r[0].shape.corner, (SDimension32{6, 8}));
    EXPECT_EQ(r[1].shape.kind, EShapeKind::Arc);
    EXPECT_EQ(r[1].shape.startAngle, 45);
    EXPECT_EQ(r[1].shape.arcAngle, 90);
    EXPECT_EQ(r[2].verb, EShapeVerb::Invert);
    for (const SDrawRecord& rec : r) {
        EXPECT_EQ(rec.origin, (SPoint32{100, 200}));
        EXPECT_EQ(rec.clip, (SRect32{200, 100, 250, 180}));
    }
}

TEST(RecordingDrawPort, ColorPenStateIsRestoredAtTheEndOfTheScope)
{
    CRecordingDrawPort port;
    port.MoveTo(3, 4);
    port.PenSize(2, 2);
    port.OpColor(kGrey);
    SColorPenState before = port.GetColorPenState();
    {
        // The saver must be made before Normalize, or it would keep the normalized pen instead of
        // the one set above.
        StColorPenState saver(port);
        StColorPenState::Normalize(port);
        EXPECT_EQ(port.GetPenSize(), (SDimension32{1, 1}));
        port.PenMode(EPenMode::Blend);
        port.PenPat(SPattern::Gray());
        port.RGBBackColor(kRed);
        port.MoveTo(50, 50);
    }
    // The comparison covers the whole pen state, so the calls inside the scope must leave no
    // trace.
    EXPECT_EQ(port.GetColorPenState(), before);
}

TEST(RecordingDrawPort, TextIsRecordedWithTheExtentItCovers)
{
    CRecordingDrawPort port;
    STextStyle style{"Gill Sans", 18.0, kFaceBold | kFaceUnderline};
    SRect32 extent = port.DrawTextBox("TEXT", {40, 20, 16384, 16384}, style, kRed, EJustification::Left);
    ASSERT_EQ(port.Records().size(), 1u);
    const SDrawRecord& r = port.Records()[0];
    EXPECT_EQ(r.kind, SDrawRecord::EKind::Text);
    EXPECT_EQ(r.text, "TEXT");
    EXPECT_EQ(r.style, style);
    EXPECT_EQ(r.textColor, kRed);
    EXPECT_EQ(r.extent, extent);
    EXPECT_EQ(extent.top, 40);
    EXPECT_EQ(extent.left, 20);
    EXPECT_GT(extent.Width(), 0);

    // No text: nothing drawn, an empty extent at the box's corner.
    SRect32 none = port.DrawTextBox("", {7, 8, 100, 100}, style, kRed, EJustification::Center);
    EXPECT_EQ(port.Records().size(), 1u);
    // The box's corner is top 7, left 8, so the empty extent has bottom 7 and right 8.
    EXPECT_EQ(none, (SRect32{7, 8, 7, 8}));
}

TEST(RecordingDrawPort, ReplayDrawsTheSameCallsAndLeavesTheTargetAsItWas)
{
    CRecordingDrawPort picture;
    picture.SetOrigin(-10, -10);
    picture.PenSize(2, 3);
    picture.MoveTo(0, 0);
    picture.LineTo(5, 5);
    picture.FillRect({0, 0, 8, 8}, SPattern::DarkGray());
    picture.FrameOval({1, 1, 9, 9});
    picture.DrawTextBox("Label", {0, 0, 50, 100}, {}, kGrey, EJustification::Center, 90.0);

    CRecordingDrawPort target;
    target.SetClipRect({0, 0, 5, 5});
    // The pen differs from the picture's 2 by 3, and so does the origin. Equal records therefore
    // show that replay applies the recorded state, and the last checks show that it puts the
    // target's own back.
    target.PenSize(7, 7);
    picture.Replay(target);

    const auto& a = picture.Records();
    const auto& b = target.Records();
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind) << i;
        EXPECT_EQ(a[i].from, b[i].from) << i;
        EXPECT_EQ(a[i].to, b[i].to) << i;
        EXPECT_EQ(a[i].verb, b[i].verb) << i;
        EXPECT_EQ(a[i].shape, b[i].shape) << i;
        EXPECT_EQ(a[i].fillPattern, b[i].fillPattern) << i;
        EXPECT_EQ(a[i].text, b[i].text) << i;
        EXPECT_EQ(a[i].extent, b[i].extent) << i;
        EXPECT_EQ(a[i].origin, b[i].origin) << i;
        EXPECT_EQ(a[i].clip, b[i].clip) << i;
        EXPECT_EQ(a[i].state.size, b[i].state.size) << i;
    }
    EXPECT_EQ(target.GetPenSize(), (SDimension32{7, 7}));
    EXPECT_EQ(target.GetClipRect(), (SRect32{0, 0, 5, 5}));
    EXPECT_EQ(target.GetOrigin(), (SPoint32{0, 0}));
}

TEST(DrawPort, TheCurrentPortIsRestoredBySetters)
{
    CRecordingDrawPort a;
    CRecordingDrawPort b;
    UDrawPort::SetCurrent(&a);
    {
        StDrawPortSetter setter(&b);
        EXPECT_EQ(UDrawPort::Current(), &b);
    }
    EXPECT_EQ(UDrawPort::Current(), &a);
    // The current port is a global pointer to a local object, so it is cleared before that object
    // is destroyed.
    UDrawPort::SetCurrent(nullptr);
}
