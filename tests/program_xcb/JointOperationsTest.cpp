// The joint and grade commands of the Elements menu in the running program, through real
// clicks: the command chosen in the menu bar, the track ends or tracks clicked on the canvas,
// the dialog answered with its default button, the layout saved with Ctrl+S; the file the
// program wrote must hold the new or changed tracks.
#include "program_driver/ProgramDriver.h"
#include "program_xcb/SavedLayout.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace JointOperationsTests
{
// Four S230 of the bundled H0 library: A and B in line with their facing ends 303 mm apart,
// C and D joined end to end below them.
constexpr const char* kFixture = "joint_ends_v5.wkst";
constexpr std::size_t kA = 0;
constexpr std::size_t kB = 1;
constexpr std::size_t kC = 2;
constexpr std::size_t kD = 3;
// How far inside its track an end is clicked (mm): the pane takes clicks on its track only,
// and an end is picked within its pick radius.
constexpr double kInside = 6.0;

// A menu of the menu bar: its place there and the number of items in each of its groups
// between separators.
struct SMenu
{
    int title;
    std::vector<int> groups;
};
const SMenu kSelectMenu{2, {6, 3, 2}};
const SMenu kElementsMenu{5, {5, 4, 3, 2, 1, 8, 4}};
// The joint commands: the sixth group of the Elements menu.
constexpr int kJointGroup = 5;
enum EJointItem
{
    kJoinWithTracks,
    kJoinWithFlexTrack,
    kConnectByMoving,
    kBuildHelix,
    kGradedSection,
    kGradeAndHeight,
    kHeightAtJoints
};

bool Dark(QColor colour)
{
    return colour.lightness() < 110;
}

class JointOperationsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
        const std::optional<SSavedLayout> fixture = ReadSavedLayout(TestDataPath(std::string("layouts/") + kFixture));
        ASSERT_TRUE(fixture.has_value());
        ASSERT_EQ(fixture->elements.size(), 4u);
        mFixture = *fixture;
        ASSERT_TRUE(mDriver.Start(kFixture).has_value()) << mDriver.Report("no window names the layout");
        ASSERT_TRUE(mDriver.CanvasOrigin().has_value()) << mDriver.Report("the canvas did not show");
    }

    void TearDown() override
    {
        EXPECT_PROGRAM_WELL(mDriver);
        mDriver.Quit();
    }

    // The screen point of an end of a fixture track, a little inside the track.
    QPoint End(std::size_t track, std::size_t end) const
    {
        const std::vector<CPoint>& ends = mFixture.elements[track].ends;
        const CPoint& at = ends[end];
        const CPoint& other = ends[1 - end];
        const double length = std::hypot(other.x - at.x, other.y - at.y);
        return mDriver.AtMillimetres(at.x + kInside * (other.x - at.x) / length,
                                     at.y + kInside * (other.y - at.y) / length);
    }

    QPoint Middle(std::size_t track) const
    {
        const std::vector<CPoint>& ends = mFixture.elements[track].ends;
        return mDriver.AtMillimetres((ends[0].x + ends[1].x) / 2.0, (ends[0].y + ends[1].y) / 2.0);
    }

    // The titles of the menu bar: the runs of dark (text) columns along the top of the
    // worksheet window, more than a letter's gap apart; their middles on the screen.
    std::vector<QPoint> MenuTitles()
    {
        const std::optional<SXWindow> window = mDriver.Worksheet();
        if (!window) {
            return {};
        }
        const QImage shot = mDriver.Screenshot(*window);
        constexpr int kBarTop = 2;
        constexpr int kBarBottom = 18;
        constexpr int kGap = 8;
        std::vector<QPoint> titles;
        int first = -1;
        int last = -1;
        for (int x = 0; x < std::min(shot.width(), 800); ++x) {
            bool dark = false;
            for (int y = kBarTop; y <= kBarBottom && !dark; ++y) {
                dark = Dark(shot.pixelColor(x, y));
            }
            if (dark) {
                if (first >= 0 && x - last > kGap) {
                    titles.push_back(window->frame.topLeft() + QPoint((first + last) / 2, (kBarTop + kBarBottom) / 2));
                    first = -1;
                }
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0) {
            titles.push_back(window->frame.topLeft() + QPoint((first + last) / 2, (kBarTop + kBarBottom) / 2));
        }
        return titles;
    }

    // A menu window shown now that was not before, below the title.
    std::optional<SXWindow> NewMenu(const std::vector<SXWindow>& before, QPoint title)
    {
        for (const SXWindow& window : mDriver.Windows()) {
            const bool known =
                std::any_of(before.begin(), before.end(), [&](const SXWindow& old) { return old.id == window.id; });
            if (!known && window.overrideRedirect && window.frame.height() > 50 && window.frame.top() > title.y() &&
                std::abs(window.frame.left() - title.x()) < 80) {
                return window;
            }
        }
        return std::nullopt;
    }

    // The rows of the menu's separators: thin lines across most of its width in a colour
    // other than its background (the colour of most of its pixels).
    static std::vector<int> Separators(const QImage& menu)
    {
        const QRgb background = menu.pixel(menu.width() / 2, 1) == menu.pixel(menu.width() - 3, menu.height() / 2)
                                    ? menu.pixel(menu.width() / 2, 1)
                                    : menu.pixel(menu.width() - 3, menu.height() / 2);
        std::vector<int> rows;
        int runStart = -1;
        for (int y = 2; y < menu.height() - 2; ++y) {
            int other = 0;
            for (int x = 0; x < menu.width(); ++x) {
                other += menu.pixel(x, y) != background ? 1 : 0;
            }
            const bool line = other > menu.width() * 7 / 10;
            if (line && runStart < 0) {
                runStart = y;
            } else if (!line && runStart >= 0) {
                // A highlighted item is a band, a separator a line or two.
                if (y - runStart <= 3) {
                    rows.push_back((runStart + y - 1) / 2);
                }
                runStart = -1;
            }
        }
        return rows;
    }

    // A menu item by the mouse: the title clicked, then the item at its place within its
    // group, between the separators (or the menu's edge) around it.
    void ChooseItem(const SMenu& menuShape, int group, int item)
    {
        const std::vector<QPoint> titles = MenuTitles();
        ASSERT_GT(titles.size(), std::size_t(menuShape.title)) << mDriver.Report("the menu bar's titles");
        const std::vector<SXWindow> before = mDriver.Windows();
        const QPoint title = titles[std::size_t(menuShape.title)];
        mDriver.Click(title);
        std::optional<SXWindow> menu;
        mDriver.WaitUntil([&] { return (menu = NewMenu(before, title)).has_value(); });
        ASSERT_TRUE(menu.has_value()) << mDriver.Report("the menu did not open");
        // A loaded machine may show the menu before it has painted all of it.
        std::vector<int> bounds;
        mDriver.WaitUntil([&] {
            mDriver.WaitUntilHandled();
            bounds = Separators(mDriver.Screenshot(*menu));
            return bounds.size() == menuShape.groups.size() - 1;
        });
        ASSERT_EQ(bounds.size(), menuShape.groups.size() - 1) << mDriver.Report("separators of the menu");
        bounds.insert(bounds.begin(), 0);
        bounds.push_back(menu->frame.height());
        const int top = bounds[std::size_t(group)];
        const int bottom = bounds[std::size_t(group) + 1];
        const int y = top + (bottom - top) * (2 * item + 1) / (2 * menuShape.groups[std::size_t(group)]);
        mDriver.Step("menu " + std::to_string(menuShape.title) + ", group " + std::to_string(group) + ", item " +
                     std::to_string(item));
        mDriver.Click(menu->frame.topLeft() + QPoint(40, y));
        ASSERT_TRUE(mDriver.WaitUntil([&] { return !NewMenu(before, title).has_value(); }))
            << mDriver.Report("the menu stayed open");
        mDriver.WaitUntilHandled();
    }

    void ChooseJointCommand(EJointItem item) { ChooseItem(kElementsMenu, kJointGroup, int(item)); }

    // Waits for the dialog of that title, then answers it with Return (its default button)
    // until it closes: a search may have to find its first solution before it takes it.
    void AnswerDialog(const std::string& title, const std::vector<std::string>& keys = {})
    {
        const std::optional<SXWindow> dialog = mDriver.WaitForWindow(title);
        ASSERT_TRUE(dialog.has_value()) << mDriver.Report("no dialog \"" + title + "\"");
        mDriver.WaitUntilHandled();
        for (const std::string& key : keys) {
            mDriver.KeyOn(*dialog, key);
        }
        mDriver.WaitUntil(
            [&] {
                mDriver.KeyOn(*dialog, "Return");
                mDriver.WaitUntilHandled();
                return mDriver.WaitForNoWindow(title, 500ms);
            },
            kTestPatience, 0ms);
        ASSERT_FALSE(mDriver.FindWindow(title).has_value()) << mDriver.Report("Return did not close the dialog");
    }

    // Ctrl+S, then the layout as the program wrote it.
    SSavedLayout Saved()
    {
        const fs::path& file = mDriver.LayoutPath();
        EXPECT_TRUE(mDriver.SaveAndWait()) << mDriver.Report("the layout was not saved");
        mDriver.WaitForWindowsToSettle(200ms);
        std::optional<SSavedLayout> saved = ReadSavedLayout(file);
        EXPECT_TRUE(saved.has_value()) << mDriver.Report("the saved layout does not read");
        return saved.value_or(SSavedLayout{});
    }

    CProgramDriver mDriver;
    SSavedLayout mFixture;
};

// The names of the elements after the fixture's four, sorted.
std::vector<std::string> AddedNames(const SSavedLayout& layout)
{
    std::vector<std::string> names;
    for (std::size_t i = 4; i < layout.elements.size(); ++i) {
        names.push_back(layout.elements[i].name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(JointOperationsTest, JoinWithFlexTrackAddsAFlexTrackBetweenTheEndsClicked)
{
    ASSERT_NO_FATAL_FAILURE(ChooseJointCommand(kJoinWithFlexTrack));
    mDriver.Click(End(kA, 1));
    mDriver.Click(End(kB, 0));
    ASSERT_NO_FATAL_FAILURE(AnswerDialog("Join With Flex Track"));
    const SSavedLayout saved = Saved();
    ASSERT_EQ(saved.elements.size(), 5u) << mDriver.Report("no flex track was saved");
    const SSavedElement& flex = saved.elements[4];
    EXPECT_TRUE(flex.flex);
    ASSERT_EQ(flex.ends.size(), 2u);
    const CPoint& a = mFixture.elements[kA].ends[1];
    const CPoint& b = mFixture.elements[kB].ends[0];
    EXPECT_TRUE((SSavedLayout::Same(flex.ends[0], a) && SSavedLayout::Same(flex.ends[1], b)) ||
                (SSavedLayout::Same(flex.ends[0], b) && SSavedLayout::Same(flex.ends[1], a)))
        << "the flex track runs from (" << flex.ends[0].x << ", " << flex.ends[0].y << ") to (" << flex.ends[1].x
        << ", " << flex.ends[1].y << ")";
}

TEST_F(JointOperationsTest, JoinWithTracksAddsTheLibraryPiecesThatFillTheGap)
{
    ASSERT_NO_FATAL_FAILURE(ChooseJointCommand(kJoinWithTracks));
    mDriver.Click(End(kA, 1));
    mDriver.Click(End(kB, 0));
    ASSERT_NO_FATAL_FAILURE(AnswerDialog("Connect With Tracks"));
    const SSavedLayout saved = Saved();
    EXPECT_EQ(AddedNames(saved), (std::vector<std::string>{"S115", "S188"}));
    // Both ends the dialog joined now meet an end of the chain.
    EXPECT_EQ(saved.EndsAt(mFixture.elements[kA].ends[1], kA), 1);
    EXPECT_EQ(saved.EndsAt(mFixture.elements[kB].ends[0], kB), 1);
}

TEST_F(JointOperationsTest, BuildHelixAddsARisingHelixAtTheFreeEndClicked)
{
    ASSERT_NO_FATAL_FAILURE(ChooseJointCommand(kBuildHelix));
    mDriver.Click(End(kD, 1));
    ASSERT_NO_FATAL_FAILURE(AnswerDialog("Build Helix"));
    const SSavedLayout saved = Saved();
    ASSERT_GT(saved.elements.size(), 4u) << mDriver.Report("no helix was saved");
    EXPECT_EQ(saved.EndsAt(mFixture.elements[kD].ends[1], kD), 1);
    double top = 0.0;
    for (const SSavedElement& element : saved.elements) {
        for (const CPoint& end : element.ends) {
            top = std::max(top, end.z);
        }
    }
    EXPECT_GT(top, 0.0) << "the helix does not climb";
}

// Both height commands on a track of their own, clicked to select it: the dialog's first
// field is the final height, in centimetres.
TEST_F(JointOperationsTest, TheHeightCommandsRaiseTheTrackSelected)
{
    const struct
    {
        EJointItem command;
        const char* dialog;
        std::size_t track;
        const char* centimetres;
    } cases[] = {{kGradeAndHeight, "Build a Grade", kA, "3"}, {kHeightAtJoints, "Set Track Height", kB, "5"}};
    for (const auto& step : cases) {
        mDriver.Click(Middle(step.track));
        mDriver.WaitUntilHandled();
        ASSERT_NO_FATAL_FAILURE(ChooseJointCommand(step.command));
        ASSERT_NO_FATAL_FAILURE(AnswerDialog(step.dialog, {"ctrl+a", step.centimetres}));
    }
    const SSavedLayout saved = Saved();
    ASSERT_EQ(saved.elements.size(), 4u);
    for (const auto& step : cases) {
        const double expected = 10.0 * std::stod(step.centimetres);
        const std::vector<CPoint>& ends = saved.elements[step.track].ends;
        ASSERT_EQ(ends.size(), 2u);
        // A track on its own has nothing to grade from: it stands level at the height.
        EXPECT_NEAR(ends[0].z, expected, 1e-6) << step.dialog;
        EXPECT_NEAR(ends[1].z, expected, 1e-6) << step.dialog;
    }
    for (const std::size_t level : {kC, kD}) {
        for (const CPoint& end : saved.elements[level].ends) {
            EXPECT_NEAR(end.z, 0.0, 1e-6) << "track " << level;
        }
    }
}

// C and D selected (a click on C, Select > Connected Elements), graded from 0 at one free end to 2 cm at the
// other.
TEST_F(JointOperationsTest, GradedSectionRaisesTheFarEndOfTwoJoinedTracks)
{
    mDriver.Click(Middle(kC));
    mDriver.WaitUntilHandled();
    // Select > Connected Elements.
    ASSERT_NO_FATAL_FAILURE(ChooseItem(kSelectMenu, 0, 0));
    ASSERT_NO_FATAL_FAILURE(ChooseJointCommand(kGradedSection));
    ASSERT_NO_FATAL_FAILURE(AnswerDialog("Grade Track Section", {"Tab", "ctrl+a", "2"}));
    const SSavedLayout saved = Saved();
    ASSERT_EQ(saved.elements.size(), 4u);
    std::vector<double> free;
    for (const std::size_t track : {kC, kD}) {
        for (const CPoint& end : saved.elements[track].ends) {
            if (saved.EndsAt(end, track) == 0) {
                free.push_back(end.z);
            }
        }
    }
    std::sort(free.begin(), free.end());
    ASSERT_EQ(free.size(), 2u);
    EXPECT_NEAR(free[0], 0.0, 1e-6);
    EXPECT_NEAR(free[1], 20.0, 1e-6);
}
} // namespace JointOperationsTests
