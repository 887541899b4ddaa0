/*
 * Runs the placement functions on LWindow objects over a window system with fixed screens and
 * border widths, so the path from a window's bounds through the arithmetic and back to the window
 * is covered. Windows are created from their content rectangle, while most expectations are about
 * the frame, which is larger by the borders. The fixture sets the screens anew before a test, so a
 * test may change them.
 */
#include "support/WindowFixture.h"

#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"

using VKU = VKUWindowPositioning;

namespace
{
// Windows with a 22-pixel title bar and 1-pixel borders on a screen of 1600 x 1000 whose
// top 20 pixels are the menu bar.
class CWindowArrangementTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        // The second screen lies to the right of the first and has no menu bar. The available area
        // expected below is that of the first one.
        WindowSystem::DefaultInstance().SetScreens({SScreenInfo{{0, 0, 1000, 1600}, {20, 0, 1000, 1600}},
                                                    SScreenInfo{{0, 1600, 800, 2400}, {0, 1600, 800, 2400}}});
        WindowSystem::DefaultInstance().SetFrameWidths(SRect32{22, 1, 1, 1});
    }

    static SWindowInfo At(const SRect32& content, SDimension32 minimum = {64, 64})
    {
        SWindowInfo info = Window(EWindowKind::Floating, 1, content);
        info.minimumSize = minimum;
        return info;
    }
};

TEST_F(CWindowArrangementTest, TheMainScreensAreaPlacesTheWindowsFrame)
{
    SRect32 available;
    VKU::GetBoundsForCurrentDevice(available);
    EXPECT_EQ(available, (SRect32{20, 0, 1000, 1600}));

    // The content of 200 by 300 gets a frame of 223 by 302, which explains the corner below: 990 -
    // 223 = 767 and 1590 - 302 = 1288.
    LWindow window(At(SRect32{100, 100, 300, 400}), nullptr);
    VKU::MoveWindowToScreenEdges(window, VKU::kEdgeBottom | VKU::kEdgeRight, 10);
    EXPECT_EQ(window.GetStructureBounds(), (SRect32{767, 1288, 990, 1590}));
    EXPECT_FALSE(VKU::IsWindowOutsideScreen(window));

    window.DoSetPosition(SPoint32{1500, 100});
    EXPECT_TRUE(VKU::IsWindowOutsideScreen(window));
    EXPECT_FALSE(VKU::IsWindowInsideScreen(window));
    VKU::ConstrainWindowToScreen(window);
    EXPECT_FALSE(VKU::IsWindowOutsideScreen(window));
    EXPECT_TRUE(VKU::IsWindowInsideScreen(window));

    VKU::FillScreenWithWindow(window, 5);
    EXPECT_EQ(window.GetStructureBounds(), (SRect32{25, 5, 995, 1595}));
}

TEST_F(CWindowArrangementTest, AWindowShrinksAwayFromAnotherDownToItsMinimum)
{
    // Its frame reaches from 99 to 501 across, one pixel beyond the content on both sides. With
    // the margin of 5 the other window's left edge therefore belongs at 506.
    LWindow reference(At(SRect32{100, 100, 500, 500}), nullptr);
    // Its left edge 20 pixels left of the reference's right edge.
    LWindow window(At(SRect32{122, 482, 422, 780}, {200, 64}), nullptr);
    VKU::MoveWindowAwayFrom(window, reference, VKU::kSideRight, 5, VKU::kModeShrink);
    SRect32 frame = window.GetStructureBounds();
    EXPECT_EQ(frame.left, 506);
    EXPECT_EQ(frame.right, 781); // the far edge stays
    // The frame gave up 25 pixels, from 481 to 506, and so did the content: 298 - 25 = 273.
    EXPECT_EQ(window.GetGlobalBounds().Width(), 273);

    // Shrinking stops at the minimum content width.
    VKU::PlaceWindowBeside(window, reference, VKU::kSideLeft, 5, VKU::kModeShrink);
    // Reaching the left side would take far more than the 73 pixels left above the minimum of 200,
    // so the width stops there.
    EXPECT_EQ(window.GetGlobalBounds().Width(), 200);
}

TEST_F(CWindowArrangementTest, NoScreenEndsTheProgram)
{
    WindowSystem::DefaultInstance().SetScreens({});
    SRect32 available;
    // The call runs in a child process, so its end does not stop the tests; the text is matched
    // against what the child writes to stderr.
    EXPECT_DEATH(VKU::GetBoundsForCurrentDevice(available), "GetMainDevice");
}
} // namespace
