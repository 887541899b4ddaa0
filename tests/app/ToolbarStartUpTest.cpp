// What the start-up wires on the toolbar and the colour palette, and the toolbar's icons.
#include "ToolbarFixture.h"

#include "app/Toolbar/CQVToolbarIconFactory.h"
#include "app/Toolbar/CTBEnablerAttachments.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/Toolbar/UToolbarStartUp.h"
#include "platform/framework/UReanimator.h"
#include "platform/qt/CQtDrawPort.h"
#include "ui/toolkit/controls/CColorChooserControl.h"
#include "ui/toolkit/controls/CColorPaletteControl.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"

#include <QImage>

namespace
{
// Sets the toolbar up through the program's own start-up code, then clicks its buttons, presses
// tool keys and picks palette swatches to see that the controls and the editing state agree.
// InitializeToolbar has to run first in such a test: it replaces the fixture's window and returns
// the controls the colour palette is then connected to. A second fixture plots icons into an image
// in memory and judges them by their dark pixels; it resets the icon factory, a singleton, after
// each test.
class ToolbarStartUpTest : public CToolbarFixture
{
protected:
    UToolbarStartUp::SToolbarControls InitializeToolbar()
    {
        // What lasts from this call is the preferences it sets, every segment shown and small
        // icons, which are handed to the start-up below.
        Build();
        // Build laid out the toolbar once; the start-up builds it itself.
        CQVToolbarManager::Instance().Reset();
        // The new window replaces the one Build filled. The registry and the status bar are then
        // given its pointer, before the start-up runs.
        mToolbar = LWindow::MakeWindow(CQVWindows::kToolbar, &App());
        CQVWindows::Instance().RegisterWindow(CQVWindows::kToolbar, mToolbar.get());
        CStatusBar::Instance().Initialize(mToolbar.get());
        return UToolbarStartUp::InitializeToolbar(&App(), &App(), App().Prefs());
    }
    LControl* Control(PaneIDT id) const { return dynamic_cast<LControl*>(Pane(id)); }
};

TEST_F(ToolbarStartUpTest, TheColourAndLineWidthButtonsStartFromTheEditingState)
{
    // The colour is set before the start-up so that the button has to pick it up; three different
    // components would show up a swapped channel.
    EData.edColor = RGBColor{0x1111, 0x2222, 0x3333};
    const UToolbarStartUp::SToolbarControls controls = InitializeToolbar();
    ASSERT_NE(controls.color, nullptr);
    ASSERT_NE(controls.lineWidth, nullptr);
    EXPECT_EQ(controls.color->GetValueMessage(), 100009);
    EXPECT_EQ(controls.color->GetColor(), EData.edColor);
    ASSERT_TRUE(UReanimator::GetColorTable(1000));
    EXPECT_EQ(controls.color->GetColorTable(), UReanimator::GetColorTable(1000)->colors);
    EXPECT_EQ(EData.edLineThickness, controls.lineWidth->GetCurrentWidth());
    // Colour, line width, undo and redo have their enablers on the application.
    int enablers = 0;
    for (LAttachment* attachment : App().GetAttachments()) {
        // The second cast leaves out the enablers of plain command buttons, so that just the four
        // special ones are counted.
        enablers += dynamic_cast<CTBControlEnablerAttachment*>(attachment) != nullptr &&
                            dynamic_cast<CTBCmdCtrlEnablerAttachment*>(attachment) == nullptr
                        ? 1
                        : 0;
    }
    EXPECT_EQ(enablers, 4);
}

TEST_F(ToolbarStartUpTest, OneToolButtonIsOnAtATime)
{
    InitializeToolbar();
    constexpr PaneIDT kFirst = CToolMode::kFirstToolButtonID;
    // A tool's button ID is the first button's ID plus the tool's number, so modes and panes
    // convert by addition.
    Control(kFirst + kToolSelect)->SimulateHotSpotClick(1);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolSelect);
    Control(kFirst + kToolPolygon)->SimulateHotSpotClick(1);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolPolygon);
    // The bound is inclusive, as the last user tool has a button too. Looking at each button would
    // find the select button still pressed.
    for (PaneIDT id = kFirst; id <= kFirst + CToolMode::kLastUserTool; ++id) {
        EXPECT_EQ(Control(id)->GetValue(), id == kFirst + kToolPolygon ? 1 : 0) << id;
    }
}

// A tool chosen by its key letter presses its button and releases the one that was on.
TEST_F(ToolbarStartUpTest, AToolsKeyLetterLeavesOnlyItsButtonOn)
{
    InitializeToolbar();
    constexpr PaneIDT kFirst = CToolMode::kFirstToolButtonID;
    const struct
    {
        std::uint8_t letter;
        tToolMode mode;
    } keys[] = {{'M', kToolTapeMeasure}, {'R', kToolRectangle}, {'V', kToolArrow}};
    // The keys build on one another: R has to release the button that M pressed, and V the one
    // that R pressed.
    for (const auto& key : keys) {
        EXPECT_TRUE(App().HandleKeyPress(MakeKeyEvent(0, key.letter, 0, 0)));
        EXPECT_EQ(CToolMode::Instance().GetMode(), key.mode);
        for (PaneIDT id = kFirst; id <= kFirst + CToolMode::kLastUserTool; ++id) {
            EXPECT_EQ(Control(id)->GetValue(), id == kFirst + key.mode ? 1 : 0) << key.letter << ", button " << id;
        }
    }
}

TEST_F(ToolbarStartUpTest, AColourChosenInOneColourControlShowsInTheOthers)
{
    const UToolbarStartUp::SToolbarControls controls = InitializeToolbar();
    // The colour changes after the toolbar was set up, so the well can match it just by way of the
    // palette's own initialisation.
    EData.edColor = RGBColor{0x4000, 0x5000, 0x6000};
    UToolbarStartUp::InitColorPalette(controls.color);
    auto* swatches = dynamic_cast<CColorPaletteControl*>(mColorPalette->FindPaneByID(4001));
    auto* well = dynamic_cast<CColorChooserControl*>(mColorPalette->FindPaneByID(4002));
    ASSERT_NE(swatches, nullptr);
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->GetColor(), EData.edColor);
    EXPECT_EQ(swatches->GetColorCount(), 16);
    // Swatches and well carry the same message as the toolbar's colour button.
    EXPECT_EQ(swatches->GetValueMessage(), 100009);
    EXPECT_EQ(well->GetValueMessage(), 100009);

    // Swatch 4 (hot spot 5) of colour table 1000.
    const RGBColor fifth = UReanimator::GetColorTable(1000)->colors[4];
    swatches->SimulateHotSpotClick(5);
    EXPECT_EQ(controls.color->GetColor(), fifth);
    EXPECT_EQ(well->GetColor(), fifth);
    // The no-colour swatch after the table.
    swatches->SimulateHotSpotClick(17);
    EXPECT_FALSE(controls.color->HasColor());
    EXPECT_FALSE(well->HasColor());
}

class ToolbarIconsTest : public CToolbarFixture
{
protected:
    void TearDown() override
    {
        CQVToolbarIconFactory::Instance().Reset();
        CToolbarFixture::TearDown();
    }
    // The icon of the button of the pane plotted into a white 32 x 32 image.
    static QImage Plot(std::int16_t pane, bool dimmed)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        // On white, a pixel that no icon touches has grey value 255, far above the limit of 128
        // for a dark one.
        image.fill(Qt::white);
        {
            // The port draws through a pointer to the image, so the inner block flushes and
            // destroys it before the image is returned.
            CQtDrawPort port(&image);
            CQVToolbarIconFactory::Instance().PlotIcon(pane, SRect32{0, 0, 32, 32}, dimmed, false, port);
            port.Flush();
        }
        return image;
    }
    static int DarkPixels(const QImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    }
};

TEST_F(ToolbarIconsTest, EveryButtonRowHasAnIconInTheBundle)
{
    for (const STBButton& button : CToolbarBuilder::Buttons()) {
        EXPECT_NE(CQVToolbarIconFactory::Instance().GetIconFamily(button.pane), nullptr) << button.pane;
    }
    // The list is checked to be empty first, so that the single alert below can come from ID 40
    // alone.
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(CQVToolbarIconFactory::Instance().GetIconFamily(40), nullptr);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Invalid ID 40 for toolbar icon");
}

TEST_F(ToolbarIconsTest, IconsArePlottedAndDimmedByPixels)
{
    // The line tool: a dark diagonal stroke; the placeholder of the attribute buttons: nothing.
    constexpr std::int16_t kLineTool = CToolMode::kFirstToolButtonID + kToolLine;
    const QImage plain = Plot(kLineTool, false);
    EXPECT_GT(DarkPixels(plain), 20);
    // The diagonal crosses the middle of the 32 x 32 image, so this pixel lies on the stroke.
    EXPECT_LT(qGray(plain.pixel(16, 16)), 128);
    EXPECT_EQ(DarkPixels(Plot(kLineTool, true)), 0);
    // The same pixel must be lighter when dimmed, which the zero count above does not say by
    // itself.
    EXPECT_GT(qGray(Plot(kLineTool, true).pixel(16, 16)), qGray(plain.pixel(16, 16)));
    EXPECT_EQ(DarkPixels(Plot(pane_ColorButton, false)), 0);
}
} // namespace
