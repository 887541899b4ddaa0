#include "program_driver/ProgramDriver.h"

#include "support/NamedPipe.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
// What golden_v5.wkst shows: its turnout's colour and a stretch of its straight track that
// no label or rail crosses, and an area of background. Millimetres on the worksheet: left,
// top, width, height.
const QColor kFixtureTrackColour(0x12, 0x56, 0x9a);
constexpr double kTrackArea[4] = {130.0, 212.0, 30.0, 8.0};
constexpr double kBackgroundArea[4] = {400.0, 80.0, 40.0, 40.0};
constexpr int kFixtureColorScheme = 2;

// The share of the pixels of the worksheet area (millimetres) that show the colour.
double ShareOf(CProgramDriver& driver, const double (&area)[4], const QColor& colour)
{
    const QImage shot = driver.Screenshot();
    const QRect pixels(driver.AtMillimetres(area[0], area[1]),
                       driver.AtMillimetres(area[0] + area[2], area[1] + area[3]) - QPoint(1, 1));
    if (!shot.rect().contains(pixels)) {
        return 0.0;
    }
    int matching = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            matching += shot.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return double(matching) / double(pixels.width() * pixels.height());
}

bool PreferencesWrittenBelow(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".conf" && fs::file_size(it->path(), error) > 0) {
            return true;
        }
    }
    return false;
}

// The worksheet window's title once it begins as asked (a modified layout's ends in "*"), or
// the last one when the driver's patience runs out.
std::string TitleBecomes(CProgramDriver& driver, const std::string& title)
{
    std::string shown;
    driver.WaitUntil(
        [&] {
            const std::optional<SXWindow> window = driver.Worksheet();
            shown = window ? window->title : std::string();
            return shown.rfind(title, 0) == 0;
        },
        kTestPatience, 100ms);
    return shown.substr(0, title.size());
}
} // namespace

// The program as the user starts it, on this binary's X server: it opens the layout named on
// its command line in its worksheet window, whose canvas shows the background of the
// layout's colour scheme and its track, and Ctrl+Q there ends it with status 0 and its
// preferences written.
TEST(ProgramOnXTest, ShowsTheLayoutItIsGivenAndCtrlQEndsItWithThePreferencesWritten)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CProgramDriver driver;
    ASSERT_TRUE(driver.Start("golden_v5.wkst").has_value()) << driver.Report("no window names the layout");
    const fs::path config = driver.HomePath() / "config";

    ASSERT_TRUE(driver.CanvasOrigin(kFixtureColorScheme).has_value())
        << driver.Report("no canvas background in the window");
    // The canvas may show its background before its track.
    double track = 0.0;
    driver.WaitUntil([&] { return (track = ShareOf(driver, kTrackArea, kFixtureTrackColour)) >= 0.8; }, kTestPatience,
                     100ms);
    EXPECT_EQ(ShareOf(driver, kBackgroundArea, CProgramDriver::SchemeBackground(kFixtureColorScheme)), 1.0)
        << "share of the background area in the background colour";
    EXPECT_GE(track, 0.8) << "share of the track area in the track colour";
    EXPECT_FALSE(PreferencesWrittenBelow(config));

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.signal, 0) << driver.Report("Ctrl+Q did not end the program");
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_TRUE(PreferencesWrittenBelow(config));
    EXPECT_PROGRAM_WELL(driver);
}

// The preferences file is a named pipe that a program waits to write into: the program starts
// with its defaults and shows the layout, nothing waits for the pipe and its writer still waits;
// Ctrl+Q ends the program well and leaves the pipe where it is.
TEST(ProgramOnXTest, APreferencesFileThatIsANamedPipeLeavesTheDefaultsAndItsWriterWaiting)
{
    const fs::path preferences = "config/Quorvel/org.quorvel.Quorvel.conf";
    std::unique_ptr<CWaitingWriter> writer;
    CProgramDriver driver;
    driver.BeforeStart([&](const fs::path& home) {
        fs::create_directories((home / preferences).parent_path());
        ASSERT_EQ(mkfifo((home / preferences).c_str(), 0644), 0);
        writer = std::make_unique<CWaitingWriter>(home / preferences);
        ASSERT_TRUE(writer->WaitsInItsOpen());
    });
    ASSERT_TRUE(driver.Start("golden_v5.wkst").has_value()) << driver.Report("no window names the layout");
    ASSERT_TRUE(writer);
    ASSERT_TRUE(driver.CanvasOrigin(kFixtureColorScheme).has_value()) << driver.Report("no canvas in the window");
    EXPECT_FALSE(writer->WasLetGo()) << "the program opened the pipe";

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
    EXPECT_TRUE(fs::is_fifo(driver.HomePath() / preferences)) << "the pipe was replaced";
    EXPECT_EQ(writer->ReadAsItsReader(), "written");
}

// Closing the layout keeps the worksheet window with its menu bar; a menu opened with the
// mouse and closed with Escape leaves the keys to the window, with no click between.
TEST(ProgramOnXTest, ClosingTheLayoutKeepsTheMenuBarAndKeysWorkAfterAMenu)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CProgramDriver driver;
    const std::optional<SXWindow> window = driver.Start("golden_v5.wkst");
    ASSERT_TRUE(window.has_value()) << driver.Report("no window names the layout");

    driver.KeyOn(*window, "ctrl+w");
    EXPECT_EQ(TitleBecomes(driver, "Quorvel"), "Quorvel") << "the worksheet window is still on the screen";
    ASSERT_TRUE(driver.Worksheet().has_value()) << driver.Report("the worksheet window went");

    // The File menu, first in the bar along the window's top, by the mouse; Escape closes it.
    driver.Click(driver.Worksheet()->frame.topLeft() + QPoint(20, 10));
    driver.WaitUntilHandled();
    driver.Key("Escape");
    driver.WaitUntilHandled();
    driver.Key("ctrl+n");
    EXPECT_EQ(TitleBecomes(driver, "Untitled Layout"), "Untitled Layout");

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.signal, 0) << driver.Report("Ctrl+Q did not end the program");
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}
