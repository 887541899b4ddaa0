// The rulers' tick arithmetic and drawing, linked without the model (as the library editor
// links them).
#include "ui/canvas/Rulers/URuler.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "ui/canvas/Rulers/CRulerPane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// NaN makes ordered comparisons false, so a test such as zoom <= 0 does not catch it; the cases
// with it follow another path than zero and negative values.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A channel holds 16 bits and only its high byte is compared, so 0x8000 and 0x8080 are both tick
// grey.
bool IsTickGrey(const RGBColor& c)
{
    return (c.red >> 8) == 0x80 && (c.green >> 8) == 0x80 && (c.blue >> 8) == 0x80;
}

// Anything but the ruler's background.
bool IsMarked(const RGBColor& c)
{
    // Red alone decides: a pixel that differed from the background only in green or blue would not
    // count as marked.
    return (c.red >> 8) != (URuler::kBackground.red >> 8);
}

// The columns of the row that show the dark line of a tick.
std::vector<std::int32_t> TickColumns(const CRasterDrawPort& port, std::int32_t row, std::int32_t width)
{
    // Scanned from left to right, so the result is ascending and compares directly with what
    // Every() builds.
    std::vector<std::int32_t> columns;
    for (std::int32_t h = 0; h < width; ++h) {
        if (IsTickGrey(port.GetPixel(h, row))) {
            columns.push_back(h);
        }
    }
    return columns;
}

// The counterpart for vertical rulers: the rows of one column that show a tick, from the top down.
std::vector<std::int32_t> TickRows(const CRasterDrawPort& port, std::int32_t column, std::int32_t height)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t v = 0; v < height; ++v) {
        if (IsTickGrey(port.GetPixel(column, v))) {
            rows.push_back(v);
        }
    }
    return rows;
}

// The expected positions, with the end left out: Every(3, 10, 100) gives 3, 13, ... 93. The step
// must be positive, or the loop does not come to its end.
std::vector<std::int32_t> Every(std::int32_t first, std::int32_t step, std::int32_t end)
{
    std::vector<std::int32_t> values;
    for (std::int32_t v = first; v < end; v += step) {
        values.push_back(v);
    }
    return values;
}

// A ruler of the kind over the whole port.
void DrawRulerInto(CRasterDrawPort& port, SDimension32 size, double zoom, int origin, int kind)
{
    // Neither call below is handed the port, so the ruler reaches it only through this setter,
    // which has to live until the drawing is done.
    StDrawPortSetter current(&port);
    SRulerDrawInfo info;
    // The rectangle is written top, left, bottom, right, so the height comes before the width: a
    // port 200 wide and 16 high gives {0, 0, 16, 200}.
    URuler::InitDrawInfo(info, SRect32{0, 0, size.height, size.width}, nullptr, UUnits::kMillimetre, zoom, origin, kind,
                         "Lucida Grande", 9);
    URuler::DrawRuler(info, URuler::CalculateTickVal(UUnits::kMillimetre));
}

class RulerTest : public testing::Test
{
protected:
    // The recorder is a single instance that outlives each test, so alerts of an earlier test
    // would spoil the counts here.
    void SetUp() override { CServiceRecorder::Instance().Clear(); }

    static std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }

    CEnglishTexts mTexts;
};
} // namespace

TEST_F(RulerTest, TickSpacingGrowsByTensToFivePixelsAndIsZeroForWhatWouldNeverGetThere)
{
    struct Case
    {
        double value;
        double zoom;
        double spacing;
    };
    const Case cases[] = {
        {10.0, 0.05, 5.0},
        {10.0, 1.0, 10.0},
        {25.4, 1.0, 25.4},
        {2.54, 1.0, 25.4},
        {10.0, 0.0001, 10.0},
        // No ticks at all: the loop would never reach 5 pixels.
        {0.0, 1.0, 0.0},
        {-10.0, 1.0, 0.0},
        {10.0, 0.0, 0.0},
        {10.0, -2.0, 0.0},
        {kNaN, 1.0, 0.0},
        {10.0, kNaN, 0.0},
        {kInf, 1.0, 0.0},
        {10.0, kInf, 0.0},
    };
    for (const Case& c : cases) {
        // The tolerance takes up rounding: 0.05 and 2.54 have no exact binary form, and each
        // multiplication can add a little error.
        EXPECT_NEAR(URuler::CalculateTickSpacing(c.value, c.zoom), c.spacing, 1e-9) << c.value << " at " << c.zoom;
    }
    // The smallest positive zoom still ends.
    EXPECT_GE(URuler::CalculateTickSpacing(10.0, std::numeric_limits<double>::denorm_min()), 5.0);
}

TEST_F(RulerTest, TickValuesAndLabelsFollowTheUnit)
{
    EXPECT_EQ(URuler::CalculateTickVal(UUnits::kMillimetre), 10.0);
    EXPECT_EQ(URuler::CalculateTickVal(UUnits::kCentimetre), 10.0);
    EXPECT_EQ(URuler::CalculateTickVal(UUnits::kInch), 25.4);
    EXPECT_EQ(URuler::CalculateTickVal(UUnits::kFoot), 2.54);
    EXPECT_TRUE(Alerts().empty());
    // A unit that is not supported still gives a usable value, 1.0, along with one alert. The
    // check just before shows that the four units raised none, so the alert belongs to this call.
    EXPECT_EQ(URuler::CalculateTickVal(9), 1.0);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("Unsupported Measure Unit!"), std::string::npos);

    EXPECT_EQ(URuler::GetTicksPerLabel(UUnits::kMillimetre), 10);
    EXPECT_EQ(URuler::GetTicksPerLabel(UUnits::kCentimetre), 10);
    EXPECT_EQ(URuler::GetTicksPerLabel(UUnits::kInch), 12);
    EXPECT_EQ(URuler::GetTicksPerLabel(UUnits::kFoot), 12);

    const std::string mm = UUnits::GetUnitStr(UUnits::kMillimetre, true);
    const std::string ft = UUnits::GetUnitStr(UUnits::kFoot, true);
    // With an empty unit text the label comparisons would hold even if no unit were appended.
    ASSERT_FALSE(mm.empty());
    EXPECT_EQ(URuler::FormatTickLabel(1000.0, UUnits::kMillimetre), "1000" + mm);
    // Halves away from zero.
    EXPECT_EQ(URuler::FormatTickLabel(2.5, UUnits::kMillimetre), "3" + mm);
    EXPECT_EQ(URuler::FormatTickLabel(-2.5, UUnits::kMillimetre), "-3" + mm);
    EXPECT_EQ(URuler::FormatTickLabel(0.0, UUnits::kInch), "0\"");
    // Feet keep one decimal. 1.25 is exact in binary and so a true tie, which here goes down to
    // 1.2, unlike the whole millimetres above.
    EXPECT_EQ(URuler::FormatTickLabel(1.25, UUnits::kFoot), "1.2" + ft);
    // Nothing a damaged zoom could make ends the program.
    EXPECT_FALSE(URuler::FormatTickLabel(kNaN, UUnits::kMillimetre).empty());
    // 1e300 is beyond the range of the integer types, so a label cannot be made by a plain cast.
    // Only that some text comes back is asked, not which.
    EXPECT_FALSE(URuler::FormatTickLabel(1e300, UUnits::kMillimetre).empty());
}

TEST_F(RulerTest, AHorizontalRulerAtZoomFiveHundredthsTicksEveryFivePixels)
{
    CRasterDrawPort port({200, 16});
    DrawRulerInto(port, {200, 16}, 0.05, 0, URuler::kHorizontal);
    // Row 14: every tick reaches it; the first position (0) has no mark; row 15 is the edge.
    EXPECT_EQ(TickColumns(port, 14, 200), Every(5, 5, 200));
    // The near-white half of the engraving one pixel to the right.
    EXPECT_EQ(port.GetPixel(6, 14), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    // Every fifth tick is 5 pixels long, the others 3; every tenth (50 pixels apart) is
    // labelled, which marks its upper part.
    EXPECT_TRUE(IsTickGrey(port.GetPixel(25, 11)));
    // 20 is the fourth tick, a short one: three pixels ending at row 14 cover rows 12 to 14 and
    // leave row 11 free.
    EXPECT_FALSE(IsTickGrey(port.GetPixel(20, 11)));
    EXPECT_TRUE(IsMarked(port.GetPixel(50, 9)));
    // 45 is the ninth tick, so the label's row is still blank there.
    EXPECT_FALSE(IsMarked(port.GetPixel(45, 9)));
}

TEST_F(RulerTest, AScrolledRulerStartsBetweenTicksAndCountsOn)
{
    CRasterDrawPort port({100, 16});
    // With the origin at 37, the tick at a column has the number (column + 37) / 10: 13 gives 5,
    // 23 gives 6, 53 gives 9 and 63 gives 10, the labelled one.
    DrawRulerInto(port, {100, 16}, 1.0, 37, URuler::kHorizontal);
    // First position -7, then 3 (tick 4), 13 (tick 5, a half-label tick), ... 63 is tick 10.
    EXPECT_EQ(TickColumns(port, 14, 100), Every(3, 10, 100));
    EXPECT_TRUE(IsTickGrey(port.GetPixel(13, 11)));
    EXPECT_FALSE(IsTickGrey(port.GetPixel(23, 11)));
    EXPECT_TRUE(IsMarked(port.GetPixel(63, 9)));
    EXPECT_FALSE(IsMarked(port.GetPixel(53, 9)));
}

// The height of 60 is a multiple of the 10 pixel spacing, so the sixth tick from the bottom lands
// exactly on row 0. That row tells the direction: a count from the top would have its unmarked
// first position there.
TEST_F(RulerTest, TheHeightScaleCountsUpFromTheBottomAndMarksIt)
{
    CRasterDrawPort port({16, 60});
    DrawRulerInto(port, {16, 60}, 1.0, 0, URuler::kHeightScale);
    // Ticks at 60, 50, ... 0 from the top; the one at the frame's bottom row 60 lies outside.
    EXPECT_EQ(TickRows(port, 13, 60), (std::vector<std::int32_t>{0, 10, 20, 30, 40, 50}));
}

TEST_F(RulerTest, ZoomsThatGiveNoSpacingDrawOnlyTheBackground)
{
    for (double zoom : {0.0, -1.0, kNaN}) {
        for (int kind : {URuler::kHorizontal, URuler::kVertical, URuler::kHeightScale}) {
            // A new port for each pair of zoom and kind, so nothing drawn by an earlier ruler is
            // counted.
            CRasterDrawPort port({40, 40});
            DrawRulerInto(port, {40, 40}, zoom, 0, kind);
            // Only the edge line (the last row or column) in grey.
            int grey = 0;
            // Row 39 and column 39 are both left out, as the edge is the last row for one kind and
            // the last column for another.
            for (std::int32_t v = 0; v < 39; ++v) {
                for (std::int32_t h = 0; h < 39; ++h) {
                    grey += IsTickGrey(port.GetPixel(h, v)) ? 1 : 0;
                }
            }
            EXPECT_EQ(grey, 0) << "zoom " << zoom << ", kind " << kind;
        }
    }
}

TEST_F(RulerTest, ARulerPaneRefusesAZoomNearZeroAndKeepsItsOwn)
{
    SPaneInfo paneInfo;
    paneInfo.width = 200;
    paneInfo.height = 16;
    CRulerPane ruler(paneInfo, SRulerPaneInfo{1001, 0, 16, 0});
    // A zoom other than the refused ones is set first, so that a refusal which still changed the
    // value would show.
    ASSERT_TRUE(ruler.SetZoom(2.0));
    for (double zoom : {0.0, 0.000001, -0.000009, kNaN, kInf}) {
        // Cleared for each zoom, so the count of 1 below is this refusal's own alert.
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(ruler.SetZoom(zoom)) << zoom;
        EXPECT_EQ(ruler.GetZoom(), 2.0);
        ASSERT_EQ(Alerts().size(), 1u) << zoom;
        EXPECT_NE(Alerts()[0].text.find("Illegal zoom factor for ruler pane"), std::string::npos);
    }
    CServiceRecorder::Instance().Clear();
    // Small but accepted, and stored unchanged: the limit lies above 0.000001 and not above
    // 0.0001.
    EXPECT_TRUE(ruler.SetZoom(0.0001));
    EXPECT_EQ(ruler.GetZoom(), 0.0001);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(RulerTest, ARulerPaneFollowsItsLinkedViewsScrolling)
{
    SPaneInfo rootInfo;
    rootInfo.width = 300;
    rootInfo.height = 300;
    LView root(rootInfo, SViewInfo{{300, 300}, {}});
    SPaneInfo canvasInfo;
    canvasInfo.paneID = 1001;
    canvasInfo.left = 16;
    canvasInfo.top = 16;
    canvasInfo.width = 284;
    canvasInfo.height = 284;
    // The root takes ownership on the next line; the plain pointer stays good as long as the root
    // lives.
    auto* canvas = new LView(canvasInfo, SViewInfo{{5000, 5000}, {}});
    root.AdoptSubPane(std::unique_ptr<LPane>(canvas));
    SPaneInfo rulerInfo;
    rulerInfo.paneID = 1008;
    rulerInfo.width = 300;
    rulerInfo.height = 16;
    // 1001 is the canvas's pane ID, by which the ruler finds the view it follows.
    auto* ruler = new CRulerPane(rulerInfo, SRulerPaneInfo{1001, 0, 16, 0});
    root.AdoptSubPane(std::unique_ptr<LPane>(ruler));
    // Called by hand once both panes are in the root, because the link is looked up among them.
    ruler->FinishCreate();
    ASSERT_EQ(ruler->GetLinkedView(), canvas);
    ruler->SetUnit(UUnits::kMillimetre);
    canvas->ScrollImageTo(37, 0, false);

    CRasterDrawPort port({300, 300});
    StDrawPortSetter current(&port);
    root.Draw(nullptr);
    // The same columns as a ruler drawn with origin 37. No zoom was set, so the spacing of 10 also
    // shows that the pane starts at zoom 1.
    EXPECT_EQ(TickColumns(port, 14, 300), Every(3, 10, 300));
}

TEST_F(RulerTest, AWindowLayoutMakesARulerWithItsOwnFields)
{
    // The registry is static and shared between tests; emptied first, it can only return the
    // creator registered on the next line.
    URegistrar::Reset();
    CRulerPane::RegisterClass();
    const auto* creator = URegistrar::FindCreator<URegistrar::TPaneCreator>(CRulerPane::kClassID);
    ASSERT_NE(creator, nullptr);
    SResourceObject object;
    object.classID = CRulerPane::kClassID;
    object.paneInfo.paneID = 1009;
    object.paneInfo.width = 16;
    object.paneInfo.height = 200;
    object.attributes = {{"linkedView", "1001", {1001}, {}},
                         {"orientation", "1", {1}, {}},
                         {"cornerSize", "16", {16}, {}},
                         {"corner", "true", {1}, {}}};
    SResourceFile file;
    SLayoutResource layout;
    auto pane = (*creator)(object, SCreateContext{file, layout, nullptr});
    // Taken before the pane is moved into the root: the move passes on ownership but leaves the
    // object in place, so this pointer stays valid.
    auto* ruler = dynamic_cast<CRulerPane*>(pane.get());
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->GetPaneID(), 1009);
    EXPECT_TRUE(ruler->IsVertical());

    // Found in its superview, the linked view's scrolling shows below the corner square.
    SPaneInfo rootInfo;
    rootInfo.width = 216;
    rootInfo.height = 216;
    LView root(rootInfo, SViewInfo{{216, 216}, {}});
    SPaneInfo canvasInfo;
    canvasInfo.paneID = 1001;
    canvasInfo.left = 16;
    canvasInfo.width = 200;
    canvasInfo.height = 200;
    root.AdoptSubPane(std::make_unique<LView>(canvasInfo, SViewInfo{{1000, 1000}, {}}));
    root.AdoptSubPane(std::move(pane));
    ruler->FinishCreate();
    ASSERT_NE(ruler->GetLinkedView(), nullptr);
    ruler->SetUnit(UUnits::kMillimetre);
    CRasterDrawPort port({216, 216});
    StDrawPortSetter current(&port);
    root.Draw(nullptr);
    // Ticks every 10 pixels from the ruler's top moved down by 16, where the corner
    // square's lower edge runs.
    EXPECT_EQ(TickRows(port, 13, 200), Every(16, 10, 200));
    // Column 2 is far from the ticks, which sit along the right side, so grey here is the corner's
    // edge.
    EXPECT_TRUE(IsTickGrey(port.GetPixel(2, 16)));
    URegistrar::Reset();
}
