// The element view of the main window: its pixels, picking polygon points, naming the point
// under the mouse, and moving and turning the active component from the keyboard.
#include "KitbenchMainWindowFixture.h"

#include "editor/windows/KitbenchWindowIds.h"
#include "ui/toolkit/help/VKToolTip.h"

#include <cmath>

namespace
{
using namespace ElementBuilders;

// Exercises the element view inside a real main window: a test builds an element, adds and
// activates it, then either renders the window and compares pixels, or sends clicks, mouse moves
// and keys and checks what they did. The results are read from the globals of CGlobalEdData, from
// the window's fields and from the shared tooltip. Tests also set some of those globals directly,
// so a changed zoom takes effect on the image size after AdjustImageSize. The helpers take work
// area pixels and add the image margin, whereas PortOf takes image pixels with the margin
// included.
class CItemViewTest : public CKitbenchMainWindowFixture
{
protected:
    // Pixels of the colour within the view's frame.
    int CountInView(const CRasterDrawPort& port, const RGBColor& color)
    {
        // The scan keeps to this pane's frame, so the same colour in another pane is not counted;
        // right and bottom are exclusive.
        const SRect32 frame = mMain->GetItemView()->CalcPortFrameRect();
        int count = 0;
        for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
            for (std::int32_t h = frame.left; h < frame.right; ++h) {
                count += SameColor(port.GetPixel(h, v), color) ? 1 : 0;
            }
        }
        return count;
    }

    // The polygon sits at offset 0 and angle 0, so at zoom 1 its points can be used unchanged as
    // ClickImage coordinates. The element is added but not activated, which lets a test alter it
    // first.
    CCompositeItemGeometry* AddPolygon(const std::vector<CPoint>& points)
    {
        auto element = Library("P1");
        auto polygon = std::make_unique<CPolyBIG>();
        polygon->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, 1, kPolySubTypePolygon);
        Append(*element, std::move(polygon));
        return AddElement(std::move(element));
    }

    // The view is made the keyboard target first and then gets the key directly. A test can
    // therefore see from the target afterwards whether the key moved the focus on.
    void Press(std::uint8_t character, std::uint16_t modifiers = 0)
    {
        LCommander::SwitchTarget(mMain->GetItemView());
        mMain->GetItemView()->ProcessKeyPress(KeyEvent(0, character, modifiers));
    }

    // The port point of a point of the work area (pixels at the view's zoom from its
    // top-left, the element's origin).
    SPoint32 AtWorkArea(std::int32_t h, std::int32_t v)
    {
        return PortOf(*mMain->GetItemView(), h + CItemView::kMargin, v + CItemView::kMargin);
    }

    // The click enters through the window, not the view, so finding the pane under the mouse is
    // part of what is tested.
    void ClickImage(std::int32_t h, std::int32_t v)
    {
        const SPoint32 at = AtWorkArea(h, v);
        EventRecord event;
        event.what = mouseDown;
        event.when = TickCount();
        mWindow->HandleClick(event, at);
    }
};

TEST_F(CItemViewTest, PaintsTheSurroundGreyTheWorkAreaWhiteTheActiveComponentBlackAndTheOthersInTheirColours)
{
    mPrefs->outlinesOnly = true;
    auto element = Library("G2");
    Append(*element, Straight(0.0, 0.0, 200.0));
    Append(*element, Straight(0.0, 100.0, 200.0));
    Append(*element, Straight(0.0, 200.0, 200.0));
    Activate(AddElement(std::move(element)));
    // The colour counts below rely on component 0 being the active one after activation.
    ASSERT_EQ(CGlobalEdData::gdActiveBIG, CGlobalEdData::gdActiveCIG->GetBIGAtIndex(0));

    auto port = Render();
    const RGBColor black{0, 0, 0};
    EXPECT_GT(CountInView(*port, black), 100) << "the active component's outline";
    EXPECT_GT(CountInView(*port, CItemView::kComponentColors[1]), 100) << "component 1 in colour 1";
    EXPECT_GT(CountInView(*port, CItemView::kComponentColors[2]), 100) << "component 2 in colour 2";
    // Component 0 would be the one to use colour 0, but it is active and so drawn in black; no
    // other component of the three has that index.
    EXPECT_EQ(CountInView(*port, CItemView::kComponentColors[0]), 0) << "the active one is not in its own colour";
    // Row 500 is far below the lowest straight at 200, so the bare work area shows here.
    const SPoint32 far = PortOf(*mMain->GetItemView(), 300, 500);
    EXPECT_TRUE(SameColor(port->GetPixel(far.h, far.v), RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));

    // Beyond the work area (3500 mm at zoom 0.25: 875 pixels) lies the grey surround; the
    // image has a margin round it.
    CGlobalEdData::gdItVwZoom = 0.25;
    // The zoom was set as a plain global, so the image keeps its old size until this call.
    mMain->GetItemView()->AdjustImageSize();
    EXPECT_EQ(mMain->GetItemView()->GetImageSize().width, 875 + 2 * CItemView::kMargin);
    // Scrolling by 700 brings image columns 800 and 1000 into the frame: 800 is still inside the
    // 875 pixels of the work area, 1000 is past them.
    mMain->GetItemView()->ScrollImageTo(700, 0, false);
    port = Render();
    const SPoint32 outside = PortOf(*mMain->GetItemView(), 1000, 100);
    EXPECT_TRUE(SameColor(port->GetPixel(outside.h, outside.v), CItemView::kSurround));
    const SPoint32 inside = PortOf(*mMain->GetItemView(), 800, 500);
    EXPECT_TRUE(SameColor(port->GetPixel(inside.h, inside.v), RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

// A point on the work area's edge shows its whole handle, as a point inside does: the
// pixels that change when the polygon becomes active are as many for both.
TEST_F(CItemViewTest, HandlesOfPointsOnTheWorkAreasEdgesShowWhole)
{
    mPrefs->outlinesOnly = true;
    const std::vector<CPoint> triangle{CPoint(0, 0, 0), CPoint(100, 0, 0), CPoint(100, 100, 0)};
    auto element = Library("P2");
    // Two equal triangles: the first has its corner at the origin and a side along the top edge,
    // the second is shifted by 200 both ways and lies wholly inside.
    for (double offset : {0.0, 200.0}) {
        auto polygon = std::make_unique<CPolyBIG>();
        polygon->SpecifyPolyGeometry(offset, offset, triangle, 0.0, 1, kPolySubTypePolygon);
        Append(*element, std::move(polygon));
    }
    Activate(AddElement(std::move(element)));
    // The reference picture needs neither triangle active. Both counts are then taken against it
    // and hold just what activation adds.
    mMain->GetCompList()->ClearSelection();
    mMain->UpdateAllDisplays();
    const auto none = Render();
    const SRect32 frame = mMain->GetItemView()->CalcPortFrameRect();
    std::vector<int> changed;
    for (std::int32_t index : {0, 1}) {
        mMain->GetCompList()->SelectComponentAtIndex(index);
        mMain->UpdateAllDisplays();
        const auto active = Render();
        int count = 0;
        for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
            for (std::int32_t h = frame.left; h < frame.right; ++h) {
                count += SameColor(active->GetPixel(h, v), none->GetPixel(h, v)) ? 0 : 1;
            }
        }
        changed.push_back(count);
    }
    // Without this, two counts of 0 would pass the comparison that follows.
    EXPECT_GT(changed[1], 0);
    EXPECT_EQ(changed[0], changed[1]) << "on the edge " << changed[0] << ", inside " << changed[1];
}

// A piece far out (pasted, or read from a damaged library) is drawn off the view: its centre
// cross and joint labels once overflowed the pixel coordinates (the sanitizer build tells).
TEST_F(CItemViewTest, APieceFarOutOfTheWorkAreaIsDrawnWithoutOverflow)
{
    // The cross and the labels are drawn at the component's own place, so they are what takes the
    // far coordinates into the drawing code.
    mPrefs->centreCross = true;
    mPrefs->jointLabels = true;
    // 9e11 is beyond 32 bits at either zoom. 4.3e8 still fits at zoom 1, but at zoom 5 it becomes
    // 2,150,000,000, just over the largest value of 2,147,483,647.
    for (const double far : {9e11, 4.3e8}) {
        auto element = Library("Far");
        Append(*element, Straight(0.0, 0.0, 200.0));
        Append(*element, Straight(far, far, 200.0));
        Activate(AddElement(std::move(element)));
        // The far straight has to be the active one; the assertion below makes sure of it before
        // anything is rendered.
        mMain->GetCompList()->SelectComponentAtIndex(1);
        mMain->UpdateAllDisplays();
        ASSERT_EQ(CGlobalEdData::gdActiveBIG, CGlobalEdData::gdActiveCIG->GetBIGAtIndex(1));
        for (const double zoom : {1.0, 5.0}) {
            CGlobalEdData::gdItVwZoom = zoom;
            mMain->GetItemView()->AdjustImageSize();
            auto port = Render();
            // A spot that neither straight should touch: it stays white unless a wrapped
            // coordinate brings part of the far piece back into view.
            const SPoint32 inside = PortOf(*mMain->GetItemView(), 100, 300);
            EXPECT_TRUE(SameColor(port->GetPixel(inside.h, inside.v), RGBColor{0xFFFF, 0xFFFF, 0xFFFF})) << far;
        }
    }
}

TEST_F(CItemViewTest, ColoursRepeatFromTheTenthComponent)
{
    mPrefs->outlinesOnly = true;
    auto element = Library("G12");
    for (int i = 0; i < 12; ++i) {
        Append(*element, Straight(0.0, 40.0 * i, 100.0));
    }
    Activate(AddElement(std::move(element)));
    // With component 1 active and black, colour 1 can come from component 11 alone (11 modulo 10
    // is 1).
    mMain->GetCompList()->SelectComponentAtIndex(1);
    mMain->UpdateAllDisplays();
    auto port = Render();
    // Components 0 and 10 share colour 0; component 11 and (active) 1 would share colour 1.
    EXPECT_GT(CountInView(*port, CItemView::kComponentColors[0]), 150);
    EXPECT_GT(CountInView(*port, CItemView::kComponentColors[1]), 50) << "component 11";
}

TEST_F(CItemViewTest, AClickPicksTheNearestPointTiesToTheLowerAndTheSelectedPointAgainBroadcastsNothing)
{
    Activate(AddPolygon({CPoint(0, 0, 0), CPoint(100, 0, 0), CPoint(100, 100, 0)}));
    ASSERT_EQ(CGlobalEdData::gdActiveBIG->GetType(), CBasicItemGeometry::kPoly);
    // Starts from point 2, so that picking point 0 is a visible change.
    CGlobalEdData::gdSelectedPoint = 2;

    // Points 0 and 1 are both 50 pixels away and point 2 about 112; the tie goes to the lower
    // index. The field counts from 1, hence "1" for index 0.
    ClickImage(50, 0); // as far from point 0 as from point 1
    EXPECT_EQ(CGlobalEdData::gdSelectedPoint, 0);
    EXPECT_EQ(FieldText(pane_PolyPoint), "1");
    // The click also gives the view the keyboard.
    EXPECT_EQ(LCommander::GetTarget(), mMain->GetItemView());

    // About 3.6 pixels from point 1 at (100, 0); a click need not hit the point exactly.
    ClickImage(98, 3);
    EXPECT_EQ(CGlobalEdData::gdSelectedPoint, 1);
    EXPECT_EQ(FieldText(pane_PolyPoint), "2");
    EXPECT_EQ(FieldText(pane_PolyPointX), "100.000");

    // A second click on the selected point changes no field.
    VKUPP::SetLEditTextValue(mWindow.get(), pane_PolyPoint, "77");
    // "77" is a marker: had the click broadcast a change, the field would have been refilled with
    // "2".
    ClickImage(100, 1);
    EXPECT_EQ(CGlobalEdData::gdSelectedPoint, 1);
    EXPECT_EQ(FieldText(pane_PolyPoint), "77");
}

TEST_F(CItemViewTest, AnElementTurnedInItsOwnFrameIsPickedAsItIsDrawnAtAngleZero)
{
    auto* element = AddPolygon({CPoint(0, 0, 0), CPoint(300, 0, 0), CPoint(300, 200, 0)});
    // Clicking where point 2 lies unturned must pick it. If picking turned the points by 90
    // degrees about the origin, point 2 would be at (-200, 300) or (200, -300), and another point
    // would be nearer to the click.
    element->SetAngle(90.0);
    Activate(element);
    CGlobalEdData::gdSelectedPoint = 0;
    ClickImage(300, 200);
    EXPECT_EQ(CGlobalEdData::gdSelectedPoint, 2);
}

TEST_F(CItemViewTest, HoverNamesThePointWithinSevenPixelsAndForgetsItBeyond)
{
    Activate(AddPolygon({CPoint(0, 0, 0), CPoint(100, 0, 0), CPoint(20, 40, 0)}));
    CItemView& view = *mMain->GetItemView();
    EventRecord event;
    event.where = {500, 400};
    // The tag is hidden before each move, so one that shows afterwards comes from this move and
    // not from the one before.
    const auto hover = [&](double h, double v, std::uint16_t modifiers) {
        event.modifiers = modifiers;
        VKToolTip::Instance().HideTag();
        view.MouseWithin(AtWorkArea(std::int32_t(h), std::int32_t(v)), event);
    };
    hover(20 + 4, 40 + 5, 0); // 6.4 pixels away
    EXPECT_EQ(view.GetHoveredPoint(), 2);
    // The tag counts from 1, GetHoveredPoint from 0.
    EXPECT_EQ(VKToolTip::Instance().GetText(), "3");
    hover(20 + 4, 40 + 5, optionKey);
    // These are the coordinates of the point itself, not of the mouse at (24, 45).
    EXPECT_EQ(VKToolTip::Instance().GetText(), "3 (20.0/40.0)");
    // The limit is exclusive: exactly 7 pixels is already too far, and -1 stands for no point.
    hover(20 + 7, 40, 0); // 7 pixels: no tag, nothing hovered
    EXPECT_EQ(view.GetHoveredPoint(), -1);
    EXPECT_FALSE(VKToolTip::Instance().IsTagShown());
}

TEST_F(CItemViewTest, ArrowKeysMoveTheActiveComponentOnlyWithControlOrAltAndMarkTheLibraryModified)
{
    auto element = Library("G1");
    Append(*element, Straight(0.0, 0.0, 200.0));
    Append(*element, Straight(0.0, 500.0, 200.0));
    Activate(AddElement(std::move(element)));
    mMain->GetCompList()->SelectComponentAtIndex(1);
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    struct Case
    {
        std::uint8_t key;
        std::uint16_t modifiers;
        double dx;
        double dy;
    };
    // The step is 1 with Control or Alt alone, 10 with Shift added and 100 with both; Shift
    // changes nothing further at 100. Down is positive.
    const Case cases[] = {
        {char_LeftArrow, 0, 0, 0}, // plain arrows keep their meaning
        {char_UpArrow, 0, 0, 0},
        {char_DownArrow, shiftKey, 0, 0},
        {char_LeftArrow, optionKey, -1, 0}, // Alt stands for Control
        {char_DownArrow, optionKey | shiftKey, 0, 10},
        {char_RightArrow, controlKey, 1, 0},
        {char_LeftArrow, controlKey | shiftKey, -10, 0},
        {char_UpArrow, controlKey | optionKey, 0, -100},
        {char_UpArrow, controlKey | optionKey | shiftKey, 0, -100},
    };
    // The component keeps moving from case to case, so the differences are compared, not the
    // positions.
    for (const Case& c : cases) {
        const double x = active->GetItemXOffset();
        const double y = active->GetItemYOffset();
        // Reset for each case, as the flag must stay false where nothing moves.
        CGlobalEdData::gdModified = false;
        Press(c.key, c.modifiers);
        EXPECT_DOUBLE_EQ(active->GetItemXOffset() - x, c.dx) << int(c.key) << " " << c.modifiers;
        EXPECT_DOUBLE_EQ(active->GetItemYOffset() - y, c.dy) << int(c.key) << " " << c.modifiers;
        EXPECT_EQ(CGlobalEdData::gdModified, c.dx != 0 || c.dy != 0) << int(c.key) << " " << c.modifiers;
    }
    // The plain right arrow goes on to the component list.
    Press(char_RightArrow);
    EXPECT_EQ(LCommander::GetTarget(), mMain->GetCompList());
}

TEST_F(CItemViewTest, CommaAndPointTurnByOneDegreeShowTheAngleAndMarkTheLibraryModified)
{
    auto element = Library("G1");
    Append(*element, Straight(0.0, 0.0, 200.0));
    Activate(AddElement(std::move(element)));
    Press(',');
    EXPECT_DOUBLE_EQ(CGlobalEdData::gdActiveBIG->GetAngle(), 1.0);
    // The number is padded to five characters, so there are two spaces before 1.00 and one before
    // 359.00.
    EXPECT_EQ(VKToolTip::Instance().GetText(), "Angle:  1.00 \u00B0");
    EXPECT_TRUE(CGlobalEdData::gdModified);
    // Two turns back lead from 1 through 0 to -1, which is stored as 359.
    Press('.');
    Press('.');
    EXPECT_DOUBLE_EQ(CGlobalEdData::gdActiveBIG->GetAngle(), 359.0);
    EXPECT_EQ(VKToolTip::Instance().GetText(), "Angle: 359.00 \u00B0");
    DRect box;
    // The turned straight would reach past the origin; the element is expected to be shifted so
    // that its box starts at (0, 0) again.
    CGlobalEdData::gdActiveCIG->CalcBoundingBox(box, 1.0);
    EXPECT_NEAR(box.left, 0.0, 1e-6);
    EXPECT_NEAR(box.top, 0.0, 1e-6);
}

// In a German session the tag is German, with a decimal comma.
TEST_F(CItemViewTest, TheTurnedAngleShowsInTheProgramsLanguage)
{
    // Stops the test if the German texts don't load, as the comparisons below would then fail for
    // the wrong reason.
    ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / "de.kbe"));
    auto element = Library("G1");
    Append(*element, Straight(0.0, 0.0, 200.0));
    Activate(AddElement(std::move(element)));
    Press(',');
    EXPECT_EQ(VKToolTip::Instance().GetText(), "Winkel:  1,00 \u00B0");
    Press('.');
    Press('.');
    EXPECT_EQ(VKToolTip::Instance().GetText(), "Winkel: 359,00 \u00B0");
}

TEST_F(CItemViewTest, WithoutAnActiveComponentKeysAndClicksDoNothing)
{
    auto element = Library("G1");
    Append(*element, Straight(0.0, 0.0, 200.0));
    Activate(AddElement(std::move(element)));
    // The element stays in the library; what is taken away is the active component the keys would
    // act on.
    mMain->GetCompList()->ClearSelection();
    Press(char_LeftArrow, controlKey);
    Press(',');
    EXPECT_FALSE(CGlobalEdData::gdModified);
    // A result of false means the view declines to become the target by Tab while it has nothing
    // to act on.
    EXPECT_FALSE(mMain->GetItemView()->ObeyCommand(msg_TabSelect, nullptr));
}
} // namespace
