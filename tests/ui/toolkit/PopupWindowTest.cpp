/*
 * Checks the toolbar's pop-up windows from layout to choice. CalcGrid sets the cells and the
 * window rectangle that finding and drawing rely on, so it comes first when a pop-up is used by
 * hand. Running a pop-up holds the caller until tracking ends, so the tests queue scripted mouse
 * events beforehand or replace the tracking. The colour pop-up has one cell more than its table
 * has colours: item n means no colour. Points are horizontal, then vertical; rectangles are top,
 * left, bottom, right.
 */
#include "support/SyntheticScreens.h"
#include "support/WindowFixture.h"
#include "ui/toolkit/ToolkitPixels.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/UIndString.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/toolbar/CLineWidthPopupWin.h"
#include "ui/toolkit/toolbar/CRotatePopupWin.h"
#include "ui/toolkit/toolbar/SUColorPopup.h"

#include <vector>

namespace
{
std::vector<RGBColor> ColorTable(std::int32_t n)
{
    std::vector<RGBColor> table;
    for (std::int32_t i = 0; i < n; ++i) {
        // The remainder keeps a component in 0 to 255 and 257 spreads it over 16 bits: for i = 1,
        // red is 251 * 257 = 64507. The odd factor 251 gives 256 different reds, so colours do not
        // repeat in tables of up to 256.
        table.push_back(RGBColor{std::uint16_t(i * 251 % 256 * 257), std::uint16_t((i * 97 + 40) % 256 * 257),
                                 std::uint16_t((255 - i) * 257)});
    }
    return table;
}

// The press on a toolbar button that opened the pop-up: it must get the mouse back, and
// must not see the release the pop-up took.
class CPressTracker : public ITracker
{
public:
    void TrackMove(const SPoint32&, const EventRecord&) override { ++moves; }
    void TrackRelease(const SPoint32&, const EventRecord&) override { released = true; }
    void TrackCancel() override { cancelled = true; }
    int moves = 0;
    bool released = false;
    bool cancelled = false;
};

// The centre of an item's cell, in global coordinates.
SPoint32 CellCentre(const SUPopupWindow& popup, std::int32_t item)
{
    SRect32 cell;
    EXPECT_TRUE(popup.GetItemRect(item, cell));
    return SPoint32{popup.GetWindowRect().left + (cell.left + cell.right) / 2,
                    popup.GetWindowRect().top + (cell.top + cell.bottom) / 2};
}
} // namespace

TEST(ColorPopupGrid, LaysOutEveryTableWithAReachableNoColourCell)
{
    struct SCase
    {
        // Rows are the cells, colours plus one, divided by columns and rounded up: 15 colours make
        // 16 cells, which in 5 columns need 4 rows.
        std::int32_t colors, columns, rows, cell;
    };
    // Rows hold the colours and the no-colour cell after them.
    const SCase cases[] = {{10, 8, 2, 14}, {15, 5, 4, 14}, {16, 8, 3, 14}, {20, 8, 3, 14}, {256, 32, 9, 12}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.colors);
        const std::vector<RGBColor> table = ColorTable(c.colors);
        SUColorPopup popup(&table);
        popup.CalcGrid(SPoint32{200, 300});
        EXPECT_EQ(popup.GetColumnCount(), c.columns);
        EXPECT_EQ(popup.GetRowCount(), c.rows);
        EXPECT_EQ(popup.GetCellWidth(), c.cell);
        EXPECT_EQ(popup.GetCellHeight(), c.cell);
        // The window opens 3 pixels right of the asked point and has a 2-pixel margin on all
        // sides: 10 colours give 2 * 14 + 4 = 32 high and 8 * 14 + 4 = 116 wide.
        EXPECT_EQ(popup.GetWindowRect(), (SRect32{300, 203, 300 + c.rows * c.cell + 4, 203 + c.columns * c.cell + 4}));

        // The no-colour cell lies in the window and is found where it is drawn.
        SRect32 noColor;
        ASSERT_TRUE(popup.GetItemRect(c.colors, noColor));
        // For 10 colours in 8 columns: column 2, so 2 * 14 + 2 = 30, and row 1, so the top is 16.
        EXPECT_EQ(noColor.left, c.colors % c.columns * c.cell + 2);
        EXPECT_EQ(noColor.top, c.colors / c.columns * c.cell + 2);
        EXPECT_LE(noColor.bottom, popup.GetWindowRect().Height());
        EXPECT_EQ(popup.FindItem(SPoint32{noColor.left, noColor.top}), c.colors);
        // The rectangle stops short of the next cell, so its far corner still belongs to this
        // item.
        EXPECT_EQ(popup.FindItem(SPoint32{noColor.right, noColor.bottom}), c.colors);
        EXPECT_FALSE(popup.GetItemRect(c.colors + 1, noColor));
    }
}

TEST(ColorPopupGrid, FindsNoItemBeforeTheFirstCellOrAfterTheLast)
{
    const std::vector<RGBColor> table = ColorTable(10);
    SUColorPopup popup(&table);
    popup.CalcGrid(SPoint32{0, 0});
    // The 2-pixel margin before cell 0 is in no cell (division alone would give item 0).
    for (SPoint32 p : {SPoint32{0, 0}, SPoint32{1, 5}, SPoint32{5, 1}, SPoint32{-1, 5}}) {
        EXPECT_EQ(popup.FindItem(p), -1) << p.h << "," << p.v;
    }
    EXPECT_EQ(popup.FindItem(SPoint32{2, 2}), 0);
    EXPECT_EQ(popup.FindItem(SPoint32{15, 15}), 0);
    EXPECT_EQ(popup.FindItem(SPoint32{16, 2}), 1);
    // Second row, past the no-colour cell (item 10 in column 2): nothing.
    EXPECT_EQ(popup.FindItem(SPoint32{2 + 3 * 14 + 1, 2 + 14 + 1}), -1);
    EXPECT_EQ(popup.FindItem(SPoint32{popup.GetWindowRect().Width(), 5}), -1);
}

TEST(PopupScreens, MovesAPopupOntoTheScreenThatHoldsTheMouse)
{
    // The second rectangle is the usable part: the main screen loses 22 pixels at the top to the
    // menu bar, the other screen nothing.
    const std::vector<SScreenInfo> screens = {
        {SRect32{0, 0, 1024, 1280}, SRect32{22, 0, 1024, 1280}},
        {SRect32{0, 1280, 900, 2880}, SRect32{0, 1280, 900, 2880}},
    };
    struct SCase
    {
        const char* what;
        SRect32 rect;
        SPoint32 mouse;
        SRect32 expected;
    };
    // The size stays the same and the shift is just enough to fit: a right edge of 1300 moves 20
    // to reach 1280. The screen is looked up by the mouse first, then by the rectangle's top-left
    // corner, and failing both it is the main screen.
    const SCase cases[] = {
        {"fits", {100, 100, 150, 200}, {110, 110}, {100, 100, 150, 200}},
        {"right edge of the main screen", {100, 1250, 150, 1300}, {1260, 110}, {100, 1230, 150, 1280}},
        {"under the menu bar", {10, 100, 60, 200}, {110, 15}, {22, 100, 72, 200}},
        {"bottom right corner", {1000, 1200, 1050, 1300}, {1210, 1010}, {974, 1180, 1024, 1280}},
        {"left edge of the second screen", {100, 1270, 150, 1370}, {1300, 120}, {100, 1280, 150, 1380}},
        {"bottom of the second screen", {880, 1500, 930, 1600}, {1510, 890}, {850, 1500, 900, 1600}},
        {"mouse on no screen: the top-left corner's", {880, 1500, 930, 1600}, {-50, -50}, {850, 1500, 900, 1600}},
        {"nothing holds either: the main screen", {-40, -300, 10, -200}, {-50, -50}, {22, 0, 72, 100}},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(SUPopupWindow::MoveOntoScreen(c.rect, c.mouse, screens), c.expected) << c.what;
    }
}

class CPopupRunTest : public CShownWindowFixture
{
protected:
    // The window's port point of a global point.
    SPoint32 Port(const SPoint32& global) const
    {
        SRect32 bounds = mWindow->GetGlobalBounds();
        return SPoint32{global.h - bounds.left, global.v - bounds.top};
    }

    // Runs a colour pop-up opened from a press in the document window, whose script moves
    // to each point and releases at the last.
    std::int32_t RunColorPopup(const std::vector<RGBColor>& table, std::int32_t current,
                               const std::vector<std::int32_t>& items, bool* chosen, SPoint32 release = {-1, -1})
    {
        // A second pop-up laid out at the same corner tells where the cells of the real one will
        // be, as long as that one needs no shift onto a screen.
        SUColorPopup layout(&table);
        layout.CalcGrid(kTopLeft);
        CEventScript script;
        SPoint32 last{};
        for (std::int32_t item : items) {
            last = Port(CellCentre(layout, item));
            script.MouseMove(*mWindow, last);
        }
        if (release.h >= 0) {
            last = Port(release);
        }
        script.MouseUp(*mWindow, last);
        // Plays the button press that is still down when the pop-up opens and takes the mouse.
        mWindow->StartTracking(&mPress);
        // Must be playing before DoColorPopup, which returns after the release; the script is a
        // local, so it is taken off again afterwards.
        EventLoop::Get().PlayScript(&script);
        std::int32_t result = SUColorPopup::DoColorPopup(kTopLeft, &table, current, chosen);
        EventLoop::Get().PlayScript(nullptr);
        return result;
    }

    static constexpr SPoint32 kTopLeft{300, 200};
    CPressTracker mPress;
};

TEST_F(CPopupRunTest, TheReleaseChoosesTheCellUnderIt)
{
    const std::vector<RGBColor> table = ColorTable(10);
    bool chosen = false;
    // Passing over 4 and 7 has no effect: the release over 5 decides.
    EXPECT_EQ(RunColorPopup(table, 1, {4, 7, 5}, &chosen), 5);
    EXPECT_TRUE(chosen);
    // The press that opened it has the mouse again and never saw the pop-up's release.
    EXPECT_EQ(mWindow->GetTracker(), &mPress);
    EXPECT_FALSE(mPress.released);
    EXPECT_EQ(mPress.moves, 0);
    EXPECT_EQ(SUPopupWindow::GetOpenPopup(), nullptr);

    // The no-colour cell: item n.
    EXPECT_EQ(RunColorPopup(table, 1, {3, 10}, &chosen), 10);
    EXPECT_TRUE(chosen);
}

TEST_F(CPopupRunTest, AReleaseOutsideTheCellsKeepsTheCurrentItem)
{
    const std::vector<RGBColor> table = ColorTable(16);
    // Starts as true, so false afterwards proves that the call wrote it.
    bool chosen = true;
    EXPECT_EQ(RunColorPopup(table, 6, {2}, &chosen, SPoint32{900, 900}), 6);
    EXPECT_FALSE(chosen);

    // A script that runs out before the release ends the pop-up the same way.
    CEventScript empty;
    EventLoop::Get().PlayScript(&empty);
    chosen = true;
    EXPECT_EQ(SUColorPopup::DoColorPopup(kTopLeft, &table, 3, &chosen), 3);
    EXPECT_FALSE(chosen);
}

TEST_F(CPopupRunTest, AFailedPopupAnswersMinusOneAndLeavesNoWindow)
{
    const std::size_t windows = UDesktop::GetWindows().size();
    bool chosen = true;
    // Without a table there is nothing to lay out. The answer is -1 rather than the current item
    // 2, so a caller can tell failure from a release outside.
    EXPECT_EQ(SUColorPopup::DoColorPopup(kTopLeft, nullptr, 2, &chosen), -1);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(UDesktop::GetWindows().size(), windows);
    EXPECT_EQ(SUPopupWindow::GetOpenPopup(), nullptr);
}

TEST_F(CPopupRunTest, APopupOpensWhollyOnTheScreenOfTheMouse)
{
    CSyntheticScreens screens(WindowSystem::Get(), {
                                                       {SRect32{0, 0, 800, 1000}, SRect32{22, 0, 800, 1000}},
                                                       {SRect32{0, 1000, 600, 1800}, SRect32{0, 1000, 600, 1800}},
                                                   });
    // Just inside the first screen, whose right edge is 1000, so the pop-up must stay there
    // although it would reach past that edge.
    screens.mouse = SPoint32{990, 700};
    const std::vector<RGBColor> table = ColorTable(16);
    struct CProbe : SUColorPopup
    {
        using SUColorPopup::SUColorPopup;
        SRect32 opened{};
        // Takes the place of the mouse loop: it notes where the window really is while open, and
        // returns at once without any events.
        std::int32_t TrackMouse() override
        {
            opened = GetPopupWindow()->GetGlobalBounds();
            return 0;
        }
    } popup(&table);
    // Unmoved it would be 790 to 836 down and 963 to 1079 across; the first screen ends at 800 and
    // 1000, so it goes up 36 and left 79.
    EXPECT_EQ(popup.DoPopup(SPoint32{960, 790}, 0), 0);
    // 8 columns and 3 rows of 14 pixels: 116 by 46, moved left and up onto the first screen.
    EXPECT_EQ(popup.GetWindowRect(), (SRect32{754, 884, 800, 1000}));
    EXPECT_EQ(popup.opened, popup.GetWindowRect());
}

TEST(ColorPopupDrawing, PaintsSwatchesTheNoColourDiagonalAndTheHighlight)
{
    const std::vector<RGBColor> table = ColorTable(10);
    SUColorPopup popup(&table);
    popup.CalcGrid(SPoint32{0, 0});
    CToolkitPixels pixels(popup.GetWindowRect().Width(), popup.GetWindowRect().Height());
    popup.DrawAll();
    popup.DrawItem(3, true);
    // Item 3 is left out, since its highlight changes the cell.
    for (std::int32_t item : {0, 5, 9}) {
        SRect32 cell;
        ASSERT_TRUE(popup.GetItemRect(item, cell));
        EXPECT_TRUE(pixels.Is((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, table[std::size_t(item)]))
            << item;
        EXPECT_TRUE(pixels.Is(cell.left, cell.top, CColorSwatch::kFrameGrey)) << item;
    }
    SRect32 none;
    ASSERT_TRUE(popup.GetItemRect(10, none));
    // White inside, a red frame 1 pixel in, a red diagonal from lower left to upper right.
    EXPECT_TRUE(pixels.Is(none.left + 1, none.top + 5, CColorSwatch::kNoColorRed));
    EXPECT_TRUE(pixels.Is(none.left + 4, none.top + 3, CColorSwatch::kWhite));
    for (std::int32_t t = 0; t <= 8; t += 2) {
        EXPECT_TRUE(pixels.Is(none.left + 2 + t, none.bottom - 3 - t, CColorSwatch::kNoColorRed)) << t;
    }
    // Two pixels right of the line's lower end: white here shows that the line is thin.
    EXPECT_TRUE(pixels.Is(none.left + 4, none.bottom - 3, CColorSwatch::kWhite));
    // The highlight's frame is black in places where the plain cell has its colour.
    SRect32 hi;
    ASSERT_TRUE(popup.GetItemRect(3, hi));
    bool black = false;
    for (std::int32_t x = hi.left; x < hi.left + 4; ++x) {
        black = black || pixels.Is(x, hi.top + 1, RGBColor{0, 0, 0});
    }
    EXPECT_TRUE(black);
}

TEST(MenuPopups, LayOutOneColumnOfItemsAndLabelThem)
{
    CLineWidthPopupWin widths({1, 2, 3, 4, 6, 8, 10});
    widths.CalcGrid(SPoint32{40, 60});
    EXPECT_EQ(widths.GetColumnCount(), 1);
    EXPECT_EQ(widths.GetRowCount(), 7);
    EXPECT_EQ(widths.GetCellWidth(), 130);
    const std::int32_t h = widths.GetItemHeight();
    EXPECT_GT(h, 0);
    // Here the window starts at the asked corner and gains 1 pixel above and below the items, none
    // at the sides.
    EXPECT_EQ(widths.GetWindowRect(), (SRect32{60, 40, 60 + 7 * h + 2, 170}));
    EXPECT_EQ(widths.GetLabels()[4], "6 Pixel");
    // Item 3 starts 3 * h below the 1-pixel border; 7 * h + 1 is the first line under the last
    // item.
    EXPECT_EQ(widths.FindItem(SPoint32{5, 3 * h + 1}), 3);
    EXPECT_EQ(widths.FindItem(SPoint32{5, 7 * h + 1}), -1);

    UIndString::Install([](std::int16_t list, std::int16_t item) {
        return list == 300 && item == 304 ? std::string("%d Degrees %s%n") : std::string();
    });
    // The labels are made in the constructor: the lookup is removed on the next line, and they
    // still hold its text.
    CRotatePopupWin angles({-15, 30, -180});
    UIndString::Install({});
    angles.CalcGrid(SPoint32{0, 0});
    EXPECT_EQ(angles.GetCellWidth(), 140);
    // The angle goes in unsigned; nothing else in the text is taken as a format.
    EXPECT_EQ(angles.GetLabels(), (std::vector<std::string>{"15 Degrees %s%n", "30 Degrees %s%n", "180 Degrees %s%n"}));
}
