// The library editor's main window used by hand on this binary's X server: every element
// and every component of every bundled library selected from the keyboard, an alert that
// keeps the main window from taking clicks, and fields that take a value when its edit is
// done; and random use of each bundled library.
#include "kitbench_xcb/KitbenchSamples.h"
#include "program_driver/CRandomUser.h"
#include "program_driver/MenuKeys.h"
#include "program_driver/ProgramDriver.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "platform/system/services/CServiceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
// The main window's layout: its content below the menu bar.
constexpr int kContentWidth = 1040;
constexpr int kContentHeight = 700;
// Points of the content (layout coordinates): the first tile of the element list, the name
// field, and the radius and arc fields of the curve panel.
constexpr QPoint kFirstElement(60, 110);
constexpr QPoint kNameField(934, 69);
constexpr QPoint kRadiusField(884, 475);
constexpr QPoint kArcField(884, 503);
// The Element menu: its place on the bar, and New Curve's place in it; the same of the
// Options menu and its Zoom Window.
constexpr std::size_t kElementMenu = 3;
constexpr int kNewCurveItem = 2;
constexpr int kNewTurnoutItem = 6;
constexpr std::size_t kOptionsMenu = 5;
constexpr int kZoomWindowItem = 6;
// The standard state leaves this much of the screen free around the window.
constexpr int kStandardStateMargin = 4;

fs::path Railsets()
{
    return CProgramDriver::ProgramPath("kitbench").parent_path().parent_path() / "Railsets";
}

std::vector<fs::path> BundledLibraries()
{
    std::vector<fs::path> libraries;
    for (const fs::directory_entry& entry : fs::directory_iterator(Railsets())) {
        if (entry.path().extension() == ".rset") {
            libraries.push_back(entry.path());
        }
    }
    std::sort(libraries.begin(), libraries.end());
    return libraries;
}

// The library as the file holds it; null when it cannot be read.
std::unique_ptr<CRailSet> Read(const fs::path& file)
{
    auto library = std::make_unique<CRailSet>(file);
    if (library->Load() != CRailSet::kLoadOK) {
        return nullptr;
    }
    CServiceRecorder::Instance().Clear();
    return library;
}

class KitbenchEditingOnXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath("kitbench"))) << CProgramDriver::ProgramPath("kitbench");
    }

    // Starts the editor on a copy of the library: its main window comes up in its standard
    // state, the screen but for a margin, and its zoom gives it its layout's size.
    testing::AssertionResult Start(CProgramDriver& driver, const fs::path& library)
    {
        const std::optional<SXWindow> window = driver.StartWith(library, library.filename().string());
        if (!window) {
            return testing::AssertionFailure() << driver.Report("no window names " + library.filename().string());
        }
        const QRect standard =
            QRect(QPoint(0, 0), driver.Screenshot().size())
                .adjusted(kStandardStateMargin, kStandardStateMargin, -kStandardStateMargin, -kStandardStateMargin);
        if (window->frame != standard) {
            return testing::AssertionFailure()
                   << "the main window starts at " << window->frame.x() << ", " << window->frame.y() << ", "
                   << window->frame.width() << " x " << window->frame.height();
        }
        driver.WaitForWindowsToSettle();
        MenuKeys::ChooseFromMenu(driver, kOptionsMenu, kZoomWindowItem);
        std::optional<SXWindow> zoomed;
        driver.WaitUntil(
            [&] {
                zoomed = driver.Worksheet();
                return !zoomed || zoomed->frame != standard;
            },
            kTestPatience, 30ms);
        if (!zoomed || zoomed->frame.width() != kContentWidth || zoomed->frame.height() <= kContentHeight) {
            return testing::AssertionFailure()
                   << driver.Report("Zoom Window did not give the window its layout's size");
        }
        driver.WaitForWindowsToSettle();
        return testing::AssertionSuccess();
    }

    // The root point of a point of the main window's content.
    static QPoint At(CProgramDriver& driver, QPoint content)
    {
        const std::optional<SXWindow> window = driver.Worksheet();
        if (!window) {
            return {};
        }
        const int bar = window->frame.height() - kContentHeight;
        return window->frame.topLeft() + QPoint(0, bar) + content;
    }

    static void Type(CProgramDriver& driver, const std::string& text)
    {
        for (char character : text) {
            driver.Key(std::string(1, character));
        }
    }

    // A click into the field, its text deleted (no name or number of these is longer).
    static void ClearField(CProgramDriver& driver, QPoint field)
    {
        driver.Click(At(driver, field));
        driver.Key("End");
        for (int i = 0; i < 32; ++i) {
            driver.Key("BackSpace");
        }
    }

    static std::size_t ShownWindows(CProgramDriver& driver)
    {
        driver.WaitForWindowsToSettle(200ms);
        return driver.Windows().size();
    }

    // Waits until more windows than the number show: an alert can come later than a quiet
    // moment on a loaded machine.
    static void WaitForMoreWindowsThan(CProgramDriver& driver, std::size_t count)
    {
        driver.WaitUntil([&] { return driver.Windows().size() > count; }, kTestPatience, 30ms);
    }

    // Waits until more windows than the number show and the topmost, an alert, has the
    // keyboard: keys typed before reach the window behind it, which the alert blocks.
    static testing::AssertionResult AlertWithTheKeys(CProgramDriver& driver, std::size_t count)
    {
        WaitForMoreWindowsThan(driver, count);
        const std::optional<SXWindow> alert = driver.WaitForOtherWindow();
        if (!alert || !driver.WaitForFocus(*alert)) {
            return testing::AssertionFailure() << driver.Report("no alert with the keyboard");
        }
        return testing::AssertionSuccess();
    }
};

// Each element of each bundled library selected in the element list, and in it each of its
// components in the component list: a text component (the labels of the scenery shapes) used
// to end the program.
TEST_F(KitbenchEditingOnXTest, EveryElementAndComponentOfEveryBundledLibraryIsShown)
{
    const std::vector<fs::path> libraries = BundledLibraries();
    ASSERT_GE(libraries.size(), 3u) << Railsets();
    for (const fs::path& file : libraries) {
        SCOPED_TRACE(file.filename().string());
        const std::unique_ptr<CRailSet> library = Read(file);
        ASSERT_NE(library, nullptr);
        CProgramDriver driver("kitbench");
        ASSERT_TRUE(Start(driver, file));
        driver.Click(At(driver, kFirstElement));
        const auto& elements = library->GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const CCompositeItemGeometry& element = *elements[i];
            driver.Step("element " + element.GetName());
            if (i > 0) {
                driver.Key("Down");
            }
            // The first component comes with the element; the others one by one.
            driver.Key("Left");
            for (int c = 1; c < element.GetNumberOfBIGs(); ++c) {
                driver.Key("Down");
            }
            driver.Key("Right");
            ASSERT_TRUE(driver.Alive()) << driver.Report("the program ended at " + element.GetName());
            ASSERT_EQ(ShownWindows(driver), 1u) << driver.Report("an alert at " + element.GetName());
        }
        ASSERT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
        ASSERT_PROGRAM_WELL(driver);
        const SProgramEnd end = driver.Quit();
        EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
        EXPECT_PROGRAM_WELL(driver);
    }
}

// While an alert asks, the main window takes no click: its menus stay shut.
TEST_F(KitbenchEditingOnXTest, AnAlertKeepsTheMainWindowFromTakingClicks)
{
    CProgramDriver driver("kitbench");
    ASSERT_TRUE(Start(driver, Railsets() / "H0 Sectional Track.rset"));
    driver.Click(At(driver, kFirstElement));
    driver.Key("Delete");
    ASSERT_TRUE(AlertWithTheKeys(driver, 1)) << "deleting an element did not ask";
    ASSERT_EQ(ShownWindows(driver), 2u) << driver.Report("deleting an element did not ask");
    const std::optional<SXWindow> window = driver.Worksheet();
    ASSERT_TRUE(window.has_value());
    driver.Click(window->frame.topLeft() + QPoint(16, 10));
    EXPECT_EQ(ShownWindows(driver), 2u) << driver.Report("a menu opened behind the alert");
    driver.Key("Escape");
    driver.Key("Escape");
    EXPECT_EQ(ShownWindows(driver), 1u) << driver.Report("the alert did not go");
    ASSERT_PROGRAM_WELL(driver);
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
}

// The name and the curve's fields take what is typed when the edit is done, checked once:
// "S1155" typed past the element "S115" is no clash, a radius of 30001 and an arc of 95 are
// refused with their alerts, and the curve keeps what the fields then show.
TEST_F(KitbenchEditingOnXTest, FieldsTakeTheirValueWhenTheEditIsDone)
{
    CProgramDriver driver("kitbench");
    ASSERT_TRUE(Start(driver, Railsets() / "H0 Sectional Track.rset"));
    driver.Click(At(driver, kFirstElement));
    ClearField(driver, kNameField);
    Type(driver, "S1155");
    EXPECT_EQ(ShownWindows(driver), 1u) << driver.Report("an alert while typing the name");
    driver.Key("Return");
    EXPECT_EQ(ShownWindows(driver), 1u) << driver.Report("an alert for a name no element has");

    // Element > New Curve, then its radius and arc.
    MenuKeys::ChooseFromMenu(driver, kElementMenu, kNewCurveItem);
    ASSERT_EQ(ShownWindows(driver), 1u) << driver.Report("New Curve left a window");
    for (const auto& [field, text] : {std::pair{kRadiusField, "30001"}, std::pair{kArcField, "95"}}) {
        ClearField(driver, field);
        Type(driver, text);
        EXPECT_EQ(ShownWindows(driver), 1u) << driver.Report(std::string("an alert while typing ") + text);
        driver.Key("Return");
        ASSERT_TRUE(AlertWithTheKeys(driver, 1)) << "no alert for " << text;
        EXPECT_EQ(ShownWindows(driver), 2u) << driver.Report(std::string("no alert for ") + text);
        driver.Key("Return");
        EXPECT_EQ(ShownWindows(driver), 1u) << driver.Report("the alert did not go");
    }
    driver.KeyOn(*driver.Worksheet(), "ctrl+s");
    driver.WaitForWindowsToSettle();
    ASSERT_PROGRAM_WELL(driver);
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");

    const std::unique_ptr<CRailSet> saved = Read(driver.LayoutPath());
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved->FindGeometry("S1155"), nullptr);
    EXPECT_EQ(saved->FindGeometry("S115*"), nullptr);
    EXPECT_NE(saved->FindGeometry("S115"), nullptr);
    const CCompositeItemGeometry* made = saved->FindGeometry("Curve");
    ASSERT_NE(made, nullptr);
    const auto* curve = dynamic_cast<const CCurveBIG*>(made->GetBIGAtIndex(0));
    ASSERT_NE(curve, nullptr);
    EXPECT_DOUBLE_EQ(curve->GetRadius(), 30000.0);
    EXPECT_DOUBLE_EQ(curve->GetArcAngle(), 90.0);
}

// A copied text component pasted into another element: the internal-error alert says that no
// element takes it, and the same text is one line of the program's output, which a driver
// reads (the alert alone went unseen by the random users). A Ctrl+Q typed with the Return that
// answers the alert ends the program well.
TEST_F(KitbenchEditingOnXTest, AnInternalErrorIsAlsoALineOfTheProgramsOutput)
{
    const fs::path file = KitbenchSamples::SampleLibrary("Scenery Shapes.rset");
    const std::unique_ptr<CRailSet> library = Read(file);
    ASSERT_NE(library, nullptr);
    const auto& elements = library->GetElements();
    const auto label = std::find_if(elements.begin(), elements.end(), [](const auto& element) {
        return element->GetNumberOfBIGs() == 1 && element->GetBIGAtIndex(0)->GetType() == CBasicItemGeometry::kText;
    });
    ASSERT_NE(label, elements.end());
    ASSERT_NE(label, elements.begin()) << "the first element takes the paste";
    CProgramDriver driver("kitbench");
    ASSERT_TRUE(Start(driver, file));
    driver.Click(At(driver, kFirstElement));
    for (auto i = elements.begin(); i != label; ++i) {
        driver.Key("Down");
    }
    // The label's one component, copied from the component list.
    driver.Key("Left");
    driver.Key("ctrl+c");
    driver.Key("Right");
    for (auto i = elements.begin(); i != label; ++i) {
        driver.Key("Up");
    }
    driver.Key("Left");
    const std::size_t shown = ShownWindows(driver);
    driver.Key("ctrl+v");
    ASSERT_TRUE(AlertWithTheKeys(driver, shown));
    const std::string line = std::string("Internal Error: ") + KitbenchSamples::kTextComponentPasted;
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Output().find(line + "\n") != std::string::npos; }))
        << driver.Report("no internal-error line");
    EXPECT_NE(driver.Trouble().find(KitbenchSamples::kTextComponentPasted), std::string::npos) << driver.Trouble();
    driver.AllowInternalError(KitbenchSamples::kTextComponentPasted);
    EXPECT_PROGRAM_WELL(driver);
    // Ctrl+Q typed with the Return that answers the alert: the paste that showed it ends
    // first, then the program (the Quit deleted the library under the waiting paste before).
    driver.KeysAtOnce({"Return", "ctrl+q"});
    driver.WaitUntil([&] { return !driver.Alive(); });
    EXPECT_FALSE(driver.Alive()) << driver.Report("Ctrl+Q typed with the Return did not end the program");
    EXPECT_EQ(driver.Quit().status, 0) << driver.Report("the program did not end well");
    EXPECT_PROGRAM_WELL(driver);
}

// Element > New Turnout with a radius too large: Return in the dialog brings the alert that
// says so, and Ctrl+A and "123" typed at once after the Return that answers it go to the
// radius field, all of them: the turnout is made with a radius of 123 mm. (The alert's loop
// dropped some of those keys, leaving "40000123" or "400003".)
TEST_F(KitbenchEditingOnXTest, KeysTypedAsAnAlertIsAnsweredGoToTheDialogBelow)
{
    CProgramDriver driver("kitbench");
    const fs::path file = Railsets() / "H0 Sectional Track.rset";
    ASSERT_TRUE(driver.StartWith(file, file.filename().string()).has_value()) << driver.Report("no window names it");
    const std::size_t shown = ShownWindows(driver);
    MenuKeys::ChooseFromMenu(driver, kElementMenu, kNewTurnoutItem);
    WaitForMoreWindowsThan(driver, shown);
    ASSERT_EQ(ShownWindows(driver), shown + 1) << driver.Report("New Turnout showed no dialog");
    // The radius field has the keys, its number selected.
    Type(driver, "40000");
    driver.Key("Return");
    ASSERT_TRUE(AlertWithTheKeys(driver, shown + 1)) << "no alert for the radius";
    ASSERT_EQ(ShownWindows(driver), shown + 2) << driver.Report("no alert for the radius");
    driver.KeysAtOnce({"Return", "ctrl+a", "1", "2", "3"});
    ASSERT_EQ(ShownWindows(driver), shown + 1) << driver.Report("the alert did not go");
    driver.Key("Return");
    ASSERT_EQ(ShownWindows(driver), shown) << driver.Report("OK did not make the turnout");
    ASSERT_TRUE(driver.SaveAndWait()) << driver.Report("the library was not saved");
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);

    // The radii of the curves the library did not have before.
    const auto radii = [](const CRailSet& library) {
        std::set<double> found;
        for (const auto& element : library.GetElements()) {
            for (int c = 0; c < element->GetNumberOfBIGs(); ++c) {
                if (const auto* curve = dynamic_cast<const CCurveBIG*>(element->GetBIGAtIndex(c))) {
                    found.insert(curve->GetRadius());
                }
            }
        }
        return found;
    };
    const std::unique_ptr<CRailSet> before = Read(file);
    const std::unique_ptr<CRailSet> saved = Read(driver.LayoutPath());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(saved, nullptr);
    std::set<double> made;
    const std::set<double> old = radii(*before);
    for (double radius : radii(*saved)) {
        if (old.count(radius) == 0) {
            made.insert(radius);
        }
    }
    EXPECT_EQ(made, std::set<double>{123.0});
}

class KitbenchLibraryRandomUseTest : public testing::TestWithParam<const char*>
{
};

// Thirty seconds of random use of each bundled library: the program neither dies, nor
// reports to a sanitizer, nor stops answering.
TEST_P(KitbenchLibraryRandomUseTest, TheProgramSurvivesThirtySeconds)
{
    const fs::path library = Railsets() / GetParam();
    ASSERT_TRUE(fs::exists(library)) << library;
    CProgramDriver driver("kitbench");
    ASSERT_TRUE(driver.StartWith(library, GetParam()).has_value()) << driver.Report("no window names it");
    driver.AllowInternalError(KitbenchSamples::kTextComponentPasted);
    UseAtRandom(driver, 1, 30s);
}

INSTANTIATE_TEST_SUITE_P(Libraries, KitbenchLibraryRandomUseTest,
                         testing::Values("H0 Sectional Track.rset", "N Sectional Track.rset", "Scenery Shapes.rset"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c != '\0' && *c != '.'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });
} // namespace
