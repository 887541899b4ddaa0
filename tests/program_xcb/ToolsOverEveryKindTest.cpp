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
        std::vector<SXWindow> opened;
        for (const SXWindow& window : mDriver.Windows()) {
            if (mShownAtStart.count(window.id) == 0 && !window.helpTag && window.frame.width() > 8) {
                opened.push_back(window);
            }
        }
        return opened;
    }

    // Closes what a step opened with Escape; text typed in place ignores Escape and ends
    // with a click outside it instead. A window neither closes within the deadline is a
    // failure.
    void CloseWhatOpened(const std::string& after, QPoint outside)
    {
        // On a loaded machine a window can map well after the step, and take keys well after
        // it maps: let the program take the step in first, then keep at it until a deadline.
        AwaitTheProgram();
        unsigned long last = 0;
        int tries = 0;
        mDriver.WaitUntil(
            [&] {
                const std::vector<SXWindow> opened = Opened();
                if (opened.empty()) {
                    return true;
                }
                const SXWindow& top = opened.back();
                tries = top.id == last ? tries + 1 : 1;
                last = top.id;
                if (tries % 3 == 0) {
                    mDriver.Step("\"" + top.title + "\" still open: a click outside it");
                    mDriver.Click(outside);
                } else {
                    mDriver.Step("\"" + top.title + "\" opened: Escape");
                    mDriver.KeyOn(top, "Escape");
                }
                AwaitTheProgram();
                return Opened().empty();
            },
            kTestPatience, 0ms);
        for (const SXWindow& window : Opened()) {
            ADD_FAILURE() << mDriver.Report(
                "neither Escape nor a click outside closes \"" + window.title + "\", opened by " + after, 30);
            mShownAtStart.insert(window.id);
        }
    }

    // A ping answered comes after the input sent before it; then what the input opens has
    // a moment to map.
    void AwaitTheProgram()
    {
        mDriver.Responds();
        mDriver.WaitForWindowsToSettle(150ms);
    }

    // The step, then what it opened closed; the program must live on, quiet.
    template <typename Action> void Try(const std::string& what, QPoint outside, Action action)
    {
        action();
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
    mDriver.WaitForWindowsToSettle(200ms);
    CloseWhatOpened("the last step", outside);
    EXPECT_TRUE(mDriver.Responds()) << mDriver.Report("the program stopped answering");
    mDriver.Kill();
    EXPECT_PROGRAM_WELL(mDriver);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolsOverEveryKindTest, testing::ValuesIn(kTools),
                         [](const testing::TestParamInfo<SToolCase>& info) { return std::string(info.param.name); });
