/*
 * Checks the toolkit's colour palette, colour well and colour conversion, from layout arithmetic
 * to painted pixels. The fixture tests put a control into a shown window, drive it by scripted
 * clicks or simulated hot spots, and compare what a listener heard. A null parameter in the colour
 * message stands for no colour, so the listener keeps optionals. Swatches count from 0 and the
 * no-colour swatch follows the last colour, so its index equals the table size. The layout and
 * drawing tests build their panes without a window.
 */
#include "support/WindowFixture.h"
#include "ui/toolkit/ToolkitPixels.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LListener.h"
#include "ui/toolkit/controls/CColorChooserControl.h"
#include "ui/toolkit/controls/CColorPaletteControl.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/dialogs/CColorPicker.h"

#include <optional>
#include <vector>

namespace
{
constexpr MessageT kValueMessage = 815815;

std::vector<RGBColor> Colors(std::int32_t n)
{
    std::vector<RGBColor> colors;
    for (std::int32_t i = 0; i < n; ++i) {
        // Red climbs and green falls by a fixed step, so the colours of short tables all differ.
        // The casts wrap at 65536 in longer ones: entry 17 would have red 68000 and gets 2464,
        // which the layout test does not mind as it compares no colours.
        colors.push_back(RGBColor{std::uint16_t(i * 4000), std::uint16_t(0xFFFF - i * 3000), 0x4000});
    }
    return colors;
}

class CHeardColors : public LListener
{
public:
    void ListenToMessage(MessageT message, void* ioParam) override
    {
        // The colour is copied here, so it need not outlive the message. The parameter of any
        // other message is left unread and just its number is kept, in the order heard.
        if (message == msg_ColorChosen) {
            colors.push_back(ioParam != nullptr ? std::optional<RGBColor>(*static_cast<const RGBColor*>(ioParam))
                                                : std::nullopt);
        } else {
            others.push_back(message);
        }
    }
    std::vector<std::optional<RGBColor>> colors;
    std::vector<MessageT> others;
};

// The diagonal is a line of 1 pixel: red at or next to a point it passes.
bool RedNear(CToolkitPixels& pixels, std::int32_t x, std::int32_t y)
{
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            if (pixels.Is(x + dx, y + dy, CColorSwatch::kNoColorRed)) {
                return true;
            }
        }
    }
    return false;
}

SControlInfo ValueMessage()
{
    SControlInfo info;
    info.valueMessage = kValueMessage;
    return info;
}

class CColorControlTest : public CShownWindowFixture
{
protected:
    void SetUp() override
    {
        CShownWindowFixture::SetUp();
        // The picker is a shared instance that outlives a test, so its call count and next answer
        // are cleared; otherwise the count of 1 expected after a first click would depend on
        // earlier tests.
        ColorPickerService::DefaultInstance().Reset();
    }

    CColorPaletteControl* AddPalette(std::int32_t colors, std::int32_t width, std::int32_t height)
    {
        auto palette = std::make_unique<CColorPaletteControl>(Pane(30, 10, 10, width, height), ValueMessage());
        palette->SetColorTable(Colors(colors));
        palette->AddListener(&mHeard);
        CColorPaletteControl* raw = palette.get();
        mWindow->AdoptSubPane(std::move(palette));
        return raw;
    }

    void ClickSwatch(CColorPaletteControl& palette, std::int32_t item, std::uint16_t modifiers = 0)
    {
        SRect32 swatch;
        ASSERT_TRUE(palette.GetSwatchRect(item, swatch));
        SPoint32 point{(swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2};
        // The rectangle is in the palette's own coordinates, but the script clicks in those of the
        // window.
        palette.LocalToPortPoint(point);
        CEventScript script;
        script.Click(*mWindow, point, modifiers);
        EventLoop::Get().PlayScript(&script);
        EventLoop::Get().Run();
        // The script is a local, so the loop has to drop its pointer before this function returns.
        EventLoop::Get().PlayScript(nullptr);
    }

    CHeardColors mHeard;
};
} // namespace

TEST(ColorPaletteLayout, FitsEveryTableAndTheNoColourSwatchIntoTheFrame)
{
    struct SCase
    {
        std::int32_t colors, width, height, columns, rows;
    };
    // One cell more than the colours is needed: 16 colours give 17 cells, which in 8 columns take
    // 3 rows, with cells of 160 / 8 = 20 by 100 / 3 = 33 pixels. 256 colours give 257 cells, hence
    // 9 rows of 32.
    const SCase cases[] = {
        {16, 160, 100, 8, 3}, {15, 100, 80, 5, 4}, {20, 120, 80, 6, 4}, {10, 160, 40, 8, 2}, {256, 320, 90, 32, 9}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.colors);
        CColorPaletteControl palette(SPaneInfo{1, c.width, c.height}, SControlInfo{});
        palette.SetColorTable(Colors(c.colors));
        const CColorPaletteControl::SLayout layout = palette.CalcLayout();
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.cellWidth, c.width / c.columns);
        EXPECT_EQ(layout.cellHeight, c.height / c.rows);
        // Every swatch, the no-colour one too, lies in the frame and is found where it is.
        for (std::int32_t item = 0; item <= c.colors; ++item) {
            SRect32 swatch;
            ASSERT_TRUE(palette.GetSwatchRect(item, swatch));
            EXPECT_LE(swatch.right, c.width) << item;
            EXPECT_LE(swatch.bottom, c.height) << item;
            // Hot spots count from 1, because 0 means that no swatch was hit. The upper left
            // corner belongs to its swatch.
            EXPECT_EQ(palette.FindHotSpot(SPoint32{swatch.left, swatch.top}), item + 1);
        }
        EXPECT_EQ(palette.FindHotSpot(SPoint32{1, 1}), 0); // the gap before the first
    }
    // Without a colour table there is no no-colour swatch either, so index 0 gives no rectangle.
    CColorPaletteControl empty(SPaneInfo{1, 100, 100}, SControlInfo{});
    EXPECT_EQ(empty.FindHotSpot(SPoint32{10, 10}), 0);
    SRect32 none;
    EXPECT_FALSE(empty.GetSwatchRect(0, none));
}

TEST_F(CColorControlTest, APaletteClickTellsTheSwatchsColourOrNoColour)
{
    CColorPaletteControl* palette = AddPalette(16, 160, 100);
    const std::vector<RGBColor> colors = Colors(16);
    ClickSwatch(*palette, 5);
    // Index 16 is one past the last of the 16 colours: the no-colour swatch.
    ClickSwatch(*palette, 16);
    EXPECT_EQ(mHeard.colors, (std::vector<std::optional<RGBColor>>{colors[5], std::nullopt}));
    EXPECT_TRUE(mHeard.others.empty());

    // Option-click: the value message too.
    ClickSwatch(*palette, 0, optionKey);
    EXPECT_EQ(mHeard.colors.back(), colors[0]);
    EXPECT_EQ(mHeard.others, (std::vector<MessageT>{kValueMessage}));
}

TEST_F(CColorControlTest, TheWellRunsThePickerAndCancelChangesNothing)
{
    auto owned = std::make_unique<CColorChooserControl>(Pane(31, 10, 10, 30, 20), ValueMessage());
    CColorChooserControl* well = owned.get();
    well->AddListener(&mHeard);
    mWindow->AdoptSubPane(std::move(owned));
    CHeadlessColorPicker& picker = ColorPickerService::DefaultInstance();

    // No answer is set, so the picker cancels: it was shown the well's initial black, and the well
    // sends nothing and still has a colour.
    well->SimulateHotSpotClick(1);
    EXPECT_EQ(picker.GetCalls(), 1);
    EXPECT_EQ(picker.GetLastShown(), (RGBColor{0, 0, 0}));
    EXPECT_TRUE(mHeard.colors.empty());
    EXPECT_TRUE(well->HasColor());

    const RGBColor chosen{0xAAAA, 0x1111, 0x2222};
    picker.SetNextAnswer(chosen);
    well->SimulateHotSpotClick(1);
    EXPECT_EQ(well->GetColor(), chosen);
    EXPECT_EQ(mHeard.colors, (std::vector<std::optional<RGBColor>>{chosen}));
    EXPECT_TRUE(mHeard.others.empty());

    // A palette's choice reaches the well; no colour shows the diagonal.
    CColorPaletteControl* palette = AddPalette(4, 80, 40);
    // The well becomes a second listener of the palette, next to mHeard, and takes over the null
    // colour sent by swatch 4 of a table of 4.
    palette->AddListener(well);
    ClickSwatch(*palette, 4);
    EXPECT_FALSE(well->HasColor());
}

TEST(ColorControlDrawing, SwatchesAndTheNoColourDiagonal)
{
    CToolkitPixels pixels(220, 110);
    CColorPaletteControl palette(SPaneInfo{1, 160, 100}, SControlInfo{});
    const std::vector<RGBColor> colors = Colors(16);
    palette.SetColorTable(colors);
    palette.Draw(nullptr);
    for (std::int32_t item : {0, 7, 15}) {
        SRect32 swatch;
        ASSERT_TRUE(palette.GetSwatchRect(item, swatch));
        EXPECT_TRUE(
            pixels.Is((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2, colors[std::size_t(item)]))
            << item;
        EXPECT_TRUE(pixels.Is(swatch.left, swatch.top, CColorSwatch::kFrameGrey)) << item;
    }
    SRect32 none;
    ASSERT_TRUE(palette.GetSwatchRect(16, none));
    // Grey frame, red frame inside it, white, and the diagonal from 1 inside the lower
    // left corner to 1 inside the upper right one.
    EXPECT_TRUE(pixels.Is(none.left + 1, none.top + 8, CColorSwatch::kNoColorRed));
    EXPECT_TRUE(pixels.Is(none.left + 4, none.top + 4, CColorSwatch::kWhite));
    EXPECT_TRUE(pixels.Is(none.left + 1, none.bottom - 2, CColorSwatch::kNoColorRed));
    EXPECT_TRUE(RedNear(pixels, (none.left + 1 + none.right - 2) / 2, (none.bottom - 2 + none.top + 1) / 2));
    // The dialog background between the swatches.
    EXPECT_TRUE(pixels.Is(2, 2, RGBColor{0xECEC, 0xECEC, 0xECEC}));

    CColorChooserControl well(SPaneInfo{2, 40, 20, true, true, {}, 170, 0}, SControlInfo{});
    well.SetColor(nullptr);
    well.Draw(nullptr);
    EXPECT_TRUE(pixels.Is(170, 10, CColorSwatch::kFrameGrey));
    EXPECT_TRUE(pixels.Is(171, 10, CColorSwatch::kNoColorRed));
    // For a well of 40 by 20 at 170, one pixel inside the corners means (171, 18) and (208, 1);
    // the middle is about (189, 10).
    EXPECT_TRUE(RedNear(pixels, 171, 18)); // the diagonal's ends and middle
    EXPECT_TRUE(RedNear(pixels, 208, 1));
    EXPECT_TRUE(RedNear(pixels, 189, 10));
    EXPECT_TRUE(pixels.Is(180, 5, CColorSwatch::kWhite));
}

TEST(ColorConversion, GivesFloatComponentsAndOpaqueAlpha)
{
    float rgba[4] = {};
    RGBColorToFloatRGBA(rgba, RGBColor{0xFFFF, 0x8000, 0});
    EXPECT_FLOAT_EQ(rgba[0], 1.0F);
    // With 0xFFFF as 1, 0x8000 is 32768 / 65535 = 0.500008, just over a half, hence the tolerance.
    EXPECT_NEAR(rgba[1], 0.5F, 0.0001F);
    EXPECT_FLOAT_EQ(rgba[2], 0.0F);
    EXPECT_FLOAT_EQ(rgba[3], 1.0F);
}
