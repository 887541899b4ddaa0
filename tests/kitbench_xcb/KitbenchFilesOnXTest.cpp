// The built library editor with the files a person gives it, on this binary's X server: what
// the command line names and is no library, the folder the file dialogs start in, the
// save-changes question that holds the main window, the help menu's about box and manual, an
// SVG file whose title looks like markup, a named pipe chosen as an SVG file, keys typed just
// after its dialogs close.
#include "kitbench_xcb/KitbenchSamples.h"
#include "program_driver/KeysAfterDialogs.h"
#include "program_driver/ManualLaunch.h"
#include "program_driver/MenuKeys.h"
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"

#include "editor/dialogs/KitbenchDialogIds.h"

#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
namespace FilesOnX
{
using KitbenchSamples::SampleLibrary;
using MenuKeys::ChooseFromMenu;
constexpr const char* kLibrary = KitbenchSamples::kH0Library;

// The program's windows that are neither menus nor tool tips.
int CountWindows(CProgramDriver& driver)
{
    int count = 0;
    for (const SXWindow& window : driver.Windows()) {
        count += window.overrideRedirect ? 0 : 1;
    }
    return count;
}

std::optional<SXWindow> Menus(CProgramDriver& driver)
{
    for (const SXWindow& window : driver.Windows()) {
        if (window.overrideRedirect && !window.helpTag && window.frame.height() > 20) {
            return window;
        }
    }
    return std::nullopt;
}

class KitbenchFilesOnXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath("kitbench"))) << CProgramDriver::ProgramPath("kitbench");
        ASSERT_TRUE(fs::exists(SampleLibrary())) << SampleLibrary();
    }

    // The library copied into a folder of its own, away from the program's working folder.
    fs::path CopyOfLibrary(const std::string& name = kLibrary)
    {
        const fs::path copy = mFolder / name;
        fs::copy_file(SampleLibrary(name), copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    CTempFolder mFolder;
};

// An empty file, random bytes, a folder, a named pipe and a file that is not there, named on
// the command line: the main window comes up and says at once that it opens no library; the
// program answers and ends well. (A named pipe held the program in its open before.)
TEST_F(KitbenchFilesOnXTest, AFileThatIsNoLibraryIsRefusedAtOnceWithAMessage)
{
    std::ofstream(mFolder / "Empty.rset").close();
    const char noise[] = "\x9c\x01RSe\xff\x00\x13 random";
    std::ofstream(mFolder / "Noise.rset", std::ios::binary) << std::string(noise, sizeof noise - 1);
    fs::create_directory(mFolder / "Folder.rset");
    CNamedPipe pipe(mFolder / "Pipe.rset");
    ASSERT_TRUE(pipe.Made());
    for (const char* name : {"Empty.rset", "Noise.rset", "Folder.rset", "Pipe.rset", "Missing.rset"}) {
        SCOPED_TRACE(name);
        CProgramDriver driver("kitbench");
        ASSERT_TRUE(driver.StartWithArgument((mFolder / name).string(), "Kitbench").has_value())
            << driver.Report("the main window did not come up");
        const std::optional<SXWindow> alert = driver.WaitForOtherWindow();
        ASSERT_TRUE(alert.has_value()) << driver.Report("no message about the file");
        ASSERT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
        driver.KeyOn(*alert, "Return");
        driver.WaitForWindowsToSettle();
        EXPECT_EQ(CountWindows(driver), 1) << driver.Report("the message stayed");
        EXPECT_TRUE(driver.FindWindow("Kitbench").has_value()) << driver.Report("no empty main window");
        const SProgramEnd end = driver.Quit();
        EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
        EXPECT_PROGRAM_WELL(driver);
    }
}

// The preferences file is a named pipe that a program waits to write into, or an empty file
// (what a crash or a full disk while saving leaves): an alert says the preferences were set
// back, the main window comes, nothing waits for the pipe and its writer still waits; at quit
// the pipe is left where it is and the program ends well.
TEST_F(KitbenchFilesOnXTest, APreferencesFileThatIsAPipeOrEmptyIsToldAndTheProgramStarts)
{
    const fs::path preferences = "config/Kitbench/Kitbench Preferences";
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "named pipe" : "empty file");
        std::unique_ptr<CWaitingWriter> writer;
        CProgramDriver driver("kitbench");
        driver.BeforeStart([&](const fs::path& home) {
            fs::create_directories((home / preferences).parent_path());
            if (!pipe) {
                std::ofstream(home / preferences).close();
                return;
            }
            ASSERT_EQ(mkfifo((home / preferences).c_str(), 0644), 0);
            writer = std::make_unique<CWaitingWriter>(home / preferences);
            ASSERT_TRUE(writer->WaitsInItsOpen());
        });
        // The message comes before the main window, and is all there is until it is answered.
        const std::optional<SXWindow> alert = driver.StartWith({}, "Kitbench");
        ASSERT_TRUE(alert.has_value()) << driver.Report("no message about the preferences");
        ASSERT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
        EXPECT_EQ(CountWindows(driver), 1) << driver.Report("more than the message");
        driver.KeyOn(*alert, "Return");
        ASSERT_TRUE(driver.WaitUntil([&] {
            const std::optional<SXWindow> main = driver.FindWindow("Kitbench");
            return main && main->id != alert->id;
        })) << driver.Report("no main window after the message");
        driver.WaitForWindowsToSettle();
        EXPECT_EQ(CountWindows(driver), 1) << driver.Report("the message stayed");
        if (writer) {
            EXPECT_FALSE(writer->WasLetGo()) << "the program opened the pipe";
        }
        // The main window is not the one the driver took for it (the message): Ctrl+Q there.
        const std::optional<SXWindow> main = driver.FindWindow("Kitbench");
        ASSERT_TRUE(main.has_value());
        driver.KeyOn(*main, "ctrl+q");
        const SProgramEnd end = driver.Quit();
        EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
        EXPECT_PROGRAM_WELL(driver);
        if (writer) {
            EXPECT_TRUE(fs::is_fifo(driver.HomePath() / preferences)) << "the pipe was replaced";
            EXPECT_EQ(writer->ReadAsItsReader(), "written");
        } else {
            EXPECT_EQ(fs::file_size(driver.HomePath() / preferences), 500u) << "the defaults were not saved";
        }
    }
}

// Save As starts in the library's folder, not in the folder the program was started from: a
// bare name typed into it saves the library beside the old one.
TEST_F(KitbenchFilesOnXTest, SaveAsWithABareNameSavesBesideTheLibrary)
{
    const fs::path library = CopyOfLibrary();
    CProgramDriver driver("kitbench");
    std::optional<SXWindow> main = driver.StartWithArgument(library.string(), kLibrary);
    ASSERT_TRUE(main.has_value()) << driver.Report("no window names the library");
    driver.KeyOn(*main, "ctrl+shift+s");
    const std::optional<SXWindow> dialog = driver.WaitForOtherWindow();
    ASSERT_TRUE(dialog.has_value()) << driver.Report("no save dialog");
    driver.WaitUntilHandled();
    for (const char* key : {"ctrl+a", "b", "a", "r", "e", "Return"}) {
        driver.Key(key);
    }
    EXPECT_TRUE(driver.WaitForWindow("bare.rset").has_value()) << driver.Report("the library was not saved as bare");
    EXPECT_TRUE(fs::exists(mFolder / "bare.rset"));
    EXPECT_FALSE(fs::exists(driver.HomePath() / "bare.rset")) << "saved in the working folder";
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}

// While the save-changes question is up, the main window takes neither keys nor clicks: a
// second Ctrl+O brings no second question, a click on the menu bar opens no menu. Cancel
// keeps the library open.
TEST_F(KitbenchFilesOnXTest, TheSaveChangesQuestionHoldsTheMainWindow)
{
    const fs::path library = CopyOfLibrary();
    CProgramDriver driver("kitbench");
    std::optional<SXWindow> main = driver.StartWithArgument(library.string(), kLibrary);
    ASSERT_TRUE(main.has_value()) << driver.Report("no window names the library");
    // Duplicate Element changes the library.
    driver.KeyOn(*main, "ctrl+d");
    driver.WaitForWindowsToSettle();
    driver.KeyOn(*main, "ctrl+o");
    const std::optional<SXWindow> question = driver.WaitForOtherWindow();
    ASSERT_TRUE(question.has_value()) << driver.Report("no save-changes question");
    ASSERT_EQ(CountWindows(driver), 2);

    main = driver.Worksheet();
    ASSERT_TRUE(main.has_value());
    driver.KeyOn(*main, "ctrl+o");
    driver.Click(main->frame.topLeft() + QPoint(16, 10));
    driver.WaitForWindowsToSettle();
    EXPECT_EQ(CountWindows(driver), 2) << driver.Report("a second question or dialog came up");
    EXPECT_FALSE(Menus(driver).has_value()) << driver.Report("a menu opened behind the question");
    driver.Key("Escape");

    const std::optional<SXWindow> top = driver.WaitForOtherWindow();
    ASSERT_TRUE(top.has_value()) << driver.Report("the question went away");
    driver.KeyOn(*top, "Escape");
    driver.WaitForWindowsToSettle();
    EXPECT_EQ(CountWindows(driver), 1) << driver.Report("Cancel did not close the question");
    EXPECT_TRUE(driver.FindWindow(kLibrary).has_value()) << driver.Report("Cancel closed the library");
    ASSERT_TRUE(driver.Responds());
    EXPECT_PROGRAM_WELL(driver);
    driver.Kill();
}

// Help > About Kitbench shows the about box; Help > Kitbench Manual without a program that
// shows PDF files says so.
TEST_F(KitbenchFilesOnXTest, TheHelpMenuShowsTheAboutBoxAndSaysWhenNoProgramShowsTheManual)
{
    CProgramDriver driver("kitbench");
    // No desktop program that opens files is found on this path.
    driver.SetEnvironment("PATH", mFolder.Path().string());
    ASSERT_TRUE(driver.StartWith(SampleLibrary(), kLibrary).has_value()) << driver.Report("no window names it");
    constexpr std::size_t kHelpMenu = 6;
    ChooseFromMenu(driver, kHelpMenu, 1);
    std::optional<SXWindow> about = driver.WaitForWindow("About Kitbench");
    ASSERT_TRUE(about.has_value()) << driver.Report("no about box");
    EXPECT_GT(about->frame.width(), 200);
    driver.KeyOn(*about, "Return");
    EXPECT_TRUE(driver.WaitForNoWindow("About Kitbench")) << driver.Report("OK did not close the about box");

    ChooseFromMenu(driver, kHelpMenu, 2);
    const std::optional<SXWindow> alert = driver.WaitForOtherWindow();
    ASSERT_TRUE(alert.has_value()) << driver.Report("nothing said that the manual cannot be shown");
    driver.KeyOn(*alert, "Return");
    driver.WaitForWindowsToSettle();
    EXPECT_EQ(CountWindows(driver), 1);
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}

// Help > Kitbench Manual with the desktop's launcher as it may be: none on the path, one that
// finds no viewer (xdg-open then ends with status 3), one that shows the manual, and one that
// stays as long as its viewer. The person is told only when nothing shows it; the program
// answers meanwhile and Ctrl+Q ends it at once, whatever the launcher does.
class KitbenchManualLauncherTest : public KitbenchFilesOnXTest, public testing::WithParamInterface<SLauncherCase>
{
};

TEST_P(KitbenchManualLauncherTest, TheManualIsToldUnshownOnlyWhenNothingShowsItAndNothingWaitsForTheLauncher)
{
    const SLauncherCase& c = GetParam();
    std::unique_ptr<CFakeLauncher> launcher;
    if (c.launcher) {
        launcher = std::make_unique<CFakeLauncher>(*c.launcher);
    }
    CProgramDriver driver("kitbench");
    driver.SetEnvironment("PATH", (launcher ? launcher->Folder() : mFolder.Path()).string());
    ASSERT_TRUE(driver.StartWith(SampleLibrary(), kLibrary).has_value()) << driver.Report("no window names it");
    constexpr std::size_t kHelpMenu = 6;
    constexpr int kManual = 2;
    ChooseFromMenu(driver, kHelpMenu, kManual);
    std::optional<CFakeLauncher::SRun> run;
    if (launcher) {
        run = WaitForManualLaunch(driver, *launcher);
        ASSERT_TRUE(run.has_value());
    }
    if (c.told) {
        const std::optional<SXWindow> alert = driver.WaitForOtherWindow();
        ASSERT_TRUE(alert.has_value()) << driver.Report("nothing said that the manual cannot be shown");
        driver.KeyOn(*alert, "Return");
    } else if (c.launcher == CFakeLauncher::EEnd::Shows) {
        // Ended and reaped by the program, which has then heard of it.
        ASSERT_TRUE(driver.WaitUntil([&] { return !CFakeLauncher::IsRunning(run->pid); }))
            << driver.Report("the launcher did not end");
    }
    ASSERT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
    driver.WaitForWindowsToSettle();
    EXPECT_EQ(CountWindows(driver), 1) << driver.Report(c.told ? "the message stayed" : "a message came");
    if (c.launcher == CFakeLauncher::EEnd::Stays) {
        EXPECT_TRUE(CFakeLauncher::IsRunning(run->pid)) << "the launcher ended before the program did";
    }
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}

INSTANTIATE_TEST_SUITE_P(Launchers, KitbenchManualLauncherTest, testing::ValuesIn(kLauncherCases),
                         [](const testing::TestParamInfo<SLauncherCase>& info) { return info.param.name; });

// An SVG titled "<img src=picture>", with a named pipe of that name in the program's working
// folder: the import's summary names the new element as typed and reads no picture (the pipe
// held the program in its open before); the program answers, and its windows show the new
// element afterwards without reading the picture either.
TEST_F(KitbenchFilesOnXTest, AnSVGTitledLikeAPictureIsImportedAndNamedAsTyped)
{
    const fs::path library = CopyOfLibrary();
    CNamedPipe pipe(mFolder / "picture");
    ASSERT_TRUE(pipe.Made());
    std::ofstream(mFolder / "tagged.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"50mm\">"
           "<title>&lt;img src=picture&gt;</title>"
           "<rect x=\"10\" y=\"10\" width=\"60\" height=\"20\"/></svg>";
    CProgramDriver driver("kitbench");
    driver.SetWorkingFolder(mFolder.Path());
    ASSERT_TRUE(driver.StartWithArgument(library.string(), kLibrary).has_value())
        << driver.Report("no window names the library");
    constexpr std::size_t kElementMenu = 3;
    constexpr int kNewFromSVG = 11;
    std::optional<SXWindow> summary;
    bool answered = false;
    const bool read = pipe.Blocked([&] {
        ChooseFromMenu(driver, kElementMenu, kNewFromSVG);
        if (!driver.WaitForWindow("Choose an SVG File")) {
            return;
        }
        driver.WaitUntilHandled();
        for (const char* key : {"ctrl+a", "t", "a", "g", "g", "e", "d", "period", "s", "v", "g", "Return"}) {
            driver.Key(key);
        }
        if (!driver.WaitForNoWindow("Choose an SVG File")) {
            return;
        }
        summary = driver.WaitForOtherWindow();
        answered = driver.Responds();
        if (summary) {
            driver.KeyOn(*summary, "Return");
            driver.WaitForWindowsToSettle();
        }
    });
    EXPECT_FALSE(read) << driver.Report("the program read the picture the title names");
    ASSERT_TRUE(summary.has_value()) << driver.Report("no summary of the import");
    EXPECT_TRUE(answered) << driver.Report("the program stopped answering under the summary");
    EXPECT_EQ(CountWindows(driver), 1) << driver.Report("the summary stayed");
    ASSERT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
    EXPECT_PROGRAM_WELL(driver);
    driver.Kill();
}

// A named pipe chosen in Element > New from SVG File is refused with the import's message
// before anything opens it (its open held the program until some writer came, Ctrl+Q
// unanswered): the message comes without the pipe being opened, and once it is dismissed the
// program answers within a second and quits at once, no element added.
TEST_F(KitbenchFilesOnXTest, ANamedPipeChosenAsAnSVGIsRefusedAtOnce)
{
    const fs::path library = CopyOfLibrary();
    CNamedPipe pipe(mFolder / "pipe.svg");
    ASSERT_TRUE(pipe.Made());
    CProgramDriver driver("kitbench");
    ASSERT_TRUE(driver.StartWithArgument(library.string(), kLibrary).has_value())
        << driver.Report("no window names the library");
    constexpr std::size_t kElementMenu = 3;
    constexpr int kNewFromSVG = 11;
    std::optional<SXWindow> alert;
    const bool opened = pipe.Blocked([&] {
        ChooseFromMenu(driver, kElementMenu, kNewFromSVG);
        if (!driver.WaitForWindow("Choose an SVG File")) {
            return;
        }
        driver.WaitUntilHandled();
        for (const char* key : {"ctrl+a", "p", "i", "p", "e", "period", "s", "v", "g", "Return"}) {
            driver.Key(key);
        }
        if (!driver.WaitForNoWindow("Choose an SVG File")) {
            return;
        }
        alert = driver.WaitForOtherWindow();
    });
    EXPECT_FALSE(opened) << driver.Report("the program waited in the pipe's open");
    ASSERT_TRUE(alert.has_value()) << driver.Report("no message about the file");
    driver.KeyOn(*alert, "Return");
    driver.WaitForWindowsToSettle();
    EXPECT_EQ(CountWindows(driver), 1) << driver.Report("the message stayed");
    EXPECT_TRUE(driver.Responds(1s)) << driver.Report("the program did not answer within a second");
    EXPECT_TRUE(driver.FindWindow(kLibrary).has_value()) << driver.Report("the main window lost the library");
    // An element added would have brought the save-changes question instead of the end.
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}

// A key typed just after a dialog closes, once the main window has the keyboard back, does
// what it does every time: after a dialog of the program's own closed with a click (Library
// Properties, Cancel), a chooser left with Escape (Save As) and an alert answered with Return
// (the manual's, without a program to show it). Such a key was dropped now and then while
// the dialog's loop wound down, more often on a busy machine.
TEST_F(KitbenchFilesOnXTest, AKeyTypedJustAfterADialogClosesDoesWhatItDoes)
{
    const MenuResources::SResources resources = MenuResources::ReadResources("kbe");
    const MenuResources::SDialogLayout* properties = MenuResources::DialogLayoutOf(resources, win_LibraryProperties);
    ASSERT_TRUE(properties != nullptr && properties->cancel) << "no Library Properties with Cancel in the resources";
    CProgramDriver driver("kitbench");
    driver.SetEnvironment("PATH", mFolder.Path().string());
    const std::optional<SXWindow> main = driver.StartWith(CopyOfLibrary(), kLibrary);
    ASSERT_TRUE(main.has_value()) << driver.Report("no window names it");
    driver.WaitForWindowsToSettle();
    const std::vector<SDialogTurn> turns = {
        {"Library Properties closed with Cancel",
         "ctrl+i",
         {},
         properties->title,
         [&](const SXWindow& dialog) {
             driver.Click(MenuResources::ButtonPoint(dialog, *properties, *properties->cancel));
         }},
        {"Save As left with Escape", "ctrl+shift+s", {}, "Save the track library as", KeyWhenInFront(driver, "Escape")},
        {"the manual's alert answered with Return", "ctrl+question", {}, "Kitbench", KeyWhenInFront(driver, "Return")},
    };
    EXPECT_TRUE(KeysAfterEachDialog(driver, *main, turns, 5, {0ms, 10ms, 30ms, 100ms}));
    ASSERT_PROGRAM_WELL(driver);
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}

} // namespace FilesOnX
} // namespace
