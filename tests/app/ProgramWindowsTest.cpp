// The shell's windows as the program makes them at start-up: closing the layout in the
// worksheet window, the layer palette that follows the open layout, and the palettes'
// visibility through the Window menu, arranging and the next start.
#include "app/ProgramFixture.h"
#include "support/SyntheticScreens.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "app/AppQuorvel.h"
#include "app/QuorvelCommands.h"
#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ProgramWindowsTest : public CProgramFixture
{
protected:
    // As main does it: construct, the program's steps, the open-application event.
    AppQuorvel& StartProgram()
    {
        mApp = std::make_unique<AppQuorvel>();
        mApp->ConstructProgram();
        mApp->HandleAppleEvent(ae_OpenApp, SAppleEvent{});
        return *mApp;
    }

    // The program's end, and what it forgets before the next start.
    void Quit()
    {
        mApp.reset();
        ForgetProgramState();
    }

    // As a menu item or its key sends it: to the target, which passes on what it does not do.
    void Choose(CommandT command)
    {
        LCommander* target = LCommander::GetTarget();
        (target != nullptr ? target : mApp.get())->ProcessCommand(command, nullptr);
    }

    // As the menu asks before it shows the item: the target, and what it passes on.
    static bool Enabled(CommandT command)
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        if (LCommander* target = LCommander::GetTarget()) {
            target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
        }
        return enabled;
    }

    static LWindow* Window(std::int32_t id) { return CQVWindows::Instance().GetWindow(id); }

    static std::vector<bool> LayerButtonsEnabled()
    {
        std::vector<bool> enabled;
        for (PaneIDT id : {CLayerPalette::kAddButtonID, CLayerPalette::kUpButtonID, CLayerPalette::kDownButtonID,
                           CLayerPalette::kDeleteButtonID}) {
            LPane* button = Window(CQVWindows::kLayerPalette)->FindPaneByID(id);
            enabled.push_back(button != nullptr && button->IsEnabled());
        }
        return enabled;
    }

    static std::int32_t LayerRows() { return CLayerPalette::Instance().GetList()->CountItems(); }
};
} // namespace

// Closing the layout (the menu's Close, its key, the window's close box) keeps the worksheet
// window with its menu bar, empty, with Close disabled (no layout is open); the layer
// palette then lists nothing and offers nothing until a new layout brings its layers.
TEST_F(ProgramWindowsTest, ClosingTheLayoutKeepsTheWindowAndEmptiesTheLayerPalette)
{
    const std::vector<std::pair<const char*, std::function<void()>>> closes = {
        {"the Close command", [this] { Choose(cmd_Close); }},
        {"the close box", [] { Window(CQVWindows::kWorksheetWindow)->HandleCloseRequest(); }}};
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        StartProgram();
        LWindow* window = Window(CQVWindows::kWorksheetWindow);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(EData.edWorksheet, nullptr);
        ASSERT_EQ(LayerRows(), 1);
        EXPECT_TRUE(Enabled(cmd_Close));

        close();
        EXPECT_EQ(EData.edWorksheet, nullptr);
        EXPECT_FALSE(Enabled(cmd_Close)) << "Close with no layout open";
        EXPECT_EQ(Window(CQVWindows::kWorksheetWindow), window);
        ASSERT_FALSE(window->IsClosed());
        EXPECT_TRUE(window->IsShown()) << "the window carries the menu bar";
        EXPECT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
        EXPECT_EQ(CLayerPalette::Instance().GetLayerList(), nullptr);
        EXPECT_EQ(LayerRows(), 0);
        EXPECT_EQ(LayerButtonsEnabled(), (std::vector<bool>{false, false, false, false}));
        // A click on a button of the empty palette does nothing.
        CLayerPalette::Instance().ListenToMessage(CLayerPalette::kAddButtonID, nullptr);
        EXPECT_EQ(EData.edWorksheet, nullptr);

        Choose(cmd_New);
        ASSERT_NE(EData.edWorksheet, nullptr);
        EXPECT_EQ(CLayerPalette::Instance().GetLayerList(), EData.edWorksheet->GetLayerList());
        EXPECT_EQ(LayerRows(), 1);
        EXPECT_EQ(LayerButtonsEnabled(), (std::vector<bool>{true, false, false, false}));
        CLayerPalette::Instance().ListenToMessage(CLayerPalette::kAddButtonID, nullptr);
        EXPECT_EQ(EData.edWorksheet->GetLayerList()->GetNumberOfLayers(), 2);
        EXPECT_EQ(LayerRows(), 2);
        Quit();
    }
}

// The Window menu's choice holds: Arrange Windows shows the palettes it shows, and so does
// the next start.
TEST_F(ProgramWindowsTest, ALayerPaletteShownWithTheWindowMenuStaysThroughArrangingAndTheNextStart)
{
    auto layersShown = [] { return Window(CQVWindows::kLayerPalette)->IsShown(); };
    StartProgram();
    EXPECT_FALSE(layersShown()) << "hidden until asked for";
    // The next start reads the preferences this one stores.
    Quit();
    StartProgram();
    EXPECT_FALSE(layersShown());

    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden again");
        Choose(cmd_ToggleLayerPalette);
        EXPECT_EQ(layersShown(), shown);
        Choose(cmd_ArrangeWindows);
        EXPECT_EQ(layersShown(), shown);
        Quit();
        StartProgram();
        EXPECT_EQ(layersShown(), shown);
    }
}

// The zoom box takes the worksheet window to its standard state, the frame filling the screen
// but for a margin, and back to the bounds the user gave it.
TEST_F(ProgramWindowsTest, ZoomingTheWorksheetWindowTwiceGivesItBackItsOwnBounds)
{
    CSyntheticScreens screens(WindowSystem::Get(), {SScreenInfo{{0, 0, 1000, 1600}, {24, 0, 1000, 1600}}});
    StartProgram();
    LWindow* window = Window(CQVWindows::kWorksheetWindow);
    ASSERT_NE(window, nullptr);
    const SRect32 own{200, 150, 700, 950};
    window->DoSetBounds(own);
    ASSERT_TRUE(Enabled(cmd_ZoomWindow));
    Choose(cmd_ZoomWindow);
    EXPECT_EQ(window->GetStructureBounds(), (SRect32{28, 4, 996, 1596}));
    Choose(cmd_ZoomWindow);
    EXPECT_EQ(window->GetGlobalBounds(), own);
    Quit();
}

// A palette's close box hides it, as the Window menu does: the window stays for the parts
// that keep it, and the menu shows it again.
TEST_F(ProgramWindowsTest, APalettesCloseBoxHidesItAsTheWindowMenuDoes)
{
    const struct
    {
        std::int32_t window;
        CommandT show;
    } palettes[] = {{CQVWindows::kLayerPalette, cmd_ToggleLayerPalette},
                    {CQVWindows::kColorPalette, cmd_ToggleColorPalette},
                    {CQVWindows::kInformationWindow, cmd_ToggleInfoWindow},
                    {CQVWindows::kRailsetPalette, cmd_ToggleRailsetPalette}};
    StartProgram();
    for (const auto& palette : palettes) {
        SCOPED_TRACE(palette.window);
        LWindow* window = Window(palette.window);
        ASSERT_NE(window, nullptr);
        if (!window->IsShown()) {
            Choose(palette.show);
        }
        ASSERT_TRUE(window->IsShown());
        ASSERT_TRUE(window->HasCloseBox());

        window->HandleCloseRequest();
        UDesktop::DeleteClosedWindows();
        ASSERT_EQ(Window(palette.window), window);
        EXPECT_FALSE(window->IsClosed());
        EXPECT_FALSE(window->IsShown());
        EXPECT_FALSE(*mApp->VisibilityPreference(palette.window));

        // What shows the window's contents still reaches it.
        Choose(cmd_New);
        CLayerPalette::Instance().ListenToMessage(CLayerPalette::kAddButtonID, nullptr);
        Choose(palette.show);
        EXPECT_TRUE(window->IsShown());
        EXPECT_TRUE(*mApp->VisibilityPreference(palette.window));
    }
}
