/*
 * Checks what the overlay pane draws above the canvas's elements: names with halo, joint heights,
 * polygon handles and the preview of a new worksheet size. Most drawing tests run one part of the
 * overlay against a recording port and compare the recorded texts or icons, with or without a clip
 * area; the size preview is read from pixels. Others check that clicks pass through the overlay,
 * that it finds the rulers and the profile and redraws them on scrolling, and that the registrar
 * creates it. The 2D painter is a shared instance, so the helpers undo the target view and
 * clipping they set.
 */
#include "CanvasPaintFixture.h"

#include "Source/Layouts/CDDItem.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/URect32.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Heights/CJointZPosPainter.h"
#include "ui/canvas/Painters/CItemNamePainter.h"
#include "ui/canvas/Rulers/CRulerPane.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A root view that keeps the port rectangles asked to be drawn again.
class CInvalRecordingView : public LView
{
public:
    using LView::LView;
    // The requests are kept in the order they arrive and not passed on to LView, so a test can
    // compare the whole list.
    void InvalPortRect(const SRect32& portRect) override { invalidated.push_back(portRect); }
    std::vector<SRect32> invalidated;
};

class OverlayPainting : public CanvasPaintFixture
{
protected:
    // The drawing calls of one part of the overlay's drawing alone.
    std::vector<SDrawRecord> OverlayRecords(const std::function<void(COverlayPane&)>& part)
    {
        CRecordingDrawPort port;
        StDrawPortSetter current(&port);
        // A part called alone needs the target view, the focus and the text style in place first.
        // The target view is cleared afterwards because the painter is shared.
        C2DPainterIF::Instance()->SetTargetView(mCanvas);
        mOverlay->FocusDraw();
        CItemNamePainter::SetTextStyle("Lucida Grande", 10);
        part(*mOverlay);
        C2DPainterIF::Instance()->SetTargetView(nullptr);
        return port.Records();
    }

    static std::vector<SDrawRecord> TextsOf(const std::vector<SDrawRecord>& records, const std::string& text)
    {
        std::vector<SDrawRecord> found;
        for (const SDrawRecord& r : records) {
            // The whole text must match, and the drawing order is kept, so back() is the text
            // drawn last and thus on top.
            if (r.kind == SDrawRecord::EKind::Text && r.text == text) {
                found.push_back(r);
            }
        }
        return found;
    }

    // The texts of a part drawn within a canvas pass over area alone (image coordinates).
    std::vector<SDrawRecord> ClippedTexts(const std::function<void(COverlayPane&)>& part, const SRect32& area,
                                          const std::string& text)
    {
        C2DPainterIF* painter = C2DPainterIF::Instance();
        // CRect takes top, left, height and width here, whereas SRect32 holds top, left, bottom
        // and right.
        painter->SetClipRect(CRect(area.top, area.left, area.Height(), area.Width()));
        painter->SetClipping(true);
        auto texts = TextsOf(OverlayRecords(part), text);
        // Clipping left on would cut down the drawing of whatever uses the shared painter next.
        painter->SetClipping(false);
        return texts;
    }

    static SRect32 ImageFrameOf(const CDDItem& pane)
    {
        return URect32::FromLocationAndSize(pane.GetLocationInSuperImage(), pane.GetFrameSize());
    }

    CDDItem* AddNamed(std::unique_ptr<CCompositeItemGeometry> element, const std::string& name, double x, double y)
    {
        // The name is set on the element before Add, so the pane is made from an element that
        // already has it.
        element->SetName(name);
        return Add(*element, x, y);
    }
};
} // namespace

TEST_F(OverlayPainting, ClicksGoThroughTheOverlayToWhatLiesBelow)
{
    EXPECT_FALSE(mOverlay->Contains(10, 10));
    EXPECT_FALSE(mOverlay->IsHitBy(10, 10));
    // Nothing but the overlay lies here, and it must not be reported as hit.
    EXPECT_EQ(mCanvas->FindSubPaneHitBy(10, 10), nullptr);
    CDDItem* rect = Add(*ElementBuilders::Rectangle(40.0, 30.0), 10.0, 10.0);
    // On the rectangle's edge at zoom 2: its left side runs at x = 20.
    EXPECT_EQ(mCanvas->GetSubPaneAt(mCanvas->CountSubPanes()), mOverlay);
    EXPECT_EQ(mCanvas->FindSubPaneHitBy(20, 40), rect);
}

TEST_F(OverlayPainting, OutlinedNamesGetTheirHaloOnTheFourDiagonalsOnly)
{
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames | CWorksheet::kOutlineNames;
    Worksheet().Settings().nameColor = {0x1234, 0, 0};
    CDDItem* pane = AddNamed(ElementBuilders::StraightElement(60.0, "G1"), "G1", 20.0, 20.0);
    const std::string name = pane->UpdateNameBuffer();
    ASSERT_FALSE(name.empty());
    auto texts = TextsOf(OverlayRecords(&COverlayPane::DrawElementNames), name);
    // Four halo copies and then the name itself, which must come last so that no halo covers it.
    ASSERT_EQ(texts.size(), 5u);
    const SRect32 box = texts.back().box;
    EXPECT_EQ(texts.back().textColor, (RGBColor{0x1234, 0, 0}));
    std::vector<std::pair<int, int>> offsets;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].textColor, CItemNamePainter::kHaloColor);
        // Offsets are taken from the name's own box as left, then top: one pixel diagonally in
        // every direction.
        offsets.emplace_back(texts[i].box.left - box.left, texts[i].box.top - box.top);
    }
    EXPECT_EQ(offsets, (std::vector<std::pair<int, int>>{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}));

    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames;
    // Without the outline flag, the name is drawn a single time.
    EXPECT_EQ(TextsOf(OverlayRecords(&COverlayPane::DrawElementNames), name).size(), 1u);
}

TEST_F(OverlayPainting, WithTrackNamesOnlyOtherElementsKeepTheirNamesToThemselves)
{
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames | CWorksheet::kTrackNamesOnly;
    CDDItem* track = AddNamed(ElementBuilders::StraightElement(60.0, "G1"), "G1", 20.0, 20.0);
    CDDItem* shape = AddNamed(ElementBuilders::Rectangle(20.0, 20.0), "Shed", 20.0, 50.0);
    const auto records = OverlayRecords(&COverlayPane::DrawElementNames);
    EXPECT_EQ(TextsOf(records, track->UpdateNameBuffer()).size(), 1u);
    // The shape has a name as well, but with kTrackNamesOnly it is left out while the track keeps
    // its own.
    EXPECT_TRUE(TextsOf(records, shape->UpdateNameBuffer()).empty());
}

// A repaint of part of the canvas still draws the labels reaching into it from panes beside
// it: a name wider than its element, a height beside the track.
TEST_F(OverlayPainting, APartialRepaintDrawsTheLabelsReachingIntoItFromOutside)
{
    struct Case
    {
        int flags;
        void (COverlayPane::*part)();
        std::size_t calls; // the texts drawn for one label
    };
    // Outlining is off, so a name takes one text call; a height beside the track takes two.
    const Case cases[] = {
        {CWorksheet::kShowElementNames, &COverlayPane::DrawElementNames, 1},
        {CWorksheet::kShowJointHeights | CWorksheet::kHeightsBesideTrack, &COverlayPane::DrawJointHeights, 2}};
    // Closely zoomed, a height beside the track stands far from it.
    ShowWorksheet(300, 200, 10.0);
    // At zoom 10 the track of 10 mm is 100 pixels long, and the name is chosen to be wider than
    // that.
    CDDItem* pane =
        AddNamed(ElementBuilders::StraightElement(10.0, "G1"), "A rather long name for a short track", 5.0, 5.0);
    const std::string name = pane->UpdateNameBuffer();
    const SRect32 frame = ImageFrameOf(*pane);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Worksheet().Settings().displayFlags = c.flags;
        // The track lies at height 0, which is written with a sign and one decimal.
        const std::string text = c.part == &COverlayPane::DrawElementNames ? name : "+0.0";
        // Drawn without clipping first, to learn where the label lies before a pixel of it is
        // picked.
        const auto all = TextsOf(OverlayRecords(c.part), text);
        ASSERT_FALSE(all.empty());
        // A pixel of the label outside the pane's frame.
        const SRect32& box = all.back().box;
        // For a name, a pixel close to the right end, where it runs past the track; for a height,
        // the middle of its box. Either area is a single pixel.
        const SRect32 pixel = c.part == &COverlayPane::DrawElementNames
                                  ? SRect32{box.top + 2, box.right - 2, box.top + 3, box.right - 1}
                                  : SRect32{(box.top + box.bottom) / 2, (box.left + box.right) / 2,
                                            (box.top + box.bottom) / 2 + 1, (box.left + box.right) / 2 + 1};
        // If the pixel lay inside the frame, the pane itself would meet the area, and the test
        // would not show that labels are looked for beyond it.
        ASSERT_FALSE(URect32::Intersects(pixel, frame));
        EXPECT_EQ(ClippedTexts(c.part, pixel, text).size(), c.calls);
        // An area far from the label must draw none of it, which shows that the clip area is
        // heeded at all.
        EXPECT_TRUE(ClippedTexts(c.part, {2000, 2000, 2010, 2010}, text).empty());
    }
    // Both at once in the canvas's own pass, which finds the panes near either in one walk.
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames | CWorksheet::kShowJointHeights;
    CRecordingDrawPort port;
    Draw(port);
    EXPECT_EQ(TextsOf(port.Records(), name).size(), 1u);
    EXPECT_FALSE(TextsOf(port.Records(), "+0.0").empty());
}

// The canvas's own pass finds the panes near the area through the canvas's index of its
// panes when the canvas holds them in the worksheet's order; it labels the same panes, in
// the worksheet's order, as looking at every pane does (which a canvas in another order
// makes it do).
TEST_F(OverlayPainting, ACanvasPassLabelsThePanesNearTheAreaAsLookingAtEveryPaneDoes)
{
    // A column of tracks far taller than the labels' margins, so that the index answers.
    constexpr int kTracks = 90;
    // 90 tracks, 20 mm apart, need 1820 mm, which is 3640 pixels at zoom 2. The last track starts
    // at 1790 mm, pixel 3580, inside the last area tested below.
    ShowWorksheet(100, 20 * kTracks + 20, 2.0);
    std::vector<CDDItem*> panes;
    for (int i = 0; i < kTracks; ++i) {
        panes.push_back(AddNamed(ElementBuilders::StraightElement(30.0, "G1"), "Track " + std::to_string(i), 10.0,
                                 10.0 + 20.0 * i));
        // Heights run from 0 to 6 and repeat, so neighbouring tracks carry different height
        // labels, and a mix-up between them would show.
        panes.back()->SetZPosition(double(i % 7));
    }
    // A pane of another kind among them that meets every area, as a tape measure's may.
    SPaneInfo otherInfo;
    // At 4000 pixels, it is taller than the whole column of 3640.
    otherInfo.width = 200;
    otherInfo.height = 4000;
    auto other = std::make_unique<LPane>(otherInfo);
    LPane* otherPane = other.get();
    mCanvas->AdoptSubPane(std::move(other));
    // Moved to position 40, it stands between tracks, so the walk has to get past a pane that is
    // no track without losing the order.
    ASSERT_TRUE(mCanvas->MoveSubPane(mCanvas->GetSubPaneIndex(otherPane), 40));
    mCanvas->ScrollImageTo(0, 1450, false);
    Worksheet().Settings().displayFlags =
        CWorksheet::kShowElementNames | CWorksheet::kOutlineNames | CWorksheet::kShowJointHeights;
    // Runs the overlay's complete Draw over one area. Text, box and colour are collected in
    // drawing order, so comparing two results also compares the order of the labels.
    auto labels = [&](const SRect32& area) {
        C2DPainterIF* painter = C2DPainterIF::Instance();
        painter->SetClipRect(CRect(area.top, area.left, area.Height(), area.Width()));
        painter->SetClipping(true);
        std::vector<std::tuple<std::string, SRect32, RGBColor>> texts;
        for (const SDrawRecord& r : OverlayRecords([](COverlayPane& overlay) { overlay.Draw(nullptr); })) {
            if (r.kind == SDrawRecord::EKind::Text) {
                texts.emplace_back(r.text, r.box, r.textColor);
            }
        }
        painter->SetClipping(false);
        return texts;
    };
    const std::int32_t last = mCanvas->CountSubPanes() - 1; // the overlay stays last
    // The first track must be at position 1, as the moves in the loop take it from there and put
    // it back.
    ASSERT_EQ(mCanvas->GetSubPaneAt(1), panes.front());
    // Values are top, left, bottom and right. Tracks start every 40 pixels from row 20 on and span
    // columns 20 to 80; the areas differ in width, and the last one reaches the bottom of the
    // column.
    for (const SRect32& area : {SRect32{1450, 0, 1480, 200}, SRect32{1500, 0, 1540, 30}, SRect32{1600, 50, 1640, 60},
                                SRect32{3560, 0, 3640, 300}}) {
        SCOPED_TRACE(area.top);
        // With the first track behind all others, the canvas no longer follows the worksheet's
        // order, so this pass looks at every pane and serves as the reference.
        ASSERT_TRUE(mCanvas->MoveSubPane(1, last));
        const auto everyPane = labels(area);
        // Two empty lists would be equal as well, so the reference must contain labels.
        ASSERT_FALSE(everyPane.empty());
        // Back in the worksheet's order, the canvas can use its index again.
        ASSERT_TRUE(mCanvas->MoveSubPane(last, 1));
        // The first pass after a change of the canvas's panes makes its index.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(labels(area), everyPane);
        }
    }
}

TEST_F(OverlayPainting, SelectedPolygonsShowOneHandlePerPointAndRectanglesNone)
{
    const std::vector<CPoint> three{{0, 0, 0}, {30, 0, 0}, {0, 20, 0}};
    const std::vector<CPoint> five{{0, 0, 0}, {30, 0, 0}, {40, 10, 0}, {30, 20, 0}, {0, 20, 0}};
    CDDItem* triangle = Add(*ElementBuilders::Polygon(three), 10.0, 10.0);
    CDDItem* pentagon = Add(*ElementBuilders::Polygon(five), 50.0, 10.0);
    // The same three points as the triangle but of the line subtype: it also gets three handles.
    CDDItem* line = Add(*ElementBuilders::Polygon(three, kPolySubTypeLine), 10.0, 40.0);
    CDDItem* rect = Add(*ElementBuilders::Rectangle(20.0, 20.0), 10.0, 50.0);
    // Handles are plotted as icons, one per point.
    const auto handlesOf = [&](CDDItem* selected) {
        // All four are deselected first, so the icons counted belong to the one pane selected
        // next, or to none for nullptr.
        for (CDDItem* pane : {triangle, pentagon, line, rect}) {
            pane->Deselect(1);
        }
        if (selected) {
            selected->Select(1);
        }
        // The elements are drawn first in the same pass, as in the canvas's drawing.
        Render();
        // Cleared after the elements are drawn, so that only icons plotted by the overlay part are
        // counted.
        CServiceRecorder::Instance().Clear();
        OverlayRecords(&COverlayPane::DrawElementOverlayGfx);
        return CServiceRecorder::Instance().EntriesOf("icon").size();
    };
    EXPECT_EQ(handlesOf(nullptr), 0u);
    EXPECT_EQ(handlesOf(triangle), 3u);
    EXPECT_EQ(handlesOf(pentagon), 5u);
    EXPECT_EQ(handlesOf(line), 3u);
    EXPECT_EQ(handlesOf(rect), 0u);
}

TEST_F(OverlayPainting, TheSizePreviewDarkensTheNewWorksheetAreaAndFramesIt)
{
    // A plain worksheet without grid lines makes white the known colour wherever the preview does
    // not paint.
    Worksheet().Settings().colorScheme = 0;
    Worksheet().Settings().showGrid = false;
    mOverlay->SetWorksheetSizePreview(50.0, 40.0);
    // 50 by 40 mm at zoom 2 are 100 by 80 pixels; the rectangle lists bottom before right.
    EXPECT_EQ(mOverlay->GetPreviewRect(), (SRect32{0, 0, 80, 100}));
    const RGBColor white{0xFF00, 0xFF00, 0xFF00};
    // Setting the size alone paints nothing; the preview has to be shown as well.
    EXPECT_TRUE(Near(Render()->GetPixel(50, 50), white));
    mOverlay->ShowWorksheetSizePreview(true);
    const auto port = Render();
    const RGBColor inside = port->GetPixel(50, 50);
    // Darker than white but not black: the worksheet shows through the preview.
    EXPECT_LT(inside.red, 0xF000);
    EXPECT_GT(inside.red, 0x1000);
    // The right edge is 100 and does not belong to the area, so column 99 is the last one and
    // carries the black frame.
    EXPECT_TRUE(Near(port->GetPixel(99, 50), {0, 0, 0}));
    EXPECT_TRUE(Near(port->GetPixel(150, 50), white));
}

TEST_F(OverlayPainting, TheOverlayGivesTheRulersTheUnitAndHoldsPaneTenTenAsTheProfile)
{
    // Written before FinishCreate, after which both rulers are expected to have this unit.
    SetPreference("QVUnits", UUnits::kInch);
    SPaneInfo windowInfo;
    windowInfo.width = 500;
    windowInfo.height = 500;
    CInvalRecordingView window(windowInfo, SViewInfo{{500, 500}, {}});
    SPaneInfo info;
    info.paneID = 1001;
    info.left = 16;
    info.top = 16;
    info.width = 300;
    info.height = 200;
    auto* canvas = new CTestCanvas(info, SViewInfo{{4000, 4000}, {}});
    window.AdoptSubPane(std::unique_ptr<LPane>(canvas));
    // The frame lists top, left, bottom and right. 1001 ties the ruler to the canvas, and
    // orientation 0 is the horizontal ruler, 1 the vertical one.
    const auto addRuler = [&](PaneIDT id, std::int32_t orientation, SRect32 frame) {
        SPaneInfo r;
        r.paneID = id;
        r.left = frame.left;
        r.top = frame.top;
        r.width = frame.Width();
        r.height = frame.Height();
        auto* ruler = new CRulerPane(r, SRulerPaneInfo{1001, orientation, 16, 0});
        window.AdoptSubPane(std::unique_ptr<LPane>(ruler));
        return ruler;
    };
    CRulerPane* hRuler = addRuler(1008, 0, {0, 16, 16, 316});
    CRulerPane* vRuler = addRuler(1009, 1, {16, 0, 216, 16});
    SPaneInfo p;
    p.paneID = 1010;
    p.top = 216;
    p.width = 316;
    p.height = 100;
    auto* profile = new CHeightProfilePane(p);
    window.AdoptSubPane(std::unique_ptr<LPane>(profile));
    SPaneInfo o;
    o.width = 4000;
    o.height = 4000;
    auto* overlay = new COverlayPane(o);
    canvas->AdoptSubPane(std::unique_ptr<LPane>(overlay));

    // Called once canvas, rulers and profile are all in the window, because the overlay must know
    // them from here on.
    overlay->FinishCreate();
    EXPECT_EQ(overlay->GetHRuler(), hRuler);
    EXPECT_EQ(overlay->GetVRuler(), vRuler);
    EXPECT_EQ(overlay->GetProfilePane(), profile);
    EXPECT_EQ(hRuler->GetUnit(), UUnits::kInch);
    EXPECT_EQ(vRuler->GetUnit(), UUnits::kInch);
    EXPECT_EQ(profile->GetVerticalZoom(), 1.0);

    // Scrolling the canvas redraws both rulers and the profile.
    window.invalidated.clear();
    canvas->ScrollImageBy(30, 20, false);
    // The lists must match exactly: vertical ruler, horizontal ruler, then profile, once each and
    // with no further request.
    std::vector<SRect32> expected{vRuler->CalcPortFrameRect(), hRuler->CalcPortFrameRect(),
                                  profile->CalcPortFrameRect()};
    EXPECT_EQ(window.invalidated, expected);
}

TEST(CanvasPaneClasses, WindowLayoutsMakeTheOverlayAndTheProfile)
{
    // The registrar is shared, so it is emptied before and after; otherwise classes registered
    // elsewhere could affect this test, or these two a later one.
    URegistrar::Reset();
    COverlayPane::RegisterClass();
    CHeightProfilePane::RegisterClass();
    SResourceFile file;
    SLayoutResource layout;
    for (ClassIDT id : {COverlayPane::kClassID, CHeightProfilePane::kClassID}) {
        const auto* creator = URegistrar::FindCreator<URegistrar::TPaneCreator>(id);
        ASSERT_NE(creator, nullptr);
        SResourceObject object;
        object.classID = id;
        object.paneInfo.paneID = 77;
        const auto pane = (*creator)(object, SCreateContext{file, layout, nullptr});
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetPaneID(), 77);
        // Each ID must make its own class and not the other, which swapped creators would fail.
        EXPECT_EQ(dynamic_cast<COverlayPane*>(pane.get()) != nullptr, id == COverlayPane::kClassID);
        EXPECT_EQ(dynamic_cast<CHeightProfilePane*>(pane.get()) != nullptr, id == CHeightProfilePane::kClassID);
    }
    URegistrar::Reset();
}
