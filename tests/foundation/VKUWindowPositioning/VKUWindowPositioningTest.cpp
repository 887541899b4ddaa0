/*
 * Runs the window placement arithmetic on plain rectangles, without real windows or a window
 * system. A case names a starting frame and the frame expected after the call; Window() derives
 * the content area of both from the same border widths, so comparing whole geometries also proves
 * that the content followed its frame. Rectangles are written top, left, bottom, right. The
 * PrintTo functions make failed comparisons readable.
 */
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"

#include <gtest/gtest.h>

#include <functional>

using VKU = VKUWindowPositioning;

namespace
{
// The screen below a 20-pixel menu bar and above a 60-pixel panel.
const SRect32 kAvailable{20, 0, 1000, 1600};

// A window with a 22-pixel title bar and 1-pixel borders.
SWindowGeometry Window(SRect32 frame, SDimension32 minimumContent = {})
{
    // The frame {100, 100, 400, 500} gets the content {122, 101, 399, 499}. Content is thus 2
    // pixels narrower and 23 lower in height than the frame, which matters for minimum sizes, as
    // they apply to the content.
    return {frame, {frame.top + 22, frame.left + 1, frame.bottom - 1, frame.right - 1}, minimumContent};
}

void PrintTo(const SRect32& r, std::ostream* os)
{
    *os << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}
} // namespace

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which does not look in there.
void PrintTo(const SWindowGeometry& w, std::ostream* os)
{
    PrintTo(w.structure, os);
    *os << " content ";
    PrintTo(w.content, os);
}

TEST(VKUWindowPositioning, ScreenEdges)
{
    struct SCase
    {
        const char* name;
        // Wrapping the call lets one table mix functions that take different flags and margins.
        std::function<SWindowGeometry(const SWindowGeometry&)> place;
        SRect32 frame;
        SRect32 expected;
    };
    // Moving keeps the size: the 300 by 400 frame at the bottom right with margin 10 ends at 1000
    // - 10 = 990 and 1600 - 10 = 1590, so it starts at 690 and 1190. A direction without a flag
    // keeps its position. Constraining also only moves, until the window is larger than the area;
    // then it takes the area's size.
    const SCase cases[] = {
        {"bottom right, margin 10",
         [](auto& w) { return VKU::MoveWindowToScreenEdges(kAvailable, w, VKU::kEdgeBottom | VKU::kEdgeRight, 10); },
         {100, 100, 400, 500},
         {690, 1190, 990, 1590}},
        {"top left, margin 5",
         [](auto& w) { return VKU::MoveWindowToScreenEdges(kAvailable, w, VKU::kEdgeTop | VKU::kEdgeLeft, 5); },
         {100, 100, 400, 500},
         {25, 5, 325, 405}},
        {"bottom and right win over top and left",
         [](auto& w) { return VKU::MoveWindowToScreenEdges(kAvailable, w, 1 | 2 | 4 | 8, 0); },
         {100, 100, 400, 500},
         {700, 1200, 1000, 1600}},
        {"only a vertical flag",
         [](auto& w) { return VKU::MoveWindowToScreenEdges(kAvailable, w, 1, 0); },
         {100, 100, 400, 500},
         {20, 100, 320, 500}},
        {"stretched",
         [](auto& w) { return VKU::StretchWindowToScreenWidth(kAvailable, w, 5); },
         {100, 100, 400, 500},
         {100, 5, 400, 1595}},
        {"filled",
         [](auto& w) { return VKU::FillScreenWithWindow(kAvailable, w, 5); },
         {100, 100, 400, 500},
         {25, 5, 995, 1595}},
        {"pulled in from the bottom right",
         [](auto& w) { return VKU::ConstrainWindowToScreen(kAvailable, w); },
         {900, 1500, 1200, 1900},
         {700, 1200, 1000, 1600}},
        {"pulled in from the top left",
         [](auto& w) { return VKU::ConstrainWindowToScreen(kAvailable, w); },
         {0, -50, 300, 350},
         {20, 0, 320, 400}},
        {"larger than the screen",
         [](auto& w) { return VKU::ConstrainWindowToScreen(kAvailable, w); },
         {0, -100, 2000, 2000},
         kAvailable},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The content keeps its place in the frame.
        EXPECT_EQ(c.place(Window(c.frame)), Window(c.expected));
    }
}

TEST(VKUWindowPositioning, OutsideScreen)
{
    // A window counts as outside as soon as one edge passes the area, even by a pixel: top 19
    // against 20, or right 1601 against 1600. Edges that coincide are still inside.
    EXPECT_FALSE(VKU::IsWindowOutsideScreen(kAvailable, Window({100, 100, 400, 500})));
    EXPECT_FALSE(VKU::IsWindowOutsideScreen(kAvailable, Window(kAvailable)));
    EXPECT_TRUE(VKU::IsWindowOutsideScreen(kAvailable, Window({19, 100, 400, 500})));
    EXPECT_TRUE(VKU::IsWindowOutsideScreen(kAvailable, Window({100, 100, 400, 1601})));
    EXPECT_TRUE(VKU::IsWindowInsideScreen(kAvailable, Window(kAvailable)));
    EXPECT_FALSE(VKU::IsWindowInsideScreen(kAvailable, Window({19, 100, 400, 500})));
}

TEST(VKUWindowPositioning, AwayFromAndBesideAnotherWindow)
{
    // With the margin of 5 used below, the target lines are: right edge at 495 for the left side,
    // left edge at 805 for the right, bottom at 95 for above, top at 405 for below, and top at 100
    // for aligned tops.
    const SRect32 reference{100, 500, 400, 800};
    enum EFunction
    {
        // Away acts only on a window nearer than the margin, while beside also pulls a distant one
        // up: a left edge at 900 goes to 805.
        kAway,
        kBeside
    };
    struct SCase
    {
        const char* name;
        EFunction function;
        int side;
        // 1 moves the window and keeps its size; 2 keeps the far edge and shrinks, as far as the
        // minimum content size allows.
        int mode;
        SRect32 frame;
        SDimension32 minimum;
        SRect32 expected;
    };
    // A worked minimum: the frame from 780 to 1000 has 218 pixels of content, so a minimum of 200
    // can give up only 18. On the left, 318 against 310 gives 8, and the right edge goes from 520
    // to 512. A window already below its minimum gives nothing and stays. The screen plays no part
    // here, so a top of -25 is a valid result.
    const SCase cases[] = {
        // The left edge 20 pixels left of the reference's right edge: 25 to the right, 25 narrower.
        {"right, shrinking", kAway, 2, 2, {150, 780, 350, 1000}, {}, {150, 805, 350, 1000}},
        {"right, moving", kAway, 2, 1, {150, 780, 350, 1000}, {}, {150, 805, 350, 1025}},
        // The minimum width (200) withholds 18 of the 25: the far edge moves out by 7.
        {"right, shrinking to the minimum", kAway, 2, 2, {150, 780, 350, 1000}, {200, 0}, {150, 805, 350, 1007}},
        {"left, clear by more than the margin", kAway, 1, 1, {150, 200, 350, 494}, {}, {150, 200, 350, 494}},
        {"left, moving", kAway, 1, 1, {150, 200, 350, 520}, {}, {150, 175, 350, 495}},
        {"left, shrinking", kAway, 1, 2, {150, 200, 350, 520}, {}, {150, 200, 350, 495}},
        {"left, shrinking to the minimum", kAway, 1, 2, {150, 200, 350, 520}, {310, 0}, {150, 200, 350, 512}},
        {"left, already below the minimum", kAway, 1, 2, {150, 200, 350, 520}, {400, 0}, {150, 200, 350, 520}},
        {"above, moving", kAway, 3, 1, {0, 550, 120, 750}, {}, {-25, 550, 95, 750}},
        {"below, shrinking", kAway, 4, 2, {350, 550, 600, 750}, {}, {405, 550, 600, 750}},
        {"tops aligned is not a side to move away to", kAway, 5, 1, {300, 900, 500, 1100}, {}, {300, 900, 500, 1100}},
        {"beside, clear window still placed", kBeside, 2, 1, {150, 900, 350, 1100}, {}, {150, 805, 350, 1005}},
        {"beside, tops aligned", kBeside, 5, 1, {300, 900, 500, 1100}, {}, {100, 900, 300, 1100}},
        // Already further down: an upward offset never moves in this mode, it only shrinks.
        {"beside, below, shrinking", kBeside, 4, 2, {500, 550, 700, 750}, {}, {500, 550, 605, 750}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The minimum goes into the expected window too, since the comparison covers it and the
        // call has to hand it back unchanged.
        SWindowGeometry window = Window(c.frame, c.minimum);
        SWindowGeometry result = c.function == kAway ? VKU::MoveWindowAwayFrom(window, reference, c.side, 5, c.mode)
                                                     : VKU::PlaceWindowBeside(window, reference, c.side, 5, c.mode);
        EXPECT_EQ(result, Window(c.expected, c.minimum));
    }
}
