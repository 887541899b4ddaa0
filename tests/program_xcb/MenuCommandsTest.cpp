#include "program_driver/KeysAfterDialogs.h"
#include "program_driver/ManualLaunch.h"
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_xcb/EveryKindFixture.h"

#include "app/AppQuorvel.h"
#include "app/ImageReadBack.h"
#include "app/QuorvelCommands.h"
#include "app/Stock/CPartlistDialog.h"
#include "platform/framework/FrameworkMessages.h"
#include "support/TestHome.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Every enabled command of the menu bar, chosen as a person does: a click on an element of
// the fixture to select it, a click on the menu bar, a click on the item. A dialog a command
// opens must show as a window of its own and close with Escape, and, opened once more, with
// its Cancel button. The program must live on and end without a sanitizer report. Each test
// is one start of the program, so ctest runs them side by side.
//
// The menus, their items and the dialogs' buttons are read from the bundle's layouts.qv and
// en.qv, so where an item or a button lies follows the resources; a menu is opened with a
// click on the bar's first title and the Right key, and an item is found with a copy of the
// menu made here with the same style: no screenshot is read.

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
using namespace MenuResources;

// --- The cases

// What is selected when the command is chosen.
enum class ESelection
{
    Unchanged,
    // The fixture element of that kind, clicked.
    Kind,
    // Everything (Ctrl+A).
    All,
    // Nothing (Ctrl+Shift+A: a click on the empty canvas would place the palette's piece).
    None,
};

// How the command answers.
enum class EAnswer
{
    // Acts at once; no window opens.
    Acts,
    // A dialog opens: a window whose title contains the text.
    Dialog,
    // A mode that waits for clicks on the canvas (joints, text typed in place): Escape ends it.
    Mode,
    // Shows or hides palettes, which stay as they are.
    Palettes,
};

struct SMenuCase
{
    CommandT command;
    // For messages.
    const char* item;
    ESelection selection = ESelection::Unchanged;
    const char* kind = "";
    EAnswer answer = EAnswer::Acts;
    const char* title = "";
};

const SFixtureElement* FixtureElement(const std::string& kind)
{
    for (const SFixtureElement& element : kEveryKind) {
        if (kind == element.kind) {
            return &element;
        }
    }
    return nullptr;
}

class MenuCommandsTest : public testing::Test
{
protected:
    CProgramDriver mDriver;
    SResources mResources;
    std::optional<SXWindow> mWorksheet;

    void SetUp() override
    {
        mResources = ReadResources();
        ASSERT_FALSE(mResources.bar.empty()) << "no menu bar in " << LanguageFolder() / "layouts.qv";
        mWorksheet = mDriver.Start();
        ASSERT_TRUE(mWorksheet.has_value()) << mDriver.Report("the worksheet window did not show");
        ASSERT_TRUE(mDriver.CanvasOrigin().has_value()) << mDriver.Report("the canvas did not show");
        mDriver.WaitForWindowsToSettle();
    }

    // Saved first (a copy of the fixture), so that no question about the changes keeps Ctrl+Q
    // from ending the program.
    void TearDown() override
    {
        if (std::optional<SXWindow> worksheet = mDriver.Worksheet(); worksheet && mDriver.Alive()) {
            mDriver.KeyOn(*worksheet, "ctrl+s");
            mDriver.WaitForWindowsToSettle(150ms);
        }
        const SProgramEnd end = mDriver.Quit();
        EXPECT_PROGRAM_WELL(mDriver);
        EXPECT_EQ(end.status, 0) << mDriver.Report("Ctrl+Q did not end the program by itself");
    }

    std::vector<SXWindow> Popups()
    {
        std::vector<SXWindow> popups;
        for (const SXWindow& window : mDriver.Windows()) {
            if (window.overrideRedirect && !window.helpTag && window.frame.width() > 8 && window.frame.height() > 8) {
                popups.push_back(window);
            }
        }
        return popups;
    }

    std::set<unsigned long> ShownWindows()
    {
        std::set<unsigned long> shown;
        for (const SXWindow& window : mDriver.Windows()) {
            if (!window.overrideRedirect) {
                shown.insert(window.id);
            }
        }
        return shown;
    }

    // The windows shown now that were not before, topmost last.
    std::vector<SXWindow> OpenedSince(const std::set<unsigned long>& before)
    {
        std::vector<SXWindow> opened;
        for (const SXWindow& window : mDriver.Windows()) {
            if (!window.overrideRedirect && before.count(window.id) == 0 && window.frame.width() > 8 &&
                window.frame.height() > 8) {
                opened.push_back(window);
            }
        }
        return opened;
    }

    // A popup not in the list, once it shows.
    std::optional<SXWindow> NewPopup(const std::vector<SXWindow>& before)
    {
        std::optional<SXWindow> shown;
        mDriver.WaitUntil(
            [&] {
                for (const SXWindow& popup : Popups()) {
                    if (std::none_of(before.begin(), before.end(),
                                     [&](const SXWindow& old) { return old.id == popup.id; })) {
                        shown = popup;
                        return true;
                    }
                }
                return false;
            },
            kTestPatience, 20ms);
        return shown;
    }

    bool WaitForNoPopup()
    {
        return mDriver.WaitUntil([&] { return Popups().empty(); }, kTestPatience, 20ms);
    }

    void CloseMenus()
    {
        for (int i = 0; i < 4 && !Popups().empty(); ++i) {
            mDriver.Key("Escape");
            mDriver.WaitUntilHandled();
        }
    }

    // Opens the bar's menu with a click on its title: its popup, which opens below the title.
    std::optional<SXWindow> OpenBarMenu(std::size_t index)
    {
        mWorksheet = mDriver.Worksheet();
        if (!mWorksheet) {
            return std::nullopt;
        }
        const std::vector<QRect> titles = TitleRects(mResources.titles, mWorksheet->frame.width());
        if (index >= titles.size()) {
            return std::nullopt;
        }
        const QRect title = titles[index].translated(mWorksheet->frame.topLeft());
        mDriver.Click(title.center());
        // A popup that closed a moment ago may still be on the screen: the one below the title.
        std::optional<SXWindow> below;
        std::string shown;
        if (mDriver.WaitUntil(
                [&] {
                    shown.clear();
                    for (const SXWindow& popup : Popups()) {
                        if (std::abs(popup.frame.left() - title.left()) <= 2 &&
                            popup.frame.top() >= title.bottom() - 2) {
                            below = popup;
                            return true;
                        }
                        shown += " " + std::to_string(popup.frame.width()) + "x" +
                                 std::to_string(popup.frame.height()) + "+" + std::to_string(popup.frame.left()) + "+" +
                                 std::to_string(popup.frame.top());
                    }
                    return false;
                },
                kTestPatience, 20ms)) {
            return below;
        }
        ADD_FAILURE() << mDriver.Report("the menu \"" + mResources.titles[index].toStdString() +
                                        "\" did not open below its title at x " + std::to_string(title.left()) +
                                        "; popups shown:" + (shown.empty() ? " none" : shown));
        return std::nullopt;
    }

    // Clicks the row of a menu's popup, after checking that the popup is laid out as the copy.
    bool ClickRow(const SXWindow& popup, const std::vector<SMenuEntry>& entries, std::size_t row,
                  const std::string& what)
    {
        const SMenuGeometry geometry = GeometryOf(entries);
        if (geometry.height != popup.frame.height()) {
            ADD_FAILURE() << mDriver.Report("the menu of \"" + what + "\" is " + std::to_string(popup.frame.height()) +
                                            " pixels high, its copy " + std::to_string(geometry.height) +
                                            ": its rows cannot be found");
            return false;
        }
        const QRect rect = geometry.rows[row];
        mDriver.Click(popup.frame.topLeft() +
                      QPoint(std::min(rect.left() + 30, popup.frame.width() / 2), rect.center().y()));
        return true;
    }

    // Chooses the command through the menu bar. False when it could not (a failure says why);
    // a disabled item leaves its menu open, which counts as a failure.
    bool Choose(const SMenuCase& command)
    {
        const std::optional<SItemPlace> place = PlaceOf(mResources, command.command);
        if (!place) {
            ADD_FAILURE() << "no menu of the bar holds \"" << command.item << "\"";
            return false;
        }
        mDriver.Step(std::string("menu: ") + command.item);
        const std::optional<SXWindow> popup = OpenBarMenu(place->barIndex);
        if (!popup) {
            ADD_FAILURE() << mDriver.Report(std::string("the menu of \"") + command.item + "\" did not open");
            CloseMenus();
            return false;
        }
        const std::vector<SMenuEntry>& entries = mResources.menus.at(mResources.bar[place->barIndex]);
        const std::vector<SXWindow> before = Popups();
        if (!ClickRow(*popup, entries, place->row, command.item)) {
            CloseMenus();
            return false;
        }
        if (place->submenu != 0) {
            const std::optional<SXWindow> submenu = NewPopup(before);
            if (!submenu) {
                ADD_FAILURE() << mDriver.Report(std::string("the submenu of \"") + command.item + "\" did not open");
                CloseMenus();
                return false;
            }
            if (!ClickRow(*submenu, mResources.menus.at(place->submenu), place->subRow, command.item)) {
                CloseMenus();
                return false;
            }
        }
        if (!WaitForNoPopup()) {
            ADD_FAILURE() << mDriver.Report(std::string("\"") + command.item + "\" is disabled");
            CloseMenus();
            return false;
        }
        return true;
    }

    void Select(const SMenuCase& command)
    {
        std::optional<SXWindow> worksheet = mDriver.Worksheet();
        if (!worksheet) {
            return;
        }
        switch (command.selection) {
        case ESelection::Unchanged:
            return;
        case ESelection::Kind:
            // A click on an element of a selection keeps the selection: unselect first.
            mDriver.KeyOn(*worksheet, "ctrl+shift+a");
            mDriver.WaitUntilHandled();
            if (const SFixtureElement* element = FixtureElement(command.kind)) {
                mDriver.Click(mDriver.AtMillimetres(element->hitX, element->hitY));
            } else {
                ADD_FAILURE() << "no fixture element of the kind " << command.kind;
            }
            break;
        case ESelection::All:
            mDriver.KeyOn(*worksheet, "ctrl+a");
            break;
        case ESelection::None:
            mDriver.KeyOn(*worksheet, "ctrl+shift+a");
            break;
        }
        mDriver.WaitUntilHandled();
    }

    // The layout of the dialog window: the one of its title, else the one of its size (some
    // dialogs set their title when they open, some lose height for what they hide).
    const SDialogLayout* LayoutOf(const SXWindow& window) const
    {
        for (const SDialogLayout& layout : mResources.dialogs) {
            if (!layout.title.empty() && layout.title == window.title) {
                return &layout;
            }
        }
        const QSize size = window.frame.size();
        for (const SDialogLayout& layout : mResources.dialogs) {
            if (layout.size == size) {
                return &layout;
            }
        }
        for (const SDialogLayout& layout : mResources.dialogs) {
            if (size.width() >= layout.minimum.width() && size.width() <= layout.size.width() &&
                size.height() >= layout.minimum.height() && size.height() <= layout.size.height() &&
                layout.minimum != layout.size) {
                return &layout;
            }
        }
        return nullptr;
    }

    // The command's window, once it shows: a new window whose title holds the text (any
    // title when the text is empty); failures name the command.
    std::optional<SXWindow> DialogOf(const SMenuCase& command, const std::set<unsigned long>& before)
    {
        std::vector<SXWindow> opened;
        std::optional<SXWindow> dialog;
        mDriver.WaitUntil(
            [&] {
                opened = OpenedSince(before);
                for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
                    if (it->title.find(command.title) != std::string::npos) {
                        dialog = *it;
                        return true;
                    }
                }
                return false;
            },
            kTestPatience, 30ms);
        if (dialog) {
            mDriver.WaitForWindowsToSettle(100ms);
            return dialog;
        }
        std::string others;
        for (const SXWindow& window : opened) {
            others += " \"" + window.title + "\"";
        }
        ADD_FAILURE() << mDriver.Report(std::string("\"") + command.item + "\" showed no window \"" + command.title +
                                        "\"" + (others.empty() ? "" : "; it showed" + others));
        return std::nullopt;
    }

    bool Closed(const SXWindow& window)
    {
        return mDriver.WaitUntil(
            [&] {
                const std::vector<SXWindow> windows = mDriver.Windows();
                return std::none_of(windows.begin(), windows.end(), [&](const SXWindow& shown) {
                    return shown.id == window.id && !shown.overrideRedirect;
                });
            },
            kTestPatience, 20ms);
    }

    // Closes whatever is still open with Escape, as a failure: the next case needs the
    // worksheet window free.
    void CloseLeftOvers(const std::set<unsigned long>& before, const std::string& after)
    {
        for (int round = 0; round < 4; ++round) {
            const std::vector<SXWindow> opened = OpenedSince(before);
            if (opened.empty()) {
                return;
            }
            mDriver.KeyOn(opened.back(), "Escape");
            mDriver.WaitForWindowsToSettle(100ms);
        }
        for (const SXWindow& window : OpenedSince(before)) {
            ADD_FAILURE() << mDriver.Report("\"" + window.title + "\", opened by " + after + ", does not close");
        }
    }

    void Run(const SMenuCase& command)
    {
        SCOPED_TRACE(command.item);
        Select(command);
        const std::set<unsigned long> before = ShownWindows();
        if (!Choose(command)) {
            CloseLeftOvers(before, command.item);
            return;
        }
        switch (command.answer) {
        case EAnswer::Acts: {
            mDriver.WaitForWindowsToSettle(100ms);
            for (const SXWindow& window : OpenedSince(before)) {
                ADD_FAILURE() << mDriver.Report(std::string("\"") + command.item + "\" opened \"" + window.title +
                                                "\"");
            }
            CloseLeftOvers(before, command.item);
            break;
        }
        case EAnswer::Mode:
            mDriver.WaitUntilHandled();
            if (std::optional<SXWindow> worksheet = mDriver.Worksheet()) {
                mDriver.KeyOn(*worksheet, "Escape");
            }
            mDriver.WaitForWindowsToSettle(100ms);
            CloseLeftOvers(before, command.item);
            break;
        case EAnswer::Dialog:
            RunDialog(command, before);
            break;
        case EAnswer::Palettes:
            mDriver.WaitForWindowsToSettle(100ms);
            break;
        }
        ASSERT_PROGRAM_WELL(mDriver);
        ASSERT_TRUE(mDriver.Responds()) << mDriver.Report(std::string("no answer after \"") + command.item + "\"");
    }

    // The dialog closes with Escape; opened again, with Cancel (OK where it has none).
    void RunDialog(const SMenuCase& command, const std::set<unsigned long>& before)
    {
        std::optional<SXWindow> dialog = DialogOf(command, before);
        if (!dialog) {
            CloseLeftOvers(before, command.item);
            return;
        }
        mDriver.KeyOn(*dialog, "Escape");
        EXPECT_TRUE(Closed(*dialog)) << mDriver.Report("Escape did not close \"" + dialog->title + "\"");
        CloseLeftOvers(before, command.item);

        const SDialogLayout* layout = LayoutOf(*dialog);
        if (layout == nullptr || (!layout->cancel && !layout->ok)) {
            // A window of Qt's own (a file or colour chooser, an alert): Escape was its cancel.
            return;
        }
        Select(command);
        if (!Choose(command)) {
            CloseLeftOvers(before, command.item);
            return;
        }
        dialog = DialogOf(command, before);
        if (!dialog) {
            CloseLeftOvers(before, command.item);
            return;
        }
        const SPaneFrame& button = layout->cancel ? *layout->cancel : *layout->ok;
        mDriver.Step(std::string(layout->cancel ? "Cancel" : "OK") + " of \"" + dialog->title + "\"");
        mDriver.Click(ButtonPoint(*dialog, *layout, button));
        EXPECT_TRUE(Closed(*dialog)) << mDriver.Report(std::string(layout->cancel ? "Cancel" : "OK") +
                                                       " did not close \"" + dialog->title + "\"");
        CloseLeftOvers(before, command.item);
    }

    void RunAll(const std::vector<SMenuCase>& cases)
    {
        for (const SMenuCase& command : cases) {
            Run(command);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
};

constexpr ESelection kKind = ESelection::Kind;
constexpr ESelection kAll = ESelection::All;
constexpr ESelection kNone = ESelection::None;
constexpr ESelection kSame = ESelection::Unchanged;
constexpr EAnswer kActs = EAnswer::Acts;
constexpr EAnswer kDialog = EAnswer::Dialog;
constexpr EAnswer kMode = EAnswer::Mode;
constexpr EAnswer kPalettes = EAnswer::Palettes;

} // namespace

// Not chosen here: Close and Quit (they end what the test drives), Open Recent (it opens the
// layout once more), Page Setup and Print (PrintOnXTest runs them), 3D View, Launch Kitbench
// (it starts another program), and the Help menu's manual, web pages, mail and update check
// (they hand over to a browser or wait on the network).

TEST_F(MenuCommandsTest, FileAndEditMenus)
{
    RunAll({
        {cmd_SaveAs, "Save As...", kNone, "", kDialog, ""},
        {cmd_Copy, "Copy", kKind, "straight"},
        {cmd_Paste, "Paste", kSame},
        {cmd_Cut, "Cut", kKind, "curve"},
        {cmd_PasteInPlace, "Paste in Place", kSame},
        {cmd_Clear, "Clear", kKind, "crossing"},
        {cmd_Undo, "Undo", kSame},
        {cmd_SelectAll, "Select All", kNone},
        {cmd_Preferences, "Preferences...", kSame, "", kDialog, "Preferences"},
        {cmd_Revert, "Revert to Saved", kSame, "", kDialog, "Quorvel"},
        {cmd_Save, "Save", kSame},
        // Open closes the layout before it asks for another: last but one.
        {cmd_Open, "Open...", kSame, "", kDialog, "layout to open"},
        {cmd_New, "New", kSame},
    });
}

TEST_F(MenuCommandsTest, SelectAndViewMenus)
{
    RunAll({
        {cmd_SelectConnected, "Connected Elements", kKind, "straight"},
        {cmd_SelectSimilar, "Similar Elements", kKind, "curve"},
        {cmd_SelectSameColor, "Elements of the Same Colour", kKind, "rectangle"},
        {cmd_SelectSameManufacturer, "Elements of the Same Manufacturer", kKind, "crossing"},
        {cmd_SelectSameRailset, "Elements of the Same Track Library", kKind, "turnout"},
        {cmd_SelectSameScale, "Tracks of the Same Scale", kKind, "flex track"},
        {cmd_SelectTracks, "All Tracks", kSame},
        {cmd_SelectTexts, "All Texts", kSame},
        {cmd_SelectActiveLayer, "All Elements of the Active Layer", kSame},
        {cmd_InvertSelection, "Invert Selection", kSame},
        {cmd_UnselectAll, "Unselect All", kAll},
        {cmd_ShowGrid, "Hide Grid", kSame},
        {cmd_ShowGrid, "Show Grid", kSame},
        {cmd_FirstGridSpacing, "Grid Spacing: 1 mm", kSame},
        {cmd_FirstGridSpacing + 1, "Grid Spacing: 5 mm", kSame},
        {cmd_FirstGridSpacing + 2, "Grid Spacing: 6 mm", kSame},
        {cmd_FirstGridSpacing + 3, "Grid Spacing: 10 mm", kSame},
        {cmd_FirstGridSpacing + 4, "Grid Spacing: 12 mm", kSame},
        {cmd_FirstGridSpacing + 5, "Grid Spacing: 24 mm", kSame},
        {cmd_FirstGridSpacing + 6, "Grid Spacing: 25 mm", kSame},
        {cmd_FirstGridSpacing + 7, "Grid Spacing: 50 mm", kSame},
        {cmd_FirstGridSpacing + 8, "Grid Spacing: 100 mm", kSame},
        {cmd_LastGridSpacing, "Grid Spacing: 250 mm", kSame},
        {cmd_ColorScheme0, "Black Grid on White", kSame},
        {cmd_ColorScheme1, "Light Grey Grid on White", kSame},
        {cmd_ColorScheme3, "Grey Grid on White", kSame},
        {cmd_ColorScheme2, "Red Grid on Cream", kSame},
        {cmd_TrackStyle, "Track Style...", kSame, "", kDialog, "Track Style"},
        {cmd_ZoomDialog, "Zoom to Factor...", kSame, "", kDialog, "Zoom"},
        {cmd_HeightProfile, "Height Profile", kKind, "straight"},
        {cmd_HeightProfile, "Height Profile", kSame},
        // They change what the canvas shows: last.
        {cmd_CenterOnSelection, "Centre on Selection", kKind, "line"},
        {cmd_ZoomIn, "Zoom In", kSame},
        {cmd_ZoomOut, "Zoom Out", kSame},
        {cmd_ZoomToFit, "Fit Worksheet", kSame},
    });
}

TEST_F(MenuCommandsTest, LayoutAndNamesMenus)
{
    RunAll({
        {cmd_WorksheetInfo, "Worksheet Information...", kNone, "", kDialog, "Layout Information"},
        {cmd_WorksheetProperties, "Worksheet Properties...", kSame, "", kDialog, "Worksheet Properties"},
        {cmd_PartList, "Part List...", kSame, "", kDialog, "Part List"},
        {cmd_ExportPartList, "Export Part List...", kSame, "", kDialog, "Part List"},
        {cmd_ExportImage, "Image...", kSame, "", kDialog, "Export Image"},
        // The interchange files ask for their file first.
        {cmd_ExportInterchange1, "Interchange File, Version 1...", kSame, "", kDialog, ""},
        {cmd_ExportInterchange2, "Interchange File, Version 2...", kSame, "", kDialog, ""},
        {cmd_Stock, "Stock...", kSame, "", kDialog, "Stock"},
        {cmd_RemoveOrphanedTracks, "Remove Unconnected Tracks", kSame, "", kDialog, "Quorvel"},
        {cmd_ShowNames, "Hide Element Names", kSame},
        {cmd_ShowNames, "Show Element Names", kSame},
        {cmd_OutlineNames, "Outlined Names", kSame},
        {cmd_TrackNamesOnly, "Names of Tracks Only", kSame},
        {cmd_ShowJointHeights, "Joint Heights", kSame},
        {cmd_HeightsOnGradedOnly, "Heights on Graded Tracks Only", kSame},
        {cmd_HeightsBesideTrack, "Heights Beside the Track", kSame},
        {cmd_NameColor, "Name Colour...", kSame, "", kDialog, ""},
        {cmd_FirstNameSize + 4, "Name Size: 10 %", kSame},
        {cmd_FirstNameSize + 3, "Name Size: 25 %", kSame},
        {cmd_FirstNameSize + 2, "Name Size: 50 %", kSame},
        {cmd_FirstNameSize + 1, "Name Size: 75 %", kSame},
        {cmd_FirstNameSize, "Name Size: 100 %", kSame},
        {cmd_ShowPrefix, "Show Prefix", kSame},
        {cmd_FirstInfix, "Prefix Separator: Blank", kSame},
        {cmd_FirstInfix + 1, "Prefix Separator: Hyphen", kSame},
        {cmd_FirstInfix + 2, "Prefix Separator: Underscore", kSame},
        {cmd_FirstInfix + 3, "Prefix Separator: Slash", kSame},
        {cmd_FirstInfix + 4, "Prefix Separator: Backslash", kSame},
        {cmd_FirstInfix + 5, "Prefix Separator: Colon", kSame},
        {cmd_FirstInfix + 6, "Prefix Separator: Full Stop", kSame},
        {cmd_FirstInfix + 7, "Prefix Separator: Vertical Bar", kSame},
        {cmd_FirstInfix + 8, "Prefix Separator: Tilde", kSame},
        {cmd_LastInfix, "Prefix Separator: Apostrophe", kSame},
    });
}

// Both interchange files, under the names the save dialog proposes (Return takes them) in the
// program's folder: version 2 with its terrain, version 1 with the layout's picture beside it
// and its closing alert.
TEST_F(MenuCommandsTest, TheInterchangeExportsWriteTheirFiles)
{
    const fs::path folder = mDriver.HomePath();
    const std::string layout = mDriver.LayoutPath().stem().string();
    struct SExport
    {
        SMenuCase command;
        std::vector<std::string> files;
        bool closingAlert;
    };
    const std::vector<SExport> exports = {
        {{cmd_ExportInterchange2, "Interchange File, Version 2...", kSame, "", kDialog, ""}, {layout + ".slif"}, false},
        {{cmd_ExportInterchange1, "Interchange File, Version 1...", kSame, "", kDialog, ""},
         {layout + " TP.slif", layout + " TP.png"},
         true}};
    for (const SExport& run : exports) {
        SCOPED_TRACE(run.command.item);
        const std::set<unsigned long> before = ShownWindows();
        ASSERT_TRUE(Choose(run.command));
        const std::optional<SXWindow> dialog = DialogOf(run.command, before);
        ASSERT_TRUE(dialog.has_value());
        mDriver.KeyOn(*dialog, "Return");
        EXPECT_TRUE(Closed(*dialog)) << mDriver.Report("Return did not take the proposed name");
        if (run.closingAlert) {
            const SMenuCase alert{run.command.command, run.command.item, kSame, "", kDialog, "Quorvel"};
            const std::optional<SXWindow> closing = DialogOf(alert, before);
            ASSERT_TRUE(closing.has_value());
            mDriver.KeyOn(*closing, "Return");
            EXPECT_TRUE(Closed(*closing));
        }
        CloseLeftOvers(before, run.command.item);
        for (const std::string& name : run.files) {
            EXPECT_TRUE(mDriver.WaitUntil([&] { return fs::exists(folder / name); }))
                << mDriver.Report(name + " was not written");
        }
        ASSERT_PROGRAM_WELL(mDriver);
    }

    auto read = [](const fs::path& file) {
        QFile in(QString::fromStdString(file.string()));
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
    };
    const std::string version2 = read(folder / (layout + ".slif"));
    const std::string version1 = read(folder / (layout + " TP.slif"));
    for (const std::string& written : {version2, version1}) {
        QXmlStreamReader reader(QByteArray::fromStdString(written));
        int tracks = 0;
        int count = -1;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            if (reader.name() == u"Track" || reader.name() == u"Junction") {
                ++tracks;
            } else if (reader.name() == u"TrackCount" && count < 0) {
                count = reader.readElementText().toInt();
            }
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_GT(tracks, 0);
        EXPECT_EQ(tracks, count) << "one entity per track element";
    }
    EXPECT_EQ(version2.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SimpleLayoutInterchangeFormat>"
                             "<FileVersion>2</FileVersion>",
                             0),
              0u);
    EXPECT_NE(version2.find("<Terrain><GridSize>"), std::string::npos);
    EXPECT_NE(version2.find("<Row_1><Point_1>0,0,"), std::string::npos);
    EXPECT_EQ(version1.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SimpleLayoutInterchangeFormat>"
                             "<FileVersion>1</FileVersion>",
                             0),
              0u);
    QImage picture;
    EXPECT_TRUE(picture.load(QString::fromStdString((folder / (layout + " TP.png")).string()), "PNG"));
    EXPECT_FALSE(picture.isNull());
}

// The dialogs of the Elements menu, each with a fitting selection: every kind with an editor
// edits, the tracks show their information.
TEST_F(MenuCommandsTest, ElementDialogsWithEachKind)
{
    RunAll({
        {cmd_EditElement, "Edit Element... (flex track)", kKind, "flex track", kDialog, "Flex Track"},
        {cmd_EditElement, "Edit Element... (rectangle)", kKind, "rectangle", kDialog, "Rectangle"},
        {cmd_EditElement, "Edit Element... (oval)", kKind, "oval", kDialog, "Circle"},
        {cmd_EditElement, "Edit Element... (polygon)", kKind, "polygon", kDialog, "Edit Polygon"},
        {cmd_EditElement, "Edit Element... (line)", kKind, "line", kDialog, "Edit Line"},
        // A text is edited in place.
        {cmd_EditElement, "Edit Element... (text)", kKind, "text", kMode},
        {cmd_SelectionInfo, "Element Information... (straight)", kKind, "straight", kDialog, "Element Information"},
        {cmd_SelectionInfo, "Element Information... (curve)", kKind, "curve", kDialog, "Element Information"},
        {cmd_SelectionInfo, "Element Information... (crossing)", kKind, "crossing", kDialog, "Element Information"},
        {cmd_SelectionInfo, "Element Information... (turnout)", kKind, "turnout", kDialog, "Element Information"},
        {cmd_SelectionInfo, "Selection Information...", kAll, "", kDialog, "Selection Information"},
        {cmd_MoveDialog, "Move...", kKind, "straight", kDialog, "Move"},
        {cmd_RotateDialog, "Rotate...", kKind, "curve", kDialog, "Rotate"},
        {AppQuorvel::cmd_GradeHeight1, "Grade and Height...", kKind, "straight", kDialog, "Track Height"},
        {AppQuorvel::cmd_GradeHeight2, "Height at Joints...", kKind, "curve", kDialog, "Build a Grade"},
        // No two tracks of the fixture are joined: an alert says so.
        {AppQuorvel::cmd_GradedSection, "Graded Section...", kAll, "", kDialog, "Quorvel"},
        {cmd_PickSelectionColor, "Pick Colour of Selection", kKind, "oval", kDialog, ""},
        // The fixture's tracks come from a library the bundle lacks: an alert says so.
        {cmd_ShowInPalette, "Show in Palette", kKind, "curve", kDialog, "Quorvel"},
        {cmd_RailsetInfo, "Track Library Information...", kSame, "", kDialog, "Railset Information"},
        {cmd_OpenRailset, "Open Track Library...", kSame, "", kDialog, "railset to add"},
    });
}

TEST_F(MenuCommandsTest, ElementsMenuCommands)
{
    RunAll({
        // Each turn to the left, then back to the right.
        {cmd_FirstFixedRotation, "Rotate: Left 15°", kKind, "turnout"},
        {cmd_FirstRightRotation, "Rotate: Right 15°", kSame},
        {cmd_FirstFixedRotation + 1, "Rotate: Left 30°", kSame},
        {cmd_FirstRightRotation + 1, "Rotate: Right 30°", kSame},
        {cmd_FirstFixedRotation + 2, "Rotate: Left 45°", kSame},
        {cmd_FirstRightRotation + 2, "Rotate: Right 45°", kSame},
        {cmd_FirstFixedRotation + 3, "Rotate: Left 90°", kSame},
        {cmd_FirstRightRotation + 3, "Rotate: Right 90°", kSame},
        {cmd_FirstFixedRotation + 4, "Rotate: Left 180°", kSame},
        {cmd_LastFixedRotation, "Rotate: Right 180°", kSame},
        {cmd_RotateAroundJoint, "Turn at Connected Joint", kKind, "straight"},
        {cmd_ColorizeSelection, "Colour Selection", kKind, "rectangle"},
        {cmd_CloneElement, "Clone Element", kKind, "crossing"},
        {cmd_Undo, "Undo", kSame},
        {cmd_InsertFlexTrack, "Insert Flex Track", kNone},
        {cmd_Undo, "Undo", kSame},
        {cmd_SelectionToBack, "Send to Back", kKind, "text"},
        {cmd_SelectionToFront, "Bring to Front", kKind, "polygon"},
        {AppQuorvel::cmd_JoinWithTracks, "Join with Tracks", kNone, "", kMode},
        {AppQuorvel::cmd_JoinWithFlexTrack, "Join with Flex Track", kSame, "", kMode},
        {AppQuorvel::cmd_ConnectByMoving, "Connect by Moving", kSame, "", kMode},
        {AppQuorvel::cmd_BuildHelix, "Build Helix", kSame, "", kMode},
        {AppQuorvel::cmd_LevelSelection, "Level Selection", kKind, "turnout"},
        // Tracks and scenery lie on layers of their own: a group of both is refused.
        {cmd_Group, "Group (two layers)", kAll, "", kDialog, "Quorvel"},
        {cmd_SelectTracks, "All Tracks", kNone},
        {cmd_Group, "Group", kSame},
        {cmd_Ungroup, "Ungroup", kSame},
        {cmd_Group, "Group", kSame},
        {cmd_UngroupAll, "Ungroup All", kNone},
    });
}

TEST_F(MenuCommandsTest, LayersWindowAndHelpMenus)
{
    RunAll({
        {cmd_About, "About Quorvel", kNone, "", kDialog, "About Quorvel"},
        {AppQuorvel::cmd_AddLayer, "Add Layer", kSame},
        {AppQuorvel::cmd_RenameLayer, "Rename Layer...", kSame, "", kDialog, "name of the layer"},
        {AppQuorvel::cmd_AssignSelectionToLayer, "Move Selection to Active Layer", kKind, "line"},
        {AppQuorvel::cmd_AddLayerWithSelection, "Add Layer with Selection", kKind, "polygon"},
        {AppQuorvel::cmd_LockUnlockLayer, "Lock Layer", kSame},
        {AppQuorvel::cmd_LockUnlockLayer, "Unlock Layer", kSame},
        {AppQuorvel::cmd_HideShowLayer, "Hide Layer", kSame},
        {AppQuorvel::cmd_ShowAllLayers, "Show All Layers", kSame},
        {AppQuorvel::cmd_HideAllButActiveLayer, "Hide All but the Active Layer", kSame},
        {AppQuorvel::cmd_ShowAllLayers, "Show All Layers", kSame},
        {AppQuorvel::cmd_DeleteLayer, "Delete Layer", kSame, "", kDialog, "Quorvel"},
        {cmd_ToggleToolbar, "Hide Toolbar", kSame, "", kPalettes},
        {cmd_ToggleRailsetPalette, "Hide Track Palette", kSame, "", kPalettes},
        {cmd_ToggleInfoWindow, "Hide Information", kSame, "", kPalettes},
        {cmd_ToggleColorPalette, "Hide Colours", kSame, "", kPalettes},
        {cmd_ToggleLayerPalette, "Show Layers", kSame, "", kPalettes},
        {cmd_ToggleAllPalettes, "Hide All Palettes", kSame, "", kPalettes},
        {cmd_ToggleAllPalettes, "Show All Palettes", kSame, "", kPalettes},
        {cmd_ArrangeWindows, "Arrange Windows", kSame, "", kPalettes},
        {cmd_ZoomWindow, "Zoom Window", kSame, "", kPalettes},
    });
}

// Help > Manual with the desktop's launcher as it may be: none on the path, one that finds no
// viewer (xdg-open then ends with status 3), one that shows the manual, and one that stays as
// long as its viewer. The person is told only when nothing shows it; the program goes on
// meanwhile and never waits for the launcher (Ctrl+Q at the end, in TearDown, ends it at once).
class ManualWithoutAViewerTest : public MenuCommandsTest, public testing::WithParamInterface<SLauncherCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().launcher) {
            mLauncher = std::make_unique<CFakeLauncher>(*GetParam().launcher);
        }
        mDriver.SetEnvironment("PATH", (mLauncher ? mLauncher->Folder() : mEmptyFolder.Path()).string());
        MenuCommandsTest::SetUp();
    }

    CTempFolder mEmptyFolder;
    // Goes after the program (killed if it still runs).
    std::unique_ptr<CFakeLauncher> mLauncher;
};

TEST_P(ManualWithoutAViewerTest, TheManualThatNoProgramCanShowIsToldAndTheProgramGoesOn)
{
    const SLauncherCase& c = GetParam();
    const std::set<unsigned long> before = ShownWindows();
    ASSERT_TRUE(Choose({cmd_OpenManual, "Quorvel Manual"}));
    std::optional<CFakeLauncher::SRun> run;
    if (mLauncher) {
        run = WaitForManualLaunch(mDriver, *mLauncher);
        ASSERT_TRUE(run.has_value());
    }
    if (c.told) {
        ASSERT_TRUE(mDriver.WaitUntil([&] { return !OpenedSince(before).empty(); }))
            << mDriver.Report("nothing said that the manual cannot be shown");
        const SXWindow alert = OpenedSince(before).front();
        mDriver.KeyOn(alert, "Return");
        EXPECT_TRUE(mDriver.WaitUntil([&] { return OpenedSince(before).empty(); }))
            << mDriver.Report("the message stayed");
        ASSERT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
        return;
    }
    if (c.launcher == CFakeLauncher::EEnd::Shows) {
        // Ended and reaped by the program, which has then heard of it.
        ASSERT_TRUE(mDriver.WaitUntil([&] { return !CFakeLauncher::IsRunning(run->pid); }))
            << mDriver.Report("the launcher did not end");
    }
    ASSERT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
    mDriver.WaitForWindowsToSettle();
    EXPECT_TRUE(OpenedSince(before).empty()) << mDriver.Report("a message came although the manual was shown");
    if (c.launcher == CFakeLauncher::EEnd::Stays) {
        EXPECT_TRUE(CFakeLauncher::IsRunning(run->pid)) << "the launcher ended before the program did";
    }
}

INSTANTIATE_TEST_SUITE_P(Launchers, ManualWithoutAViewerTest, testing::ValuesIn(kLauncherCases),
                         [](const testing::TestParamInfo<SLauncherCase>& info) { return info.param.name; });

// The image export from its menu item: OK at the zoom shown, then the name the save dialog
// proposes ("Gfx_" and the layout's name) in the program's folder, with the extension of the
// first format; the picture is there and shows the layout.
TEST_F(MenuCommandsTest, TheImageExportWritesThePicture)
{
    const SMenuCase exportImage{cmd_ExportImage, "Image...", kSame, "", kDialog, "Export Image"};
    const std::set<unsigned long> before = ShownWindows();
    ASSERT_TRUE(Choose(exportImage));
    const std::optional<SXWindow> dialog = mDriver.WaitForWindow("Export Image");
    ASSERT_TRUE(dialog.has_value()) << mDriver.Report("the export dialog did not open");
    mDriver.KeyOn(*dialog, "Return");
    ASSERT_TRUE(mDriver.WaitForNoWindow("Export Image")) << mDriver.Report("OK did not close the export dialog");
    // On a loaded machine the save dialog can map well after the export dialog went.
    mDriver.WaitUntil([&] { return !OpenedSince(before).empty(); });
    mDriver.WaitForWindowsToSettle();
    const std::vector<SXWindow> opened = OpenedSince(before);
    ASSERT_EQ(opened.size(), 1u) << mDriver.Report("no save dialog");
    mDriver.KeyOn(opened.front(), "Return");

    const std::filesystem::path file = mDriver.HomePath() / ("Gfx_" + mDriver.LayoutPath().stem().string() + ".png");
    ASSERT_TRUE(mDriver.WaitUntil([&] { return std::filesystem::exists(file); }))
        << mDriver.Report("no picture " + file.string());
    mDriver.WaitForWindowsToSettle();
    const SImageReadBack read = SImageReadBack::Read(file);
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_GT(read.width, 100);
    EXPECT_GT(read.height, 100);
    int dark = 0;
    for (int y = 0; y < read.height; y += 4) {
        for (int x = 0; x < read.width; x += 4) {
            dark += qGray(read.Pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10) << "the picture shows no layout";
    ASSERT_PROGRAM_WELL(mDriver);
}

// A key typed just after a dialog closes, once the worksheet window has the keyboard back, does
// what it does every time: after an alert answered with Return (the one of Graded Section
// with no two tracks joined), a chooser left with Escape (Save As) and a dialog of the
// program's own closed with a click (the Part List's OK, then its Cancel). Such a key was
// dropped now and then while the dialog's loop wound down, more often on a busy machine.
TEST_F(MenuCommandsTest, AKeyTypedJustAfterADialogClosesDoesWhatItDoes)
{
    const SDialogLayout* partList = DialogLayoutOf(mResources, CPartlistDialog::kDialogID);
    ASSERT_TRUE(partList != nullptr && partList->ok && partList->cancel)
        << "no Part List with OK and Cancel in the resources";
    const auto clickOn = [&](const SPaneFrame& button) {
        return [&, button](const SXWindow& dialog) { mDriver.Click(ButtonPoint(dialog, *partList, button)); };
    };
    Select({AppQuorvel::cmd_GradedSection, "", ESelection::All});
    const std::vector<SDialogTurn> turns = {
        {"the alert answered with Return", "",
         [&] {
             Choose({AppQuorvel::cmd_GradedSection, "Graded Section..."});
         },
         "Quorvel", KeyWhenInFront(mDriver, "Return")},
        {"the Part List closed with OK", "ctrl+shift+l", {}, "Part List", clickOn(*partList->ok)},
        {"Save As left with Escape", "ctrl+shift+s", {}, "Quorvel", KeyWhenInFront(mDriver, "Escape")},
        {"the Part List closed with Cancel", "ctrl+shift+l", {}, "Part List", clickOn(*partList->cancel)},
    };
    const SXWindow worksheet = *mWorksheet;
    EXPECT_TRUE(KeysAfterEachDialog(mDriver, worksheet, turns, 5, {0ms, 10ms, 30ms, 100ms}));
    ASSERT_PROGRAM_WELL(mDriver);
}
