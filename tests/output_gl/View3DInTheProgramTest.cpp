// The 3D view in the running program, on this binary's X server: View > 3D View (Ctrl+3) opens
// the view with its control window and menu bar wholly on the screen, full screen and
// windowed, and so does the terrain options dialog; on a display without OpenGL the view is
// refused with its alert and the program goes on; a polygon of 100,000 points opens in it.
#include "program_driver/ProgramDriver.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/CWorksheet.h"
#include "support/ElementBuilders.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace
{
// The preferences file of the program in its home, with the 3D view full screen or not.
const std::filesystem::path kPreferences = "config/Quorvel/org.quorvel.Quorvel.conf";

// The middle of the control window's "Options..." button (19016), from the window's
// top-left.
const QPoint kOptionsButton(192, 204);

::testing::AssertionResult OnTheScreen(const SXWindow& window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.contains(window.frame)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << window.title << "\" at " << window.frame.x() << ","
                                         << window.frame.y() << " " << window.frame.width() << " x "
                                         << window.frame.height() << " is not within the screen of " << screen.width()
                                         << " x " << screen.height();
}

class View3DInTheProgramTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    }

    void TearDown() override
    {
        EXPECT_PROGRAM_WELL(mDriver);
        mDriver.Kill();
    }

    // The worksheet window after Ctrl+3 on it.
    void OpenTheView()
    {
        const std::optional<SXWindow> worksheet = mDriver.Worksheet();
        ASSERT_TRUE(worksheet.has_value()) << mDriver.Report("no worksheet window");
        mDriver.Step("Ctrl+3: 3D View");
        ASSERT_TRUE(mDriver.KeyOn(*worksheet, "ctrl+3"));
    }

    CProgramDriver mDriver;
};
} // namespace

TEST_P(View3DInTheProgramTest, TheViewItsMenuBarAndItsDialogsStayOnTheScreen)
{
    const bool fullScreen = GetParam();
    mDriver.AddHomeFile(kPreferences, std::string("QV3DFullScreen=bool:") + (fullScreen ? "true" : "false") + "\n");
    ASSERT_TRUE(mDriver.Start().has_value()) << mDriver.Report("no window names the layout");
    ASSERT_NO_FATAL_FAILURE(OpenTheView());
    const std::optional<SXWindow> view = mDriver.WaitForWindow("3D View", 60s);
    ASSERT_TRUE(view.has_value()) << mDriver.Report("no 3D view");
    const std::optional<SXWindow> controls = mDriver.WaitForWindow("3D Controls");
    ASSERT_TRUE(controls.has_value()) << mDriver.Report("no control window");
    mDriver.WaitForWindowsToSettle();
    // Without a window manager the window is its frame: its menu bar is its top row.
    EXPECT_TRUE(OnTheScreen(*mDriver.FindWindow("3D View")));
    EXPECT_TRUE(OnTheScreen(*mDriver.FindWindow("3D Controls")));
    EXPECT_TRUE(mDriver.Responds()) << mDriver.Report("the program does not answer while the view shows");

    // The menu bar answers: a click on its first title opens the File menu (again when the
    // program was still busy drawing the view).
    const std::optional<SXWindow> shown = mDriver.FindWindow("3D View");
    const auto menuOpen = [&] {
        for (const SXWindow& window : mDriver.Windows()) {
            if (window.overrideRedirect && window.frame.height() > 40) {
                return true;
            }
        }
        return false;
    };
    const bool menu = mDriver.WaitUntil(
        [&] {
            mDriver.Step("click the menu bar's first title");
            mDriver.Click(shown->frame.topLeft() + QPoint(18, 8));
            mDriver.WaitUntilHandled();
            return mDriver.WaitUntil(menuOpen, 3s, 100ms);
        },
        kTestPatience, 0ms);
    EXPECT_TRUE(menu) << mDriver.Report("no menu opened from the 3D window's menu bar");
    mDriver.Key("Escape");
    mDriver.WaitForWindowsToSettle();

    // The terrain options: a modal dialog, beside the control window and on the screen.
    mDriver.Step("Options... in the control window");
    mDriver.Click(mDriver.FindWindow("3D Controls")->frame.topLeft() + kOptionsButton);
    const std::optional<SXWindow> options = mDriver.WaitForWindow("Terrain Options");
    ASSERT_TRUE(options.has_value()) << mDriver.Report("no terrain options");
    mDriver.WaitForWindowsToSettle();
    EXPECT_TRUE(OnTheScreen(*mDriver.FindWindow("Terrain Options")));
    ASSERT_TRUE(mDriver.KeyOn(*mDriver.FindWindow("Terrain Options"), "Escape"));
    EXPECT_TRUE(mDriver.WaitForNoWindow("Terrain Options")) << mDriver.Report("the terrain options stayed");

    // Closed with the File menu's key, the worksheet comes back and the program answers.
    ASSERT_TRUE(mDriver.KeyOn(*mDriver.FindWindow("3D View"), "ctrl+w"));
    EXPECT_TRUE(mDriver.WaitForNoWindow("3D View")) << mDriver.Report("the view stayed");
    EXPECT_TRUE(mDriver.WaitForWindow(mDriver.LayoutPath().filename().string()).has_value());
    EXPECT_TRUE(mDriver.Responds()) << mDriver.Report("the program does not answer");
}

INSTANTIATE_TEST_SUITE_P(Screen, View3DInTheProgramTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "FullScreen" : "Windowed";
                         });

// Without OpenGL (no GLX, no EGL) the view is refused before its window shows: the alert
// comes, the windows come back and the program answers.
TEST(View3DWithoutOpenGLTest, TheAlertComesAndTheProgramGoesOn)
{
    ASSERT_TRUE(std::filesystem::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CProgramDriver driver;
    // The program takes this process's environment when it starts.
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    const std::optional<SXWindow> worksheet = driver.Start();
    unsetenv("QT_XCB_GL_INTEGRATION");
    ASSERT_TRUE(worksheet.has_value()) << driver.Report("no window names the layout");
    driver.Step("Ctrl+3: 3D View");
    ASSERT_TRUE(driver.KeyOn(*worksheet, "ctrl+3"));
    // The alert (string list 300, items 143 and 144) in a window of the program's name.
    const std::optional<SXWindow> alert = driver.WaitForWindow("Quorvel", 30s);
    ASSERT_TRUE(alert.has_value()) << driver.Report("no alert");
    EXPECT_FALSE(driver.FindWindow("3D View").has_value()) << driver.Report("the view's window showed");
    ASSERT_PROGRAM_WELL(driver);
    ASSERT_TRUE(driver.KeyOn(*alert, "Return"));
    EXPECT_TRUE(driver.WaitForNoWindow("Quorvel")) << driver.Report("the alert stayed");
    EXPECT_TRUE(driver.WaitForWindow(driver.LayoutPath().filename().string()).has_value())
        << driver.Report("no worksheet window");
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program does not answer");
    EXPECT_PROGRAM_WELL(driver);
    driver.Kill();
}

// A layout of one filled red polygon of 100,000 points on a plain plate of 2400 x 2400 mm: a
// gear of 50,000 teeth about the plate's middle, the points alternating between two radii (the
// outline that kept the tessellator busy for minutes).
std::filesystem::path WriteLargePolygonLayout(const std::filesystem::path& folder)
{
    constexpr int kPoints = 100000;
    std::vector<CPoint> corners;
    corners.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kPoints;
        const double r = i % 2 == 0 ? 1000.0 : 1040.0;
        corners.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    const auto polygon = ElementBuilders::Polygon(corners);
    polygon->SetFillMode(true);
    CWorksheet worksheet;
    worksheet.Settings().width = 2400;
    worksheet.Settings().height = 2400;
    worksheet.Settings().texture = 0;
    CDDItem* pane = worksheet.AddItem(std::make_unique<CDDItem>(nullptr, 160.0, 160.0, polygon.get()));
    pane->SetColor(RGBColor{0xFFFF, 0, 0});
    const std::filesystem::path path = folder / "gear_100000.wkst";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && CLayoutFile::Write(worksheet, file);
    if (file != nullptr) {
        std::fclose(file);
    }
    return written ? path : std::filesystem::path();
}

// Such a polygon once froze the program for minutes while the view tessellated its top: now the
// view opens, shows the top filled in the polygon's colour where the camera looks (the plate's
// middle), answers, and closes again.
TEST(View3DOfALargePolygonTest, OpensAndShowsItsTop)
{
    ASSERT_TRUE(std::filesystem::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CTempFolder folder;
    const std::filesystem::path layout = WriteLargePolygonLayout(folder.Path());
    ASSERT_FALSE(layout.empty()) << "the layout was not written";
    CProgramDriver driver;
    const std::optional<SXWindow> worksheet = driver.StartWith(layout, layout.filename().string());
    ASSERT_TRUE(worksheet.has_value()) << driver.Report("no window names the layout");
    driver.Step("Ctrl+3: 3D View");
    ASSERT_TRUE(driver.KeyOn(*worksheet, "ctrl+3"));
    // Bounds for a hang, far above what the view needs (the time is the benchmark's).
    ASSERT_TRUE(driver.WaitForWindow("3D View", 120s).has_value()) << driver.Report("no 3D view");
    ASSERT_TRUE(driver.WaitForWindow("3D Controls", 120s).has_value()) << driver.Report("no control window");
    driver.WaitForWindowsToSettle();
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program does not answer while the view shows");

    const std::optional<SXWindow> view = driver.FindWindow("3D View");
    ASSERT_TRUE(view.has_value());
    const QImage shot = driver.Screenshot(*view);
    const QPoint middle(shot.width() / 2, shot.height() / 2);
    int red = 0;
    for (const QPoint offset : {QPoint(0, 0), QPoint(-40, -40), QPoint(40, -40), QPoint(-40, 40), QPoint(40, 40)}) {
        const QRgb pixel = shot.pixel(middle + offset);
        red += qRed(pixel) > 2 * qGreen(pixel) && qRed(pixel) > 2 * qBlue(pixel) ? 1 : 0;
    }
    EXPECT_EQ(red, 5) << driver.Report("the polygon's top does not show in the view's middle");

    ASSERT_TRUE(driver.KeyOn(*view, "ctrl+w"));
    EXPECT_TRUE(driver.WaitForNoWindow("3D View", 60s)) << driver.Report("the view stayed");
    EXPECT_TRUE(driver.WaitForWindow(layout.filename().string()).has_value()) << driver.Report("no worksheet window");
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program does not answer");
    EXPECT_PROGRAM_WELL(driver);
    driver.Kill();
}
