#include "program_xcb/EveryKindFixture.h"
#include "program_driver/ProgramDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
struct SToolCase
{
    const char* name;
    // Its key (the toolbar's tools each have one).
    const char* key;
};

void PrintTo(const SToolCase& tool, std::ostream* out)
{
    *out << tool.name;
}

const SToolCase kTools[] = {
    {"Arrow", "v"},       {"Select", "s"},     {"TapeMeasure", "m"}, {"Hand", "h"},
    {"Information", "i"}, {"Eyedropper", "y"}, {"PaintBucket", "b"}, {"Text", "t"},
    {"Rectangle", "r"},   {"Polygon", "p"},    {"Oval", "c"},        {"Line", "l"},
};

class ToolsOverEveryKindTest : public testing::TestWithParam<SToolCase>
{
protected:
    CProgramDriver mDriver;
    std::set<unsigned long> mShownAtStart;

    // What a step opened (a dialog, a menu, a tool's window), topmost last; not the help
    // tags that come and go under the pointer.
    std::vector<SXWindow> Opened()
    {
        constexpr int kHelpTagHeight = 40;
        std::vector<SXWindow> opened;
        for (const SXWindow& window : mDriver.Windows()) {
            const bool helpTag = window.overrideRedirect && window.frame.height() < kHelpTagHeight;
            if (mShownAtStart.count(window.id) == 0 && !helpTag && window.frame.width() > 8) {
                opened.push_back(window);
            }
        }
        return opened;
    }

    // Closes what a step opened with Escape. Text typed in place ends with a click outside
    // it instead; a window neither closes is a failure.
    void CloseWhatOpened(const std::string& after, QPoint outside)
    {
        // A window just mapped may not take keys yet: up to four times each; another round when
        // a window closed and another (or the same again) opened.
        unsigned long escaped = 0;
        int tries = 0;
        for (int round = 0; round < 8 && !Opened().empty(); ++round) {
            const SXWindow top = Opened().back();
            tries = top.id == escaped ? tries + 1 : 1;
            // A loaded machine can map a dialog well before it takes keys: a few more tries.
            if (tries > 4) {
                break;
            }
            escaped = top.id;
            mDriver.Step("\"" + top.title + "\" opened: Escape");
            mDriver.KeyOn(top, "Escape");
            mDriver.WaitForWindowsToSettle(150ms, tries == 1 ? 1500ms : 3000ms);
        }
        if (!Opened().empty()) {
            mDriver.Click(outside);
            mDriver.WaitForWindowsToSettle(150ms, 1500ms);
        }
        // On a loaded machine a dialog can take longer than the settling wait to go.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!Opened().empty() && std::chrono::steady_clock::now() < deadline) {
            mDriver.Pause(100ms);
        }
        for (const SXWindow& window : Opened()) {
            ADD_FAILURE() << "neither Escape nor a click outside closes \"" << window.title << "\", opened by "
                          << after;
            mShownAtStart.insert(window.id);
        }
    }

    // The step, then what it opened closed; the program must live on, quiet.
    template <typename Action> void Try(const std::string& what, QPoint outside, Action action)
    {
        action();
        mDriver.Pause(40ms);
        CloseWhatOpened(what, outside);
        ASSERT_PROGRAM_WELL(mDriver);
        ASSERT_TRUE(mDriver.Alive()) << mDriver.Report("the program ended after " + what);
    }
};

} // namespace

// Every tool of the toolbar, taken by its key, over each kind of element and over the empty
// canvas: the pointer glides onto it, clicks, drags away, double-clicks. Whatever opens
// closes with Escape (text typed in place with a click outside it), and the program lives on
// without a sanitizer report, answering.
TEST_P(ToolsOverEveryKindTest, HoverClickDragAndDoubleClickLeaveTheProgramRunning)
{
    const SToolCase tool = GetParam();
    ASSERT_TRUE(std::filesystem::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    const std::optional<SXWindow> worksheet = mDriver.Start();
    ASSERT_TRUE(worksheet.has_value()) << mDriver.Report("no window names the layout");
    ASSERT_TRUE(mDriver.CanvasOrigin().has_value()) << mDriver.Report("the canvas does not show");
    mDriver.WaitForWindowsToSettle();
    for (const SXWindow& window : mDriver.Windows()) {
        mShownAtStart.insert(window.id);
    }

    mDriver.KeyOn(*worksheet, tool.key);
    std::vector<std::pair<std::string, QPoint>> targets;
    for (const SFixtureElement& element : kEveryKind) {
        targets.emplace_back(element.kind, mDriver.AtMillimetres(element.hitX, element.hitY));
    }
    targets.emplace_back("the empty canvas", mDriver.AtMillimetres(kEmptyCanvas[0], kEmptyCanvas[1]));

    // Outside whatever a step opened on the canvas: the toolbar's status line, which holds
    // no button.
    const std::optional<SXWindow> toolbar = mDriver.FindWindow("Toolbar");
    ASSERT_TRUE(toolbar.has_value()) << mDriver.Report("no toolbar");
    const QPoint outside(toolbar->frame.center().x(), toolbar->frame.bottom() - 14);
    for (const auto& [kind, at] : targets) {
        SCOPED_TRACE(std::string(tool.name) + " over " + kind);
        mDriver.Step(std::string(tool.name) + " tool over " + kind);
        ASSERT_NO_FATAL_FAILURE(Try("a hover over " + kind, outside, [&] { mDriver.GlideTo(at, 4); }));
        ASSERT_NO_FATAL_FAILURE(Try("a click on " + kind, outside, [&] { mDriver.Click(at); }));
        ASSERT_NO_FATAL_FAILURE(Try("a drag from " + kind, outside, [&] { mDriver.Drag(at, at + QPoint(30, 20), 5); }));
        ASSERT_NO_FATAL_FAILURE(Try("a double-click on " + kind, outside, [&] { mDriver.DoubleClick(at); }));
    }
    mDriver.WaitForWindowsToSettle(200ms, 2000ms);
    CloseWhatOpened("the last step", outside);
    EXPECT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
    mDriver.Kill();
    EXPECT_PROGRAM_WELL(mDriver);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolsOverEveryKindTest, testing::ValuesIn(kTools),
                         [](const testing::TestParamInfo<SToolCase>& info) { return std::string(info.param.name); });
