// The worksheet and its palettes in the running program: the text tool's field, the layer
// palette's eye and padlock, the palettes after the library editor and after dialogs, the
// information window and the status line after placing a piece.
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_xcb/EveryKindFixture.h"
#include "program_xcb/SavedLayout.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "app/Palette/CRSPalette.h"
#include "app/Stock/CPartlistDialog.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace WorksheetWindowsTests
{
constexpr int kColorScheme = 2;

// Dark pixels (the ink of texts and icons) in the part of a screenshot.
int InkIn(const QImage& shot, const QRect& area)
{
    int ink = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ink += shot.pixelColor(x, y).lightness() < 110 ? 1 : 0;
        }
    }
    return ink;
}

// Waits until the test holds for a screenshot, or the time is up: the last screenshot's
// answer.
bool ScreenShows(CProgramDriver& driver, const std::function<bool(const QImage&)>& test)
{
    return driver.WaitUntil([&] { return test(driver.Screenshot()); }, kTestPatience, 100ms);
}

// The frames of the menus shown now (not the help tags that come and go under the pointer).
std::vector<QRect> Popups(CProgramDriver& driver)
{
    std::vector<QRect> popups;
    for (const SXWindow& window : driver.Windows()) {
        if (window.overrideRedirect && !window.helpTag && window.frame.width() > 8 && window.frame.height() > 8) {
            popups.push_back(window.frame);
        }
    }
    return popups;
}

// Waits until the menus shown are others than these (one opened, or another in its place),
// and the program has handled what came with it.
bool OtherPopups(CProgramDriver& driver, const std::vector<QRect>& before)
{
    const bool other = driver.WaitUntil(
        [&] {
            const std::vector<QRect> now = Popups(driver);
            return !now.empty() && now != before;
        },
        kTestPatience, 20ms);
    return other && driver.WaitUntilHandled();
}

// A menu of the bar opened with the keys: a click on the bar's first title (File), then
// Left or Right to the menu, each step once the menu before it shows; its first item is then
// the active one. Counting from File: Select is 2 to the right, Window 2 to the left (Help
// is the last).
void OpenMenu(CProgramDriver& driver, int right)
{
    const std::optional<SXWindow> window = driver.Worksheet();
    ASSERT_TRUE(window.has_value());
    std::vector<QRect> shown = Popups(driver);
    driver.Click(window->frame.topLeft() + QPoint(20, 10));
    ASSERT_TRUE(OtherPopups(driver, shown)) << driver.Report("the File menu did not open");
    for (int i = 0; i < std::abs(right); ++i) {
        shown = Popups(driver);
        driver.Key(right > 0 ? "Right" : "Left");
        ASSERT_TRUE(OtherPopups(driver, shown)) << driver.Report("the next menu did not open");
    }
}

class WorksheetWindowsTest : public testing::Test
{
protected:
    void Start(const std::string& fixture)
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
        ASSERT_TRUE(mDriver.Start(fixture).has_value()) << mDriver.Report("no window names the layout");
        ASSERT_TRUE(mDriver.CanvasOrigin(kColorScheme).has_value()) << mDriver.Report("the canvas did not show");
        mDriver.WaitForWindowsToSettle();
    }

    // Saved first (a copy of the fixture), so that no question about the changes keeps Ctrl+Q
    // from ending the program. A layout without changes is not written again: no wait for
    // the file.
    void TearDown() override
    {
        EXPECT_PROGRAM_WELL(mDriver);
        if (const std::optional<SXWindow> window = mDriver.Worksheet(); window && mDriver.Alive()) {
            mDriver.KeyOn(*window, "ctrl+s");
            mDriver.WaitForWindowsToSettle();
        }
        const SProgramEnd end = mDriver.Quit();
        EXPECT_EQ(end.status, 0) << mDriver.Report("Ctrl+Q did not end the program by itself");
        EXPECT_PROGRAM_WELL(mDriver);
    }

    QRect StatusLine()
    {
        const std::optional<SXWindow> toolbar = mDriver.FindWindow("Toolbar");
        return toolbar ? QRect(toolbar->frame.left() + 4, toolbar->frame.bottom() - 20, 700, 18) : QRect();
    }

    CProgramDriver mDriver;
};

// The texts of the layout file's text elements, in the file's order; nothing when the file
// does not read whole.
std::optional<std::vector<std::string>> SavedTexts(const fs::path& file)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    std::optional<std::vector<std::string>> texts;
    {
        CWorksheet worksheet;
        if (worksheet.Load(file) == CWorksheet::ELoadResult::kLoaded) {
            texts.emplace();
            for (CDDItem* item : worksheet.GetElements()) {
                if (auto* text = dynamic_cast<CTextBIG*>(item->GetElement()->GetBIGAtIndex(0))) {
                    texts->push_back(text->GetText());
                }
            }
        }
    }
    CLayer::ConfigureLayerNameResolver(nullptr);
    return texts;
}

// The layers of the layout file: name, visible, locked.
struct SSavedLayer
{
    std::string name;
    bool visible = true;
    bool locked = false;
};

std::optional<std::vector<SSavedLayer>> SavedLayers(const fs::path& file)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    std::optional<std::vector<SSavedLayer>> layers;
    {
        CWorksheet worksheet;
        if (worksheet.Load(file) == CWorksheet::ELoadResult::kLoaded) {
            layers.emplace();
            CLayerList* list = worksheet.GetLayerList();
            for (int index = 0; list != nullptr && index < list->GetNumberOfLayers(); ++index) {
                const CLayer* layer = list->GetLayerAtIndex(index);
                layers->push_back({layer->GetName(), layer->GetIsVisible(), layer->GetLocked()});
            }
        }
    }
    CLayer::ConfigureLayerNameResolver(nullptr);
    return layers;
}

// The text tool at half size, where the field is a few pixels high: what is typed shows in
// the field as it is typed (black ink in it, the field's scroll bars having been all it
// showed), and it takes the place of the placeholder "TEXT" of the new element.
TEST_F(WorksheetWindowsTest, TheTextFieldShowsWhatIsTypedInPlaceOfThePlaceholder)
{
    Start("every_kind_v5.wkst");
    const std::optional<SXWindow> window = mDriver.Worksheet();
    ASSERT_TRUE(window.has_value());
    // 125 % to 50 %.
    for (int i = 0; i < 3; ++i) {
        mDriver.KeyOn(*window, "minus");
        mDriver.WaitUntilHandled();
    }
    ASSERT_TRUE(mDriver.CanvasOrigin(kColorScheme).has_value());
    mDriver.KeyOn(*window, "t");
    // Below the fixture's elements, which end at 330 mm.
    const QPoint at = mDriver.AtMillimetres(500.0, 500.0, 0.5);
    mDriver.Click(at);
    mDriver.WaitForWindowsToSettle();
    // The field sits at the element's place, 10 pixels into the pane's margin.
    const QRect field(at, QSize(160, 40));
    // Pure ink: the field's scroll-bar arrows and the selection's blue are lighter.
    auto blackIn = [&field](const QImage& shot) {
        int black = 0;
        const QRect inside = field.intersected(shot.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                black += shot.pixelColor(x, y).lightness() < 60 ? 1 : 0;
            }
        }
        return black;
    };
    mDriver.Key("B");
    for (const char* key : {"a", "h", "n", "h", "o", "f"}) {
        mDriver.Key(key);
    }
    EXPECT_TRUE(ScreenShows(mDriver, [&](const QImage& shot) { return blackIn(shot) > 20; }))
        << mDriver.Report("the typed text does not show in the field: " +
                          std::to_string(blackIn(mDriver.Screenshot())) + " black pixels");
    mDriver.Key("Escape");
    mDriver.WaitForWindowsToSettle();
    ASSERT_TRUE(mDriver.SaveAndWait()) << mDriver.Report("the layout was not saved");
    const std::optional<std::vector<std::string>> texts = SavedTexts(mDriver.LayoutPath());
    ASSERT_TRUE(texts.has_value());
    ASSERT_FALSE(texts->empty());
    EXPECT_EQ(texts->back(), "Bahnhof") << mDriver.Report("the new text element");
}

// The layer palette, shown from the Window menu: a click on a row's eye hides its layer, a
// click on a padlock's place locks it, and the rows keep their height when the first shows
// no icon at all (its layer hidden and open), so the second row is where it was.
TEST_F(WorksheetWindowsTest, TheLayerPalettesEyeAndPadlockTakeClicksAndRowsKeepTheirHeight)
{
    Start("every_kind_v5.wkst");
    // Window (two left of File, by the Help menu), its fifth item: the layer palette.
    OpenMenu(mDriver, -2);
    for (int i = 0; i < 4; ++i) {
        mDriver.Key("Down");
        mDriver.WaitUntilHandled();
    }
    mDriver.Key("Return");
    const std::optional<SXWindow> palette = mDriver.WaitForWindow("Layers");
    ASSERT_TRUE(palette.has_value()) << mDriver.Report("no layer palette");
    mDriver.WaitForWindowsToSettle();
    // The rows' height: the list's alternating colours in the name column, from the top.
    const int nameX = palette->frame.left() + 120;
    auto rowEdges = [&](const QImage& shot) {
        std::vector<int> edges;
        for (int y = palette->frame.top() + 2; y < palette->frame.top() + 100; ++y) {
            if (shot.pixelColor(nameX + 60, y) != shot.pixelColor(nameX + 60, y - 1)) {
                edges.push_back(y - palette->frame.top());
            }
        }
        return edges;
    };
    const std::vector<int> before = rowEdges(mDriver.Screenshot());
    ASSERT_GE(before.size(), 2u) << mDriver.Report("no rows in the layer palette");
    const int rowHeight = before[1] - before[0];
    ASSERT_GT(rowHeight, 8);
    const int firstRow = palette->frame.top() + rowHeight / 2 + 1;
    const int secondRow = firstRow + rowHeight;

    // The straight of "Tracks" goes from the canvas with its layer.
    const QPoint straight = mDriver.AtMillimetres(kEveryKind[0].hitX, kEveryKind[0].hitY);
    const QColor sheet = CProgramDriver::SchemeBackground(kColorScheme);
    ASSERT_NE(mDriver.Screenshot().pixelColor(straight), sheet);
    mDriver.Click(QPoint(palette->frame.left() + 12, firstRow));
    EXPECT_TRUE(ScreenShows(mDriver, [&](const QImage& shot) { return shot.pixelColor(straight) == sheet; }))
        << mDriver.Report("a click on the eye of \"Tracks\" did not hide it");
    EXPECT_EQ(rowEdges(mDriver.Screenshot()), before) << "the rows moved when the first lost its eye";
    mDriver.Click(QPoint(palette->frame.left() + 36, secondRow));
    mDriver.WaitUntilHandled();

    ASSERT_TRUE(mDriver.SaveAndWait()) << mDriver.Report("the layout was not saved");
    const std::optional<std::vector<SSavedLayer>> layers = SavedLayers(mDriver.LayoutPath());
    ASSERT_TRUE(layers.has_value());
    ASSERT_EQ(layers->size(), 2u);
    EXPECT_EQ((*layers)[0].name, "Tracks");
    EXPECT_FALSE((*layers)[0].visible);
    EXPECT_FALSE((*layers)[0].locked);
    EXPECT_EQ((*layers)[1].name, "Scenery");
    EXPECT_TRUE((*layers)[1].visible);
    EXPECT_TRUE((*layers)[1].locked) << mDriver.Report("a click on the padlock's place of \"Scenery\"");
}

// The toolbar's row of buttons (above its status line) as it looks with the program in front,
// the pointer resting on the palette, away from the buttons.
struct SToolbarInFront
{
    QRect buttons;
    QImage look;
};

std::optional<SToolbarInFront> ToolbarInFront(CProgramDriver& driver)
{
    const std::optional<SXWindow> palette = driver.WaitForWindow("Railsets");
    const std::optional<SXWindow> toolbar = driver.FindWindow("Toolbar");
    if (!palette || !toolbar) {
        return std::nullopt;
    }
    const QRect buttons(toolbar->frame.left() + 2, toolbar->frame.top() + 4, toolbar->frame.width() - 4, 30);
    driver.MoveTo(palette->frame.center());
    driver.WaitUntilHandled();
    return SToolbarInFront{buttons, driver.Screenshot().copy(buttons)};
}

// The program is in front once its palette shows and its toolbar looks as it did in front;
// the failures name what came before.
void ExpectInFront(CProgramDriver& driver, const SToolbarInFront& toolbar, const std::string& after,
                   std::chrono::milliseconds within = kTestPatience)
{
    EXPECT_TRUE(driver.WaitForWindow("Railsets", within).has_value())
        << driver.Report("the palette did not come back after " + after);
    EXPECT_TRUE(ScreenShows(driver, [&](const QImage& shot) { return shot.copy(toolbar.buttons) == toolbar.look; }))
        << driver.Report("the toolbar stays grey after " + after);
}

// The library opened in Kitbench by "Open Railset in Kitbench" of a menu on the palette,
// which the function chooses: Kitbench takes the keyboard, so Quorvel goes to the background
// (its palette hides, its toolbar greys). With a dialog, the user opens Kitbench's Open dialog
// and cancels it, which gives Kitbench the focus once more. When Kitbench quits, Quorvel
// comes back by itself, as a desktop brings forward the program below: the palette shows
// again and the toolbar looks as it did, without a click.
void ExpectBackAfterKitbench(CProgramDriver& driver, const std::function<void(const SXWindow& palette)>& choose,
                             bool dialog)
{
    const fs::path kitbench = CProgramDriver::ProgramPath("kitbench");
    ASSERT_TRUE(fs::exists(kitbench)) << "Kitbench is not built: " << kitbench;
    const std::optional<SToolbarInFront> toolbar = ToolbarInFront(driver);
    const std::optional<SXWindow> palette = driver.FindWindow("Railsets");
    ASSERT_TRUE(toolbar.has_value() && palette.has_value()) << driver.Report("no palette or toolbar");

    choose(*palette);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    // Kitbench starts with the library: a program's start.
    ASSERT_TRUE(driver.WaitForNoWindow("Railsets", 60s)) << driver.Report("Kitbench did not come to the front");
    // Kitbench's window that has the keyboard, once one whose title holds the text has it.
    const auto withKeys = [&driver](const std::string& title) {
        std::optional<SXWindow> window;
        driver.WaitUntil([&] {
            window = driver.FocusedWindow();
            return window && window->pid != driver.Pid() && window->title.find(title) != std::string::npos;
        });
        return window && window->title.find(title) != std::string::npos ? window : std::nullopt;
    };
    const std::optional<SXWindow> library = withKeys("H0 Sectional Track.rset");
    ASSERT_TRUE(library.has_value()) << driver.Report("Kitbench does not have the keyboard");
    if (dialog) {
        driver.Key("ctrl+o");
        ASSERT_TRUE(withKeys("Choose a track library").has_value())
            << driver.Report("Kitbench's Open dialog did not take the keyboard");
        driver.Key("Escape");
        // Its window, which Open emptied of the library first.
        ASSERT_TRUE(driver.WaitForFocus(*library)) << driver.Report("Kitbench's window did not take the keyboard back");
    }
    driver.Key("ctrl+q");
    // Kitbench's end (its leak check), then Quorvel's return.
    ExpectInFront(driver, *toolbar, "Kitbench quit", 60s);
}

// From the palette's Actions menu (below its pop-ups), Kitbench quit at once. The choice is a
// click on its row: the menu opens upwards over the pointer, and the row under the pointer
// becomes the chosen one whenever Qt sees the pointer there, so keys counted from the top were
// taken from that row now and then.
TEST_F(WorksheetWindowsTest, AfterKitbenchQuitsThePaletteAndTheToolbarComeBack)
{
    Start("every_kind_v5.wkst");
    ExpectBackAfterKitbench(
        mDriver,
        [this](const SXWindow& palette) {
            const MenuResources::SResources resources = MenuResources::ReadResources();
            const auto actions = resources.menus.find(CRSPalette::kActionMenuID);
            ASSERT_NE(actions, resources.menus.end()) << "no Actions menu in the resources";
            const MenuResources::SMenuGeometry geometry = MenuResources::GeometryOf(actions->second);
            const std::vector<QRect> menus = Popups(mDriver);
            mDriver.Click(palette.frame.topLeft() + QPoint(40, 82));
            ASSERT_TRUE(OtherPopups(mDriver, menus)) << mDriver.Report("the Actions menu did not open");
            std::optional<QRect> menu;
            for (const QRect& shown : Popups(mDriver)) {
                if (std::find(menus.begin(), menus.end(), shown) == menus.end()) {
                    menu = shown;
                }
            }
            ASSERT_TRUE(menu && menu->height() == geometry.height)
                << mDriver.Report("the Actions menu is not laid out as its copy (" + std::to_string(geometry.height) +
                                  " pixels high)");
            const QRect row = geometry.rows[std::size_t(CRSPalette::kActionOpenInEditor - 1)];
            mDriver.Click(menu->topLeft() + QPoint(std::min(row.left() + 30, menu->width() / 2), row.center().y()));
        },
        false);
}

// From a piece's context menu (its third choice, by keys: the menu opens below and right of
// the pointer, which rests on its corner), after a dialog in Kitbench: the focus went to
// Kitbench after Quorvel's last input, and Quorvel asks for it back all the same.
TEST_F(WorksheetWindowsTest, AfterADialogInKitbenchThePaletteAndTheToolbarComeBack)
{
    Start("every_kind_v5.wkst");
    ExpectBackAfterKitbench(
        mDriver,
        [this](const SXWindow& palette) {
            const std::vector<QRect> menus = Popups(mDriver);
            // The palette's first piece, right of its pop-ups.
            mDriver.RightClick(palette.frame.topLeft() + QPoint(244, 40));
            ASSERT_TRUE(OtherPopups(mDriver, menus)) << mDriver.Report("the piece's menu did not open");
            for (int i = 0; i < 3; ++i) {
                mDriver.Key("Down");
                mDriver.WaitUntilHandled();
            }
            mDriver.Key("Return");
        },
        true);
}

// A dialog that goes, however it closes, gives the keyboard back to the worksheet window, and
// the program stays in front: its palette shows, its toolbar keeps its look. A click on a
// dialog's button gives the dialog the focus an instant before it goes; the focus then fell
// to the screen, keys reached no window, and now and then the program took itself for being
// in the background, its palette hidden and its toolbar grey, until a click on one of its
// windows. The Part List, a dialog window of the program's own, closes with a click on OK and
// on Cancel, a few times over; the Save As dialog, one of Qt's, with Escape.
TEST_F(WorksheetWindowsTest, AClosedDialogGivesTheWorksheetTheKeysAndKeepsThePaletteAndTheToolbar)
{
    Start("every_kind_v5.wkst");
    const std::optional<SToolbarInFront> toolbar = ToolbarInFront(mDriver);
    ASSERT_TRUE(toolbar.has_value()) << mDriver.Report("no palette or toolbar");
    const MenuResources::SResources resources = MenuResources::ReadResources();
    const MenuResources::SDialogLayout* partList = MenuResources::DialogLayoutOf(resources, CPartlistDialog::kDialogID);
    ASSERT_TRUE(partList != nullptr && partList->ok && partList->cancel)
        << "no Part List with OK and Cancel in the resources";

    struct SClosing
    {
        const char* what;
        const char* keys;
        // A part of the dialog's title.
        const char* title;
        std::function<void(const SXWindow& dialog)> close;
    };
    const auto clickOn = [&](const MenuResources::SPaneFrame& button) {
        return [&, button](const SXWindow& dialog) {
            mDriver.Click(MenuResources::ButtonPoint(dialog, *partList, button));
        };
    };
    std::vector<SClosing> closings;
    for (int round = 0; round < 8; ++round) {
        closings.push_back({"the Part List closed with OK", "ctrl+shift+l", "Part List", clickOn(*partList->ok)});
        closings.push_back(
            {"the Part List closed with Cancel", "ctrl+shift+l", "Part List", clickOn(*partList->cancel)});
    }
    closings.push_back({"the Save As dialog closed with Escape", "ctrl+shift+s", "Quorvel",
                        [this](const SXWindow& dialog) { mDriver.KeyOn(dialog, "Escape"); }});

    for (const SClosing& closing : closings) {
        SCOPED_TRACE(closing.what);
        const std::optional<SXWindow> worksheet = mDriver.Worksheet();
        ASSERT_TRUE(worksheet.has_value());
        mDriver.KeyOn(*worksheet, closing.keys);
        const std::optional<SXWindow> dialog = mDriver.WaitForWindow(closing.title);
        ASSERT_TRUE(dialog.has_value()) << mDriver.Report(std::string(closing.keys) + " showed no dialog");
        mDriver.WaitForWindowsToSettle(100ms);
        closing.close(*dialog);
        ASSERT_TRUE(mDriver.WaitForNoWindow(closing.title))
            << mDriver.Report(std::string(closing.what) + ": still open");
        EXPECT_TRUE(mDriver.WaitForFocus(*worksheet))
            << mDriver.Report("the worksheet window did not take the keyboard back after " + std::string(closing.what));
        mDriver.WaitUntilHandled();
        ExpectInFront(mDriver, *toolbar, closing.what);
        if (HasFailure()) {
            return;
        }
    }
}

// A piece dragged from the palette onto the Stock dialog's list: its new row's count opens
// for typing and takes the keys, which would otherwise go to the palette the drag began in;
// Return ends the typing in the dialog, and OK keeps the count typed.
TEST_F(WorksheetWindowsTest, TheCountOfAPieceDroppedOnTheStockListTakesTheKeys)
{
    Start("every_kind_v5.wkst");
    const std::optional<SXWindow> palette = mDriver.WaitForWindow("Railsets");
    const std::optional<SXWindow> toolbar = mDriver.FindWindow("Toolbar");
    ASSERT_TRUE(palette.has_value() && toolbar.has_value()) << mDriver.Report("no palette or toolbar");
    // The Stock button, the File group's seventh: 24-pixel buttons 2 apart, from 10 in.
    mDriver.Click(toolbar->frame.topLeft() + QPoint(10 + 6 * 26 + 12, 22));
    const std::optional<SXWindow> stock = mDriver.WaitForWindow("Stock");
    ASSERT_TRUE(stock.has_value()) << mDriver.Report("the Stock dialog did not open");
    mDriver.WaitForWindowsToSettle();

    // The palette's first piece (S230), right of its pop-ups, onto the middle of the list.
    const QPoint piece = palette->frame.topLeft() + QPoint(244, 40);
    mDriver.GlideTo(piece);
    mDriver.Drag(piece, stock->frame.center(), 16);
    // The drop is handled once the dialog's loop takes its message, after the drag's: the
    // dialog then has the keyboard.
    EXPECT_TRUE(mDriver.WaitForFocus(*stock)) << mDriver.Report("the dialog did not take the keyboard");
    mDriver.Key("7");
    mDriver.Key("Return");
    mDriver.WaitForWindowsToSettle();
    ASSERT_TRUE(mDriver.FindWindow("Stock").has_value()) << mDriver.Report("Return closed the dialog");
    mDriver.KeyOn(*stock, "Return");
    ASSERT_TRUE(mDriver.WaitForNoWindow("Stock")) << mDriver.Report("OK did not close the dialog");

    std::ifstream file(mDriver.HomePath() / "data" / "Quorvel" / "Stock.xml");
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("<ProductNr>S230</ProductNr>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Count>7</Count>"), std::string::npos) << saved;
}

// The information window shows the selection as it is now: after Select > Connected Elements
// the size of the two pieces, not of the one clicked; after Close, and after Revert, which
// leave nothing selected, nothing.
TEST_F(WorksheetWindowsTest, TheInformationWindowFollowsConnectedSelectionCloseAndRevert)
{
    // Two S230 end to end at (60, 300) and (290, 300), and two more apart.
    Start("joint_ends_v5.wkst");
    const std::optional<SXWindow> info = mDriver.WaitForWindow("Information");
    ASSERT_TRUE(info.has_value()) << mDriver.Report("no information window");
    // The values' column.
    const QRect values(info->frame.left() + info->frame.width() / 2, info->frame.top() + 2, info->frame.width() / 2 - 4,
                       info->frame.height() - 20);
    auto shown = [&] { return mDriver.Screenshot().copy(values); };
    auto showsChangeFrom = [&](const QImage& before) {
        return ScreenShows(mDriver, [&](const QImage& shot) { return shot.copy(values) != before; });
    };
    const QImage empty = shown();
    ASSERT_LT(InkIn(mDriver.Screenshot(), values), 5) << "nothing selected: no values";

    // The first piece's track, along its middle (a click on its bed beside the track falls
    // through to the canvas, which places the palette's piece there).
    const QPoint piece = mDriver.AtMillimetres(175.0, 316.0);
    mDriver.Click(piece);
    ASSERT_TRUE(showsChangeFrom(empty)) << mDriver.Report("a click on a piece showed nothing");
    const QImage one = shown();
    // Select > Connected Elements: the first item of the menu two right of File.
    OpenMenu(mDriver, 2);
    mDriver.Key("Return");
    EXPECT_TRUE(showsChangeFrom(one)) << mDriver.Report("Connected Elements left the one piece's values");

    // Revert after a move: the layout as saved, nothing selected.
    const std::optional<SXWindow> window = mDriver.Worksheet();
    mDriver.KeyOn(*window, "Right");
    mDriver.WaitUntilHandled();
    // File's Revert: from its last item (Quit) up over Print and Page Setup.
    OpenMenu(mDriver, 0);
    for (int i = 0; i < 4; ++i) {
        mDriver.Key("Up");
        mDriver.WaitUntilHandled();
    }
    const std::vector<SXWindow> before = mDriver.Windows();
    mDriver.Key("Return");
    // The question: Revert is its default button.
    std::optional<SXWindow> question;
    ASSERT_TRUE(mDriver.WaitUntil([&] {
        for (const SXWindow& window : mDriver.Windows()) {
            if (!window.overrideRedirect &&
                std::none_of(before.begin(), before.end(), [&](const SXWindow& old) { return old.id == window.id; })) {
                question = window;
            }
        }
        return question.has_value();
    })) << mDriver.Report("Revert asked nothing");
    mDriver.WaitForWindowsToSettle();
    mDriver.KeyOn(*question, "Return");
    EXPECT_TRUE(ScreenShows(mDriver, [&](const QImage& shot) { return shot.copy(values) == empty; }))
        << mDriver.Report("Revert left values in the information window");

    mDriver.Click(piece);
    ASSERT_TRUE(showsChangeFrom(empty)) << mDriver.Report("a click on a piece showed nothing");
    mDriver.KeyOn(*window, "ctrl+w");
    EXPECT_TRUE(ScreenShows(mDriver, [&](const QImage& shot) { return shot.copy(values) == empty; }))
        << mDriver.Report("Close left values in the information window");
}

// Placing the palette's piece with a click on the empty canvas tells nothing of what went
// before: the status line that the tape measure left is cleared, and no joint of the piece
// lies on another.
TEST_F(WorksheetWindowsTest, PlacingThePalettesPieceLeavesNoStatusOfWhatWentBefore)
{
    Start("every_kind_v5.wkst");
    const std::optional<SXWindow> window = mDriver.Worksheet();
    ASSERT_TRUE(window.has_value());
    // The tape measure's hint.
    mDriver.KeyOn(*window, "m");
    const QPoint empty = mDriver.AtMillimetres(kEmptyCanvas[0], kEmptyCanvas[1]);
    mDriver.Drag(empty, empty + QPoint(60, 0));
    ASSERT_TRUE(ScreenShows(mDriver, [&](const QImage& shot) { return InkIn(shot, StatusLine()) > 20; }))
        << mDriver.Report("the tape measure showed no status");
    mDriver.KeyOn(*window, "v");
    mDriver.Click(empty + QPoint(0, 80));
    EXPECT_TRUE(ScreenShows(mDriver, [&](const QImage& shot) { return InkIn(shot, StatusLine()) == 0; }))
        << mDriver.Report("the status line still shows what came before the piece");
}
} // namespace WorksheetWindowsTests
