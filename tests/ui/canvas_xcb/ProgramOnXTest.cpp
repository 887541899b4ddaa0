#include "support/TestHome.h"

#include "platform/system/Program.h"
#include "ui/canvas/Painters/UColorScheme.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace
{
// An X client's answer, its first line.
QString FirstLineOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n').value(0).trimmed();
}

// What the fixture shows: its colour scheme, its zoom (pixels per millimetre), and its
// turnout's colour and a stretch of its straight track that no label or rail crosses.
constexpr int kFixtureColorScheme = 2;
constexpr double kFixtureZoom = 1.25;
const QColor kFixtureTrackColour(0x12, 0x56, 0x9a);
// Millimetres on the worksheet: left, top, width, height.
constexpr double kTrackArea[4] = {130.0, 212.0, 30.0, 8.0};
constexpr double kBackgroundArea[4] = {400.0, 80.0, 40.0, 40.0};

QColor SchemeBackground(int scheme)
{
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(scheme, grid, background);
    return QColor(background.red >> 8, background.green >> 8, background.blue >> 8);
}

// The top-left of the canvas in the screenshot: the first pixel of the first row that shows
// a long run of the background colour (rulers, menu bar and frame lie above and left of it).
std::optional<QPoint> CanvasOrigin(const QImage& shot, const QColor& background)
{
    constexpr int kRun = 100;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = shot.pixelColor(x, y) == background ? run + 1 : 0;
            if (run == kRun) {
                return QPoint(x - kRun + 1, y);
            }
        }
    }
    return std::nullopt;
}

// The share of the pixels of the worksheet area (millimetres) that show the colour.
double ShareOf(const QImage& shot, QPoint origin, const double (&area)[4], const QColor& colour)
{
    const QRect pixels(origin.x() + int(area[0] * kFixtureZoom), origin.y() + int(area[1] * kFixtureZoom),
                       int(area[2] * kFixtureZoom), int(area[3] * kFixtureZoom));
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

// What the screenshot of the worksheet window shows of the fixture.
struct SCanvasSample
{
    std::optional<QPoint> origin;
    double background = 0.0;
    double track = 0.0;

    // Whole areas of a colour, give or take a pixel edge: some rows of the track may be a
    // rail line.
    bool Shown() const { return origin && background == 1.0 && track >= 0.8; }
};

SCanvasSample SampleCanvas(const QImage& shot)
{
    SCanvasSample sample;
    const QColor background = SchemeBackground(kFixtureColorScheme);
    sample.origin = CanvasOrigin(shot, background);
    if (sample.origin) {
        sample.background = ShareOf(shot, *sample.origin, kBackgroundArea, background);
        sample.track = ShareOf(shot, *sample.origin, kTrackArea, kFixtureTrackColour);
    }
    return sample;
}

// Screenshots of the window (another program's, on this binary's X server) until they show
// the canvas as drawn, or ten seconds have passed: the last one.
SCanvasSample SampleWindowUntilDrawn(WId window)
{
    QDeadlineTimer deadline(10000);
    SCanvasSample sample;
    do {
        sample = SampleCanvas(QGuiApplication::primaryScreen()->grabWindow(window).toImage());
        if (sample.Shown()) {
            break;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return sample;
}

fs::path ProgramPath()
{
    return Program::BundleDir() / "bin" / "quorvel";
}

// Starts the program on this binary's X server with a copy of the fixture layout of that
// name in the folder; the id of its window that names the layout, empty when none showed.
QString StartWithLayout(QProcess& quorvel, const fs::path& folder, const std::string& name)
{
    const fs::path layout = folder / name;
    fs::copy_file(TestDataPath("layouts/golden_v5.wkst"), layout);
    quorvel.setProcessChannelMode(QProcess::ForwardedChannels);
    quorvel.start(QString::fromStdString(ProgramPath().string()), {QString::fromStdString(layout.string())});
    if (!quorvel.waitForStarted(10000)) {
        return {};
    }
    return FirstLineOf("xdotool", {"search", "--sync", "--onlyvisible", "--name",
                                   QRegularExpression::escape(QString::fromStdString(name))});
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
} // namespace

// The program as the user starts it, on this binary's X server: it opens the layout named on
// its command line in its worksheet window, whose canvas shows the background of the
// layout's colour scheme and its track, and Ctrl+Q there ends it with status 0 and its
// preferences written.
TEST(ProgramOnXTest, ShowsTheLayoutItIsGivenAndCtrlQEndsItWithThePreferencesWritten)
{
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
    CTempFolder folder;
    const fs::path config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
    ASSERT_FALSE(config.empty());
    ASSERT_FALSE(PreferencesWrittenBelow(config));

    QProcess quorvel;
    const QString window = StartWithLayout(quorvel, folder.Path(), "shown.wkst");
    ASSERT_FALSE(window.isEmpty()) << "no window names the layout";
    const SCanvasSample sample = SampleWindowUntilDrawn(WId(window.toULongLong()));
    EXPECT_TRUE(sample.origin.has_value()) << "no canvas background in the window";
    EXPECT_EQ(sample.background, 1.0) << "share of the background area in the background colour";
    EXPECT_GE(sample.track, 0.8) << "share of the track area in the track colour";
    QProcess::execute("xdotool", {"windowfocus", "--sync", window});
    QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+q"});

    ASSERT_TRUE(quorvel.waitForFinished(30000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(quorvel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quorvel.exitCode(), 0);
    EXPECT_TRUE(PreferencesWrittenBelow(config));
}

namespace
{
// The window's title once it begins as asked (an unsaved layout's ends in "*"), or the last
// one after ten seconds.
std::string TitleBecomes(const QString& window, const QString& title)
{
    QDeadlineTimer deadline(10000);
    QString shown;
    do {
        shown = FirstLineOf("xdotool", {"getwindowname", window});
        if (shown.startsWith(title)) {
            break;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return shown.left(title.size()).toStdString();
}
} // namespace

// Closing the layout keeps the worksheet window with its menu bar; a menu opened with the
// mouse and closed with Escape leaves the keys to the window, with no click between.
TEST(ProgramOnXTest, ClosingTheLayoutKeepsTheMenuBarAndKeysWorkAfterAMenu)
{
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
    CTempFolder folder;
    QProcess quorvel;
    const QString window = StartWithLayout(quorvel, folder.Path(), "closed.wkst");
    ASSERT_FALSE(window.isEmpty()) << "no window names the layout";

    QProcess::execute("xdotool", {"windowfocus", "--sync", window});
    QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+w"});
    EXPECT_EQ(TitleBecomes(window, "Quorvel"), "Quorvel");
    EXPECT_EQ(FirstLineOf("xdotool", {"search", "--onlyvisible", "--name", "^Quorvel$"}).toStdString(),
              window.toStdString())
        << "the worksheet window is still on the screen";

    // The File menu, first in the bar along the window's top, by the mouse; Escape closes it.
    QProcess::execute("xdotool", {"mousemove", "--window", window, "20", "10", "click", "1"});
    QThread::msleep(500);
    QProcess::execute("xdotool", {"key", "Escape"});
    QThread::msleep(300);
    QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+n"});
    EXPECT_EQ(TitleBecomes(window, "Untitled Layout"), "Untitled Layout");

    QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+q"});
    if (!quorvel.waitForFinished(30000)) {
        quorvel.kill();
        quorvel.waitForFinished();
        FAIL() << "Ctrl+Q did not end the program";
    }
    EXPECT_EQ(quorvel.exitCode(), 0);
}
