/*
 * Draws elements into a port that records primitives instead of setting pixels, and checks what
 * was recorded. The fixture's Draw clears the port, places the element, defines its joints, then
 * paints and frames it; SummariseElement reduces the records to counts, line colours and an
 * extent, while the records themselves stay in the port for closer checks. Drawing goes to the
 * current port, which the fixture sets for its own lifetime and one test replaces by a raster
 * port. The last test leaves the port aside: a strategy with logging renderers shows which
 * component reached which renderer, and with which arguments.
 */
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Elements/Rendering/CCurveRenderer.h"
#include "Source/Elements/Rendering/CRenderStrategy.h"
#include "Source/Elements/Rendering/CStraightRenderer.h"
#include "Source/Elements/Rendering/CTextRenderer.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ElementBuilders;

namespace
{
const RGBColor kElementFill{0xDDDD, 0xDDDD, 0xDDDD};
const RGBColor kElementLine{0, 0, 0};
const RGBColor kElementSelected{0xFFFF, 0, 0};

// What a drawing pass left in the port, by kind.
struct SElementSummary
{
    int lines = 0;
    int paintedPolys = 0;
    int framedOvals = 0;
    int paintedOvals = 0;
    int texts = 0;
    std::vector<RGBColor> lineColours;
    // Starts inside out, so the first point widened replaces all four sides. It stays that way
    // when a pass draws neither lines nor painted polygons, and then says nothing about position.
    SRect32 extent{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

// Lines and painted polygons widen the extent; ovals and texts are counted without touching it,
// and a framed polygon is not counted at all. A test that needs the place of an oval has to look
// at the records.
SElementSummary SummariseElement(const CRecordingDrawPort& port)
{
    SElementSummary s;
    auto widen = [&s](SPoint32 p) {
        s.extent.left = std::min(s.extent.left, p.h);
        s.extent.top = std::min(s.extent.top, p.v);
        s.extent.right = std::max(s.extent.right, p.h);
        s.extent.bottom = std::max(s.extent.bottom, p.v);
    };
    for (const SDrawRecord& r : port.Records()) {
        if (r.kind == SDrawRecord::EKind::Line) {
            ++s.lines;
            s.lineColours.push_back(r.state.fore);
            widen(r.from);
            widen(r.to);
        } else if (r.kind == SDrawRecord::EKind::Text) {
            ++s.texts;
        } else if (r.shape.kind == EShapeKind::Poly && r.verb == EShapeVerb::Paint) {
            ++s.paintedPolys;
            for (SPoint32 p : r.shape.polygon.points) {
                widen(p);
            }
        } else if (r.shape.kind == EShapeKind::Oval) {
            // The conditional yields the counter itself, not its value, so the increment lands in
            // the summary. Any verb other than Frame counts as painted.
            ++(r.verb == EShapeVerb::Frame ? s.framedOvals : s.paintedOvals);
        }
    }
    return s;
}

class ElementDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The painter is one instance shared by the whole process. It is reset before and after
        // each test so that no state left by one drawing reaches the next.
        C2DPainterIF::Instance()->Reset();
        ASSERT_TRUE(mTexts.Loaded());
    }
    void TearDown() override { C2DPainterIF::Instance()->Reset(); }

    // The origin is in pixels and the element's position in its own units, hence the division: an
    // origin of 10 at zoom 2 means position 5. The position is set before the joints are defined
    // and both before drawing. Painting comes before framing, as outlines belong on top of fills.
    SElementSummary Draw(CCompositeItemGeometry& e, const CDrawingOptions& options, const CPoint& origin,
                         double zoom = 1.0)
    {
        mPort.Clear();
        e.SetPosition({origin.x / zoom, origin.y / zoom, 0.0});
        e.DefineAllJoints();
        e.PaintComponents(origin, zoom, options);
        e.FrameComponents(origin, zoom, options, true);
        return SummariseElement(mPort);
    }

    CRecordingDrawPort mPort{{0, 0, 5000, 5000}};
    // Declared after the port because it takes the port's address; members are destroyed in
    // reverse order, so the setter also goes first.
    StDrawPortSetter mCurrent{&mPort};
    CEnglishTexts mTexts;
};
} // namespace

// A turnout (a straight of 188 and a curve, four joints) at (100, 50), zoom 1.
TEST_F(ElementDrawingTest, EachTrackStyleBitDrawsItsPrimitivesForEveryComponent)
{
    struct Case
    {
        const char* name;
        SInt32 style;
        bool selected;
        bool lines;
        int paintedPolys;
        int framedOvals;
        int paintedOvals;
        // Compared with every recorded line of the row, so it has no effect in rows that draw
        // none.
        RGBColor lineColour;
    };
    // A turnout has two components and four joints, which gives the counts: a fill bit paints 2
    // polygons, a joint bit frames 4 ovals. 0x84 combines 0x80 and 0x4; since all lines of a row
    // must have its one colour, the fill colour expected there proves that 0x80 adds no black
    // line.
    const Case cases[] = {
        {"nothing", 0, false, false, 0, 0, 0, kElementLine},
        {"trackbed fill", 0x1, false, false, 2, 0, 0, kElementLine},
        {"track fill", 0x2, false, false, 2, 0, 0, kElementLine},
        {"centre line in the fill colour", 0x4, false, true, 0, 0, 0, kElementFill},
        {"track marks", 0x8, false, true, 0, 0, 0, kElementLine},
        {"joint circles", 0x10, false, false, 0, 4, 0, kElementLine},
        {"trackbed edges", 0x20, false, true, 0, 0, 0, kElementLine},
        {"rails", 0x40, false, true, 0, 0, 0, kElementLine},
        {"selected rails", 0x40, true, true, 0, 0, 0, kElementSelected},
        {"centre line", 0x80, false, true, 0, 0, 0, kElementLine},
        {"no centre line with the outline bit", 0x84, false, true, 0, 0, 0, kElementFill},
        {"open joints", 0x100, false, false, 0, 4, 4, kElementLine},
    };
    auto e = Turnout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawingOptions options(c.style, true);
        options.selected = c.selected;
        const SElementSummary s = Draw(*e, options, {100.0, 50.0, 0.0});
        EXPECT_EQ(s.lines > 0, c.lines);
        EXPECT_EQ(s.paintedPolys, c.paintedPolys);
        EXPECT_EQ(s.framedOvals, c.framedOvals);
        EXPECT_EQ(s.paintedOvals, c.paintedOvals);
        for (const RGBColor& colour : s.lineColours) {
            EXPECT_EQ(colour, c.lineColour);
        }
        // The joint rows record ovals alone, which leave no extent to check.
        if (c.lines || c.paintedPolys) {
            // Everything lies at the element's origin, within its box.
            EXPECT_GE(s.extent.left, 99);
            EXPECT_GE(s.extent.top, 49);
            // One pixel of slack on each side allows for rounding: the box of 188 by 48 at (100,
            // 50) may reach from 99 to 289 across and from 49 to 99 down.
            EXPECT_LE(s.extent.right, 100 + 188 + 1);
            EXPECT_LE(s.extent.bottom, 50 + 48 + 1);
        }
    }
    // Four marks, two at each end, each across the trackbed.
    const SElementSummary marks = Draw(*e, CDrawingOptions(0x8, true), {100.0, 50.0, 0.0});
    EXPECT_EQ(marks.lines, 4);
}

TEST_F(ElementDrawingTest, TheElementAngleTurnsEveryComponent)
{
    auto e = StraightElement(200);
    e->SetAngle(90.0);
    // Turning moves the box away from the element's position. Aligning brings its left top corner
    // back, and the check that the extent starts at 10 depends on that.
    e->AlignComponentsLeftTop(nullptr);
    const SElementSummary s = Draw(*e, CDrawingOptions(0x40, true), {10.0, 10.0, 0.0}, 2.0);
    // Two vertical rails, 400 pixels long at zoom 2.
    ASSERT_EQ(s.lines, 2);
    for (const SDrawRecord& r : mPort.Records()) {
        // Rounding may shift the ends of a rail by a pixel sideways, but its length has to be
        // exact: 200 * 2 = 400.
        EXPECT_LE(std::abs(r.from.h - r.to.h), 1);
        EXPECT_EQ(std::abs(r.to.v - r.from.v), 400);
    }
    EXPECT_EQ(s.extent.top, 10);
}

TEST_F(ElementDrawingTest, ShapesDrawThemselves)
{
    auto circle = Circle(20);
    SElementSummary s = Draw(*circle, CDrawingOptions(), {0.0, 0.0, 0.0});
    EXPECT_EQ(s.paintedOvals, 1);
    EXPECT_EQ(s.framedOvals, 1);
    auto rectangle = Rectangle(40, 30);
    s = Draw(*rectangle, CDrawingOptions(), {5.0, 5.0, 0.0});
    EXPECT_EQ(s.paintedPolys, 1);
    // The four edges come from the framing pass, the single polygon from the painting pass. The
    // extent follows from the origin: 5 + 40 = 45 and 5 + 30 = 35.
    EXPECT_EQ(s.lines, 4);
    EXPECT_EQ(s.extent.right, 45);
    EXPECT_EQ(s.extent.bottom, 35);
}

TEST_F(ElementDrawingTest, HugeShapesStayWithinTheRangeOfPixels)
{
    // A circle of radius 2e9 about the origin, as a damaged clipboard can hold one.
    auto e = Generic("Circle");
    auto circle = std::make_unique<COvalBIG>();
    // Each edge at 2e9 still fits a signed 32-bit integer, but the width of 4e9 does not, so
    // limiting the edges to the integer range alone would not be enough.
    circle->SpecifyOvalGeometry(-2e9, -2e9, 2e9, 1);
    Append(*e, std::move(circle));
    Draw(*e, CDrawingOptions(), CPoint::ZeroPos);
    ASSERT_FALSE(mPort.Records().empty());
    for (const SDrawRecord& r : mPort.Records()) {
        // With both edges held to 2^29 the width is at most 2^30 = 1073741824, which a signed
        // 32-bit integer can hold.
        EXPECT_GE(r.shape.rect.left, -(1 << 29));
        EXPECT_LE(r.shape.rect.right, 1 << 29);
    }
    CRasterDrawPort pixels({100, 100});
    StDrawPortSetter current(&pixels);
    e->PaintComponents(CPoint::ZeroPos, 1.0, CDrawingOptions());
    // The recording port shows only the numbers. The raster port adds that the limited circle
    // still covers a pixel near the origin and is filled there.
    EXPECT_EQ(pixels.GetPixel(50, 50), kElementFill);
}

TEST_F(ElementDrawingTest, DrawInRectDrawsWhatFitsAndNamesTheRest)
{
    auto straight = StraightElement(188);
    struct Case
    {
        const char* name;
        // Not owned; the elements are declared before the table and outlive it.
        CCompositeItemGeometry* element;
        SRect32 rect;
        bool drawn;
        const char* label;
    };
    auto turnout = Turnout();
    turnout->SetDescription("Turnout left");
    // 20 metres wide: far beyond 16-bit rectangles.
    auto big = StraightElement(20000);
    // Rectangles are given as top, left, bottom, right, so the first is 188 wide and 33 high, just
    // the size of the straight. A lone straight that does not fit is labelled with its length in
    // the unit passed in, 188 giving 18.8 cm, and a turnout with its description in brackets.
    const Case cases[] = {
        {"exactly fitting", straight.get(), {100, 100, 133, 288}, true, nullptr},
        {"a pixel too narrow", straight.get(), {100, 100, 133, 287}, false, "18.8 cm"},
        {"a pixel too low", straight.get(), {100, 100, 132, 288}, false, "18.8 cm"},
        {"several components", turnout.get(), {0, 0, 30, 100}, false, "(Turnout left)"},
        {"far to the right", big.get(), {0, 30000, 33, 50000}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPort.Clear();
        // DrawInRect gets an origin of its own, and the element must be found at its old position
        // afterwards.
        const CPoint position = c.element->GetPosition();
        c.element->DrawInRect(c.rect, {double(c.rect.left), double(c.rect.top), 0.0}, 1.0, UUnits::kCentimetre,
                              nullptr);
        const SElementSummary s = SummariseElement(mPort);
        EXPECT_EQ(c.element->GetPosition().x, position.x);
        if (c.drawn) {
            EXPECT_EQ(s.texts, 0);
            EXPECT_EQ(s.paintedPolys, 1);
            EXPECT_EQ(s.extent.left, c.rect.left);
            EXPECT_EQ(s.extent.right, c.rect.right);
            // A drawn row has a null label, so it must not go on to the text comparison.
            continue;
        }
        ASSERT_EQ(s.texts, 1);
        EXPECT_EQ(s.paintedPolys, 0);
        const SDrawRecord& text = mPort.Records().back();
        EXPECT_EQ(text.text, c.label);
        EXPECT_EQ(text.textColor, kElementLine);
        EXPECT_EQ(text.justification, EJustification::Center);
        // The label's box is the rectangle less 15 at top and bottom and 2 at each side. For the
        // turnout, {0, 0, 30, 100} becomes {15, 2, 15, 98}, a box without height.
        EXPECT_EQ(text.box, (SRect32{c.rect.top + 15, c.rect.left + 2, c.rect.bottom - 15, c.rect.right - 2}));
    }
}

namespace
{
struct SRendered
{
    std::string renderer;
    // Kept for comparing identity; the element owns the component.
    const CBasicItemGeometry* component;
    CPoint position;
    double zoom;
    double angle;
    double heightDiff;
};

// Lists what it is given, under its name.
template <typename Renderer, typename Component> class TListing : public Renderer
{
public:
    // The log is held by reference, so the renderers of a strategy write into one list and the
    // order of calls across component types is kept.
    TListing(const char* name, std::vector<SRendered>& log) : mName(name), mLog(log) {}
    void Render(Component& c, const CPoint& p, double z, double a, const CGradeVector& g,
                const CDrawingOptions&) override
    {
        mLog.push_back({mName, &c, p, z, a, g.GetHeightDiff()});
    }

private:
    const char* mName;
    std::vector<SRendered>& mLog;
};

// Renders straights, curves and texts only.
class CListingStrategy : public CRenderStrategy
{
public:
    CListingStrategy() : mStraights("straight", log), mCurves("curve", log), mTexts("text", log)
    {
        // The inherited pointers refer to members of this very object, and those write into its
        // log. A copy of the strategy would still point at the original's renderers.
        mStraightRenderer = &mStraights;
        mCurveRenderer = &mCurves;
        mTextRenderer = &mTexts;
    }
    std::vector<SRendered> log;

private:
    TListing<CStraightRenderer, CStraightBIG> mStraights;
    TListing<CCurveRenderer, CCurveBIG> mCurves;
    TListing<CTextRenderer, CTextBIG> mTexts;
};

} // namespace

TEST_F(ElementDrawingTest, DrawComponentDrawsOneComponentAloneOrNothing)
{
    auto e = Turnout();
    const CPoint origin{100.0, 50.0, 0.0};
    e->SetPosition(origin);
    e->DefineAllJoints();
    // The whole turnout is the yardstick: a component drawn alone must lie within its extent and
    // need fewer lines.
    const SElementSummary whole = Draw(*e, CDrawingOptions(), origin);
    struct Case
    {
        const char* name;
        int index;
        bool outlineOnly;
        int paintedPolys; // 0: no fill pass
        bool drawn;
        bool reachesRight; // the straight (188) reaches further than the curve's chord (113)
    };
    // The valid indices of a turnout are 0 and 1, so -1 and 2 lie just outside on either side. An
    // index out of range leaves no record of any kind, not merely no lines.
    const Case cases[] = {
        {"the straight, filled and framed", 0, false, 1, true, true},
        {"the curve, filled and framed", 1, false, 1, true, false},
        {"the straight's outline only", 0, true, 0, true, true},
        {"the curve's outline only", 1, true, 0, true, false},
        {"before the first", -1, false, 0, false, false},
        {"past the last", 2, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPort.Clear();
        e->DrawComponent(c.index, origin, 1.0, c.outlineOnly);
        const SElementSummary s = SummariseElement(mPort);
        EXPECT_EQ(s.paintedPolys, c.paintedPolys);
        EXPECT_EQ(s.lines > 0, c.drawn);
        if (!c.drawn) {
            EXPECT_TRUE(mPort.Records().empty());
            continue;
        }
        for (const RGBColor& colour : s.lineColours) {
            EXPECT_EQ(colour, kElementLine);
        }
        EXPECT_GE(s.extent.left, whole.extent.left);
        EXPECT_GE(s.extent.top, whole.extent.top);
        EXPECT_LE(s.extent.bottom, whole.extent.bottom);
        // Both directions are checked: the straight must end exactly where the whole ends, and the
        // curve must not.
        EXPECT_EQ(s.extent.right == whole.extent.right, c.reachesRight);
        EXPECT_LT(s.lines, whole.lines) << "one component of two";
    }

    // At the element's angle: the straight turned upright.
    e->SetAngle(90.0);
    // DrawComponent is called directly here, so the steps that Draw takes are repeated by hand:
    // align after turning, place at origin / zoom = (50, 25), then define the joints anew.
    e->AlignComponentsLeftTop(nullptr);
    e->SetPosition({origin.x / 2.0, origin.y / 2.0, 0.0});
    e->DefineAllJoints();
    mPort.Clear();
    e->DrawComponent(0, origin, 2.0, true);
    const SElementSummary upright = SummariseElement(mPort);
    // Upright, the straight is about 188 * 2 = 376 pixels high. Had the angle been ignored, that
    // length would appear as the width and break the limit of 100.
    EXPECT_GT(upright.extent.bottom - upright.extent.top, 370);
    EXPECT_LT(upright.extent.right - upright.extent.left, 100);
}

TEST_F(ElementDrawingTest, RenderHandsEachComponentToItsRenderer)
{
    auto e = Turnout();
    // A circle: no renderer for it in this strategy.
    Append(*e, std::make_unique<COvalBIG>());
    Append(*e, std::make_unique<CTextBIG>());
    e->SetAngle(30.0);
    e->SetGrade(CGradeVector({0, 0, 0}, {100, 0, 0}, 2.0));
    CListingStrategy strategy;
    const CPoint position(5.0, 6.0, 7.0);
    e->Render(&strategy, position, 2.0, CDrawingOptions());
    // The element now holds four components: straight 0, curve 1, circle 2, text 3. The circle is
    // passed over without ending the loop, so the third entry of the log is component 3.
    ASSERT_EQ(strategy.log.size(), 3u);
    EXPECT_EQ(strategy.log[2].renderer, "text");
    EXPECT_EQ(strategy.log[2].component, e->GetBIGAtIndex(3));
    EXPECT_EQ(strategy.log[0].renderer, "straight");
    EXPECT_EQ(strategy.log[0].component, e->GetBIGAtIndex(0));
    EXPECT_EQ(strategy.log[1].renderer, "curve");
    EXPECT_EQ(strategy.log[1].component, e->GetBIGAtIndex(1));
    for (const SRendered& r : strategy.log) {
        EXPECT_EQ(r.position.z, 7.0);
        EXPECT_EQ(r.zoom, 2.0);
        EXPECT_EQ(r.angle, 30.0);
        EXPECT_EQ(r.heightDiff, 2.0);
    }

    // Cleared so that the single alert counted below comes from the unknown component. Unlike a
    // known type, it gives an alert and adds nothing to the log, which stays at 3.
    CServiceRecorder::Instance().Clear();
    CUnknownComponent strange;
    strategy.RenderComponent(&strange, position, 1.0, 0.0, CGradeVector::ZeroGrade, CDrawingOptions());
    EXPECT_EQ(strategy.log.size(), 3u);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cannot render element:\rUnknown type.");
}
