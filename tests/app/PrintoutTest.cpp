/*
 * Checks how a layout is cut into printed pages and what each page holds, without a printer. The
 * image of a view is split into panels of the frame's size, numbered from 1 across and then down,
 * and each page is scrolled to and drawn on its own. Drawing goes to a port that records it, and
 * the tests read the texts back. A print view is first hung into its printout, then given its zoom
 * and its elements, and only then asked for pages. The painter's target view, the text measurer,
 * and the worksheet's flags and zoom are shared state, so tests that replace a pointer or the zoom
 * put it back.
 */
#include "app/PrintFixture.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/UUnits/UUnits.h"
#include "output/Printing/CAssemblyHelperManager.h"
#include "output/Printing/CAssemblyHelperPane.h"
#include "output/Printing/CBigFatCIGPrintView.h"
#include "output/Printing/CHiResWSCaption.h"
#include "output/Printing/CQVPrintout.h"
#include "output/Printing/PrintingIds.h"
#include "output/Printing/UPrintJob.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "ui/canvas/Heights/CJointZPosPainter.h"
#include "ui/toolkit/printing/UPanels.h"

#include <set>
#include <string>
#include <string_view>
#include <tuple>

// The printout's parts built from the program's layout 800, without printing.
class PrintoutTest : public CPrintFixture
{
protected:
    // The printout of layout 800 on the setup's paper at a resolution.
    std::unique_ptr<CQVPrintout> MakePrintout(int dpi, int widthDots, int heightDots)
    {
        // The paper goes into the print setup first, because the printout is fitted to that
        // setup's paper at the end.
        UsePaper(dpi, widthDots, heightDots);
        std::unique_ptr<LHiResPrintout> made = LHiResPrintout::CreatePrintout(PrintingIds::kPrintoutLayout);
        auto* printout = dynamic_cast<CQVPrintout*>(made.get());
        EXPECT_NE(printout, nullptr);
        // An EXPECT does not stop the function, so the failure is passed on as null and the
        // callers assert on it. The object still belongs to made here and is freed on return.
        if (printout == nullptr) {
            return nullptr;
        }
        // Ownership moves from the base-class pointer to one of the derived class. Both point to
        // the same object, so the first must let go before the second takes over.
        made.release();
        std::unique_ptr<CQVPrintout> owned(printout);
        // The setup has to be known before the fit, which works from its paper.
        owned->SetPrintSetup(&App().PrintSetup());
        owned->AdaptToPaperRect();
        return owned;
    }

    // The pane belongs to the printout, so the reference is good only as long as the printout
    // lives.
    static CBigFatCIGPrintView& PrintView(LView& printout)
    {
        return *dynamic_cast<CBigFatCIGPrintView*>(printout.FindPaneByID(CQVPrintout::kPrintViewID));
    }
    static CHiResWSCaption& Footline(LView& printout)
    {
        return *dynamic_cast<CHiResWSCaption*>(printout.FindPaneByID(CQVPrintout::kFootlineID));
    }
};

TEST_F(PrintoutTest, TheHighestSquareResolutionIsChosenAndNoneLeavesSeventyTwo)
{
    using R = std::vector<std::pair<double, double>>;
    // 1200 x 600 is higher in one direction but not square, so 600 wins.
    EXPECT_EQ(LHiResPrintout::HighestSquareResolution(R{{300, 300}, {600, 600}, {1200, 600}}), 600);
    // With no square resolution, or none at all, the answer is 0, which callers must take as
    // "none" and not as a resolution.
    EXPECT_EQ(LHiResPrintout::HighestSquareResolution(R{{720, 360}}), 0);
    EXPECT_EQ(LHiResPrintout::HighestSquareResolution(R{}), 0);

    LPrintSetup& spec = App().PrintSetup();
    spec.SetOfferedResolutions(R{{720, 360}});
    std::int16_t resolution = 72;
    // Odd values on purpose: if the failed call wrote to the rectangle, the comparison below would
    // show it.
    SRect32 paper{1, 2, 3, 4};
    {
        // The session lasts until the closing brace, so the last call of this test runs outside
        // one.
        StPrintSession session(spec);
        // Selecting fails and leaves both arguments alone, whereas asking for the resolution still
        // gives a usable 72.
        EXPECT_FALSE(LHiResPrintout::SelectHighestPrinterResolution(spec, resolution, paper));
        EXPECT_EQ(LHiResPrintout::GetPrinterResolution(spec), 72);
    }
    EXPECT_EQ(resolution, 72);
    EXPECT_EQ(paper, (SRect32{1, 2, 3, 4}));
    // Outside a session nothing is selected (a beep says so).
    spec.SetOfferedResolutions(R{{600, 600}});
    // A square resolution is on offer now, so only the missing session can be the reason for the
    // refusal. A single beep in all also shows that the failure inside the session was silent.
    EXPECT_FALSE(LHiResPrintout::SelectHighestPrinterResolution(spec, resolution, paper));
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(PrintoutTest, APrintoutScalesItsPanesWithTheFrame)
{
    LHiResPrintout printout(SPaneInfo{0, 612, 792}, SViewInfo{{612, 792}, {}});
    SPaneInfo pane{0, 100, 50};
    pane.left = 36;
    pane.top = 36;
    auto sub = std::make_unique<LView>(pane, SViewInfo{{200, 100}, {}});
    // The printout takes over the pane, so a plain pointer is kept for the checks.
    LView* view = sub.get();
    printout.AdoptSubPane(std::move(sub));
    // From 612 to 2550 and from 792 to 3300 is a factor of 4.1667 both ways, as from 72 to 300
    // dots per inch.
    printout.ResizeFrameTo(2550, 3300, false);
    // Sizes are cut to whole dots: 100 x 4.1667 = 416.67 becomes 416. The position scales too, 36
    // to 150, and so does the pane's own image, 200 to 833.
    EXPECT_EQ(view->GetFrameSize(), (SDimension32{416, 208}));
    EXPECT_EQ(view->GetLocationInSuperImage().h, 150);
    EXPECT_EQ(view->GetLocationInSuperImage().v, 150);
    EXPECT_EQ(view->GetImageSize(), (SDimension32{833, 416}));
    EXPECT_EQ(printout.GetImageSize(), (SDimension32{2550, 3300}));
}

TEST_F(PrintoutTest, PanelsTileTheImageAcrossFirst)
{
    // 1000 x 600 mm at 2 dots a millimetre on a frame of 1500 x 1000 dots.
    LView view(SPaneInfo{0, 1500, 1000}, SViewInfo{{2000, 1200}, {}});
    std::uint32_t across = 0;
    std::uint32_t down = 0;
    // A started panel counts as a whole one: 2000 / 1500 and 1200 / 1000 both give 2.
    UPanels::CountPanels(view, across, down);
    EXPECT_EQ(across, 2u);
    EXPECT_EQ(down, 2u);
    // The second argument is the number of panels across, and the result holds column, row and
    // page. Page 3 of two across has column (3 - 1) % 2 + 1 = 1 and row (3 - 1) / 2 + 1 = 2.
    EXPECT_EQ(PanelPosition::OfPage(3, 2), (PanelPosition{1, 2, 3}));
    EXPECT_EQ(PanelPosition::OfPage(4, 2), (PanelPosition{2, 2, 4}));
    // Column 2 and row 2 start one frame to the right and one down, at 1500 and 1000.
    EXPECT_TRUE(UPanels::ScrollToPanel(view, PanelPosition::OfPage(4, 2)));
    EXPECT_EQ(view.GetScrollPosition().h, 1500);
    EXPECT_EQ(view.GetScrollPosition().v, 1000);
    // There is no third column, so the call refuses and the view stays where it was.
    EXPECT_FALSE(UPanels::ScrollToPanel(view, PanelPosition{3, 1, 3}));
    EXPECT_EQ(view.GetScrollPosition().h, 1500);
    // A zero or negative image size still makes one panel each way, so the count never reaches 0
    // here.
    LView empty(SPaneInfo{0, 100, 100}, SViewInfo{{0, -5}, {}});
    UPanels::CountPanels(empty, across, down);
    EXPECT_EQ(across, 1u);
    EXPECT_EQ(down, 1u);
}

TEST_F(PrintoutTest, MarksLieAcrossTheSharedEdgesNumberedByTheirPages)
{
    // The values agree with 8 mm cut to whole dots: 8 x 300 / 25.4 = 94.49 gives 94.
    EXPECT_EQ(CAssemblyHelperManager::Diameter(300), 94);
    EXPECT_EQ(CAssemblyHelperManager::Diameter(72), 22);
    EXPECT_EQ(CAssemblyHelperManager::Diameter(600), 188);

    auto printout = MakePrintout(300, 1000, 1400);
    ASSERT_NE(printout, nullptr);
    ASSERT_EQ(printout->GetResolution(), 300);
    CBigFatCIGPrintView& view = PrintView(*printout);
    // The frame sets the panel size. The image sizes below are whole multiples of it, so the pages
    // come out as 2 x 2 and 3 x 1.
    view.ResizeFrameTo(1000, 1400, false);

    // (left, top, this page, other page, horizontal edge)
    using Mark = std::tuple<int, int, int, int, bool>;
    // Lays the marks for one image size and copies their data out. The panes go away with the
    // manager when the lambda returns, so no pointer to them may leave it.
    const auto marksOf = [&](int imageWidth, int imageHeight, bool two) {
        view.ResizeImageTo(imageWidth, imageHeight, false);
        CAssemblyHelperManager manager(&view, printout.get(), two);
        std::vector<Mark> marks;
        for (const CAssemblyHelperPane* pane : manager.GetMarks()) {
            EXPECT_EQ(pane->GetFrameSize(), (SDimension32{94, 94}));
            EXPECT_EQ(pane->GetSuperView(), &view);
            // The position is the mark's top left corner. Centred on the edge at 1000, a mark of
            // 94 starts at 1000 - 47 = 953; d below the middle it starts at 700 + 94 - 47 = 747.
            // With two marks the upper one starts at 2 x 94 - 47 = 141.
            marks.emplace_back(pane->GetLocationInSuperImage().h, pane->GetLocationInSuperImage().v,
                               pane->GetThisPage(), pane->GetOtherPage(), pane->IsHorizontalEdge());
        }
        return marks;
    };
    // A single page shares no edge, so it gets no mark.
    EXPECT_TRUE(marksOf(1000, 1400, false).empty());
    // 2 x 2: one mark in the middle of each shared edge, d below or right of the middle.
    EXPECT_EQ(
        marksOf(2000, 2800, false),
        (std::vector<Mark>{
            {953, 747, 1, 2, false}, {547, 1353, 1, 3, true}, {1547, 1353, 2, 4, true}, {953, 2147, 3, 4, false}}));
    // 3 x 1 with two marks an edge, 2d from each end.
    EXPECT_EQ(
        marksOf(3000, 1400, true),
        (std::vector<Mark>{
            {953, 1165, 1, 2, false}, {953, 141, 1, 2, false}, {1953, 1165, 2, 3, false}, {1953, 141, 2, 3, false}}));
    // The marks went with their manager.
    EXPECT_EQ(view.CountSubPanes(), 0);
}

TEST_F(PrintoutTest, TheFootlineTakesPrinterDotsAndTellsRowAndColumn)
{
    auto printout = MakePrintout(600, 4000, 5000);
    ASSERT_NE(printout, nullptr);
    CHiResWSCaption& footline = Footline(*printout);
    // A 9-point text at 600 dots per inch.
    EXPECT_EQ(footline.GetTextStyle().size, 9.0);
    // 9 points are 9 x 600 / 72 = 75 dots. The style itself keeps its 9 points; only the one used
    // for drawing is scaled.
    EXPECT_EQ(footline.DrawingStyle().size, 75.0);

    // The caption learns its page here, before its text is asked for. Page 3 of two across is the
    // first panel of the second row.
    footline.PanelBegins(PanelPosition::OfPage(3, 2));
    EXPECT_EQ(footline.PageText(), "3");
    // The switch works on the page already begun, without another PanelBegins.
    footline.SetRowAndColumn(true);
    EXPECT_EQ(footline.PageText(), "row 2, column 1");
}

TEST_F(PrintoutTest, ARisingResolutionScalesPageAndZoomAlike)
{
    SRect32 page{0, 0, 3300, 2550};
    double zoom = 11.81;
    // Page and zoom must grow by the same 600 / 300. Otherwise the layout would fill a different
    // part of the page than the user chose.
    UPrintJob::RescaleForResolution(300, 600, page);
    UPrintJob::RescaleZoomForResolution(300, 600, zoom);
    EXPECT_EQ(page, (SRect32{0, 0, 6600, 5100}));
    EXPECT_DOUBLE_EQ(zoom, 23.62);
    // Within a dot per inch nothing changes.
    UPrintJob::RescaleForResolution(600, 600.5, page);
    EXPECT_EQ(page, (SRect32{0, 0, 6600, 5100}));
}

TEST_F(PrintoutTest, ThePrintViewCutsTheLayoutIntoPanelsAndAsksOnlyVisibleLayers)
{
    Worksheet().SetWidthHeight(1000, 600);
    UsePaper(72, 1500, 1000);
    LView printout(SPaneInfo{0, 1500, 1000}, SViewInfo{{1500, 1000}, {}});
    auto made = std::make_unique<CBigFatCIGPrintView>(SPaneInfo{0, 1500, 1000}, SViewInfo{{2000, 1200}, {}});
    // The reference is taken before the view is moved into the printout, which owns it from then
    // on.
    CBigFatCIGPrintView& view = *made;
    printout.AdoptSubPane(std::move(made));
    // Two dots a millimetre, which makes the 1000 x 600 mm of the worksheet the 2000 x 1200 dots
    // of the image.
    view.SetPrintZoom(2.0);
    // A circle of radius 10 whose box ends on the edge x = 750 mm (1500 dots), and one in
    // panel 4 on a layer that is then hidden.
    const auto circle = ElementBuilders::Circle(10.0);
    CDDItem* onEdge = Add(*circle, 730.0, 100.0);
    CDDItem* hidden = Add(*circle, 900.0, 550.0);
    std::vector<CCompositeItemGeometry*> elements{onEdge->GetElement(), hidden->GetElement()};
    view.SetElements(elements);

    // The circle's box only touches the edge between pages 1 and 2, and both pages count it. A
    // page that is merely touched is thus not taken for empty.
    EXPECT_TRUE(view.PanelHasElements(PanelPosition::OfPage(1, 2)));
    EXPECT_TRUE(view.PanelHasElements(PanelPosition::OfPage(2, 2)));
    EXPECT_FALSE(view.PanelHasElements(PanelPosition::OfPage(3, 2)));
    EXPECT_TRUE(view.PanelHasElements(PanelPosition::OfPage(4, 2)));
    // The rectangle is that of the panel asked about last, so this has to follow the question for
    // page 4. It keeps the full frame size although the image ends at 2000 x 1200.
    const CRect page4 = view.GetPanelImageRect();
    EXPECT_EQ(page4.GetLeft(), 1500.0);
    EXPECT_EQ(page4.GetTop(), 1000.0);
    EXPECT_EQ(page4.GetWidth(), 1500.0);
    EXPECT_EQ(page4.GetHeight(), 1000.0);

    // Remembered because the hidden layer is a local variable; the element outlives this
    // function's use of it and must not keep pointing there.
    CLayer* own = hidden->GetElement()->GetLayer();
    CLayer layer("Hidden");
    layer.SetVisible(false);
    hidden->GetElement()->SetLayer(&layer);
    // The elements were not handed over again, so the layer's visibility is looked up when the
    // page is asked about.
    EXPECT_FALSE(view.PanelHasElements(PanelPosition::OfPage(4, 2)));
    hidden->GetElement()->SetLayer(own);
}

TEST_F(PrintoutTest, NamesPrintOnTheirPagesAndOnlyOnTracksWhenTheLayoutSaysSo)
{
    Worksheet().SetWidthHeight(1000, 600);
    LView printout(SPaneInfo{0, 1500, 1000}, SViewInfo{{1500, 1000}, {}});
    auto made = std::make_unique<CBigFatCIGPrintView>(SPaneInfo{0, 1500, 1000}, SViewInfo{{2000, 1200}, {}});
    CBigFatCIGPrintView& view = *made;
    printout.AdoptSubPane(std::move(made));
    view.SetPrintZoom(2.0);
    // Both elements lie left of 750 mm and above 500 mm, so they belong to page 1.
    CDDItem* track = Add(*ElementBuilders::StraightElement(100.0, "G1"), 100.0, 100.0);
    auto tree = ElementBuilders::Circle(10.0);
    tree->SetName("Tree");
    CDDItem* circle = Add(*tree, 300.0, 100.0);
    view.SetElements({track->GetElement(), circle->GetElement()});

    // Prints one page with the given display flags and returns the texts in the order drawn, so
    // the expected lists fix that order as well.
    const auto namesOnPage = [&](int flags, std::uint32_t page) {
        Worksheet().Settings().displayFlags = flags;
        // The rectangle is given as top, left, bottom, right: 1500 dots wide and 1000 high, one
        // panel.
        CRecordingDrawPort port(SRect32{0, 0, 1000, 1500});
        StDrawPortSetter current(&port);
        C2DPainterIF::Instance()->SetTargetView(&view);
        UPanels::PrintPanel(printout, PanelPosition::OfPage(page, 2));
        // The painter is shared and the view dies with the test, so the target is taken back after
        // every page.
        C2DPainterIF::Instance()->SetTargetView(nullptr);
        std::vector<std::string> names;
        for (const SDrawRecord& record : port.Records()) {
            if (record.kind == SDrawRecord::EKind::Text) {
                names.push_back(record.text);
            }
        }
        return names;
    };
    EXPECT_TRUE(namesOnPage(0, 1).empty());
    EXPECT_EQ(namesOnPage(CWorksheet::kShowElementNames, 1), (std::vector<std::string>{"G1", "Tree"}));
    // The second flag narrows the first: the circle's name goes, the track's stays.
    EXPECT_EQ(namesOnPage(CWorksheet::kShowElementNames | CWorksheet::kTrackNamesOnly, 1),
              (std::vector<std::string>{"G1"}));
    // Page 2 holds neither element.
    EXPECT_TRUE(namesOnPage(CWorksheet::kShowElementNames, 2).empty());
}

TEST_F(PrintoutTest, HeightLabelsAreWorkedOutOnceAJobAndPrintOnThePagesTheyMeet)
{
    // Four pages of 750 x 500 mm at 2 dots a millimetre, every joint labelled: a straight at
    // 50 mm on page 1, one at 80 mm whose right joint lies on the edge between pages 1 and 2.
    // The pages below hold no label.
    Worksheet().SetWidthHeight(1000, 600);
    Worksheet().Settings().displayFlags = CWorksheet::kShowJointHeights;
    // The worksheet's zoom is changed for this test and set back at its end.
    const double zoom = Worksheet().GetZoomFactor();
    Worksheet().SetZoomFactor(2.0); // as the print job sets it
    LView printout(SPaneInfo{0, 1500, 1000}, SViewInfo{{1500, 1000}, {}});
    auto made = std::make_unique<CBigFatCIGPrintView>(SPaneInfo{0, 1500, 1000}, SViewInfo{{2000, 1200}, {}});
    CBigFatCIGPrintView& view = *made;
    printout.AdoptSubPane(std::move(made));
    view.SetPrintZoom(2.0);
    CDDItem* left = Add(*ElementBuilders::StraightElement(100.0), 100.0, 100.0);
    left->SetZPosition(50.0);
    CDDItem* onEdge = Add(*ElementBuilders::StraightElement(100.0), 650.0, 100.0);
    onEdge->SetZPosition(80.0);
    view.SetElements({left->GetElement(), onEdge->GetElement()});

    // Counts the heights (texts with a sign) it is asked to measure.
    class CCountingMeasurer : public CHeadlessTextMeasurer
    {
    public:
        double TextWidth(std::string_view text, const STextStyle& style) override
        {
            // The test for an empty text comes first, since the first character is read after it.
            // The width itself comes from the base class, so counting does not alter the layout of
            // the labels.
            heights += !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
            return CHeadlessTextMeasurer::TextWidth(text, style);
        }
        int heights = 0;
    } measurer;
    // The replacement lives on this function's stack, so the former measurer has to be back in
    // place before the test ends.
    ITextMeasurer* previous = &TextMeasurer::Get();
    TextMeasurer::Install(&measurer);
    struct SPage
    {
        std::multiset<std::string> labels;
        int measured = 0;
    };
    const auto print = [&](std::uint32_t page) {
        CRecordingDrawPort port(SRect32{0, 0, 1000, 1500});
        StDrawPortSetter current(&port);
        C2DPainterIF::Instance()->SetTargetView(&view);
        // Set to zero for each page, so that the number tells what this page alone measured.
        measurer.heights = 0;
        UPanels::PrintPanel(printout, PanelPosition::OfPage(page, 2));
        C2DPainterIF::Instance()->SetTargetView(nullptr);
        SPage printed;
        printed.measured = measurer.heights;
        for (const SDrawRecord& record : port.Records()) {
            // The colour picks out the height labels from other texts on the page.
            if (record.kind == SDrawRecord::EKind::Text && record.textColor == CJointZPosPainter::kLabelGrey) {
                printed.labels.insert(record.text);
            }
        }
        return printed;
    };
    // Built with the painter's own formatting and the preferred unit, so the test does not depend
    // on which unit is set.
    const std::string low = CJointZPosPainter::FormatHeight(50.0, UUnits::GetPreferredUnit());
    const std::string high = CJointZPosPainter::FormatHeight(80.0, UUnits::GetPreferredUnit());
    // Each straight has two joints, hence each height twice. Page 2 repeats just the label of the
    // joint on the shared edge. Page 1 must be printed first, as the labels are worked out then.
    EXPECT_EQ(print(1).labels, (std::multiset<std::string>{low, low, high, high}));
    EXPECT_EQ(print(2).labels, (std::multiset<std::string>{high}));
    for (const std::uint32_t page : {3u, 4u}) {
        const SPage printed = print(page);
        EXPECT_TRUE(printed.labels.empty()) << page;
        // The job's labels were written and measured for the first page.
        EXPECT_EQ(printed.measured, 0) << page;
    }
    // The checks of this test are EXPECTs, which carry on after a failure, so these two lines are
    // still reached. An ASSERT above would return early and leave the shared measurer pointing at
    // a dead object.
    TextMeasurer::Install(previous);
    Worksheet().SetZoomFactor(zoom);
}
