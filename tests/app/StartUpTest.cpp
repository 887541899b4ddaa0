// The program's start-up and shut-down, in-process: the application constructed as main
// does, its open-application event, then its destruction. Services answer through the
// recorder; the preferences live in the test's temporary home.
#include "app/ProgramFixture.h"

#include "support/FileBytes.h"
#include "support/ProgramState.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "app/AppQuorvel.h"
#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// A bundle of its own: the real bundle's folders linked in, the language folder copied so
// that a test can add or leave out files.
class CTestBundle
{
public:
    explicit CTestBundle(bool withRailsets = true)
    {
        const fs::path real = Program::BundleDir();
        for (const char* folder : {"Icons", "Sounds", "Cursors"}) {
            fs::create_directory_symlink(real / folder, mFolder / folder);
        }
        if (withRailsets) {
            fs::create_directory_symlink(real / "Railsets", mFolder / "Railsets");
        }
        fs::create_directory(mFolder / "Language Support");
        for (const char* file : {"en.qv", "layouts.qv"}) {
            fs::copy_file(real / "Language Support" / file, mFolder / "Language Support" / file);
        }
    }

    // A German language file: the English one with the fatal alert's title in German.
    void AddGerman() const
    {
        std::ifstream in(mFolder / "Language Support" / "en.qv");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string english = "<item n=\"3\">Quorvel Cannot Start</item>";
        const auto at = text.find(english);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, english.size(), "<item n=\"3\">Quorvel kann nicht starten</item>");
        std::ofstream(mFolder / "Language Support" / "de.qv") << text;
    }

    // The companion news program, a stand-in that adds a line to the record at each launch.
    void AddCompanion(const fs::path& record) const
    {
        const fs::path program = mFolder / "Tidings";
        std::ofstream(program) << "#!/bin/sh\necho launched >> '" << record.string() << "'\n";
        fs::permissions(program, fs::perms::owner_all, fs::perm_options::replace);
    }

    const fs::path& Path() const { return mFolder.Path(); }

private:
    CTempFolder mFolder;
};

// Waits for every program launched while it lives to end: each inherits the writing end of a
// pipe, whose reading end sees its end only when the last of them has ended.
class CLaunchedPrograms
{
public:
    CLaunchedPrograms()
    {
        if (::pipe(mPipe) == 0) {
            ::fcntl(mPipe[0], F_SETFD, FD_CLOEXEC);
        }
    }
    ~CLaunchedPrograms()
    {
        for (int fd : mPipe) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    CLaunchedPrograms(const CLaunchedPrograms&) = delete;
    CLaunchedPrograms& operator=(const CLaunchedPrograms&) = delete;

    // Whether all have ended within the deadline.
    bool AllEnded(int timeoutMs = 20000)
    {
        ::close(mPipe[1]);
        mPipe[1] = -1;
        pollfd reading{mPipe[0], POLLIN, 0};
        char buffer[16];
        while (::poll(&reading, 1, timeoutMs) == 1) {
            if (::read(mPipe[0], buffer, sizeof buffer) <= 0) {
                return true;
            }
        }
        return false;
    }

private:
    int mPipe[2] = {-1, -1};
};

int CountLines(const fs::path& file)
{
    std::ifstream in(file);
    return int(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}
} // namespace

class StartUpTest : public CProgramFixture
{
protected:
    // As main does it: construct, the program's steps, the open-application event.
    AppQuorvel& StartProgram(int language = 1)
    {
        mApp = std::make_unique<AppQuorvel>();
        mApp->Prefs().language = language;
        mApp->ConstructProgram();
        mApp->HandleAppleEvent(ae_OpenApp, SAppleEvent{});
        return *mApp;
    }

    void Quit() { mApp.reset(); }
};

TEST_F(StartUpTest, StartUpRegistersTheWindowsAndShowsTheVersionInTheStatusBar)
{
    AppQuorvel& app = StartProgram();

    EXPECT_TRUE(app.IsStarted());
    CQVWindows& windows = CQVWindows::Instance();
    for (std::int32_t id : {CQVWindows::kToolbar, CQVWindows::kWorksheetWindow, CQVWindows::kInformationWindow,
                            CQVWindows::kColorPalette, CQVWindows::kLayerPalette}) {
        EXPECT_NE(windows.GetWindow(id), nullptr) << "window " << id;
    }
    LWindow* worksheet = windows.GetWindow(CQVWindows::kWorksheetWindow);
    ASSERT_NE(worksheet, nullptr);
    EXPECT_TRUE(worksheet->IsShown()) << "the window with the menu bar is always there";
    EXPECT_EQ(EData.edCanvas, worksheet->FindPaneByID(CBackgroundView::kPaneID));
    EXPECT_EQ(EData.edPrefs, &app.Prefs());
    EXPECT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar()->GetModifierKeys(), 0x1900);

    const std::string status = CStatusBar::Instance().GetText();
    EXPECT_EQ(status, AppQuorvel::StartUpStatusText());
    EXPECT_NE(status.find(Program::Identity().version), std::string::npos) << status;
    // The program's own build date, not this file's: the two are compiled on different days
    // when a build crosses midnight or a source comes from the compiler cache.
    ASSERT_TRUE(UDisplayFormat::ReadCompilerDate(Program::BuildDate())) << Program::BuildDate();
    EXPECT_NE(status.find(UDisplayFormat::CompilerDate(Program::BuildDate())), std::string::npos) << status;

    EXPECT_EQ(VKToolTip::Instance().GetDisplayTime(), 90);
    EXPECT_EQ(VKToolTip::Instance().GetHorizontalOffset(), 5);
    EXPECT_EQ(VKToolTip::Instance().GetVerticalOffset(), 20);
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty()) << "help tags are always on here";
}

// In a fresh profile a new piece is filled with the colour palette's first colour: a light
// one, on which the piece's black rails and outlines show (black hid them, on the screen and
// on the printed template). Black is still one of the palette's colours.
TEST_F(StartUpTest, NewPiecesStartInALightFirstPaletteColourOnWhichBlackRailsShow)
{
    StartProgram();
    const std::optional<SColorTableResource> table = UReanimator::GetColorTable(clut_Colors);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(EData.edColor, table->colors.front());
    EXPECT_TRUE(EData.edFillFlag);
    // Relative luminance, 0 black to 1 white.
    const double luminance =
        (0.2126 * EData.edColor.red + 0.7152 * EData.edColor.green + 0.0722 * EData.edColor.blue) / 65535.0;
    EXPECT_GT(luminance, 0.6) << EData.edColor.red << " " << EData.edColor.green << " " << EData.edColor.blue;
    EXPECT_NE(std::find(table->colors.begin(), table->colors.end(), RGBColor{0, 0, 0}), table->colors.end());
}

TEST_F(StartUpTest, EveryFixedTurnShowsWhichWayItTurns)
{
    StartProgram();
    LMenu* turns = LMenuBar::GetCurrentMenuBar()->FetchMenu(231);
    ASSERT_NE(turns, nullptr);
    // Left 15, 30, 45, 90 and 180 degrees, then the same to the right.
    for (CommandT command = 2303; command <= 2312; ++command) {
        const SMenuCommandItem* item = turns->GetItem(turns->IndexFromCommand(command));
        ASSERT_NE(item, nullptr) << command;
        EXPECT_EQ(item->iconName, command < 2308 ? "TurnLeft" : "TurnRight") << MacRoman::ToUtf8(item->text);
    }
}

TEST_F(StartUpTest, StartUpRunsOnceAndTheSecondOpenApplicationEventChangesNothing)
{
    AppQuorvel& app = StartProgram();
    LWindow* worksheet = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    const auto windowCount = UDesktop::GetWindows().size();
    app.HandleAppleEvent(ae_OpenApp, SAppleEvent{});
    EXPECT_EQ(CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow), worksheet);
    EXPECT_EQ(UDesktop::GetWindows().size(), windowCount);
}

TEST_F(StartUpTest, TheLanguagePreferenceChoosesTheLanguageFile)
{
    EXPECT_STREQ(AppQuorvel::LanguageFileName(2), "de.qv");
    for (int language : {0, 1, 3, -1}) {
        EXPECT_STREQ(AppQuorvel::LanguageFileName(language), "en.qv") << language;
    }

    CTestBundle bundle;
    bundle.AddGerman();
    CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
    StartProgram(2);
    EXPECT_EQ(VKUStr::GetCStrFromIndString(ProgramText(3)), "Quorvel kann nicht starten");
}

// The companion news program in the bundle starts with the program, once per start.
TEST_F(StartUpTest, TheCompanionInTheBundleIsLaunchedOncePerStart)
{
    CTestBundle bundle;
    const fs::path record = bundle.Path() / "launches.txt";
    bundle.AddCompanion(record);
    CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
    for (int start = 1; start <= 2; ++start) {
        CLaunchedPrograms launched;
        AppQuorvel& app = StartProgram();
        app.HandleAppleEvent(ae_OpenApp, SAppleEvent{});
        ASSERT_TRUE(launched.AllEnded());
        EXPECT_EQ(CountLines(record), start);
        Quit();
        ForgetProgramState();
    }
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
}

// A library whose count says 0 is read for the palette, the stock and each layout that uses
// it: its damage is told once (it came up four times at start-up, two boxes at once, and
// three more times for each layout).
TEST_F(StartUpTest, ADamagedLibraryIsToldOnceHoweverOftenItIsRead)
{
    CTestBundle bundle(false);
    const char* name = "H0 Sectional Track.rset";
    std::vector<std::uint8_t> library = ReadFileBytes(Program::BundleDir() / "Railsets" / name);
    ASSERT_GT(library.size(), 16u);
    // The count is the first header record, right after the magic and the version.
    std::fill(library.begin() + 12, library.begin() + 16, std::uint8_t(0));
    fs::create_directory(bundle.Path() / "Railsets");
    WriteFileBytes(bundle.Path() / "Railsets" / name, library);
    CTempFolder folder;
    const fs::path layout = folder / "free_end.wkst";
    fs::copy_file(TestDataPath("layouts/free_end_v5.wkst"), layout);
    CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());

    AppQuorvel& app = StartProgram();
    app.OpenWorksheet(&layout);
    app.OpenWorksheet(&layout);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    const auto told = std::count_if(alerts.begin(), alerts.end(), [](const auto& alert) {
        return alert.title == MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kLibraryDamagedTitle));
    });
    EXPECT_EQ(told, 1);
}

// Without a companion, or with one that cannot start, the start-up goes on as ever, silently.
TEST_F(StartUpTest, AMissingOrBrokenCompanionIsSilent)
{
    const std::pair<const char*, std::function<void(const fs::path&)>> companions[] = {
        {"none", [](const fs::path&) {}},
        {"a file that is no program", [](const fs::path& folder) { std::ofstream(folder / "Tidings") << "news\n"; }},
        {"a folder", [](const fs::path& folder) { fs::create_directory(folder / "Tidings"); }},
    };
    for (const auto& [name, make] : companions) {
        SCOPED_TRACE(name);
        CTestBundle bundle;
        make(bundle.Path());
        CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
        AppQuorvel& app = StartProgram();
        EXPECT_TRUE(app.IsStarted());
        EXPECT_TRUE(CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow)->IsShown());
        EXPECT_EQ(CStatusBar::Instance().GetText(), AppQuorvel::StartUpStatusText());
        EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
        Quit();
        ForgetProgramState();
    }
}

TEST_F(StartUpTest, QuitStoresThePalettesBoundsAndTheRunningVersion)
{
    StartProgram();
    LWindow* layers = CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette);
    ASSERT_NE(layers, nullptr);
    layers->DoSetBounds(SRect32{210, 320, 410, 520});
    const SRect32 bounds = layers->GetGlobalBounds();
    Quit();

    CPreferencesStore::DiscardPendingWrites();
    const CQVPrefs stored;
    EXPECT_EQ(stored.winBoundsLayer.top, bounds.top);
    EXPECT_EQ(stored.winBoundsLayer.left, bounds.left);
    EXPECT_EQ(stored.winBoundsLayer.bottom, bounds.bottom);
    EXPECT_EQ(stored.winBoundsLayer.right, bounds.right);
    EXPECT_EQ(stored.currentAppVersion, CQVPrefs::VersionNumber(Program::Identity().version));
    EXPECT_NE(stored.currentAppVersion, -1);
}

TEST_F(StartUpTest, BoundsBeyondSixteenBitsAreStoredAtTheNearestValueThatFits)
{
    StartProgram();
    LWindow* layers = CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette);
    ASSERT_NE(layers, nullptr);
    layers->DoSetBounds(SRect32{100, 40000, 300, 40200});
    ASSERT_GT(layers->GetGlobalBounds().left, 32767) << "the window system kept it on screen";
    Quit();

    CPreferencesStore::DiscardPendingWrites();
    const CQVPrefs stored;
    EXPECT_EQ(stored.winBoundsLayer.top, 100);
    EXPECT_EQ(stored.winBoundsLayer.left, 32767);
    EXPECT_EQ(stored.winBoundsLayer.right, 32767);
}

TEST_F(StartUpTest, AnErrorLogOfThePreviousRunIsOfferedToSupportAndThenDeleted)
{
    fs::path log;
    ASSERT_FALSE(Program::LogsFolder(true).empty());
    CErr::LogToErrorFile("a report of the previous run\n", CErr::kCheckError);
    ASSERT_TRUE(CErr::GetPathToErrorLog(log));
    ASSERT_TRUE(fs::exists(log));

    CServiceRecorder::Instance().QueueAnswer(false);
    StartProgram();
    const auto questions = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, VKUStr::GetCStrFromIndString(ProgramText(15)));
    EXPECT_NE(questions[0].text.find(Program::Identity().supportAddress), std::string::npos) << questions[0].text;
    EXPECT_FALSE(fs::exists(log)) << "deleted whatever the answer";
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("url").empty()) << "no mail without OK";
}

TEST_F(StartUpTest, ExceptionReportsShowTheirCodeAndMessageInAnInternalErrorAlert)
{
    AppQuorvel app;
    app.ReportException(LException(-108, "out of \"memory\" %s"));
    app.ReportExceptionCode(-39);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "LException caught:\r\r  -108\r  \"out of \"memory\" %s\"\r");
    EXPECT_EQ(alerts[1].text, "ExceptionCode caught:\r\r  -39\r");
}

// --- Start-ups that cannot go on end the program with a message and a non-zero status.

using StartUpDeathTest = StartUpTest;

TEST_F(StartUpDeathTest, AMissingLanguageFileEndsTheProgramWithAMessage)
{
    CTestBundle bundle;
    CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
    // There is no German file in this bundle.
    EXPECT_EXIT(StartProgram(2), testing::ExitedWithCode(1), "FSOpenResFile\\(\\) failed .*de\\.qv");
}

TEST_F(StartUpDeathTest, AMissingRailsetsFolderEndsTheProgramWithAMessage)
{
    CTestBundle bundle(false);
    CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
    EXPECT_EXIT(StartProgram(), testing::ExitedWithCode(1), "Railsets");
}

TEST_F(StartUpDeathTest, AFailedSystemCheckShowsItsMessageAndEndsTheProgram)
{
    AppQuorvel::SetSystemCheck([] { return short(4); });
    EXPECT_EXIT(StartProgram(), testing::ExitedWithCode(1), "Quorvel Cannot Start\nThis system is too old");
}
