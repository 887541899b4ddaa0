// The element, selection, library and layout information dialogs: what each field shows.
#include "AppFixture.h"
#include "ui/toolkit/ToolkitPixels.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/Dialogs/CElementInfoDialog.h"
#include "app/Dialogs/CRailsetInfoDialog.h"
#include "app/Dialogs/CSelectionInfoDialog.h"
#include "app/Dialogs/CWorksheetInfoDialog.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/toolkit/controls/CSmartURLCtrl.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace
{
using namespace ElementBuilders;

class InfoDialogsTest : public CAppFixture
{
protected:
    void SetUp() override
    {
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int{UUnits::kMillimetre});
        CAppFixture::SetUp();
        EventLoop::Get().PlayScript(&mScript);
    }
    void TearDown() override
    {
        mPreviewWindow.reset();
        EventLoop::Get().PlayScript(nullptr);
        CAppFixture::TearDown();
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int{UUnits::GetSystemDefaultUnit()});
    }

    using TFields = std::map<PaneIDT, std::string>;
    // The texts (UTF-8) of the panes while the dialog that dialog() answers is up; then the
    // dialog is left as the user closes it.
    TFields Read(std::function<LWindow*()> dialog, std::vector<PaneIDT> panes, std::function<void()> execute)
    {
        TFields fields;
        mScript.Then([&] {
            LWindow* window = dialog();
            ASSERT_NE(window, nullptr);
            for (PaneIDT pane : panes) {
                fields[pane] = MacRoman::ToUtf8(VKUPP::GetPaneDesc(window, pane));
            }
        });
        execute();
        mScript.Clear();
        EXPECT_EQ(dialog(), nullptr);
        return fields;
    }
    static bool Shown(LWindow* window, PaneIDT pane) { return window->FindPaneByID(pane)->IsVisible(); }

    // A preview of 200 x 150 pixels alone in a shown window.
    CCIGPane* PreviewInWindow()
    {
        SPaneInfo pane;
        pane.paneID = CElementInfoDialog::kPreview;
        pane.width = 200;
        pane.height = 150;
        auto owned = std::make_unique<CCIGPane>(pane);
        CCIGPane* preview = owned.get();
        SWindowInfo info;
        info.windowID = 1;
        info.kind = EWindowKind::Document;
        info.bounds = SRect32{0, 0, 150, 200};
        mPreviewWindow = std::make_unique<LWindow>(info, nullptr);
        mPreviewWindow->AdoptSubPane(std::move(owned));
        mPreviewWindow->Show();
        return preview;
    }

    CEventScript mScript;
    std::unique_ptr<LWindow> mPreviewWindow;
};

// ---- Selection

TEST_F(InfoDialogsTest, TheSelectionShowsCountCornersLengthAndPriceOrNoPriceAtAll)
{
    auto straight = StraightElement(188.0);
    straight->SetPrice(1250);
    auto second = StraightElement(100.0, "G2");
    second->SetPrice(399);
    CDDItem* a = Add(*straight, 100.0, 200.0);
    CDDItem* b = Add(*second, 400.0, 500.0);
    Add(*Circle(10.0), 1000.0, 1000.0)->Deselect(1);
    a->Select(1);
    b->Select(1);
    using D = CSelectionInfoDialog;
    const auto dialog = [] { return D::Instance().GetDialog(); };
    TFields fields = Read(dialog, {D::kCount, D::kTopLeft, D::kBottomRight, D::kTrackLength, D::kPrice},
                          [&] { D::Instance().Execute(&App(), &Worksheet()); });
    EXPECT_EQ(fields[D::kCount], "2");
    EXPECT_EQ(fields[D::kTopLeft].substr(0, 13), "100.0 / 200.0");
    EXPECT_EQ(fields[D::kTrackLength], "288.0 mm");
    EXPECT_EQ(fields[D::kPrice], MacRoman::ToUtf8(FormatPrice(1649, kDefaultCurrency)));

    // Pieces without a price leave the price empty.
    b->Deselect(1);
    a->Deselect(1);
    auto free = StraightElement(50.0, "G3");
    Add(*free, 700.0, 700.0)->Select(1);
    fields = Read(dialog, {D::kCount, D::kPrice}, [&] { D::Instance().Execute(&App(), &Worksheet()); });
    EXPECT_EQ(fields[D::kCount], "1");
    EXPECT_EQ(fields[D::kPrice], "");
}

// ---- Element

TEST_F(InfoDialogsTest, ALibraryPieceOnTheWorksheetShowsItsLibraryAndItsPlacement)
{
    auto piece = StraightElement(188.0);
    piece->SetManufacturer("Maker & Sons %s");
    piece->SetPrice(1250);
    piece->SetAvailability(2);
    CDDItem* pane = Add(*piece, 100.0, 200.0);
    using D = CElementInfoDialog;
    const auto dialog = [] { return D::Instance().GetDialog(); };
    bool libraryShown = false;
    bool placementShown = false;
    mScript.Then([&] {
        libraryShown = Shown(dialog(), D::kLibraryGroup);
        placementShown = Shown(dialog(), D::kPlacementGroup);
    });
    TFields fields = Read(dialog,
                          {D::kName, D::kRailset, D::kScale, D::kManufacturer, D::kAvailability, D::kPrice,
                           D::kTrackLength, D::kGauge, D::kPosition, D::kAngle, D::kGrade, D::kLayer},
                          [&] { D::Instance().Execute(&App(), pane, true); });
    EXPECT_TRUE(libraryShown);
    EXPECT_TRUE(placementShown);
    EXPECT_EQ(fields[D::kName], "G1");
    EXPECT_EQ(fields[D::kRailset], "H0 Test");
    EXPECT_EQ(fields[D::kScale], "H0  (1:87)");
    // A name from a file is shown as it is.
    EXPECT_EQ(fields[D::kManufacturer], "Maker & Sons %s");
    EXPECT_EQ(fields[D::kAvailability], Text300(92));
    EXPECT_EQ(fields[D::kPrice], MacRoman::ToUtf8(FormatPrice(1250, kDefaultCurrency)));
    EXPECT_EQ(fields[D::kTrackLength], "188.0 mm");
    EXPECT_EQ(fields[D::kGauge], "16.5 mm");
    EXPECT_EQ(fields[D::kPosition], "100.0 mm / 200.0 mm");
    EXPECT_EQ(fields[D::kAngle], " 0.0 \u00B0");
    EXPECT_EQ(fields[D::kGrade], "-");
    EXPECT_FALSE(fields[D::kLayer].empty());
}

TEST_F(InfoDialogsTest, AGradeShowsInPerMilleWithItsRatioAndAGradeOfExactlyTheToleranceShowsADash)
{
    struct SCase
    {
        double heightDiff;
        std::string text;
    };
    const SCase cases[] = {{0.001, "-"}, {0.0, "-"}, {5.0, "25.0 \u2030 (1:40.0)"}};
    CDDItem* pane = Add(*StraightElement(200.0), 100.0, 200.0);
    using D = CElementInfoDialog;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.heightDiff);
        pane->GetElement()->SetGrade(CGradeVector(CPoint(0, 0, 0), CPoint(200.0, 0, 0), c.heightDiff));
        TFields fields = Read([] { return D::Instance().GetDialog(); }, {D::kGrade},
                              [&] { D::Instance().Execute(&App(), pane, true); });
        EXPECT_EQ(fields[D::kGrade], c.text);
    }
}

TEST_F(InfoDialogsTest, GenericShapesHideTheLibraryGroupButAGenericFlexTrackShowsIt)
{
    struct SCase
    {
        const char* name;
        std::unique_ptr<CCompositeItemGeometry> element;
        bool library;
    };
    SCase cases[] = {{"circle", Circle(20.0), false},
                     {"text", Text("Station"), false},
                     {"flex", Flex({{0, 0, 0}, {300, 0, 0}}), true}};
    using D = CElementInfoDialog;
    for (SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDDItem* pane = Add(*c.element, 300.0, 300.0);
        bool library = !c.library;
        bool placement = true;
        mScript.Then([&] {
            library = Shown(D::Instance().GetDialog(), D::kLibraryGroup);
            placement = Shown(D::Instance().GetDialog(), D::kPlacementGroup);
        });
        // From the palette: no placement.
        D::Instance().Execute(&App(), pane, false);
        mScript.Clear();
        EXPECT_EQ(library, c.library);
        EXPECT_FALSE(placement);
    }
}

TEST_F(InfoDialogsTest, TheCentreMarkIsRememberedBetweenOpenings)
{
    CDDItem* pane = Add(*StraightElement(188.0), 100.0, 200.0);
    using D = CElementInfoDialog;
    const bool before = D::Instance().GetShowCross();
    mScript.Then([] { VKUPP::SetCtrlValue(D::Instance().GetDialog(), D::kShowCross, 1, false); });
    bool previewCross = false;
    mScript.Then([&] {
        previewCross = dynamic_cast<CCIGPane&>(*D::Instance().GetDialog()->FindPaneByID(D::kPreview)).GetCrossFlag();
    });
    D::Instance().Execute(&App(), pane, true);
    mScript.Clear();
    EXPECT_TRUE(previewCross);
    EXPECT_TRUE(D::Instance().GetShowCross());
    int shown = 0;
    mScript.Then([&] { shown = VKUPP::GetCtrlValue(D::Instance().GetDialog(), D::kShowCross); });
    D::Instance().Execute(&App(), pane, true);
    mScript.Clear();
    EXPECT_EQ(shown, 1);
    // Left as the next test expects it.
    mScript.Then([before] { VKUPP::SetCtrlValue(D::Instance().GetDialog(), D::kShowCross, before, false); });
    D::Instance().Execute(&App(), pane, true);
    mScript.Clear();
}

TEST_F(InfoDialogsTest, ThePreviewZoomFitsTheElementWithinItsTriesAndStopsAtAHundredth)
{
    const SRect32 rect{0, 0, 200, 200};
    auto tiny = StraightElement(10.0);
    EXPECT_EQ(CCIGPane::FitZoom(*tiny, rect), 4.0);
    auto huge = StraightElement(100000.0);
    EXPECT_EQ(CCIGPane::FitZoom(*huge, rect), 0.01);
    auto piece = StraightElement(1000.0);
    // 1000 mm into 200 pixels: the first zoom 1 / z below 0.2 is 1 / 5.25.
    EXPECT_DOUBLE_EQ(CCIGPane::FitZoom(*piece, rect), 1.0 / 5.25);
}

// ---- Library

TEST_F(InfoDialogsTest, ALibraryShowsItsHeaderAndLinksAddressesLongerThanTwoCharacters)
{
    CRailSet railset(std::filesystem::path("/nowhere/H0 Sample.rset"));
    railset.SetManufacturer("Rails & Co");
    railset.SetPrefix("SR");
    railset.SetTrackGauge(16.5);
    railset.SetTrackbedWidth(40.0);
    railset.SetURL1("www");
    railset.SetURL2("ab");
    using D = CRailsetInfoDialog;
    bool first = false;
    bool second = true;
    std::string firstURL;
    mScript.Then([&] {
        first = Shown(D::Instance().GetDialog(), D::kVendorURL1);
        second = Shown(D::Instance().GetDialog(), D::kVendorURL2);
        firstURL = dynamic_cast<CSmartURLCtrl&>(*D::Instance().GetDialog()->FindPaneByID(D::kVendorURL1)).GetURL();
    });
    TFields fields = Read([] { return D::Instance().GetDialog(); },
                          {D::kFileName, D::kManufacturer, D::kGauge, D::kTrackbedWidth, D::kScale, D::kVendorURL1},
                          [&] { D::Instance().Execute(&App(), &railset); });
    EXPECT_EQ(fields[D::kFileName], "H0 Sample.rset");
    EXPECT_EQ(fields[D::kManufacturer], "Rails & Co");
    EXPECT_EQ(fields[D::kGauge], "16.5 mm");
    EXPECT_EQ(fields[D::kTrackbedWidth], "40.0 mm");
    EXPECT_EQ(fields[D::kScale], "H0  (1:87)");
    EXPECT_EQ(fields[D::kVendorURL1], "www");
    EXPECT_EQ(firstURL, "http://www");
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);

    railset.SetURL2("https://shop.example.org");
    fields = Read([] { return D::Instance().GetDialog(); }, {D::kVendorURL2},
                  [&] { D::Instance().Execute(&App(), &railset); });
    EXPECT_EQ(fields[D::kVendorURL2], "(shop.example.org)");
}

// ---- Layout

TEST_F(InfoDialogsTest, AnUnsavedLayoutShowsNoFileAndItsCountsAndTheChosenPanelIsRemembered)
{
    Add(*StraightElement(188.0), 100.0, 100.0);
    Add(*StraightElement(100.0, "G2"), 400.0, 100.0);
    Add(*Circle(10.0), 700.0, 700.0);
    Add(*Text("Station"), 900.0, 900.0);
    using D = CWorksheetInfoDialog;
    const auto dialog = [] { return D::Instance().GetDialog(); };
    std::size_t libraryRows = 0;
    mScript.Then([&] {
        libraryRows = dynamic_cast<CCIGBrowser&>(*dialog()->FindPaneByID(D::kRailsetList)).GetRows().size();
        // The user picks the third panel.
        VKUPP::SetCtrlValue(dialog(), D::kPanelSelector, 3, false);
    });
    TFields fields = Read(dialog,
                          {D::kFileName, D::kPath, D::kFileSize, D::kRevision, D::kFirstCount, D::kFirstCount + 3,
                           D::kFirstCount + 4, D::kCountSum, D::kElementCount, D::kSize},
                          [&] { D::Instance().Execute(&App(), &Worksheet()); });
    EXPECT_EQ(fields[D::kFileName], "");
    EXPECT_EQ(fields[D::kPath], "");
    EXPECT_EQ(fields[D::kFileSize], "");
    EXPECT_EQ(fields[D::kRevision], "-");
    EXPECT_EQ(fields[D::kFirstCount], "2");
    EXPECT_EQ(fields[D::kFirstCount + 3], "1");
    EXPECT_EQ(fields[D::kFirstCount + 4], "1");
    EXPECT_EQ(fields[D::kCountSum], "4");
    EXPECT_EQ(fields[D::kElementCount], "4");
    EXPECT_EQ(fields[D::kSize], "3000 mm  x  2000 mm");
    EXPECT_EQ(libraryRows, 1U);
    EXPECT_EQ(D::Instance().GetRememberedPanel(), 3);

    std::int32_t panel = 0;
    mScript.Then(
        [&] { panel = dynamic_cast<LMultiPanelView&>(*dialog()->FindPaneByID(D::kPanels)).GetCurrentIndex(); });
    D::Instance().Execute(&App(), &Worksheet());
    mScript.Clear();
    EXPECT_EQ(panel, 3);
    // Back to the first for the tests after.
    mScript.Then([&] { VKUPP::SetCtrlValue(dialog(), D::kPanelSelector, 1, false); });
    D::Instance().Execute(&App(), &Worksheet());
    mScript.Clear();
}

TEST_F(InfoDialogsTest, WithoutAWorksheetOrALibraryNothingOpens)
{
    CWorksheetInfoDialog::Instance().Execute(&App(), nullptr);
    CSelectionInfoDialog::Instance().Execute(&App(), nullptr);
    CRailsetInfoDialog::Instance().Execute(&App(), nullptr);
    EXPECT_TRUE(mScript.IsEmpty());
}
} // namespace

namespace
{
TEST_F(InfoDialogsTest, EveryLayoutOfTheInformationDialogsTheAboutBoxAndTheUpdateCheckOpens)
{
    for (std::int32_t layout : {700, 7000, 13000, 14000, 21000}) {
        SCOPED_TRACE(layout);
        EXPECT_NE(LWindow::MakeWindow(layout, &App()), nullptr);
    }
    // The sheet over the worksheet window.
    EXPECT_NE(LWindow::MakeWindow(26000, Window(CQVWindows::kToolbar)), nullptr);
}

TEST_F(InfoDialogsTest, ThePreviewFillsTheElementInAWellAndMarksItsCentre)
{
    auto piece = StraightElement(1000.0);
    CCIGPane* preview = PreviewInWindow();
    preview->Configure(piece.get(), true, false, true, CCIGPane::kDefaultTrackStyle);
    const RGBColor fill = CCIGPane::kDefaultFillColor;
    {
        CToolkitPixels pixels(200, 150);
        preview->Draw(nullptr);
        // The well's sunken left edge 5 pixels in, white inside, and the element's trackbed
        // filled at the centre.
        EXPECT_TRUE(pixels.Is(5, 75, RGBColor{0x8888, 0x8888, 0x8888}));
        EXPECT_TRUE(pixels.Is(7, 75, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
        EXPECT_TRUE(pixels.Is(100, 75, fill, 8));
    }
    preview->Configure(piece.get(), true, true, true, CCIGPane::kDefaultTrackStyle);
    {
        CToolkitPixels pixels(200, 150);
        preview->Draw(nullptr);
        // The cross blends grey over the fill.
        EXPECT_FALSE(pixels.Is(100, 75, fill, 8));
    }
}
TEST_F(InfoDialogsTest, ThePreviewMarksEachJointOfTheElementWhereItIsDrawn)
{
    auto piece = StraightElement(200.0);
    piece->SetPosition(CPoint(5000.0, 3000.0, 0.0));
    CCIGPane* preview = PreviewInWindow();
    const RGBColor fill = CCIGPane::kDefaultFillColor;
    preview->Configure(piece.get(), true, false, true, CCIGPane::kDefaultTrackStyle);
    CToolkitPixels pixels(200, 150);
    preview->Draw(nullptr);

    // The joints of the copy as drawn, in pixels.
    const double zoom = CCIGPane::FitZoom(*piece, SRect32{10, 10, 140, 190});
    CCompositeItemGeometry drawn(preview->GetElement());
    std::vector<CJoint*> joints;
    drawn.GetJoints(joints, true, true);
    ASSERT_EQ(joints.size(), 2U);
    const CPoint start = joints[0]->GetAbsolutePos() * zoom;
    const CPoint end = joints[1]->GetAbsolutePos() * zoom;
    const auto ends = std::minmax(start.x, end.x);
    // The piece spans the well's width, level through its middle.
    EXPECT_NEAR(ends.first, 20.0, 2.0);
    EXPECT_NEAR(ends.second, 180.0, 2.0);
    EXPECT_NEAR(start.y, 75.0, 2.0);
    EXPECT_NEAR(end.y, 75.0, 2.0);

    // Inside each end the grey mark lies over the fill; the middle shows the plain fill.
    const auto y = static_cast<std::int32_t>(start.y);
    EXPECT_TRUE(pixels.Is(100, y, fill, 8));
    for (const std::int32_t x :
         {static_cast<std::int32_t>(ends.first) + 3, static_cast<std::int32_t>(ends.second) - 3}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(pixels.Is(x, y, fill, 8));
        const QRgb mark = pixels.Pixel(x, y);
        EXPECT_GT(qRed(mark), fill.red / 257 + 20);
        EXPECT_LT(qBlue(mark) - qRed(mark), (fill.blue - fill.red) / 257);
    }
}
} // namespace
