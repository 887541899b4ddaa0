// The built library editor used as a person uses it, on this binary's X server: started on a
// copy of the bundle's H0 library, every menu opened from the menu bar and each of its items
// chosen with the keys, the dialogs that come up sent away with Escape; and random use of
// the program on each bundled library. It must live on, answer, and end without a sanitizer
// report.
#include "kitbench_xcb/KitbenchSamples.h"
#include "program_driver/CRandomUser.h"
#include "program_driver/MenuKeys.h"
#include "program_driver/ProgramDriver.h"

#include "platform/system/Program.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
using KitbenchSamples::SampleLibrary;
constexpr const char* kLibrary = KitbenchSamples::kH0Library;

// The menus of the bar in their order, each with the number of its items that are no
// separator, read from the bundle's layouts.kbe.
std::vector<std::pair<int, int>> BarMenus()
{
    const fs::path file =
        CProgramDriver::ProgramPath("kitbench").parent_path().parent_path() / "Language Support" / "layouts.kbe";
    QFile in(QString::fromStdString(file.string()));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    QXmlStreamReader xml(&in);
    std::map<int, int> items;
    std::vector<int> bar;
    int menu = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"menu") {
            menu = xml.attributes().value("id").toInt();
            items[menu] = 0;
        } else if (xml.name() == u"item") {
            ++items[menu];
        } else if (xml.name() == u"menubar") {
            for (const auto& id : xml.attributes().value("menus").toString().split(' ', Qt::SkipEmptyParts)) {
                bar.push_back(id.toInt());
            }
        }
    }
    std::vector<std::pair<int, int>> menus;
    for (int id : bar) {
        menus.emplace_back(id, items[id]);
    }
    return menus;
}

class KitbenchOnXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath("kitbench"))) << CProgramDriver::ProgramPath("kitbench");
        ASSERT_TRUE(fs::exists(SampleLibrary())) << SampleLibrary();
    }

    // Sends away what a command brought up (a dialog, an alert, a file chooser, a submenu).
    void Settle()
    {
        mDriver.WaitForWindowsToSettle();
        for (int i = 0; i < 3; ++i) {
            if (mDriver.Windows().size() <= 1) {
                break;
            }
            if (const std::optional<SXWindow> top = TopWindow()) {
                mDriver.KeyOn(*top, "Escape");
            }
            mDriver.WaitForWindowsToSettle();
        }
    }

    void OpenMenu(std::size_t index) { MenuKeys::OpenMenu(mDriver, index); }

    std::optional<SXWindow> TopWindow()
    {
        const std::vector<SXWindow> windows = mDriver.Windows();
        if (windows.empty()) {
            return std::nullopt;
        }
        return windows.back();
    }

    CProgramDriver mDriver{"kitbench"};
};

TEST_F(KitbenchOnXTest, EveryMenuItemIsChosenOnceAndTheProgramEndsWell)
{
    std::optional<SXWindow> window = mDriver.StartWith(SampleLibrary(), kLibrary);
    ASSERT_TRUE(window.has_value()) << mDriver.Report("no window names the library");
    const std::vector<std::pair<int, int>> menus = BarMenus();
    ASSERT_GE(menus.size(), 7u);
    // Every menu but File, item by item: a click on the first title opens the first menu,
    // Right moves along the bar, Down through the enabled items (more Downs come round again).
    for (std::size_t index = 1; index < menus.size(); ++index) {
        const auto [menuID, count] = menus[index];
        for (int item = 1; item <= count; ++item) {
            mDriver.Step("menu " + std::to_string(menuID) + ", item " + std::to_string(item));
            OpenMenu(index);
            for (int down = 0; down < item; ++down) {
                mDriver.Key("Down");
            }
            mDriver.Key("Return");
            Settle();
            ASSERT_TRUE(mDriver.Alive()) << mDriver.Report("the program ended");
            ASSERT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
        }
    }
    // The File menu by its keys, Quit last: Save As and Open (their dialogs cancelled), Save,
    // the library again from Open Recent, Close, and New (its dialog cancelled).
    for (const char* chord : {"ctrl+shift+s", "ctrl+s", "ctrl+o"}) {
        window = mDriver.Worksheet();
        ASSERT_TRUE(window.has_value()) << mDriver.Report("the main window is gone");
        mDriver.KeyOn(*window, chord);
        Settle();
        ASSERT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
    }
    OpenMenu(0);
    for (const char* key : {"Down", "Down", "Down", "Right", "Return"}) {
        mDriver.Key(key);
    }
    Settle();
    EXPECT_TRUE(mDriver.WaitForWindow(kLibrary).has_value()) << mDriver.Report("the recent library did not open");
    // The menus made pieces of one name (New, Duplicate): reading them back renames them and
    // leaves the library modified, so it is saved before it is closed.
    for (const char* chord : {"ctrl+s", "ctrl+w", "ctrl+n"}) {
        window = mDriver.Worksheet();
        ASSERT_TRUE(window.has_value()) << mDriver.Report("the main window is gone");
        mDriver.KeyOn(*window, chord);
        Settle();
        ASSERT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
    }
    // New asks first where the library goes, and that chooser holds every other window until
    // it is answered: Settle sent it away, or it goes now.
    constexpr const char* kChooser = "Save the track library as";
    EXPECT_TRUE(mDriver.WaitUntil([&] {
        if (const std::optional<SXWindow> chooser = mDriver.FindWindow(kChooser)) {
            mDriver.KeyOn(*chooser, "Escape");
            mDriver.WaitForWindowsToSettle();
        }
        return !mDriver.FindWindow(kChooser) && mDriver.FindWindow("Kitbench");
    })) << mDriver.Report("the chooser stayed, or the library did not close");
    ASSERT_PROGRAM_WELL(mDriver);
    const SProgramEnd end = mDriver.Quit();
    EXPECT_EQ(end.status, 0) << mDriver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(mDriver);
}

// The element view, the lists and the fields the editor's keys reach, with the file dialogs
// and the window's zoom among them.
std::vector<std::string> KitbenchKeys()
{
    return {"Escape",   "Return",    "Tab",     "Left",      "Right",  "Up",      "Down",   "alt+Up",       "alt+Down",
            "alt+Left", "alt+Right", "ctrl+Up", "ctrl+Down", "Prior",  "Next",    "plus",   "minus",        "1",
            "2",        "3",         "4",       "space",     "less",   "greater", "ctrl+s", "ctrl+shift+s", "ctrl+o",
            "ctrl+d",   "ctrl+i",    "ctrl+f",  "ctrl+l",    "ctrl+r", "ctrl+m",  "ctrl+x", "ctrl+c",       "ctrl+v",
            "Delete",   "a",         "Escape",  "Escape"};
}

class KitbenchRandomUseTest : public testing::TestWithParam<const char*>
{
};

// Thirty seconds of random use of a copy of each bundled library: the program neither dies,
// nor reports to a sanitizer, nor stops answering.
TEST_P(KitbenchRandomUseTest, TheProgramSurvivesThirtySeconds)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath("kitbench"))) << CProgramDriver::ProgramPath("kitbench");
    ASSERT_TRUE(fs::exists(SampleLibrary(GetParam()))) << SampleLibrary(GetParam());
    CProgramDriver driver("kitbench");
    ASSERT_TRUE(driver.StartWith(SampleLibrary(GetParam()), GetParam()).has_value())
        << driver.Report("no window names it");
    driver.AllowInternalError(KitbenchSamples::kTextComponentPasted);
    UseAtRandom(driver, 1, 30s, KitbenchKeys());
}

INSTANTIATE_TEST_SUITE_P(Libraries, KitbenchRandomUseTest,
                         testing::Values("H0 Sectional Track.rset", "N Sectional Track.rset", "Scenery Shapes.rset"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, ' ');
                             return name;
                         });

// More seeds by hand, the three libraries in turn: QV_RANDOM_SEEDS=1-24 QV_RANDOM_SECONDS=60
// test_kitbench_xcb --gtest_filter='*SeedsFromTheEnvironment*'.
TEST(KitbenchRandomSeeds, SeedsFromTheEnvironment)
{
    const char* seeds = std::getenv("QV_RANDOM_SEEDS");
    if (seeds == nullptr) {
        GTEST_SKIP() << "QV_RANDOM_SEEDS names no seeds";
    }
    const char* seconds = std::getenv("QV_RANDOM_SECONDS");
    const std::chrono::seconds time(seconds != nullptr ? std::atoi(seconds) : 60);
    const char* libraries[] = {"H0 Sectional Track.rset", "N Sectional Track.rset", "Scenery Shapes.rset"};
    for (const unsigned seed : SeedsIn(seeds)) {
        const char* library = libraries[seed % 3];
        SCOPED_TRACE(library);
        CProgramDriver driver("kitbench");
        ASSERT_TRUE(driver.StartWith(SampleLibrary(library), library).has_value())
            << driver.Report("no window names it");
        UseAtRandom(driver, seed, time, KitbenchKeys());
    }
}
} // namespace
