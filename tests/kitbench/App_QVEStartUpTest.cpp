// Kitbench's start-up and shut-down, in-process: the application constructed as main does,
// its events, then its destruction.
#include "kitbench/KitbenchLibraries.h"
#include "kitbench/KitbenchProgramFixture.h"

#include "support/ScopedEnv.h"
#include "support/SyntheticScreens.h"
#include "support/TestHome.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace
{
class App_QVEStartUpTest : public CKitbenchProgramFixture
{
protected:
    // The preferences as the last run left them.
    template <class TChange> static void StorePreferences(TChange change)
    {
        // Nothing is saved by an explicit call. The changes are on disk once prefs goes out of
        // scope, so this has to return before the program is made and reads them.
        CKBEPrefs prefs;
        change(prefs);
    }

    CTempFolder mFolder;
};

TEST_F(App_QVEStartUpTest, WithoutAnArgumentTheEmptyMainWindowCarriesWorkingMenus)
{
    StartProgram();
    LWindow* window = mApp->MainWindow();
    EXPECT_TRUE(window->IsShown()) << "the window carries the menus, library or not";
    EXPECT_EQ(window->GetDescriptor(), "Kitbench");
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdMainWindow, window);
    EXPECT_EQ(CGlobalEdData::gdPrefs, &mApp->Prefs());
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar()->GetModifierKeys(), 0x1900);

    // These commands need no open library. The next group acts on one and must be disabled while
    // there is none.
    for (CommandT enabled : std::initializer_list<CommandT>{cmd_New, cmd_Open, cmd_Quit, cmd_About,
                                                            cmd_OptionLastManufacturer, cmd_OpenManual}) {
        QAction* item = ShownItem(enabled);
        ASSERT_NE(item, nullptr) << enabled;
        EXPECT_TRUE(item->isEnabled()) << enabled;
    }
    for (CommandT disabled : std::initializer_list<CommandT>{cmd_Close, cmd_Save, cmd_SaveAs, cmd_ExportAsText}) {
        QAction* item = ShownItem(disabled);
        ASSERT_NE(item, nullptr) << disabled;
        EXPECT_FALSE(item->isEnabled()) << disabled;
    }
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with Quit and allows anything after it.
    EXPECT_EQ(ShownItem(cmd_Quit)->text().toStdString().rfind("Quit", 0), 0u);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(App_QVEStartUpTest, TheLastLibraryIsReopenedWhenThePreferencesSaySo)
{
    const fs::path last = mFolder / "Last.rset";
    KitbenchLibraries::WriteEveryKind(last);
    StorePreferences([&](CKBEPrefs& prefs) {
        // Start-up action 2 reopens the first recent file. Both values are needed for the
        // reopening.
        prefs.startupAction = 2;
        prefs.recentFiles[0] = last;
    });
    StartProgram();
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), last);
    EXPECT_EQ(mApp->MainWindow()->GetDescriptor(), "Last.rset");
    // Reopening is no edit, so closing straight away must not count as losing changes.
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_TRUE(ShownItem(cmd_Close)->isEnabled());
}

TEST_F(App_QVEStartUpTest, AGoneLastLibraryLeavesTheRecentFilesAndTheProgramStartsEmpty)
{
    const fs::path kept = mFolder / "Kept.rset";
    KitbenchLibraries::WriteEveryKind(kept);
    StorePreferences([&](CKBEPrefs& prefs) {
        prefs.startupAction = 2;
        // This file is never written. The missing entry is dropped and Kept.rset moves from slot 1
        // to slot 0, but it is not opened in its place.
        prefs.recentFiles[0] = mFolder / "Gone.rset";
        prefs.recentFiles[1] = kept;
    });
    StartProgram();
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(mApp->Prefs().recentFiles[0], kept);
    EXPECT_TRUE(mApp->Prefs().recentFiles[1].empty());
    EXPECT_EQ(RecentMenuTexts(), std::vector<std::string>{"Kept.rset"});
    EXPECT_TRUE(Alerts().empty()) << "a library the user did not ask for this time goes quietly";
}

TEST_F(App_QVEStartUpTest, AnArgumentOpensWithoutReopeningTheLastLibrary)
{
    const fs::path last = mFolder / "Last.rset";
    const fs::path argument = mFolder / "Argument.rset";
    KitbenchLibraries::WriteEveryKind(last);
    KitbenchLibraries::WriteEveryKind(argument);
    StorePreferences([&](CKBEPrefs& prefs) {
        prefs.startupAction = 2;
        prefs.recentFiles[0] = last;
    });
    StartProgram(&argument);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), argument);
    // Opening puts the argument at the front of the recent files and pushes the former first entry
    // to slot 1.
    EXPECT_EQ(mApp->Prefs().recentFiles[0], argument);
    EXPECT_EQ(mApp->Prefs().recentFiles[1], last) << "the last library was not opened in between";
    EXPECT_EQ(mApp->CurrentFile(), argument);
}

// A file named on the command line is what the user asked for: one that is no library is
// refused with a message (dropped files are sorted out before, see App_QVEDocumentsTest).
TEST_F(App_QVEStartUpTest, AnArgumentThatIsNoLibraryIsRefusedWithItsMessage)
{
    const fs::path text = mFolder / "notes.rset";
    // The name has the right ending, so the refusal must come from the content. The temporary
    // stream closes at the end of this statement, so the file is complete before the program
    // starts.
    std::ofstream(text) << "WkSt, not a library";
    StartProgram(&text);
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
    // An alert is recorded as its title and its text, joined by a bar. A refused file also stays
    // out of the recent files.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Can't Open Library|The file is not a track library."});
    EXPECT_TRUE(mApp->Prefs().recentFiles[0].empty());
    EXPECT_TRUE(mApp->MainWindow()->IsShown());
}

// The preferences are read before the program has its texts (they name its language): a file
// that is no preferences file, such as the empty one a crash or a full disk while saving leaves,
// is told with its title and text once the texts are loaded, and the program starts.
TEST_F(App_QVEStartUpTest, APreferencesFileOfAnotherKindIsToldInWordsAndTheProgramStarts)
{
    const std::string told =
        "Preferences|The preferences file is damaged or is not one of Kitbench. The preferences were set back to "
        "the defaults.";
    // Two kinds of unusable preferences are tried: a file of no length, and a folder standing
    // where the file should be, which can't be read as one.
    const auto empty = [] { std::ofstream(CKBEPrefs::StandardFile(true)).close(); };
    const auto folder = [] { fs::create_directories(CKBEPrefs::StandardFile(true)); };
    for (const auto& make : {std::function<void()>(empty), std::function<void()>(folder)}) {
        make();
        // The texts of an earlier program would still be set in the second pass. Without them the
        // program is made as in a fresh process, and the message has to wait until StartProgram
        // has loaded the words.
        CLanguageResources::SetCurrent(nullptr);
        MakeProgram();
        EXPECT_TRUE(Alerts().empty()) << "an alert without its words";
        StartProgram();
        EXPECT_EQ(Alerts(), std::vector<std::string>{told});
        EXPECT_TRUE(mApp->MainWindow()->IsShown());
        // Damaged preferences fall back to the defaults, of which language 1 is one.
        EXPECT_EQ(mApp->Prefs().language, 1);
        // The program must be gone before the file is removed, because shut-down stores
        // preferences again and would leave a good file for the next pass. remove_all handles the
        // file and the folder alike.
        mApp.reset();
        ForgetProgramState();
        CServiceRecorder::Instance().Clear();
        fs::remove_all(CKBEPrefs::StandardFile(false));
    }
}

TEST_F(App_QVEStartUpTest, LanguageTwoShowsTheGermanMenus)
{
    // The start reads the language from the preferences, so it is set before StartProgram.
    MakeProgram().Prefs().language = 2;
    StartProgram();
    ASSERT_NE(ShownItem(cmd_Quit), nullptr);
    EXPECT_EQ(ShownItem(cmd_Quit)->text().toStdString().rfind("Beenden", 0), 0u);
    EXPECT_EQ(mQMenuBar->actions().value(0)->text().toStdString(), "Ablage");
}

TEST_F(App_QVEStartUpTest, TheStoredZoomIsHeldToTheElementViewsRange)
{
    // The stored zoom is in percent and the view's is a factor, held between 0.25 and 5: 150
    // becomes 1.5, 700 would be 7 and is held to 5, 10 would be 0.1 and is raised to 0.25. 25 lies
    // exactly on the lower limit.
    const std::pair<SInt32, double> cases[] = {{700, 5.0}, {10, 0.25}, {150, 1.5}, {25, 0.25}};
    for (const auto& [stored, zoom] : cases) {
        MakeProgram().Prefs().zoom = stored;
        StartProgram();
        EXPECT_DOUBLE_EQ(CGlobalEdData::gdItVwZoom, zoom) << stored;
        mApp.reset();
        ForgetProgramState();
    }
    // Shut-down stores the zoom in percent.
    MakeProgram().Prefs().zoom = 700;
    StartProgram();
    mApp.reset();
    // A new preferences object reads what shut-down wrote. The zoom held in the view is stored,
    // 5.0 as 500, not the 700 the program began with.
    EXPECT_EQ(CKBEPrefs().zoom, 500);
}

TEST_F(App_QVEStartUpTest, TheWindowTakesItsStoredBoundsWhenAskedAndStoresThemAtShutDown)
{
    StorePreferences([](CKBEPrefs& prefs) {
        prefs.windowPlacement = 2;
        // The order is top, left, bottom, right, so this is a window 600 high and 900 wide, just
        // the least width allowed.
        prefs.windowBounds = Rect{100, 120, 700, 1020};
    });
    StartProgram();
    const SRect32 bounds = mApp->MainWindow()->GetGlobalBounds();
    EXPECT_EQ(bounds.top, 100);
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.bottom, 700);
    EXPECT_EQ(bounds.right, 1020);
    // Moved and made larger (the window is at least 900 wide).
    mApp->MainWindow()->DoSetBounds(SRect32{90, 80, 720, 1080});
    // Destroying the program is what stores the bounds, so they are read back only afterwards.
    mApp.reset();
    const Rect stored = CKBEPrefs().windowBounds;
    EXPECT_EQ(stored.top, 90);
    EXPECT_EQ(stored.left, 80);
    EXPECT_EQ(stored.bottom, 720);
    EXPECT_EQ(stored.right, 1080);
}

// Without stored bounds to take (the placement preference 1, or nothing stored) the window
// starts in its standard state, its frame and menu bar on the screen; its zoom then gives it
// the bounds of its layout.
TEST_F(App_QVEStartUpTest, WithoutStoredBoundsTheWindowStartsInItsStandardState)
{
    // A screen of fixed size, 1600 by 1000 with its usable part starting at 24 from the top, makes
    // the expected bounds independent of the machine. It is declared before the programs and
    // outlives each pass.
    CSyntheticScreens screens(WindowSystem::Get(), {SScreenInfo{{0, 0, 1000, 1600}, {24, 0, 1000, 1600}}});
    const SRect32 layoutBounds{60, 40, 760, 1080};
    // The first case has good bounds but a placement that does not ask for them; the second asks,
    // but its stored rectangle is empty.
    const std::pair<SInt32, Rect> cases[] = {{1, Rect{100, 120, 700, 1020}}, {2, Rect{0, 0, 0, 0}}};
    for (const auto& [placement, stored] : cases) {
        SCOPED_TRACE(placement);
        StorePreferences([&](CKBEPrefs& prefs) {
            prefs.windowPlacement = placement;
            prefs.windowBounds = stored;
        });
        StartProgram();
        LWindow* window = mApp->MainWindow();
        // The frame fills the usable area less 4 on every side: 24 + 4 = 28, 0 + 4 = 4, 1000 - 4 =
        // 996 and 1600 - 4 = 1596.
        EXPECT_EQ(window->GetStructureBounds(), (SRect32{28, 4, 996, 1596}));
        // The window is already in its standard state, so the first zoom leads to the layout's
        // bounds and the second leads back.
        EXPECT_TRUE(Choose(cmd_ZoomWindow));
        EXPECT_EQ(window->GetGlobalBounds(), layoutBounds);
        EXPECT_TRUE(Choose(cmd_ZoomWindow));
        EXPECT_EQ(window->GetStructureBounds(), (SRect32{28, 4, 996, 1596}));
        mApp.reset();
        ForgetProgramState();
    }
}

TEST_F(App_QVEStartUpTest, TheWindowsCloseBoxClosesTheLibraryThenQuits)
{
    const fs::path file = mFolder / "Library.rset";
    KitbenchLibraries::WriteEveryKind(file);
    StartProgram(&file);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    auto* window = dynamic_cast<VKMsgWindow*>(mApp->MainWindow());
    ASSERT_NE(window, nullptr);
    // One request does one thing: with a library open it closes the library and keeps the window,
    // and the next one, with none open, quits.
    window->HandleCloseRequest();
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_TRUE(window->IsShown()) << "the window carries the menus";
    EXPECT_NE(mApp->GetState(), EProgramState::Quitting);
    window->HandleCloseRequest();
    EXPECT_EQ(mApp->GetState(), EProgramState::Quitting);
}

TEST_F(App_QVEStartUpTest, TheAboutBoxOpensFromTheHelpMenuAndCloses)
{
    StartProgram();
    // Without a script to answer it, the box closes as if cancelled.
    EXPECT_TRUE(Choose(cmd_About));
    EXPECT_TRUE(Alerts().empty());
    EXPECT_NE(Program::MachineArchitecture(), "");
    EXPECT_TRUE(mApp->MainWindow()->IsShown());
}

TEST_F(App_QVEStartUpTest, QuitEndsTheProgramsRun)
{
    StartProgram();
    EXPECT_TRUE(Choose(cmd_Quit));
    // Quitting shows as a state of the application. The object still exists here and is destroyed
    // later.
    EXPECT_EQ(mApp->GetState(), EProgramState::Quitting);
}

using App_QVEStartUpDeathTest = App_QVEStartUpTest;

TEST_F(App_QVEStartUpDeathTest, AMissingLanguageFileEndsTheProgramWithItsMessage)
{
    // A bundle whose language folder holds only the English file.
    CTempFolder bundle;
    fs::create_directory(bundle / "Language Support");
    // The layouts are copied too, so that the German file de.kbe is what the start finds missing.
    for (const char* file : {"en.kbe", "layouts.kbe"}) {
        fs::copy_file(Program::BundleDir() / "Language Support" / file, bundle / "Language Support" / file);
    }
    // The variable points the program at the reduced bundle and must be set before the child
    // process of the death test runs. It lasts for this scope.
    CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
    // The statement runs in a child process, so its exit does not end the tests. Exit code 1 and
    // the message on the error output are both checked; the parentheses and the dot are escaped
    // because the text is a pattern.
    EXPECT_EXIT(
        {
            MakeProgram().Prefs().language = 2;
            StartProgram();
        },
        testing::ExitedWithCode(1), "FSOpenResFile\\(\\) failed .*de\\.kbe");
}
} // namespace
